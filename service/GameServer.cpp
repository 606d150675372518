/*
 * Runs an echo server on the addresses of one plan: what arrives by TCP or UDP goes back to its
 * sender, and counters record the traffic. start() binds every address to a common port, then sets
 * off a UDP receive chain and a TCP accept loop for each, and each accepted connection gets its
 * own echo coroutine. All of these run on the caller's io_context and hold the shared Impl, so it
 * outlives the GameServer until they have ended. stop() closes the sockets, which makes the
 * pending operations finish.
 */
#include "service/GameServer.h"
#include "service/UdpBuffers.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <stdexcept>
#include <vector>

namespace service {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using udp = asio::ip::udp;

// Shared by the handlers and coroutines through shared_from_this(), so an operation that completes
// after the GameServer is gone still finds its state.
struct GameServer::Impl : std::enable_shared_from_this<GameServer::Impl> {
    // TCP and UDP on one address.
    struct Listener {
        explicit Listener(asio::io_context& io)
            : acceptor(io)
            , udpSocket(io)
        {
        }
        tcp::acceptor acceptor;
        udp::socket udpSocket;
        // Large enough for any UDP datagram, so none is cut short. One receive is pending at a
        // time, which lets the buffer and the sender be reused.
        std::array<std::uint8_t, 65536> datagram {};
        udp::endpoint sender;
    };

    Impl(asio::io_context& io, NetworkPlan::GameServerPlan plan)
        : io(io)
        , plan(std::move(plan))
    {
    }

    asio::io_context& io;
    const NetworkPlan::GameServerPlan plan;
    // The IPv4 address's, then the IPv6 address's when the plan has one.
    std::vector<std::shared_ptr<Listener>> listeners;
    // The port really in use, which differs from the plan's when start() had to take a free one.
    libbrevano::Port boundPort = 0;
    Counters counters;
    // Atomic because setReadPause() writes it directly instead of posting to io.
    std::atomic<int> readPauseMs { 0 };
    bool stopped = false;
    // Weak, so the list does not keep a socket open: it closes when its echo coroutine ends.
    std::vector<std::weak_ptr<tcp::socket>> connections;

    void receive(std::shared_ptr<Listener> listener)
    {
        auto& l = *listener;
        l.udpSocket.async_receive_from(asio::buffer(l.datagram), l.sender,
            [self = shared_from_this(), listener](const boost::system::error_code& ec, std::size_t size) {
                // A datagram may have been received just before stop(), so its handler comes
                // without an error and the flag has to end the chain.
                if (self->stopped || ec == asio::error::operation_aborted)
                    return;
                if (!ec) {
                    ++self->counters.datagrams;
                    boost::system::error_code ignored;
                    // Sent before the next receive is armed, since that would overwrite the
                    // datagram and the sender. The socket is non-blocking, so a full send buffer
                    // drops the echo instead of stalling io.
                    listener->udpSocket.send_to(
                        asio::buffer(listener->datagram.data(), size), listener->sender, 0, ignored);
                }
                // Other errors do not end the chain; a receive can report that an earlier echo
                // found no listener.
                self->receive(listener);
            });
    }

    // Echoes one connection until its stream ends or a read fails. A failed write only stops the
    // echoing: reading goes on, so that bytes still waiting are counted.
    asio::awaitable<void> echo(std::shared_ptr<tcp::socket> socket)
    {
        auto self = shared_from_this();
        std::vector<std::uint8_t> buffer(64 * 1024);
        bool echoing = true;
        bool resetSeen = false; // by a failed echo
        for (;;) {
            boost::system::error_code ec;
            const auto n
                = co_await socket->async_read_some(asio::buffer(buffer), asio::redirect_error(asio::use_awaitable, ec));
            if (ec == asio::error::eof) {
                // After a reset seen by a write, the end found here belongs to that reset and is
                // not counted again as a clean one.
                if (!resetSeen) {
                    ++counters.endsOfStream;
                    // The peer has closed its sending side; closing ours tells it that no more
                    // echo follows.
                    socket->shutdown(tcp::socket::shutdown_send, ec);
                }
                co_return;
            }
            if (ec) {
                if (ec == asio::error::connection_reset && !resetSeen)
                    ++counters.resets;
                co_return;
            }
            // Counted as read, and read on when the echo cannot go: bytes followed closely by a
            // reset still count, and so does the reset.
            counters.bytes += n;
            // The wait sits between read and echo, so with a long pause the receive buffer fills
            // and TCP slows the sender down.
            if (const auto pause = readPauseMs.load(); pause > 0) {
                asio::steady_timer timer(io, std::chrono::milliseconds(pause));
                co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
            }
            if (!echoing)
                continue;
            // async_write completes once all n bytes are sent or an error occurs, so the buffer is
            // free for the next read.
            co_await asio::async_write(
                *socket, asio::buffer(buffer.data(), n), asio::redirect_error(asio::use_awaitable, ec));
            if (ec) {
                echoing = false;
                // The system tells of a reset once, here; later reads find a plain end.
                if (ec == asio::error::connection_reset) {
                    ++counters.resets;
                    resetSeen = true;
                }
            }
        }
    }

    asio::awaitable<void> acceptLoop(std::shared_ptr<Listener> listener)
    {
        auto self = shared_from_this();
        for (;;) {
            boost::system::error_code ec;
            tcp::socket accepted
                = co_await listener->acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
            auto socket = std::make_shared<tcp::socket>(std::move(accepted));
            if (stopped || ec == asio::error::operation_aborted)
                co_return;
            // A failed accept, such as a client that gave up while queued, does not end the loop.
            if (ec)
                continue;
            ++counters.connections;
            // Dropping ended connections here keeps the list from growing with each client that
            // ever came.
            std::erase_if(connections, [](const auto& w) { return w.expired(); });
            connections.push_back(socket);
            asio::co_spawn(io, echo(socket), asio::detached);
        }
    }

