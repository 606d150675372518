// The UDP path of the local server: datagrams from the UDP socket (WinpkFilter) or the datagram
// queue (NetFilter), one bridge pool per flow, and the answers back to the app.
#include "proxy/LocalServer.h"

#include "app/log/Log.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "proxy/ProxyContext.h"
#include "proxy/rules/ProxyRule.h"
#include "runtime/ClientBase.h"

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/system/system_error.hpp>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <variant>

namespace {

constexpr std::size_t receiveSize = ProtocolControlBlocks::maxDatagramPayload;
constexpr int udpSocketBuffer = 4 * 1024 * 1024;
// Datagrams taken by one recvmmsg, and served in one turn of the I/O thread at most (counting the
// one the asynchronous receive brought).
constexpr int udpBatchSlots = 16;
constexpr int udpTurnBound = 64;

[[gnu::hot]] UdpPayloadQueue& udpQueue(const std::shared_ptr<Connection>& connection)
{
    return std::get<UdpPayloadQueue>(connection->payload_queue);
}

// `remote`: a sockaddr_in (version 4) or sockaddr_in6 (version 6).
boost::asio::ip::udp::endpoint endpointOf(std::uint16_t version, const void* remote)
{
    boost::asio::ip::udp::endpoint endpoint;
    const std::size_t size = version == 4 ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    std::memcpy(endpoint.data(), remote, size);
    endpoint.resize(size);
    return endpoint;
}

std::string threadText()
{
    std::ostringstream text;
    text << std::this_thread::get_id();
    return text.str();
}

} // namespace

std::uint16_t LocalServer::openUdpSocket()
{
    boost::system::error_code ec;
    udpSocket.emplace(*io);
    udpSocket->open(udp::v6(), ec);
    if (ec)
        throw boost::system::system_error(ec, "open");
    udpSocket->set_option(boost::asio::ip::v6_only(false), ec);
    if (ec)
        throw boost::system::system_error(ec, "set_option");
    // Every address: the filter hands the rewritten datagrams up to the game's own address; only
    // flows the capture side recorded are served (serveUdpDatagram).
    udpSocket->bind(udp::endpoint(boost::asio::ip::address_v6::any(), 0), ec);
    if (ec)
        throw boost::system::system_error(ec, "bind");
    // Room for a burst of every game's datagrams while the I/O thread is busy elsewhere: the
    // default buffer holds about 150 of them. The kernel caps it; failing to set it is harmless.
    udpSocket->set_option(boost::asio::socket_base::receive_buffer_size(udpSocketBuffer), ec);
    udpSocket->set_option(boost::asio::socket_base::send_buffer_size(udpSocketBuffer), ec);
    // The port is read before the first receive is posted: from then on the I/O thread uses the
    // socket.
    const auto endpoint = udpSocket->local_endpoint(ec);
    if (ec)
        throw boost::system::system_error(ec, "local_endpoint");
    postUdpReceive(0);
    LOG(debug, makeFormat("[Proxy] UDP LS started at port %1%") % endpoint.port());
    return endpoint.port();
}

void LocalServer::postUdpReceive(int slot)
{
    if (!udpSocket || !udpSocket->is_open())
        return;
    auto& receive = udpSlots[slot];
    receive.buffer.resize(receiveSize);
    udpSocket->async_receive_from(boost::asio::buffer(receive.buffer), receive.sender,
        [self = shared_from_this(), slot](
            const boost::system::error_code& error, std::size_t size) { self->udpReceived(slot, error, size); });
}

void LocalServer::udpReceived(int slot, const boost::system::error_code& error, std::size_t size)
{
    if (failed(error, "[Proxy] Cannot receive UDP-packet via LS: ", timing.udpReceiveRetryPause,
            [slot](LocalServer& server) { server.postUdpReceive(slot); }))
        return;
    if (stopping.load())
        return;
    const auto& receive = udpSlots[slot];
    const UdpFlowKey key { receive.sender.port(), unmapAddress(receive.sender.address()) };
    serveUdpDatagram(key, receive.sender, receive.buffer.data(), size);
    takeWaitingUdp((slot + 1) % 2, 1);
}

void LocalServer::takeWaitingUdp(int nextSlot, int served)
{
    // The next receive is posted only after the waiting datagrams are taken: Asio tries a posted
    // receive at once, and the datagram it took would then be served after later ones.
    switch (serveWaitingUdp(served)) {
    case UdpWaiting::Failed: return;
    case UdpWaiting::Drained: waitUdpReadable(nextSlot); return;
    case UdpWaiting::More: postUdpReceive(nextSlot); return;
    }
}

