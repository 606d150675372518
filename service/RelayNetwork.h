#pragma once

#include "service/Bridge.h"
#include "service/GameServer.h"
#include "service/NetworkPlan.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace service {

// An event loop that can end its pending work before it goes. The bridges' loop and the
// sessions' loops hold work of each other (an accept into a session's socket; a session that
// holds its bridge, whose timers are on the bridges' loop), so every loop ends its work before
// any of them goes.
class RelayLoop : public boost::asio::io_context {
public:
    using boost::asio::execution_context::shutdown;
    using io_context::io_context;
};

// The network the local service plays: its bridges and game servers, on loopback addresses of
// their own, each group on a thread of its own.
class RelayNetwork {
public:
    struct Config {
        std::shared_ptr<const NetworkPlan> plan;
        // Whether a relay session's token belongs to a signed-in session.
        std::function<bool(const std::string&)> sessionValid;
        // Free ports instead of the world's (tests running side by side).
        bool freePorts = false;
        std::function<void(const std::string&)> log;
        std::chrono::milliseconds idleTimeout { 60'000 };
        // Which of the plan's parts this network plays: the demo world's game servers run in a
        // process of their own, so that a service that ends leaves them, as a real game's would.
        bool bridges = true;
        bool gameServers = true;
    };

    explicit RelayNetwork(Config config);
    ~RelayNetwork();

    RelayNetwork(const RelayNetwork&) = delete;
    RelayNetwork& operator=(const RelayNetwork&) = delete;

    // Binds every bridge and game server and starts the threads. Throws std::runtime_error
    // naming what could not listen.
    void start();
    // Ends every relay and joins the threads. Idempotent.
    void stop();
    // Every bridge (or `only` that one) closes its ports, as when the service's process ends (a
    // connection is refused, a datagram answered by the system's port unreachable); the closed
    // ones open them again on the same numbers. The game servers go on. Each returns once the
    // bridges' thread did it; reopening throws std::runtime_error as `Bridge::reopen` does.
    void closeBridges(std::optional<libbrevano::BridgeServerID> only = std::nullopt);
    void reopenBridges();

    // Null when the plan has no such bridge or game server.
    Bridge* bridge(libbrevano::BridgeServerID id) const;
    GameServer* gameServer(libbrevano::FinalServerID id) const;
    GameServer* gameServerAt(std::uint32_t ipv4) const;
    const std::vector<std::unique_ptr<Bridge>>& bridges() const { return bridgeList; }

private:
    // Runs `f` on the bridges' thread while it runs (else here) and returns once it did; an
    // exception of `f` is thrown here.
    void onBridgesThread(const std::function<void()>& f);

    Config config;
    // The bridges' TCP sessions, spread over threads of their own as separate bridge machines
    // would carry them; the UDP relay and the acceptors stay on `bridgesIo`. Declared first, so
    // they go last: an accept still pending when `bridgesIo` goes makes its socket on one of them.
    std::vector<std::unique_ptr<RelayLoop>> sessionIos;
    RelayLoop bridgesIo;
    RelayLoop gamesIo;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> bridgesWork;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> gamesWork;
    std::vector<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> sessionWork;
    std::vector<std::thread> sessionThreads;
    std::vector<std::unique_ptr<Bridge>> bridgeList;
    std::vector<std::unique_ptr<GameServer>> gameList;
    std::thread bridgesThread;
    std::thread gamesThread;
    bool running = false;
};

} // namespace service
