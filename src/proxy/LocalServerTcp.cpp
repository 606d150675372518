// The TCP path of the local server: accepting redirected connections and pumping their bytes
// between the app's socket and the bridge pool.
#include "proxy/LocalServer.h"

#include "app/log/Log.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "proxy/rules/ProxyRule.h"
#include "runtime/ClientBase.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <sys/socket.h>

#include <variant>

namespace {

constexpr std::size_t firstReadSize = 2048;
constexpr std::size_t grownReadSize = 32768;

// The same address, IPv4-mapped or not; the IPv6 scope id takes no part (frames carry none).
bool sameHost(const boost::asio::ip::address& a, const boost::asio::ip::address& b)
{
    const auto x = unmapAddress(a);
    const auto y = unmapAddress(b);
    if (x.is_v4() != y.is_v4())
        return false;
    return x.is_v4() ? x == y : x.to_v6().to_bytes() == y.to_v6().to_bytes();
}

TcpPayloadQueue& tcpQueue(const std::shared_ptr<Connection>& connection)
{
    return std::get<TcpPayloadQueue>(connection->payload_queue);
}

} // namespace

bool LocalServer::failed(const boost::system::error_code& error, const char* message, std::chrono::milliseconds pause,
    std::function<void(LocalServer&)> again)
{
    if (!error)
        return false;
    if (stopping.load() || error == boost::asio::error::operation_aborted)
        return true;
    LOG(error, message + error.message());
    auto timer = std::make_shared<boost::asio::steady_timer>(*io, pause);
    timer->async_wait([self = shared_from_this(), timer, again = std::move(again)](const boost::system::error_code& e) {
        if (!e && !self->stopping.load())
            again(*self);
    });
    return true;
}

void LocalServer::postAccept(int family)
{
    auto& acceptor = family == 4 ? acceptor4 : acceptor6;
    if (!acceptor || !acceptor->is_open())
        return;
    acceptor->async_accept([self = shared_from_this(), family](const boost::system::error_code& error,
                               tcp::socket socket) { self->accepted(family, error, std::move(socket)); });
}

void LocalServer::accepted(int family, const boost::system::error_code& error, tcp::socket socket)
{
    if (failed(error, "[Proxy] Cannot accept LS TCP-connection: ", timing.acceptRetryPause,
            [family](LocalServer& server) { server.postAccept(family); }))
        return;
    if (stopping.load())
        return;
    postAccept(family);
    serveTcp(std::move(socket));
}

void LocalServer::serveTcp(tcp::socket socket)
{
    boost::system::error_code ec;
    socket.set_option(tcp::no_delay(true), ec);
    auto peer = ec ? tcp::endpoint() : socket.remote_endpoint(ec);
    if (ec) {
        // The app's connection went away before it could be served; the next one is.
        LOG(error, "[Proxy] Cannot serve LS TCP-connection: " + ec.message());
        return;
    }
    const auto peerAddress = unmapAddress(peer.address());

    // With WinpkFilter the acceptors listen on every address, and a connection arrives as from
    // the server the game asked for, to the game's own address: only a connection whose whole
    // tuple is the one the capture side recorded is served, not any peer that picks the port.
    tcp::endpoint localEnd;
    if (divertDriver == DivertDriver::WinpkFilter) {
        localEnd = socket.local_endpoint(ec);
        if (ec) {
            LOG(error, "[Proxy] Cannot serve LS TCP-connection: " + ec.message());
            return;
        }
    }

    App* app = nullptr;
    ConnectionTuple tuple;
    std::shared_ptr<ProxyConnOwner> owner;
    std::shared_ptr<ProxyRule> rule;
    bool foreign = false;
    {
        std::unique_lock lock(table->tcp_lock);
        const auto it = table->tcp_table.find(
            TcpControlBlockKey { static_cast<std::uint8_t>(peerAddress.is_v4() ? 1 : 0), peer.port() });
        if (it != table->tcp_table.end()) {
            foreign = divertDriver == DivertDriver::WinpkFilter
                && (!sameHost(it->second.tuple.remoteAddress, peerAddress)
                    || !sameHost(it->second.tuple.localAddress, localEnd.address()));
            if (!foreign) {
                app = it->second.app;
                tuple = it->second.tuple;
                owner = it->second.owner;
                rule = it->second.rule;
            }
        }
    }
    if (foreign) {
        LOG(error,
            makeFormat("[Proxy] Refused LS TCP-connection from %1%:%2% to %3%: it is not the connection recorded for "
                       "that port")
                % peerAddress.to_string() % peer.port() % unmapAddress(localEnd.address()).to_string());
        return;
    }
    if (!app || !owner || !rule) {
        LOG(error,
            makeFormat("[Proxy] No app, rule, or owner found for local port %1% and remote address %2%") % peer.port()
                % peerAddress.to_string());
        return;
    }

    const auto destination = tuple.destination();
    auto args = connectionArgs(app, rule, 6, tuple, owner);
    if (!args)
        return;
    auto pool = createBridgePool(*args, "TCP");
    if (!pool)
        return;
    PoolGuard guard(pool);

    auto connection = std::make_shared<Connection>(*args, pool, app, owner, destination.is_v6(), bool(rule->launcher),
        loggingDuration(*app, tuple, owner.get()), usesMultiInternet);
    TcpPayloadQueue transport;
    transport.app_socket = std::make_shared<tcp::socket>(std::move(socket));
    connection->payload_queue = std::move(transport);
    connection->copyEndpoints(tuple);
    connections[pool->id] = connection;

    if (const int started = pool->start(nullptr, 0)) {
        LOG(error, std::string("[Proxy] Cannot start TCP-connection: ") + brevano_get_error_string(started));
        return;
    }
    auto& queue = tcpQueue(connection);
    for (auto& buffer : queue.read_buffers)
        buffer = std::make_shared<std::vector<std::uint8_t>>(firstReadSize);
    postRead(connection);
    on_connection_created(connection);
    connection->announced = true;
    guard.release();
}

