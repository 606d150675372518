#include "preload_source.h"

#include "capture.h"

#include <nfapi/preload/OneSpare.h>

#include <algorithm>
#include <vector>

namespace nfapi::detail {

namespace {

using preload::Address;

// The one place where the broker's addresses meet this system's socket addresses.
sockaddr_storage toStorage(const Address& address)
{
    sockaddr_storage storage {};
    address.toSockaddr(storage);
    return storage;
}

[[gnu::hot]] std::optional<Address> toAddress(const sockaddr_storage& storage)
{
    return Address::fromSockaddr(reinterpret_cast<const sockaddr*>(&storage), sizeof storage);
}

CaptureLogLevel levelOf(preload::BrokerLogLevel level)
{
    switch (level) {
    case preload::BrokerLogLevel::Debug: return CaptureLogLevel::Debug;
    case preload::BrokerLogLevel::Info: return CaptureLogLevel::Info;
    case preload::BrokerLogLevel::Warning: return CaptureLogLevel::Warning;
    case preload::BrokerLogLevel::Error: return CaptureLogLevel::Error;
    }
    return CaptureLogLevel::Error;
}

} // namespace

PreloadSource::PreloadSource(source::EventSink& sink, std::string socketPath)
    : sink(sink)
    , broker(*this,
          preload::BrokerOptions { std::move(socketPath), [](preload::BrokerLogLevel level, std::string_view text) {
                                      captureLog(levelOf(level), "[capture] " + std::string(text));
                                  } })
{
}

PreloadSource::~PreloadSource()
{
    stop();
}

bool PreloadSource::start()
{
    return broker.start();
}

void PreloadSource::stop()
{
    // The broker reports every open socket closed and every program detached on its way down.
    broker.stop();
    sink.detach(*this);
    std::lock_guard lock(mutex);
    flows.clear();
    udpSockets.clear();
}

// --- Programs ---

void PreloadSource::processAttached(std::uint32_t pid, const std::string& path)
{
    captureLog(CaptureLogLevel::Info, "[capture] program " + std::to_string(pid) + " captured: " + path);
    sink.process(pid, path);
}

void PreloadSource::processDetached(std::uint32_t pid)
{
    {
        // The broker closes a program's sockets before it detaches it; anything left is closed here.
        std::lock_guard lock(mutex);
        std::vector<std::uint64_t> left;
        for (const auto& [brokerId, flow] : flows) {
            if (flow.pid == pid)
                left.push_back(brokerId);
        }
        for (const auto brokerId : left)
            closeFlow(brokerId);
    }
    sink.processGone(pid);
}

void PreloadSource::closeFlow(std::uint64_t brokerId)
{
    const auto it = flows.find(brokerId);
    if (it == flows.end())
        return;
    const auto flow = it->second;
    flows.erase(it);
    if (flow.udp) {
        const auto socket = udpSockets.find(flow.coreId);
        if (socket == udpSockets.end())
            return;
        std::erase(socket->second.holders, brokerId);
        // Another process still holds the socket: it goes on.
        if (!socket->second.holders.empty())
            return;
        kernelSockets.erase(socket->second.kernelSocket);
        udpSockets.erase(socket);
        sink.udpClosed(flow.coreId);
    } else if (flow.coreId) {
        sink.tcpClosed(flow.coreId);
    }
}

// --- TCP ---

void PreloadSource::tcpConnectRequest(const preload::TcpConnectEvent& event, preload::TcpConnectReply reply)
{
    const auto brokerId = event.socketId;
    const auto asked = event.remote;
    {
        std::lock_guard lock(mutex);
        flows[brokerId] = Flow { 0, event.pid, false, false };
    }
    // May run before tcpConnect returns, on any thread. The connect is reported before the game
    // is let go: once it is, a short connection can end, and its close be reported, before this
    // thread runs again, and its connect would then never be reported.
    auto answer = [this, brokerId, asked, reply](const source::TcpConnectAnswer& given) mutable {
        if (given.blocked) {
            reply.block();
            return;
        }
        {
            std::lock_guard lock(mutex);
            const auto it = flows.find(brokerId);
            if (it != flows.end()) {
                if (it->second.coreId)
                    sink.tcpConnected(it->second.coreId);
                else
                    it->second.connectAllowed = true;
            }
        }
        const auto target = toAddress(given.target);
        if (target && !target->sameEndpoint(asked))
            reply.redirect(*target);
        else
            reply.allow();
    };
    const auto coreId = sink.tcpConnect(*this, event.pid, toStorage(event.local), toStorage(event.remote), answer);
    std::lock_guard lock(mutex);
    const auto it = flows.find(brokerId);
    if (it == flows.end())
        return;
    it->second.coreId = coreId;
    if (it->second.connectAllowed)
        sink.tcpConnected(coreId);
}

void PreloadSource::tcpClosed(std::uint64_t socketId, std::uint32_t)
{
    std::lock_guard lock(mutex);
    closeFlow(socketId);
}

// --- UDP ---

void PreloadSource::udpCreated(const preload::UdpSocketEvent& event)
{
    std::lock_guard lock(mutex);
    const std::pair kernelSocket { event.device, event.inode };
    if (event.inode) {
        if (const auto known = kernelSockets.find(kernelSocket); known != kernelSockets.end()) {
            // A socket another process reported already: one socket, another holder.
            flows[event.socketId] = Flow { known->second, event.pid, true, false };
            udpSockets[known->second].holders.push_back(event.socketId);
            return;
        }
    }
    const auto coreId = sink.udpSocket(*this, event.pid, toStorage(event.local));
    flows[event.socketId] = Flow { coreId, event.pid, true, false };
    udpSockets[coreId] = UdpRoute { { event.socketId }, std::nullopt, kernelSocket };
    if (event.inode)
        kernelSockets[kernelSocket] = coreId;
}

void PreloadSource::udpConnected(std::uint64_t socketId, std::uint32_t, const Address& remote)
{
    std::uint64_t coreId = 0;
    std::uint64_t sequence = 0;
    {
        std::lock_guard lock(mutex);
        const auto flow = flows.find(socketId);
        if (flow == flows.end() || !flow->second.udp)
            return;
        coreId = flow->second.coreId;
        sequence = nextConnect++;
        udpSockets[coreId].connect = UdpConnect { sequence, remote, false, false, remote };
    }
    sink.udpConnect(coreId, toStorage(remote), [this, coreId, sequence](const source::UdpConnectAnswer& given) {
        std::lock_guard lock(mutex);
        const auto it = udpSockets.find(coreId);
        if (it == udpSockets.end() || !it->second.connect || it->second.connect->sequence != sequence)
            return; // closed or connected elsewhere meanwhile
        auto& connect = *it->second.connect;
        connect.answered = true;
        connect.blocked = given.blocked;
        if (const auto target = toAddress(given.target))
            connect.target = *target;
    });
}

void PreloadSource::udpSend(const preload::UdpDatagramEvent& event, preload::UdpSendReply reply)
{
    std::uint64_t coreId = 0;
    {
        std::lock_guard lock(mutex);
        const auto flow = flows.find(event.socketId);
        if (flow != flows.end() && flow->second.udp)
            coreId = flow->second.coreId;
    }
    if (!coreId) {
        reply.post(event.remote);
        return;
    }
    // The broker's thread only reports and writes: the handler may run on it.
    const source::ReportingThread reporting;
    sink.udpSendHeld(
        coreId, toStorage(event.remote), event.payload, std::make_unique<HeldSend>(*this, coreId, std::move(reply)));
}

// The program waits in its send call (or, once its destination was answered, has gone on): what
// the core lets go at once leaves from there; the rest is taken, and leaves through sendDatagram
// when the handler posts it.
PreloadSource::HeldSend::HeldSend(PreloadSource& source, std::uint64_t coreId, preload::UdpSendReply reply)
    : source(source)
    , coreId(coreId)
    , reply(std::move(reply))
{
}

// A final class: the size asked for is always its own.
void* PreloadSource::HeldSend::operator new(std::size_t)
{
    return preload::OneSpare<HeldSend>().allocate(1);
}

void PreloadSource::HeldSend::operator delete(void* memory)
{
    preload::OneSpare<HeldSend>().deallocate(static_cast<HeldSend*>(memory), 1);
}

bool PreloadSource::HeldSend::sendNow(const sockaddr_storage& to)
{
    const auto route = source.routeOf(coreId, to);
    if (!route) {
        reply.keep();
        return false;
    }
    reply.post(route->second);
    return true;
}

void PreloadSource::HeldSend::taken()
{
    reply.keep();
}

void PreloadSource::udpArrived(const preload::UdpDatagramEvent& event, preload::ArrivalReply reply)
{
    std::uint64_t coreId = 0;
    {
        std::lock_guard lock(mutex);
        const auto flow = flows.find(event.socketId);
        if (flow != flows.end() && flow->second.udp)
            coreId = flow->second.coreId;
    }
    // Not a socket of the core: the reader has it as it came.
    if (!coreId)
        return;
    const source::ReportingThread reporting;
    sink.udpReceiveHeld(
        coreId, toStorage(event.remote), event.payload, std::make_unique<HeldArrival>(event, std::move(reply)));
}

PreloadSource::HeldArrival::HeldArrival(const preload::UdpDatagramEvent& event, preload::ArrivalReply reply)
    : source(event.remote)
    // Kept only where the reader waits: a copy's answer changes nothing.
    , payload(reply.awaited() ? event.payload : std::vector<std::uint8_t> {})
    , reply(std::move(reply))
{
}

bool PreloadSource::HeldArrival::deliverNow(const sockaddr_storage& from, std::span<const std::uint8_t> delivered)
{
    const auto address = toAddress(from);
    if (!reply.awaited())
        return false;
    if (!address)
        reply.pass();
    else if (address->sameEndpoint(source)
        && std::equal(delivered.begin(), delivered.end(), payload.begin(), payload.end()))
        reply.pass();
    else
        reply.replace(*address, delivered);
    return true;
}

void PreloadSource::HeldArrival::taken()
{
    reply.drop();
}

void PreloadSource::udpClosed(std::uint64_t socketId, std::uint32_t)
{
    std::lock_guard lock(mutex);
    closeFlow(socketId);
}

std::optional<std::pair<std::uint64_t, Address>> PreloadSource::routeOf(
    std::uint64_t socketId, const sockaddr_storage& remote)
{
    auto destination = toAddress(remote);
    std::lock_guard lock(mutex);
    const auto it = udpSockets.find(socketId);
    if (it == udpSockets.end() || !destination)
        return std::nullopt;
    const auto& connect = it->second.connect;
    if (connect && connect->answered && destination->sameEndpoint(connect->peer)) {
        if (connect->blocked)
            return std::nullopt;
        destination = connect->target;
    }
    return std::pair { it->second.holders.back(), *destination };
}

std::vector<std::uint64_t> PreloadSource::holdersOf(std::uint64_t socketId)
{
    std::lock_guard lock(mutex);
    const auto it = udpSockets.find(socketId);
    return it == udpSockets.end() ? std::vector<std::uint64_t> {} : it->second.holders;
}

bool PreloadSource::sendDatagram(
    std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload)
{
    const auto route = routeOf(socketId, remote);
    if (!route)
        return false;
    if (broker.postSend(route->first, route->second, payload))
        return true;
    // The latest holder is going (its close not told yet): another one sends it.
    const auto holders = holdersOf(socketId);
    return std::any_of(holders.rbegin(), holders.rend(), [&](std::uint64_t holder) {
        return holder != route->first && broker.postSend(holder, route->second, payload);
    });
}

[[gnu::hot]] bool PreloadSource::deliverDatagram(
    std::uint64_t socketId, const sockaddr_storage& from, std::span<const std::uint8_t> payload)
{
    const auto source = toAddress(from);
    std::uint64_t brokerId = 0;
    bool others = false;
    {
        std::lock_guard lock(mutex);
        const auto it = udpSockets.find(socketId);
        if (it == udpSockets.end() || !source)
            return false;
        brokerId = it->second.holders.back();
        others = it->second.holders.size() > 1;
    }
    if (broker.postReceive(brokerId, *source, payload))
        return true;
    if (!others)
        return false;
    // The latest holder is going (its close not told yet): the socket is still another's.
    const auto holders = holdersOf(socketId);
    return std::any_of(holders.rbegin(), holders.rend(),
        [&](std::uint64_t holder) { return holder != brokerId && broker.postReceive(holder, *source, payload); });
}

} // namespace nfapi::detail
