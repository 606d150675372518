// A bridge's ports: bound at its start (the world's numbers, or free ones), held while it is
// closed, and taken up again on the same numbers.
#include "service/BridgeImpl.h"
#include "service/KeptFromChildren.h"
#include "service/UdpBuffers.h"

#include <stdexcept>

namespace service {

bool Bridge::Impl::bindRelay(libbrevano::Port port, std::string& error)
{
    const int enabled = 1;
    const auto address = asio::ip::address_v4(plan.ipv4);
    boost::system::error_code ec;
    auto socket = std::make_shared<udp::socket>(io);
    socket->open(udp::v4(), ec);
    if (!ec)
        keepFromChildren(socket->native_handle());
    if (!ec)
        socket->bind(udp::endpoint(address, port), ec);
    if (!ec)
        socket->non_blocking(true, ec);
    if (!ec)
        roomForBursts(*socket);
    // The system stamps each datagram as it arrives, so that one read late is known to be stale.
    if (!ec && ::setsockopt(socket->native_handle(), SOL_SOCKET, SO_TIMESTAMPNS, &enabled, sizeof enabled) != 0)
        ec = boost::system::error_code(errno, boost::system::system_category());
    // One number for the TCP and the UDP relay.
    tcp::acceptor bound(io);
    if (!ec)
        bound.open(tcp::v4(), ec);
    if (!ec)
        keepFromChildren(bound.native_handle());
    if (!ec)
        bound.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec)
        bound.bind(tcp::endpoint(address, socket->local_endpoint().port()), ec);
    if (!ec)
        bound.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    relaySocket = std::move(socket);
    acceptor = std::move(bound);
    relayPort = relaySocket->local_endpoint().port();
    return true;
}

void Bridge::Impl::bindPings(libbrevano::Port port, bool orAnyPort)
{
    const auto address = asio::ip::address_v4(plan.ipv4);
    auto socket = std::make_shared<udp::socket>(io);
    boost::system::error_code ec;
    socket->open(udp::v4(), ec);
    if (!ec)
        keepFromChildren(socket->native_handle());
    if (!ec && port)
        socket->bind(udp::endpoint(address, port), ec);
    if (orAnyPort && (ec || !port)) {
        ec = {};
        socket->bind(udp::endpoint(address, 0), ec);
    }
    if (!ec)
        socket->non_blocking(true, ec);
    if (ec)
        throw std::runtime_error("Bridge #" + std::to_string(plan.id) + " cannot answer pings on " + address.to_string()
            + ": " + ec.message());
    pingSocket = std::move(socket);
    pingPort = pingSocket->local_endpoint().port();
}

void Bridge::start(bool freePorts)
{
    auto& i = *impl;
    const auto address = asio::ip::address_v4(i.plan.ipv4);
    std::string lastError;
    bool bound = !freePorts && i.plan.relayPort && i.bindRelay(i.plan.relayPort, lastError);
    if (!freePorts && i.plan.relayPort && !bound)
        i.say("Port " + std::to_string(i.plan.relayPort) + " is taken (" + lastError + "); using a free one");
    for (int attempt = 0; attempt < 32 && !bound; ++attempt)
        bound = i.bindRelay(0, lastError);
    if (!bound)
        throw std::runtime_error(
            "Bridge #" + std::to_string(i.plan.id) + " cannot listen on " + address.to_string() + ": " + lastError);
    if (i.plan.pingPort && i.plan.pingPort != i.plan.relayPort)
        i.bindPings(freePorts ? 0 : i.plan.pingPort, true);
    else
        i.pingPort = i.relayPort;
    i.startUdp();
    i.startTcp();
    i.say("Relaying on " + address.to_string() + ":" + std::to_string(i.relayPort) + ", pings on port "
        + std::to_string(i.pingPort));
}

namespace {

// A socket of the protocol bound to the number, sharing it with those that bind with the option
// too (a test's listener on the same number); nullopt when it cannot be.
template <class Protocol>
std::optional<typename Protocol::socket> holder(asio::io_context& io, const typename Protocol::endpoint& at)
{
    typename Protocol::socket held(io);
    boost::system::error_code ec;
    held.open(at.protocol(), ec);
    if (!ec)
        keepFromChildren(held.native_handle());
    if (!ec)
        held.set_option(typename Protocol::socket::reuse_address(true), ec);
    if (!ec)
        held.bind(at, ec);
    if (ec)
        return std::nullopt;
    return held;
}

} // namespace

void Bridge::Impl::holdPorts()
{
    const auto address = asio::ip::address_v4(plan.ipv4);
    std::vector<libbrevano::Port> ports { relayPort };
    if (pingPort && pingPort != relayPort)
        ports.push_back(pingPort);
    for (const auto port : ports) {
        auto held = holder<udp>(io, udp::endpoint(address, port));
        boost::system::error_code ec;
        // Connected to itself: it takes no datagram of anyone else's.
        if (held)
            held->connect(udp::endpoint(address, port), ec);
        if (held && !ec)
            heldUdp.push_back(std::move(*held));
        else
            say("Port " + std::to_string(port) + " could not be held while closed");
    }
    heldTcp = holder<tcp>(io, tcp::endpoint(address, relayPort));
    if (!heldTcp)
        say("TCP port " + std::to_string(relayPort) + " could not be held while closed");
}

void Bridge::reopen()
{
    auto& i = *impl;
    if (!i.stopped)
        return;
    i.heldUdp.clear();
    i.heldTcp.reset();
    // The same numbers: the clients have them from their sign-in.
    const bool ownPingPort = i.pingPort != i.relayPort;
    std::string error;
    if (!i.bindRelay(i.relayPort, error))
        throw std::runtime_error("Bridge #" + std::to_string(i.plan.id) + " cannot listen on its port "
            + std::to_string(i.relayPort) + " again: " + error);
    if (ownPingPort)
        i.bindPings(i.pingPort, false);
    i.stopped = false;
    i.startUdp();
    i.startTcp();
    i.say("Relaying again on port " + std::to_string(i.relayPort));
}

void Bridge::stop()
{
    if (impl->stopped)
        return;
    impl->stopped = true;
    impl->stopUdp();
    impl->stopTcp();
    impl->holdPorts();
}

} // namespace service