void LocalServer::postRead(const std::shared_ptr<Connection>& connection)
{
    if (stopping.load())
        return;
    auto& queue = tcpQueue(connection);
    // Nothing more comes from an app that ended its stream.
    if (queue.app_sent_fin || !queue.app_socket)
        return;
    int slot = -1;
    for (int i = 0; i < 2; ++i)
        if (!queue.read_slot_busy[i] && queue.read_buffers[i]) {
            slot = i;
            break;
        }
    if (slot < 0)
        return;
    queue.read_slot_busy[slot] = true;
    auto buffer = queue.read_buffers[slot];
    queue.app_socket->async_read_some(boost::asio::buffer(*buffer),
        [self = shared_from_this(), connection, slot, buffer](const boost::system::error_code& error,
            std::size_t size) { self->readDone(connection, slot, error, size); });
}

void LocalServer::readDone(
    const std::shared_ptr<Connection>& connection, int slot, const boost::system::error_code& error, std::size_t size)
{
    if (stopping.load() || connection->closed.load())
        return;
    auto& queue = tcpQueue(connection);
    auto& pool = *connection->bridge_pool;
    if (error) {
        queue.read_slot_busy[slot] = false;
        if (error == boost::asio::error::eof) {
            LOG(debug, "[Proxy] Proxified app sent TCP FIN");
            queue.app_sent_fin = true;
            pool.send_tcp_fin();
        } else if (error == boost::asio::error::operation_aborted) {
            pool.close("Reading payload from app socket was cancelled");
        } else if (error == boost::asio::error::connection_reset) {
            pool.send_tcp_rst();
        } else {
            LOG(error,
                makeFormat("[BridgePool #%1%] Cannot receive payload from app socket: %2%") % connection->id
                    % error.message());
            pool.close("Cannot receive payload from app socket");
        }
        return;
    }
    if (queue.upstream_writable)
        postRead(connection);
    auto& buffer = *queue.read_buffers[slot];
    if (size > 0) {
        if (const int sent = pool.send_payload(buffer.data(), size)) {
            LOG(error,
                makeFormat("[Connection #%1%] Cannot send upstream data: %2%") % connection->id
                    % brevano_get_error_string(sent));
        } else {
            countSent(*connection, size);
        }
    }
    if (size == buffer.size() && buffer.size() < grownReadSize)
        buffer.resize(grownReadSize);
    queue.read_slot_busy[slot] = false;
}

