#pragma once

#include "support/LocalService.h"
#include "support/TestSupport.h"

#include <libbrevano/api.h>
#include <libbrevano/bridge_pool.h>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace relaytest {

// What the library reported about one pool, in order.
struct PoolJournal {
    std::vector<std::string> order; // "socket_created", "payload", "writable:0", "ping", "fin", "rejected",
                                    // "close_initiated", "socket_closed", "closed"
    std::string received;
    std::string rejectReason;
    std::vector<libbrevano::Ping> pings;
    std::vector<std::chrono::steady_clock::time_point> pingTimes;
    std::vector<libbrevano::BridgePoolSocketStartupInfo> created;
    int socketRtts = 0;
    int count(const std::string& name) const;
};

// Records every pool and socket callback of the library; one per process, installed by the
// harness. Written on the I/O thread, read by tests under its lock.
class Journal {
public:
    static Journal& instance();
    void install();
    void clear();

    // Waits (on the calling thread) until `predicate` holds for the journal of pool `id`.
    bool waitFor(std::uint32_t id, const std::function<bool(const PoolJournal&)>& predicate,
        std::chrono::milliseconds timeout = testsupport::walkStepBound);
    PoolJournal of(std::uint32_t id);
    std::size_t deletedSockets();

    void note(std::uint32_t id, const std::function<void(PoolJournal&)>& change);
    void deleted();

    // Called on the I/O thread with each payload after it is noted; set and reset it there.
    std::function<void(const std::shared_ptr<libbrevano::BridgePool>&, const std::string&)> payloadSeen;

private:
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::uint32_t, PoolJournal> pools;
    std::size_t deletions = 0;
};

// A world of its own for relay tests, on loopback addresses that the shipped world does not use.
//   bridges 1 (exit of FS 101, `exitDelayMs`), 2 (middle: 5 ms from 1 and from 3 by the
//   service's word), 3 (exit of FS 102), 4 and 5 (exits of FS 103, for ping runs; 5 with
//   `secondExitDelayMs`);
//   final servers 101 (127.0.1.41), 102 (127.0.1.42), 103 (127.0.1.43).
std::shared_ptr<const service::World> relayWorld(int exitDelayMs = 0, int secondExitDelayMs = 0);

// The local service and a library instance signed in to it, its event loop on a thread of its own.
class Harness {
public:
    explicit Harness(
        std::shared_ptr<const service::World> world = relayWorld(), libbrevano::RelayTiming timing = fastTiming());
    ~Harness();

    static libbrevano::RelayTiming fastTiming();

    // Runs `f` on the I/O thread and returns its result.
    template <class F> auto onIo(F f)
    {
        std::packaged_task<decltype(f())()> task(std::move(f));
        auto result = task.get_future();
        boost::asio::post(*io, [&task] { task(); });
        return result.get();
    }

    // What a game's connection to the game server of `finalServer` asks of the library.
    libbrevano::CreateConnectionArgs argsFor(
        std::int32_t protocol, libbrevano::FinalServerID finalServer, int routes = 1, libbrevano::Port port = 0);
    // Why the library would refuse that connection its pool; empty when it would make it.
    std::string refusal(std::int32_t protocol, libbrevano::FinalServerID finalServer);
    // A pool to the game server of `finalServer`, not yet started.
    std::shared_ptr<libbrevano::BridgePool> createPool(
        std::int32_t protocol, libbrevano::FinalServerID finalServer, int routes = 1, libbrevano::Port port = 0);
    // Creates, starts (UDP with `first` as the first datagram) and checks it started.
    std::shared_ptr<libbrevano::BridgePool> openPool(
        std::int32_t protocol, libbrevano::FinalServerID finalServer, const std::string& first = {}, int routes = 1);
    int send(const std::shared_ptr<libbrevano::BridgePool>& pool, const std::string& bytes);

    // Runs a ping run over every bridge and waits for its end.
    void pingEverything(int pingsPerBridge = 2);

    service::RelayNetwork& relays() { return service.service().relays(); }
    service::Bridge& bridge(libbrevano::BridgeServerID id) { return *relays().bridge(id); }
    service::GameServer& gameServer(libbrevano::FinalServerID id) { return *relays().gameServer(id); }

    testsupport::LocalService service;
    std::shared_ptr<boost::asio::io_context> io;
    std::shared_ptr<libbrevano::API> api;

private:
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work;
    std::thread thread;
};

} // namespace relaytest
