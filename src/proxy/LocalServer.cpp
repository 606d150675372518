// The local server's life (start, stop, shutdown) and the routing library's pool callbacks.
#include "proxy/LocalServer.h"

#include "app/log/Log.h"
#include "monitoring/connection/Connection.h"
#include "proxy/ProxyContext.h"
#include "runtime/ClientBase.h"

#include <boost/asio/post.hpp>
#include <boost/system/system_error.hpp>

#include <ctime>
#include <mutex>
#include <stdexcept>
#include <variant>

namespace {

// The running server for the library's plain-function callbacks: written by `start` on the GUI
// thread while callbacks of an earlier run may still arrive on the I/O thread.
std::mutex runningMutex;
// Weak, so this global does not prolong the server's life; a callback arriving after its end finds
// null and returns.
std::weak_ptr<LocalServer> running;

// The meters count whole seconds: the coarse clock, at most a tick behind, is read without the
// time stamp counter, which cost as much as the rest of a datagram's accounting.
[[gnu::hot]] std::int64_t meterSecond()
{
    // A monotonic clock, so setting the system's time does not disturb the meters.
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return now.tv_sec;
}

// Throwing here makes the constructor fail before it reads the I/O context through the pointer.
std::shared_ptr<ClientBase> requireClientBase()
{
    auto client = ProxyContext::current().clientBase();
    if (!client)
        throw std::runtime_error("[Proxy] Client base is not available");
    return client;
}

} // namespace

// `io` is initialised from the member `clientBase`, so the class must declare `clientBase` before
// it.
LocalServer::LocalServer(DivertDriver driver, std::shared_ptr<ProtocolControlBlocks> table, Timing timing)
    : divertDriver(driver)
    , timing(timing)
    , clientBase(requireClientBase())
    , usesMultiInternet(ProxyContext::current().multiInternetEnabled())
    , table(std::move(table))
    , io(clientBase->ioContext)
{
}

LocalServer::~LocalServer() = default;

// Returns the ports the system picked for the listeners. The object must already be owned by a
// shared_ptr, or `shared_from_this` throws. A listener that cannot be opened also throws, before
// any table hook or library callback is installed.
LocalServer::Ports LocalServer::start()
{
    auto self = shared_from_this();
    {
        std::lock_guard lock(runningMutex);
        running = self;
    }
    Ports ports;
    ports.tcp4 = listenTcp(4);
    ports.tcp6 = listenTcp(6);
    postAccept(4);
    postAccept(6);
    // With NetFilter the datagrams arrive through the table's two hooks and `ports.udp` keeps its
    // initial value; otherwise a UDP socket receives them. The hooks capture weak pointers because
    // the server owns a share of the table: a strong one would form a cycle and keep both alive.
    if (divertDriver == DivertDriver::NetFilter) {
        table->datagram_queued = [weak = weak_from_this()] {
            if (auto server = weak.lock())
                server->drainUdpQueue();
        };
        table->datagram_sent_now = [weak = weak_from_this()](const UpstreamDatagram& datagram) {
            const auto server = weak.lock();
            return server && server->sendUdpNow(datagram);
        };
    } else {
        ports.udp = openUdpSocket();
    }
    // Plain functions carry no object, so each of these finds its server through `running`, which
    // is why that was set first.
    brevano_callback_connection_rejected = &LocalServer::onRejected;
    brevano_callback_connection_payload_received = &LocalServer::onPayload;
    brevano_callback_connection_upstream_buffer_state_changed = &LocalServer::onUpstreamState;
    brevano_callback_connection_ping_measured = &LocalServer::onPing;
    brevano_callback_connection_tcp_fin_received = &LocalServer::onFin;
    brevano_callback_connection_close_initiated = &LocalServer::onCloseInitiated;
    brevano_callback_connection_closed = &LocalServer::onClosed;
    return ports;
}

