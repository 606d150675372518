#include "bridge_pinger.h"

#include <libbrevano/relay.h>

namespace libbrevano::detail {

namespace asio = boost::asio;
using udp = asio::ip::udp;

BridgePinger::BridgePinger(asio::io_context& io, std::chrono::milliseconds timeout)
    : io(io)
    , timeout(timeout)
{
}

BridgePinger::~BridgePinger() = default;

BridgePinger::Channel& BridgePinger::channel(const std::shared_ptr<const NetworkInterface>& networkInterface)
{
    const NetworkInterfaceID id = networkInterface ? networkInterface->id : 0;
    auto& slot = channels[id];
    if (slot)
        return *slot;
    slot = std::make_unique<Channel>(io);
    boost::system::error_code ec;
    slot->socket.open(udp::v4(), ec);
    if (!ec && networkInterface)
        slot->socket.bind(udp::endpoint(asio::ip::address_v4(networkInterface->ipv4), 0), ec);
    slot->usable = !ec;
    if (slot->usable)
        receive(id, *slot);
    return *slot;
}

void BridgePinger::receive(NetworkInterfaceID id, Channel& c)
{
    c.socket.async_receive_from(asio::buffer(c.buffer), c.sender,
        [self = shared_from_this(), id, &c](const boost::system::error_code& ec, std::size_t size) {
            if (self->stopped || ec == asio::error::operation_aborted)
                return;
            if (!ec) {
                if (auto sequence = relay::pongSequence(c.buffer.data(), size))
                    self->finish(Key { id, c.sender, *sequence });
            }
            // ICMP errors of earlier pings surface here too; the socket stays usable.
            self->receive(id, c);
        });
}

void BridgePinger::ping(const std::shared_ptr<const NetworkInterface>& networkInterface,
    const NetworkData::Bridge& bridge, Done done, std::optional<std::chrono::milliseconds> waitAtMost, At at)
{
    if (stopped)
        return;
    auto& c = channel(networkInterface);
    const udp::endpoint target(bridgeAddress(bridge), at == At::RelayPort ? bridge.relayPort : bridge.pingPort);
    if (!c.usable || !bridge.ipv4) {
        asio::post(io, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    auto& sequence = c.nextSequence.try_emplace(target, std::uint8_t(1)).first->second;
    const Key key { networkInterface ? networkInterface->id : 0, target, sequence++ };
    auto entry = std::make_shared<Pending>(io);
    entry->done = std::move(done);
    entry->sent = std::chrono::steady_clock::now();
    if (auto old = pending.find(key); old != pending.end()) {
        // 256 pings to one bridge are outstanding: the oldest has long timed out.
        auto previous = old->second;
        pending.erase(old);
        previous->timer.cancel();
        previous->done(std::nullopt);
    }
    pending[key] = entry;
    entry->timer.expires_after(waitAtMost.value_or(timeout));
    entry->timer.async_wait(
        [self = shared_from_this(), key, weak = std::weak_ptr(entry)](const boost::system::error_code& ec) {
            auto alive = weak.lock();
            if (ec || self->stopped || !alive)
                return;
            auto it = self->pending.find(key);
            if (it == self->pending.end() || it->second != alive)
                return;
            self->pending.erase(it);
            alive->done(std::nullopt);
        });
    const auto datagram = relay::makePing(std::get<2>(key));
    boost::system::error_code ec;
    c.socket.send_to(asio::buffer(datagram), target, 0, ec);
    // A datagram that could not go out ends as a time-out.
}

void BridgePinger::finish(const Key& key)
{
    auto it = pending.find(key);
    if (it == pending.end())
        return;
    auto entry = it->second;
    pending.erase(it);
    entry->timer.cancel();
    const auto elapsed = std::chrono::steady_clock::now() - entry->sent;
    entry->done(static_cast<Ping>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
}

void BridgePinger::stop()
{
    stopped = true;
    for (auto& [key, entry] : pending)
        entry->timer.cancel();
    pending.clear();
    for (auto& [id, c] : channels) {
        boost::system::error_code ec;
        c->socket.close(ec);
    }
}

} // namespace libbrevano::detail
