#pragma once

#include "service/NetworkPlan.h"

#include <boost/asio/io_context.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

namespace service {

// A game server of the local service: TCP and UDP echo on one address and port, and on the same
// port of its IPv6 address when it has one. A TCP connection is echoed until the client ends its
// stream, then the server ends its own.
class GameServer {
public:
    GameServer(boost::asio::io_context& io, NetworkPlan::GameServerPlan plan);
    ~GameServer();

    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the world's port, or a free one (free on every address) when `freePorts` or it is
    // taken. Throws std::runtime_error naming the address. Call before the event loop runs.
    void start(bool freePorts);
    void stop();

    const NetworkPlan::GameServerPlan& plan() const;
    libbrevano::Port port() const;

    // Resets every open TCP connection (for tests of resets coming from the game's side). Any
    // thread.
    void resetConnections();

    // A pause after every TCP read: a game server slower than the route, which still reads and
    // echoes when the client's end arrives. Any thread.
    void setReadPause(std::chrono::milliseconds pause);

    struct Counters {
        std::atomic<std::uint64_t> connections { 0 }; // TCP connections accepted
        std::atomic<std::uint64_t> endsOfStream { 0 }; // clients that ended their stream
        std::atomic<std::uint64_t> resets { 0 }; // clients that reset their connection
        std::atomic<std::uint64_t> datagrams { 0 };
        std::atomic<std::uint64_t> bytes { 0 }; // TCP bytes received, each echoed back
    };
    const Counters& counters() const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl;
};

} // namespace service