    // Binds TCP and UDP of `address` to `port` (0: a free one, which the UDP socket picks).
    std::shared_ptr<Listener> bind(const asio::ip::address& address, libbrevano::Port port, std::string& error)
    {
        auto listener = std::make_shared<Listener>(io);
        boost::system::error_code ec;
        const auto udpProtocol = address.is_v4() ? udp::v4() : udp::v6();
        const auto tcpProtocol = address.is_v4() ? tcp::v4() : tcp::v6();
        listener->udpSocket.open(udpProtocol, ec);
        // Without this, a socket bound to :: may also claim the IPv4 port, which the IPv4 listener
        // needs under the same number.
        if (!ec && address.is_v6())
            listener->udpSocket.set_option(asio::ip::v6_only(true), ec);
        if (!ec)
            listener->udpSocket.bind(udp::endpoint(address, port), ec);
        if (!ec)
            listener->udpSocket.non_blocking(true, ec);
        // The exit bridges hand on what they took from their sockets in one turn, so datagrams
        // come here in bursts.
        if (!ec)
            roomForBursts(listener->udpSocket);
        if (!ec)
            listener->acceptor.open(tcpProtocol, ec);
        // On POSIX systems this allows binding while old connections on the port are still in
        // TIME_WAIT.
        if (!ec)
            listener->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec && address.is_v6())
            listener->acceptor.set_option(asio::ip::v6_only(true), ec);
        // TCP takes the number the UDP socket got, so a request for port 0 still ends with both on
        // one port.
        if (!ec)
            listener->acceptor.bind(tcp::endpoint(address, listener->udpSocket.local_endpoint().port()), ec);
        if (!ec)
            listener->acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            error = address.to_string() + ": " + ec.message();
            // Dropping the listener closes whatever was opened, so a failed attempt holds no port.
            return nullptr;
        }
        return listener;
    }
};

GameServer::GameServer(asio::io_context& io, NetworkPlan::GameServerPlan plan)
    : impl(std::make_shared<Impl>(io, std::move(plan)))
{
}

GameServer::~GameServer()
{
    stop();
}

// Tries the planned port first, unless freePorts is set or the plan has none, then up to 32 free
// ones. Callers should therefore ask port() for the number. Throws with the last address and error
// when nothing worked.
void GameServer::start(bool freePorts)
{
    auto& i = *impl;
    std::vector<asio::ip::address> addresses { asio::ip::address_v4(i.plan.ipv4) };
    if (i.plan.ipv6)
        addresses.push_back(*i.plan.ipv6);
    std::string lastError;
    // Every address on one port number.
    auto bind = [&](libbrevano::Port port) {
        std::vector<std::shared_ptr<Impl::Listener>> bound;
        for (const auto& address : addresses) {
            auto listener = i.bind(address, port, lastError);
            if (!listener)
                return false;
            // The first address fixes the port for the rest. If IPv4 gets 40000 from the system,
            // IPv6 must bind 40000 too; when that is taken, the attempt fails, its sockets close
            // and the next one starts from port 0.
            port = listener->udpSocket.local_endpoint().port();
            bound.push_back(std::move(listener));
        }
        i.boundPort = port;
        i.listeners = std::move(bound);
        return true;
    };
    bool bound = !freePorts && i.plan.port && bind(i.plan.port);
    for (int attempt = 0; attempt < 32 && !bound; ++attempt)
        bound = bind(0);
    if (!bound)
        throw std::runtime_error("Game server " + i.plan.name + " cannot listen on " + lastError);
    // Nothing is received until all addresses are bound, so a failed attempt leaves no operation
    // behind.
    for (const auto& listener : i.listeners) {
        i.receive(listener);
        asio::co_spawn(i.io, i.acceptLoop(listener), asio::detached);
    }
}

// Later calls return at once, so the destructor may follow an explicit stop. It changes Impl's
// plain members directly, so it must not run while another thread is running io.
void GameServer::stop()
{
    if (impl->stopped)
        return;
    impl->stopped = true;
    boost::system::error_code ec;
    for (const auto& listener : impl->listeners) {
        listener->acceptor.close(ec);
        listener->udpSocket.close(ec);
    }
    for (auto& weak : impl->connections)
        if (auto socket = weak.lock())
            socket->close(ec);
}

const NetworkPlan::GameServerPlan& GameServer::plan() const
{
    return impl->plan;
}

libbrevano::Port GameServer::port() const
{
    return impl->boundPort;
}

void GameServer::resetConnections()
{
    // Posted because the connection list belongs to the handlers on io. The copy of impl keeps it
    // alive until the post has run.
    asio::post(impl->io, [impl = impl] {
        for (auto& weak : impl->connections)
            if (auto socket = weak.lock()) {
                boost::system::error_code ec;
                // Lingering for zero seconds makes close() send a reset instead of an orderly end.
                // The echo coroutine then sees an aborted read, which does not count in `resets`.
                // The listeners stay open for new connections.
                socket->set_option(asio::socket_base::linger(true, 0), ec);
                socket->close(ec);
            }
    });
}

void GameServer::setReadPause(std::chrono::milliseconds pause)
{
    // Open connections follow the new value after their next read; zero or less turns the pause
    // off.
    impl->readPauseMs.store(static_cast<int>(pause.count()));
}

const GameServer::Counters& GameServer::counters() const
{
    // The reference points into impl and must not be used after the GameServer is gone.
    return impl->counters;
}

} // namespace service