void LocalServer::waitUdpReadable(int slot)
{
    if (!udpSocket || !udpSocket->is_open())
        return;
    // The socket was just found empty: a posted receive would first try a read that fails again.
    // Arming the wait re-registers the socket with the reactor, so a datagram that came after the
    // empty read still wakes it.
    udpSocket->async_wait(
        udp::socket::wait_read, [self = shared_from_this(), slot](const boost::system::error_code& error) {
            if (error) {
                self->udpReceived(slot, error, 0);
                return;
            }
            if (self->stopping.load() || !self->udpSocket || !self->udpSocket->is_open())
                return;
            self->takeWaitingUdp(slot, 0);
        });
}

LocalServer::UdpWaiting LocalServer::serveWaitingUdp(int served)
{
    // One receive per datagram made the system calls of a game's flood the I/O thread's limit.
    while (served < udpTurnBound) {
        if (stopping.load() || !udpSocket || !udpSocket->is_open())
            return UdpWaiting::Failed;
        if (!udpBatch)
            udpBatch.reset(new std::uint8_t[udpBatchSlots * receiveSize]);
        const int count = std::min(udpBatchSlots, udpTurnBound - served);
        std::array<mmsghdr, udpBatchSlots> headers {};
        std::array<iovec, udpBatchSlots> vectors {};
        std::array<sockaddr_in6, udpBatchSlots> senders {};
        for (int i = 0; i < count; ++i) {
            vectors[i] = iovec { udpBatch.get() + i * receiveSize, receiveSize };
            headers[i].msg_hdr.msg_name = &senders[i];
            headers[i].msg_hdr.msg_namelen = sizeof(sockaddr_in6);
            headers[i].msg_hdr.msg_iov = &vectors[i];
            headers[i].msg_hdr.msg_iovlen = 1;
        }
        const int got = ::recvmmsg(udpSocket->native_handle(), headers.data(), count, MSG_DONTWAIT, nullptr);
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return UdpWaiting::Drained;
            if (errno == EINTR)
                return UdpWaiting::More;
            // The error is consumed here, so it is handled as the asynchronous receive would.
            const boost::system::error_code error(errno, boost::system::system_category());
            failed(error, "[Proxy] Cannot receive UDP-packet via LS: ", timing.udpReceiveRetryPause,
                [](LocalServer& server) { server.postUdpReceive(0); });
            return UdpWaiting::Failed;
        }
        // A run of datagrams from one sender goes upstream together: a system call per datagram
        // and route was most of the I/O thread's work in a game's flood.
        std::array<libbrevano::BridgePool::Datagram, udpBatchSlots> run;
        for (int i = 0; i < got;) {
            if (stopping.load())
                return UdpWaiting::Failed;
            const auto nameLength = headers[i].msg_hdr.msg_namelen;
            int end = i + 1;
            while (end < got && headers[end].msg_hdr.msg_namelen == nameLength
                && std::memcmp(&senders[end], &senders[i], nameLength) == 0)
                ++end;
            for (int k = i; k < end; ++k)
                run[k - i] = { udpBatch.get() + k * receiveSize, headers[k].msg_len };
            udp::endpoint sender;
            std::memcpy(sender.data(), &senders[i], nameLength);
            sender.resize(nameLength);
            const UdpFlowKey key { sender.port(), unmapAddress(sender.address()) };
            serveUdpDatagrams(key, sender, run.data(), static_cast<std::size_t>(end - i));
            i = end;
        }
        served += got;
        if (got < count)
            return UdpWaiting::Drained;
    }
    return UdpWaiting::More;
}

void LocalServer::drainUdpQueue()
{
    QueuedDatagramPtr datagram;
    {
        std::lock_guard lock(table->queue_lock);
        if (table->datagram_queue.empty())
            return;
        datagram = std::move(table->datagram_queue.front());
        table->datagram_queue.pop_front();
        // Until it is sent on, a later datagram of its flow must not leave from the filter's
        // thread ahead of it.
        table->datagram_serving = true;
        if (!table->datagram_queue.empty())
            boost::asio::post(*io, [weak = weak_from_this()] {
                if (auto server = weak.lock())
                    server->drainUdpQueue();
            });
    }
    struct Served {
        ProtocolControlBlocks& table;
        ~Served()
        {
            std::lock_guard lock(table.queue_lock);
            table.datagram_serving = false;
        }
    } served { *table };
    const auto endpoint = endpointOf(datagram->version, datagram->remote_address.data());
    const UdpFlowKey key { datagram->local_port, endpoint.address(), endpoint.port() };
    serveUdpDatagram(key, endpoint, datagram->payload, datagram->length);
}