void LocalServer::tcpDownstream(
    const std::shared_ptr<Connection>& connection, const std::uint8_t* data, std::size_t size)
{
    auto& queue = tcpQueue(connection);
    // The app's socket is gone (a write to it failed, its program having ended, and it was closed):
    // what the bridge still delivers has nowhere to go. The failure was logged once, when it came.
    if (!queue.app_socket || !queue.app_socket->is_open())
        return;
    // While no earlier payload waits, the payload goes to the game's socket at once, as far as
    // the socket has room, and only what remains is copied and written as before (a copy into a
    // pooled buffer and a completion per frame were much of the I/O thread's work). A failed send
    // leaves the whole payload to the asynchronous write, which meets and reports the error.
    if (queue.downstream.empty() && queue.app_socket && queue.app_socket->is_open()) {
        const auto sent = ::send(queue.app_socket->native_handle(), data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent == static_cast<ssize_t>(size))
            return;
        if (sent > 0) {
            data += sent;
            size -= static_cast<std::size_t>(sent);
        }
    }
    queue.downstream.push_back(takeBuffer(data, size));
    if (queue.downstream.size() == 1) {
        writeFront(connection);
        return;
    }
    LOG(debug,
        makeFormat("[Connection #%1%] Downstream queue is not empty (%2% packets), suspend downstream...")
            % connection->id % queue.downstream.size());
    connection->bridge_pool->suspend_downstream(static_cast<int>(queue.downstream.size()));
}

void LocalServer::writeFront(const std::shared_ptr<Connection>& connection)
{
    auto& queue = tcpQueue(connection);
    auto buffer = queue.downstream.front();
    boost::asio::async_write(*queue.app_socket, boost::asio::buffer(*buffer),
        [self = shared_from_this(), connection, buffer](
            const boost::system::error_code& error, std::size_t) { self->writeDone(connection, error); });
}

void LocalServer::writeDone(const std::shared_ptr<Connection>& connection, const boost::system::error_code& error)
{
    if (stopping.load())
        return;
    auto& queue = tcpQueue(connection);
    if (connection->closed.load() && !queue.close_after_downstream)
        return;
    // The app's end of stream only ends what it sends: what the server still sends reaches it.
    if (error) {
        // A write that fails because the socket was closed here meanwhile is no news.
        if (queue.app_socket && queue.app_socket->is_open())
            LOG(error,
                makeFormat("[BridgePool #%1%] Cannot write payload to app socket: %2%") % connection->id
                    % error.message());
        queue.downstream.clear();
        if (queue.close_after_downstream) {
            finishDraining(connection);
            return;
        }
        // After the app's end of stream no read is left to end the pool with the socket: the game
        // server learns that the app is gone by a reset, as it would directly.
        const bool wasOpen = queue.app_socket && queue.app_socket->is_open();
        closeAppSocket(connection);
        if (wasOpen && queue.app_sent_fin)
            connection->bridge_pool->send_tcp_rst();
        return;
    }
    queue.downstream.pop_front();
    if (!queue.downstream.empty()) {
        writeFront(connection);
        return;
    }
    if (queue.fin_after_downstream) {
        queue.fin_after_downstream = false;
        boost::system::error_code ignored;
        queue.app_socket->shutdown(tcp::socket::shutdown_send, ignored);
        queue.fin_forwarded = true;
    }
    if (queue.close_after_downstream)
        finishDraining(connection);
}

void LocalServer::finReceived(const std::shared_ptr<Connection>& connection)
{
    auto& queue = tcpQueue(connection);
    // The FIN follows the payload the bridge sent before it.
    if (!queue.downstream.empty()) {
        queue.fin_after_downstream = true;
        return;
    }
    boost::system::error_code ignored;
    queue.app_socket->shutdown(tcp::socket::shutdown_send, ignored);
    queue.fin_forwarded = true;
}

void LocalServer::finishDraining(const std::shared_ptr<Connection>& connection)
{
    auto& queue = tcpQueue(connection);
    queue.close_after_downstream = false;
    if (queue.drain_timer) {
        queue.drain_timer->cancel();
        queue.drain_timer.reset();
    }
    draining.erase(static_cast<std::uint32_t>(connection->id));
    closeAppSocket(connection);
}

void LocalServer::closeAppSocket(const std::shared_ptr<Connection>& connection)
{
    auto& queue = tcpQueue(connection);
    if (!queue.app_socket || !queue.app_socket->is_open())
        return;
    boost::system::error_code ignored;
    if (queue.reset_app)
        queue.app_socket->set_option(boost::asio::socket_base::linger(true, 0), ignored);
    else if (queue.fin_forwarded)
        queue.app_socket->shutdown(tcp::socket::shutdown_both, ignored);
    queue.app_socket->close(ignored);
}

PayloadBuffer LocalServer::takeBuffer(const std::uint8_t* data, std::size_t size)
{
    PayloadBuffer buffer;
    for (const auto& candidate : bufferPool)
        if (candidate.use_count() == 1) {
            buffer = candidate;
            break;
        }
    if (!buffer) {
        buffer = std::make_shared<std::vector<std::uint8_t>>();
        bufferPool.push_back(buffer);
    }
    buffer->assign(data, data + size);
    return buffer;
}
