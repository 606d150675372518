#include "proxy/redirection/ProtocolControlBlocks.h"

#include <boost/asio/dispatch.hpp>
#include <boost/container_hash/hash.hpp>

#include <cstring>
#include <new>

std::size_t TcpControlBlockKey::hash::operator()(const TcpControlBlockKey& key) const noexcept
{
    std::size_t seed = 0;
    boost::hash_combine(seed, key.ipv4);
    boost::hash_combine(seed, key.local_port);
    return seed;
}

bool UdpFlowKey::operator==(const UdpFlowKey& other) const
{
    if (port != other.port || remote_port != other.remote_port || address.is_v4() != other.address.is_v4())
        return false;
    if (address.is_v4())
        return address.to_v4() == other.address.to_v4();
    // asio's IPv6 equality compares the bytes and the scope id.
    return address.to_v6() == other.address.to_v6();
}

std::size_t AddressPortHash::operator()(const UdpFlowKey& key) const noexcept
{
    std::size_t seed = 0;
    boost::hash_combine(seed, key.port);
    boost::hash_combine(seed, key.remote_port);
    if (key.address.is_v4()) {
        boost::hash_combine(seed, key.address.to_v4().to_uint());
    } else {
        const auto bytes = key.address.to_v6().to_bytes();
        boost::hash_combine(seed, boost::hash_range(bytes.begin(), bytes.end()));
        boost::hash_combine(seed, key.address.to_v6().scope_id());
    }
    return seed;
}

QueuedDatagramPtr makeQueuedDatagram(
    std::uint16_t version, std::uint16_t localPort, const void* remote, const void* payload, std::size_t length)
{
    if (length > ProtocolControlBlocks::maxDatagramPayload)
        return nullptr;
    // The header is initialised below and the payload overwritten: nothing needs clearing.
    void* block = std::malloc(sizeof(QueuedDatagram) + length);
    if (!block)
        return nullptr;
    auto* datagram = new (block) QueuedDatagram;
    datagram->version = version;
    datagram->local_port = localPort;
    std::memcpy(datagram->remote_address.data(), remote, version == 4 ? 16 : 28);
    datagram->payload = reinterpret_cast<std::uint8_t*>(datagram + 1);
    datagram->length = length;
    if (length)
        std::memcpy(datagram->payload, payload, length);
    return QueuedDatagramPtr(datagram);
}

UpstreamHandOff queueUpstreamDatagram(
    const std::shared_ptr<ProtocolControlBlocks>& table, const UpstreamDatagram& datagram, boost::asio::io_context& io)
{
    {
        std::lock_guard lock(table->queue_lock);
        if (!table->datagram_queue.empty() || table->datagram_serving) {
            if (table->datagram_queue.size() >= ProtocolControlBlocks::maxQueuedDatagrams)
                return UpstreamHandOff::QueueFull;
        } else if (table->datagram_sent_now && table->datagram_sent_now(datagram)) {
            // Held through the send: nothing queued meanwhile can be served before it.
            return UpstreamHandOff::Sent;
        }
        auto copy = makeQueuedDatagram(
            datagram.version, datagram.local_port, datagram.remote, datagram.payload, datagram.length);
        if (!copy)
            return UpstreamHandOff::NoMemory;
        const bool wasEmpty = table->datagram_queue.empty();
        table->datagram_queue.push_back(std::move(copy));
        if (!wasEmpty)
            return UpstreamHandOff::Queued;
    }
    boost::asio::dispatch(io, [table] { table->datagram_queued(); });
    return UpstreamHandOff::Queued;
}