bool LocalServer::sendUdpNow(const UpstreamDatagram& datagram)
{
    if (stopping.load())
        return false;
    Connection* connection = datagram.flow;
    std::shared_ptr<Connection> found;
    if (!connection) {
        const auto endpoint = endpointOf(datagram.version, datagram.remote);
        std::lock_guard lock(table->udp_lock);
        const auto block
            = table->udp_table.find(UdpFlowKey { datagram.local_port, endpoint.address(), endpoint.port() });
        if (block == table->udp_table.end())
            return false;
        found = block->second.connection.lock();
        connection = found.get();
    }
    // A reattached flow's queue takes the new endpoint on the I/O thread first.
    if (!connection || connection->reattach_pending.load() || connection->detached.load() || connection->closed.load())
        return false;
    processors.lead();
    if (connection->bridge_pool->send_datagram_now(datagram.payload, datagram.length) != 0)
        return false;
    countSent(*connection, datagram.length);
    return true;
}

void LocalServer::serveUdpDatagram(
    const UdpFlowKey& key, const udp::endpoint& datagramAddress, const std::uint8_t* data, std::size_t length)
{
    const libbrevano::BridgePool::Datagram datagram { data, length };
    serveUdpDatagrams(key, datagramAddress, &datagram, 1);
}

void LocalServer::serveUdpDatagrams(const UdpFlowKey& key, const udp::endpoint& datagramAddress,
    const libbrevano::BridgePool::Datagram* datagrams, std::size_t count)
{
    const auto* data = static_cast<const std::uint8_t*>(datagrams->data);
    const auto length = datagrams->length;
    try {
        for (;;) {
            if (stopping.load())
                return;
            std::shared_ptr<Connection> connection;
            // Copied only for a flow still to be made: a copy for every datagram of a live flow
            // made and freed a creation lock each time.
            std::optional<UdpControlBlock> block;
            bool unknown = false;
            {
                std::lock_guard lock(table->udp_lock);
                auto [it, inserted] = table->udp_table.try_emplace(key);
                auto& found = it->second;
                connection = found.connection.lock();
                if (connection) {
                    if (connection->reattach_pending.load())
                        reattach(connection, found);
                } else {
                    block = found;
                    // A datagram nobody recorded must not leave an empty block behind: any
                    // sender on the machine could fill the table with them.
                    if (inserted) {
                        unknown = true;
                        table->udp_table.erase(it);
                    }
                }
            }
            if (connection) {
                if (count == 1)
                    sendUpstream(connection, data, length);
                else
                    sendUpstream(connection, datagrams, count);
                return;
            }
            if (unknown) {
                LOG(error, "[Proxy] No app or/and rule found to proxify an UDP connection");
                break;
            }
            if (!block->creation_lock)
                throw std::logic_error("Null pointer to is_connection_being_created");
            std::unique_lock creation(*block->creation_lock, std::try_to_lock);
            if (!creation.owns_lock()) {
                // The filter holds it only for a moment.
                std::this_thread::yield();
                continue;
            }
            createUdpConnection(*block, key, datagramAddress, data, length);
            break;
        }
    } catch (const std::exception& e) {
        LOG(error, std::string("[Proxy] Cannot serve LS's UDP-connection: ") + e.what());
    }
    // Past the first datagram of a flow not yet open, each is served as if it came alone.
    if (count > 1)
        serveUdpDatagrams(key, datagramAddress, datagrams + 1, count - 1);
}

void LocalServer::createUdpConnection(const UdpControlBlock& block, const UdpFlowKey& key,
    const udp::endpoint& datagramAddress, const std::uint8_t* data, std::size_t length)
{
    std::optional<long long> waited;
    if (Log::exists() && block.first_seen)
        waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - *block.first_seen)
                     .count();
    if (!block.app || !block.rule) {
        LOG(error, "[Proxy] No app or/and rule found to proxify an UDP connection");
        return;
    }
    if (!block.app->is_enabled()) {
        LOG(debug, "[Proxy] ignoring disabled app datagram");
        return;
    }
    const auto destination = block.tuple.destination();
    auto args = connectionArgs(block.app, block.rule, 17, block.tuple, block.owner);
    if (!args)
        return;
    auto pool = createBridgePool(*args, "UDP");
    if (!pool)
        return;
    PoolGuard guard(pool);

    auto connection = std::make_shared<Connection>(*args, pool, block.app, block.owner, destination.is_v6(),
        bool(block.rule->launcher), loggingDuration(*block.app, block.tuple, block.owner.get()), usesMultiInternet);
    UdpPayloadQueue transport;
    if (divertDriver == DivertDriver::NetFilter) {
        transport.endpoint_id = block.endpoint_id;
        transport.udp_options = block.udp_options;
        std::memcpy(transport.remote_address.data(), datagramAddress.data(), datagramAddress.size());
    } else {
        transport.app_endpoint = datagramAddress;
    }
    connection->payload_queue = std::move(transport);
    connection->copyEndpoints(block.tuple);
    connections[pool->id] = connection;
    {
        std::lock_guard lock(table->udp_lock);
        if (auto it = table->udp_table.find(key); it != table->udp_table.end())
            it->second.connection = connection;
    }
    if (waited)
        LOG(debug,
            makeFormat("[Connection #%1%] Time to initiate construction: %2% ms. (thread %3%)") % connection->id
                % *waited % threadText());

    if (const int started = pool->start(data, length)) {
        LOG(error, std::string("[Proxy] Cannot start UDP-connection: ") + brevano_error_to_string(started));
        return;
    }
    // The first datagram went upstream inside the start.
    countSent(*connection, length);
    on_connection_created(connection);
    connection->announced = true;
    guard.release();
}