std::uint16_t LocalServer::listenTcp(int family)
{
    // `emplace` discards an acceptor left from before, so each call begins with a fresh, unopened
    // one.
    auto& acceptor = family == 4 ? acceptor4 : acceptor6;
    acceptor.emplace(*io);
    boost::system::error_code ec;
    acceptor->open(family == 4 ? tcp::v4() : tcp::v6(), ec);
    if (ec)
        throw boost::system::system_error(ec, "open");
    // NetFilter redirects connects to loopback. WinpkFilter hands frames up as from the server to
    // the game's own address, which loopback never receives: every address, and only the tuple
    // the capture side recorded is served (serveTcp).
    const bool anyAddress = divertDriver == DivertDriver::WinpkFilter;
    const auto address = family == 4 ? boost::asio::ip::address(
                             anyAddress ? boost::asio::ip::address_v4::any() : boost::asio::ip::address_v4::loopback())
                                     : boost::asio::ip::address(anyAddress ? boost::asio::ip::address_v6::any()
                                                                           : boost::asio::ip::address_v6::loopback());
    // Port 0 lets the system choose a free port; the real number is only known from
    // `local_endpoint` below.
    acceptor->bind(tcp::endpoint(address, 0), ec);
    if (ec)
        throw boost::system::system_error(ec, "bind");
    acceptor->listen(tcp::socket::max_listen_connections, ec);
    if (ec)
        throw boost::system::system_error(ec, "listen");
    const auto endpoint = acceptor->local_endpoint(ec);
    if (ec)
        throw boost::system::system_error(ec, "local_endpoint");
    LOG(debug, makeFormat("TCP%1% proxy listening on port %2%") % family % endpoint.port());
    return endpoint.port();
}

// May be called repeatedly: the atomic exchange lets only the first call post. The work is posted
// so that the flow maps are changed on the I/O context, where the library's callbacks use them,
// and the captured `self` keeps the server alive until it has run.
void LocalServer::stop()
{
    if (stopping.exchange(true))
        return;
    boost::asio::post(*io, [self = shared_from_this()] { self->shutdown(); });
}

// Closes the listening sockets first, so that no new flow comes in while the existing ones are
// being ended.
void LocalServer::shutdown()
{
    boost::system::error_code ignored;
    if (acceptor4 && acceptor4->is_open())
        acceptor4->close(ignored);
    if (acceptor6 && acceptor6->is_open())
        acceptor6->close(ignored);
    if (udpSocket && udpSocket->is_open())
        udpSocket->close(ignored);
    // Emptied before the loop: if closing a pool calls back into `onClosed`, `connectionOf` finds
    // nothing and the flow is not processed a second time or erased under the iteration.
    auto live = std::move(connections);
    connections.clear();
    for (auto& [id, connection] : live) {
        // The flag is shared with `onCloseInitiated`, so a flow whose closing was already
        // announced is not announced twice. Listeners hear of the initiation before the close.
        if (!connection->close_initiated) {
            connection->close_initiated = true;
            on_close_initiated(connection);
        }
        if (std::holds_alternative<TcpPayloadQueue>(connection->payload_queue))
            closeAppSocket(connection);
        // A flow kept detached for reuse ends as the capture's stop ends it.
        if (!connection->closed.load())
            connection->bridge_pool->close(
                connection->detached.load() ? "Detached connection timeout" : "Local server stopped");
        on_connection_closed(connection);
    }
    // These flows left `connections` when their pools closed and only wait to hand their remaining
    // bytes to the app, so the loop above did not see them. Stopping ends that wait early.
    auto unfinished = std::move(draining);
    draining.clear();
    for (auto& [id, connection] : unfinished)
        finishDraining(connection);
}

// Feeds two counters: the running total and the meter, which files the bytes under the current
// second.
void LocalServer::countSent(Connection& connection, std::size_t bytes)
{
    connection.bytes_sent.fetch_add(bytes);
    connection.sent_meter.add(static_cast<std::uint32_t>(bytes), meterSecond());
}

[[gnu::hot]] void LocalServer::countReceived(Connection& connection, std::size_t bytes)
{
    connection.bytes_received.fetch_add(bytes);
    connection.received_meter.add(static_cast<std::uint32_t>(bytes), meterSecond());
}

