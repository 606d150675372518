#include "GameServerBehindLine.h"

#include <boost/asio/ip/address_v4.hpp>

#include <exception>

namespace relaybench {

namespace {

bool keepAnswersHere()
{
    using testsupport::NetworkNamespace;
    const std::string far = boost::asio::ip::address_v4(DelayLine::farAddress).to_string();
    return NetworkNamespace::executeIn(
               -1, { "ip", "rule", "add", "pref", "10", "from", "127.0.0.1", "to", far, "lookup", "100" })
        == 0
        && NetworkNamespace::executeIn(-1, { "ip", "route", "add", "local", far, "dev", "lo", "table", "100" }) == 0;
}

// Undoes what keepAnswersHere added (either part may be missing), so that another instance in the
// same namespace can add them again.
void forgetAnswersHere()
{
    using testsupport::NetworkNamespace;
    const std::string far = boost::asio::ip::address_v4(DelayLine::farAddress).to_string();
    NetworkNamespace::executeIn(-1, { "ip", "route", "del", "local", far, "dev", "lo", "table", "100" });
    NetworkNamespace::executeIn(
        -1, { "ip", "rule", "del", "pref", "10", "from", "127.0.0.1", "to", far, "lookup", "100" });
}

} // namespace

GameServerBehindLine::GameServerBehindLine(bool insideOwnNamespace)
{
    if (!insideOwnNamespace) {
        failure = "not inside a network namespace of its own (unshare -rn refused)";
        return;
    }
    if (!far.valid()) {
        failure = far.error();
        return;
    }
    delayLine = std::make_unique<DelayLine>(far.descriptor());
    if (!delayLine->valid()) {
        failure = delayLine->error();
        return;
    }
    routed = true;
    if (!keepAnswersHere()) {
        failure = "cannot keep the local server's answers to the far side's address here";
        return;
    }
    service::NetworkPlan::GameServerPlan plan;
    plan.name = "behind the delay line";
    plan.ipv4 = DelayLine::farAddress;
    plan.port = service::NetworkPlan::defaultGamePort;
    server = std::make_unique<service::GameServer>(io, plan);
    // Its sockets are made, and stay, in the far namespace.
    far.run([&] {
        try {
            server->start(true);
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    if (!failure.empty()) {
        server.reset();
        return;
    }
    work.emplace(io.get_executor());
    thread = std::thread([this] { io.run(); });
}

GameServerBehindLine::~GameServerBehindLine()
{
    work.reset();
    io.stop();
    if (thread.joinable())
        thread.join();
    if (routed)
        forgetAnswersHere();
}

boost::asio::ip::tcp::endpoint GameServerBehindLine::tcpServer() const
{
    return { boost::asio::ip::address_v4(DelayLine::farAddress), server->port() };
}

} // namespace relaybench
