#pragma once

// The delay line and, behind it in a network namespace of its own, an echo game server of the
// local service's kind (TCP and UDP echo on DelayLine::farAddress), for the throughput benchmark's
// delayed runs. Sockets of this namespace reach it only through the line.
//
// A relayed game connection reaches the local server as the packet filter's rewriting presents it,
// from the game server's address: a game socket binds that address transparently (IP_TRANSPARENT,
// it is not an address of this namespace), and a routing rule keeps the local server's answers to
// it on this side instead of sending them down the line.
#include "DelayLine.h"
#include "ndisapi/NetworkNamespace.h"
#include "service/GameServer.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace relaybench {

class GameServerBehindLine {
public:
    // `insideOwnNamespace`: whether this process runs in a network namespace of its own, where it
    // may add devices, addresses and rules.
    explicit GameServerBehindLine(bool insideOwnNamespace);
    ~GameServerBehindLine();
    GameServerBehindLine(const GameServerBehindLine&) = delete;
    GameServerBehindLine& operator=(const GameServerBehindLine&) = delete;

    // Empty when the line carries and the server listens; else why not.
    const std::string& refusal() const { return failure; }
    DelayLine& line() { return *delayLine; }
    boost::asio::ip::tcp::endpoint tcpServer() const;

private:
    std::string failure;
    testsupport::NetworkNamespace far;
    std::unique_ptr<DelayLine> delayLine;
    boost::asio::io_context io;
    std::unique_ptr<service::GameServer> server;
    std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work;
    std::thread thread;
    bool routed = false; // routing changes (maybe only part) to undo
};

} // namespace relaybench