void LocalServer::sendUpstream(
    const std::shared_ptr<Connection>& connection, const std::uint8_t* data, std::size_t length)
{
    if (const int sent = connection->bridge_pool->send_payload(data, length)) {
        LOG(error,
            makeFormat("[Connection #%1%] Cannot send upstream data: %2%") % connection->id
                % brevano_get_error_string(sent));
        return;
    }
    countSent(*connection, length);
}

void LocalServer::sendUpstream(
    const std::shared_ptr<Connection>& connection, const libbrevano::BridgePool::Datagram* datagrams, std::size_t count)
{
    std::array<int, udpBatchSlots> results {};
    for (std::size_t first = 0; first < count; first += results.size()) {
        const std::size_t n = std::min(count - first, results.size());
        connection->bridge_pool->send_datagrams(datagrams + first, n, results.data());
        for (std::size_t i = 0; i < n; ++i) {
            if (results[i]) {
                LOG(error,
                    makeFormat("[Connection #%1%] Cannot send upstream data: %2%") % connection->id
                        % brevano_get_error_string(results[i]));
                continue;
            }
            const auto length = datagrams[first + i].length;
            countSent(*connection, length);
        }
    }
}

void LocalServer::reattach(const std::shared_ptr<Connection>& connection, const UdpControlBlock& block)
{
    connection->reattach_pending.store(false);
    connection->detached.store(false);
    LOG(debug, makeFormat("[Connection #%1%] Reattach to endpoint: %2%") % connection->id % block.endpoint_id);
    auto& queue = udpQueue(connection);
    queue.endpoint_id = block.endpoint_id;
    queue.udp_options = block.udp_options;
}

[[gnu::hot]] void LocalServer::udpDownstream(
    const std::shared_ptr<Connection>& connection, const std::uint8_t* data, std::size_t size)
{
    auto& queue = udpQueue(connection);
    if (divertDriver == DivertDriver::NetFilter) {
        // An answer on its way when the flow's socket changed goes to the one that holds the flow
        // now, not to the one that let it go.
        if (connection->reattach_pending.load()) {
            std::lock_guard lock(table->udp_lock);
            for (const auto& [key, block] : table->udp_table)
                if (block.connection.lock() == connection) {
                    reattach(connection, block);
                    break;
                }
        }
        if (connection->detached.load()) {
            LOG(debug, makeFormat("[Connection #%1%] Ignore downstream for detatched connection") % connection->id);
            return;
        }
        if (const auto error = processors.follow())
            LOG(warning,
                "[Proxy] The I/O thread cannot move to the capture thread's processor: "
                    + boost::system::error_code(static_cast<int>(error), boost::system::system_category()).message());
        ProxyContext::current().postUdpReceive(queue.endpoint_id, queue.remote_address, data, size, queue.udp_options);
        return;
    }
    if (!udpSocket || !udpSocket->is_open())
        return;
    // The answer goes out at once when the socket has room and no earlier answer still waits for
    // room (it must not be overtaken); a copy and a completion per answer were a large share of the
    // I/O thread's work. Errors are ignored either way.
    if (udpSendsWaiting == 0) {
        const auto sent = ::sendto(udpSocket->native_handle(), data, size, MSG_DONTWAIT, queue.app_endpoint.data(),
            static_cast<socklen_t>(queue.app_endpoint.size()));
        if (sent >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOBUFS))
            return;
    }
    auto buffer = takeBuffer(data, size);
    ++udpSendsWaiting;
    udpSocket->async_send_to(boost::asio::buffer(*buffer), queue.app_endpoint,
        [weak = weak_from_this(), buffer](const boost::system::error_code&, std::size_t) {
            if (auto server = weak.lock())
                --server->udpSendsWaiting;
        });
}