// Returns a strong pointer, so the server cannot be destroyed while a callback is using it. The
// lock covers only the copy, not the callback's work.
[[gnu::hot]] std::shared_ptr<LocalServer> LocalServer::runningServer()
{
    std::lock_guard lock(runningMutex);
    return running.lock();
}

// Pools and flows share one id, which is the map's key. Null means the flow has already been taken
// out by `closed` or `shutdown`, or was never entered; the callbacks must test for it.
[[gnu::hot]] std::shared_ptr<Connection> LocalServer::connectionOf(
    const std::shared_ptr<libbrevano::BridgePool>& pool) const
{
    const auto it = connections.find(pool->id);
    return it == connections.end() ? nullptr : it->second;
}

void LocalServer::onRejected(const std::shared_ptr<libbrevano::BridgePool>& pool, const std::string& reason)
{
    auto server = runningServer();
    auto connection = server ? server->connectionOf(pool) : nullptr;
    if (!connection || connection->closed.load())
        return;
    // Only a TCP flow has an app connection to reset. The mark is set before the signal, so
    // handlers already find it.
    if (auto* queue = std::get_if<TcpPayloadQueue>(&connection->payload_queue))
        queue->reset_app = true;
    server->on_connection_rejected(connection, reason);
}

[[gnu::hot]] void LocalServer::onPayload(
    const std::shared_ptr<libbrevano::BridgePool>& pool, const std::uint8_t* data, std::size_t size)
{
    auto server = runningServer();
    auto connection = server ? server->connectionOf(pool) : nullptr;
    if (!connection || connection->closed.load())
        return;
    // Counted on arrival from the bridge, before delivery, so bytes still queued for the app are
    // included.
    countReceived(*connection, size);
    if (std::holds_alternative<TcpPayloadQueue>(connection->payload_queue))
        server->tcpDownstream(connection, data, size);
    else
        server->udpDownstream(connection, data, size);
}

void LocalServer::onUpstreamState(const std::shared_ptr<libbrevano::BridgePool>& pool, bool writable)
{
    auto server = runningServer();
    auto connection = server ? server->connectionOf(pool) : nullptr;
    if (!connection || connection->closed.load())
        return;
    // A UDP flow reads nothing from the app that could wait: a datagram that finds the pool's
    // buffer full is refused by send_payload (and logged), as the network would lose it.
    auto* queue = std::get_if<TcpPayloadQueue>(&connection->payload_queue);
    if (!queue)
        return;
    // Stored before reading resumes, so that the read started below finds the pool writable.
    // Turning unwritable only records the state.
    queue->upstream_writable = writable;
    if (writable)
        server->postRead(connection);
}

void LocalServer::onPing(const std::shared_ptr<libbrevano::BridgePool>& pool, libbrevano::Ping ping)
{
    auto server = runningServer();
    auto connection = server ? server->connectionOf(pool) : nullptr;
    if (connection && !connection->closed.load())
        server->pingMeasured(connection, ping);
}

// Records the sample first, so the RTT statistics grow even when spike checking is switched off.
// Exceptions end here in the log rather than travelling into the library that made the callback.
void LocalServer::pingMeasured(const std::shared_ptr<Connection>& connection, libbrevano::Ping ping)
{
    try {
        connection->add_rtt_sample(ping);
        if (!ProxyContext::current().checkRttSpikes())
            return;
        // Created at the first ping that is checked. If checking is switched on midway, the
        // detector starts without the earlier pings.
        if (!connection->spike_detector)
            connection->spike_detector.emplace();
        if (connection->spike_detector->check(ping)) {
            LOG(warning, makeFormat("[BridgePool #%1%] Detected high RTT: %2% ms.") % connection->id % ping);
            on_high_rtt();
        }
    } catch (const std::exception& e) {
        LOG(error, std::string("[Proxy] Cannot process ping: ") + e.what());
    }
}

// The flow stays in `connections` after a FIN; it is `onClosed` that takes it out.
void LocalServer::onFin(const std::shared_ptr<libbrevano::BridgePool>& pool)
{
    auto server = runningServer();
    auto connection = server ? server->connectionOf(pool) : nullptr;
    if (connection && !connection->closed.load())
        server->finReceived(connection);
}

