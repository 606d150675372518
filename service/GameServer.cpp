#include "service/GameServer.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <stdexcept>
#include <vector>

namespace service {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using udp = asio::ip::udp;

struct GameServer::Impl : std::enable_shared_from_this<GameServer::Impl> {
    Impl(asio::io_context& io, NetworkPlan::GameServerPlan plan)
        : io(io)
        , plan(std::move(plan))
        , acceptor(io)
        , udpSocket(io)
    {
    }

    asio::io_context& io;
    const NetworkPlan::GameServerPlan plan;
    tcp::acceptor acceptor;
    udp::socket udpSocket;
    libbrevano::Port boundPort = 0;
    Counters counters;
    bool stopped = false;
    std::array<std::uint8_t, 65536> datagram {};
    udp::endpoint sender;
    std::vector<std::weak_ptr<tcp::socket>> connections;

    void receive()
    {
        udpSocket.async_receive_from(asio::buffer(datagram), sender,
            [self = shared_from_this()](const boost::system::error_code& ec, std::size_t size) {
                if (self->stopped || ec == asio::error::operation_aborted)
                    return;
                if (!ec) {
                    ++self->counters.datagrams;
                    boost::system::error_code ignored;
                    self->udpSocket.send_to(asio::buffer(self->datagram.data(), size), self->sender, 0, ignored);
                }
                self->receive();
            });
    }

    asio::awaitable<void> echo(std::shared_ptr<tcp::socket> socket)
    {
        auto self = shared_from_this();
        std::vector<std::uint8_t> buffer(64 * 1024);
        for (;;) {
            boost::system::error_code ec;
            const auto n
                = co_await socket->async_read_some(asio::buffer(buffer), asio::redirect_error(asio::use_awaitable, ec));
            if (ec == asio::error::eof) {
                ++counters.endsOfStream;
                socket->shutdown(tcp::socket::shutdown_send, ec);
                co_return;
            }
            if (ec) {
                if (ec == asio::error::connection_reset)
                    ++counters.resets;
                co_return;
            }
            co_await asio::async_write(
                *socket, asio::buffer(buffer.data(), n), asio::redirect_error(asio::use_awaitable, ec));
            if (ec)
                co_return;
            counters.bytes += n;
        }
    }

    asio::awaitable<void> acceptLoop()
    {
        auto self = shared_from_this();
        for (;;) {
            boost::system::error_code ec;
            tcp::socket accepted = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
            auto socket = std::make_shared<tcp::socket>(std::move(accepted));
            if (stopped || ec == asio::error::operation_aborted)
                co_return;
            if (ec)
                continue;
            ++counters.connections;
            std::erase_if(connections, [](const auto& w) { return w.expired(); });
            connections.push_back(socket);
            asio::co_spawn(io, echo(socket), asio::detached);
        }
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

void GameServer::start(bool freePorts)
{
    auto& i = *impl;
    const auto address = asio::ip::address_v4(i.plan.ipv4);
    std::string lastError;
    auto bind = [&](libbrevano::Port port) {
        boost::system::error_code ec;
        udp::socket socket(i.io);
        tcp::acceptor acceptor(i.io);
        socket.open(udp::v4(), ec);
        if (!ec)
            socket.bind(udp::endpoint(address, port), ec);
        if (!ec)
            socket.non_blocking(true, ec);
        if (!ec)
            acceptor.open(tcp::v4(), ec);
        if (!ec)
            acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec)
            acceptor.bind(tcp::endpoint(address, socket.local_endpoint().port()), ec);
        if (!ec)
            acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            lastError = ec.message();
            return false;
        }
        i.boundPort = socket.local_endpoint().port();
        i.udpSocket = std::move(socket);
        i.acceptor = std::move(acceptor);
        return true;
    };
    bool bound = !freePorts && i.plan.port && bind(i.plan.port);
    for (int attempt = 0; attempt < 32 && !bound; ++attempt)
        bound = bind(0);
    if (!bound)
        throw std::runtime_error(
            "Game server " + i.plan.name + " cannot listen on " + address.to_string() + ": " + lastError);
    i.receive();
    asio::co_spawn(i.io, i.acceptLoop(), asio::detached);
}

void GameServer::stop()
{
    if (impl->stopped)
        return;
    impl->stopped = true;
    boost::system::error_code ec;
    impl->acceptor.close(ec);
    impl->udpSocket.close(ec);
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
    asio::post(impl->io, [impl = impl] {
        for (auto& weak : impl->connections)
            if (auto socket = weak.lock()) {
                boost::system::error_code ec;
                socket->set_option(asio::socket_base::linger(true, 0), ec);
                socket->close(ec);
            }
    });
}

const GameServer::Counters& GameServer::counters() const
{
    return impl->counters;
}

} // namespace service