// Tests `close_initiated` rather than `closed`, so repeated callbacks for one flow give one
// signal.
void LocalServer::onCloseInitiated(const std::shared_ptr<libbrevano::BridgePool>& pool)
{
    auto server = runningServer();
    auto connection = server ? server->connectionOf(pool) : nullptr;
    if (!connection || connection->close_initiated)
        return;
    connection->close_initiated = true;
    server->on_close_initiated(connection);
}

// Unlike the other callbacks it does not test `closed` itself: `closed()` has to remove the map
// entry even when that flag is already set.
void LocalServer::onClosed(const std::shared_ptr<libbrevano::BridgePool>& pool)
{
    auto server = runningServer();
    if (auto connection = server ? server->connectionOf(pool) : nullptr)
        server->closed(connection);
}

// Ends a flow whose pool has closed: it leaves the map, listeners are told, a TCP flow's remaining
// bytes are delivered or its socket closed, and its control block is taken from the shared table
// so the local port can serve a new flow.
void LocalServer::closed(const std::shared_ptr<Connection>& connection)
{
    connections.erase(static_cast<std::uint32_t>(connection->id));
    // The exchange lets the rest run once per flow, whoever set the flag first.
    if (connection->closed.exchange(true))
        return;
    // Listeners that never heard of the flow are not told here that it ended.
    if (connection->announced)
        on_connection_closed(connection);
    if (std::holds_alternative<TcpPayloadQueue>(connection->payload_queue)) {
        auto& queue = std::get<TcpPayloadQueue>(connection->payload_queue);
        if (queue.downstream.empty()) {
            closeAppSocket(connection);
        } else {
            // What the bridge delivered before it closed still goes to the app.
            queue.close_after_downstream = true;
            // With the entry in `connections` gone, this map keeps the flow alive while it drains.
            draining[static_cast<std::uint32_t>(connection->id)] = connection;
            // Bounds the wait: an app that stops reading would otherwise hold the flow and its
            // socket indefinitely.
            queue.drain_timer = std::make_shared<boost::asio::steady_timer>(*io, timing.downstreamDrainTimeout);
            queue.drain_timer->async_wait(
                [self = shared_from_this(), weak = std::weak_ptr(connection)](const boost::system::error_code& error) {
                    // A cancelled wait arrives with an error and must not finish the flow. The
                    // timer holds the flow weakly, so it does not prolong its life.
                    if (error)
                        return;
                    if (auto c = weak.lock())
                        self->finishDraining(c);
                });
        }
        // The key is the family flag and the app's port: an IPv4 flow from port 50000 is removed
        // as { 1, 50000 }, leaving an IPv6 flow on the same port alone.
        const bool ipv4 = connection->local_address.is_v4();
        std::unique_lock lock(table->tcp_lock);
        table->tcp_table.erase(TcpControlBlockKey { static_cast<std::uint8_t>(ipv4 ? 1 : 0), connection->local_port });
    } else {
        std::lock_guard lock(table->udp_lock);
        // WinpkFilter's keys carry no remote port (see UdpFlowKey).
        const std::uint16_t remotePort = divertDriver == DivertDriver::NetFilter ? connection->remote_port : 0;
        const auto it
            = table->udp_table.find(UdpFlowKey { connection->local_port, connection->remote_address, remotePort });
        // The block may already be gone, in which case there is nothing left to remove.
        if (it == table->udp_table.end())
            return;
        // Only this flow's block goes. Once the flow's socket closed, another socket on the port (the
        // same socket in the image an exec started) may have set the block up for a flow of its own,
        // whose first datagram is on its way.
        const auto holder = it->second.connection.lock();
        // A block held by this flow goes. One without a living holder goes only if its endpoint id
        // is still this flow's, and one held by another flow stays.
        const auto endpoint = std::get<UdpPayloadQueue>(connection->payload_queue).endpoint_id;
        if (holder == connection || (!holder && it->second.endpoint_id == endpoint))
            table->udp_table.erase(it);
    }
}
