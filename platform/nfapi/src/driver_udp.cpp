// The driver's UDP sockets: their datagrams decided and handed on, the held sends answered, and
// the program's own posts and per-socket rules.
#include "driver.h"

#include "address.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

namespace nfapi::detail {

namespace {

// A held datagram while this thread handles it: its first send (one sent) or delivery (one that
// arrived) goes back to the waiting call.
struct HeldInFlight {
    std::uint64_t socketId = 0;
    std::span<const std::uint8_t> payload;
    source::HeldDatagram* held = nullptr;
    bool outbound = true;
    bool sent = false;
};
thread_local HeldInFlight* heldInFlight = nullptr;

// Marks the datagram in flight on this thread; tells the source it was taken unless it was sent.
class HeldScope {
public:
    HeldScope(std::uint64_t socketId, std::span<const std::uint8_t> payload, source::HeldDatagram& held, bool outbound)
        : current { socketId, payload, &held, outbound, false }
    {
        heldInFlight = &current;
    }
    ~HeldScope()
    {
        heldInFlight = nullptr;
        if (!current.sent)
            current.held->taken();
    }
    HeldScope(const HeldScope&) = delete;
    HeldScope& operator=(const HeldScope&) = delete;

private:
    HeldInFlight current;
};

// Takes the send for the held datagram in flight when it is this one.
source::HeldDatagram* claimHeld(std::uint64_t socketId, std::span<const std::uint8_t> payload)
{
    auto* current = heldInFlight;
    if (!current || !current->outbound || current->sent || current->socketId != socketId
        || !std::equal(payload.begin(), payload.end(), current->payload.begin(), current->payload.end()))
        return nullptr;
    current->sent = true;
    return current->held;
}

// Takes the first delivery to the socket while the arrival in flight is handled, whatever its bytes
// (the handler may give the reader another datagram in its place).
source::HeldDatagram* claimHeldArrival(std::uint64_t socketId)
{
    auto* current = heldInFlight;
    if (!current || current->outbound || current->sent || current->socketId != socketId)
        return nullptr;
    current->sent = true;
    return current->held;
}

} // namespace

std::shared_ptr<Driver::UdpSocket> Driver::findUdp(std::uint64_t id) const
{
    std::shared_lock lock(tableMutex);
    const auto it = udpSockets.find(id);
    return it == udpSockets.end() ? nullptr : it->second;
}

[[gnu::hot]] std::optional<Driver::UdpRoute> Driver::findRoute(std::uint64_t id) const
{
    std::shared_lock lock(tableMutex);
    const auto it = udpSockets.find(id);
    if (it == udpSockets.end())
        return std::nullopt;
    const auto& socket = *it->second;
    return UdpRoute { socket.source, socket.processId, socket.local, socket.flowCtl };
}

std::uint64_t Driver::udpSocket(source::Source& source, std::uint32_t processId, const sockaddr_storage& local)
{
    auto socket = std::make_shared<UdpSocket>();
    socket->source = &source;
    socket->processId = processId;
    socket->local = local;
    std::lock_guard lock(tableMutex);
    const auto id = nextId++;
    udpSockets[id] = std::move(socket);
    return id;
}

void Driver::ensureCreated(std::uint64_t socketId)
{
    const auto socket = findUdp(socketId);
    if (!socket)
        return;
    {
        // Every datagram of a filtered socket asks; only its first changes the socket.
        std::shared_lock lock(tableMutex);
        if (socket->created)
            return;
    }
    NF_UDP_CONN_INFO info {};
    {
        std::lock_guard lock(tableMutex);
        if (socket->created)
            return;
        socket->created = true;
        info.processId = socket->processId;
        info.ip_family = recordFamily(socket->local);
        toRecord(socket->local, info.localAddress);
    }
    currentHandler()->udpCreated(socketId, &info);
}

bool Driver::exempted(const UdpSocket& socket, const sockaddr_storage& remote, const RuleAddress& address) const
{
    for (const auto& rule : socket.exempt) {
        if (!(rule.flag & NF_UDP_REMOTE_ADDR_RULE_ALLOW) || rule.remotePort != address.portNetworkOrder)
            continue;
        if (remote.ss_family == AF_INET) {
            std::uint32_t hostOrder = 0;
            std::memcpy(&hostOrder, rule.remoteAddress, 4);
            std::uint32_t actual = 0;
            std::memcpy(&actual, address.bytes.data(), 4);
            if (hostOrder == ntohl(actual))
                return true;
        } else if (std::memcmp(rule.remoteAddress, address.bytes.data(), 16) == 0) {
            return true;
        }
    }
    return false;
}

void Driver::onUdpDatagram(
    std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload, bool outbound)
{
    const auto address = ruleAddress(remote);
    const auto way = std::size_t(outbound);
    // Read in place: a datagram needs a few fields of its socket, not a copy of it.
    bool filtered = false;
    bool created = false;
    bool known = false;
    std::uint32_t flag = NF_ALLOW;
    std::uint64_t generation = 0;
    std::uint32_t processId = 0;
    sockaddr_storage local;
    {
        std::shared_lock lock(tableMutex);
        const auto it = udpSockets.find(socketId);
        if (it == udpSockets.end())
            return; // closed meanwhile: the datagram goes with it
        const auto& socket = *it->second;
        filtered = !socket.filteringDisabled && !exempted(socket, remote, address);
        if (filtered) {
            created = socket.created;
            // Read before the rules and the processes, so a verdict decided under this
            // generation never saw less than it says.
            generation = decisionGeneration.load();
            if (const auto& decided = socket.decided[way];
                decided.generation == generation && decided.remote == address) {
                known = true;
                flag = decided.flag;
            } else {
                processId = socket.processId;
                local = socket.local;
            }
        }
    }
    if (filtered) {
        if (!known) {
            bool lasting = false;
            const auto facts = this->facts(17, outbound ? NF_D_OUT : NF_D_IN, processId, local, remote, &lasting);
            flag = decide(*currentRules(), facts, RuleLayer::Flow).flag;
            if (lasting) {
                std::lock_guard lock(tableMutex);
                if (const auto it = udpSockets.find(socketId); it != udpSockets.end())
                    it->second->decided[way] = { generation, address, flag };
            }
        }
        if (flag & NF_BLOCK)
            return;
        if (flag & NF_FILTER) {
            if (!created)
                ensureCreated(socketId);
            std::uint8_t record[NF_MAX_ADDRESS_LENGTH];
            toRecord(remote, record);
            NF_UDP_OPTIONS options {};
            const auto* data = reinterpret_cast<const char*>(payload.data());
            if (outbound)
                currentHandler()->udpSend(socketId, record, data, int(payload.size()), &options);
            else
                currentHandler()->udpReceive(socketId, record, data, int(payload.size()), &options);
            return;
        }
    }
    if (outbound)
        sendOut(socketId, remote, payload, true);
    else
        deliverIn(socketId, remote, payload, true);
}

void Driver::udpConnect(
    std::uint64_t socketId, const sockaddr_storage& remote, std::function<void(const source::UdpConnectAnswer&)> answer)
{
    auto shared = std::make_shared<std::function<void(const source::UdpConnectAnswer&)>>(std::move(answer));
    dispatch(socketId,
        task(
            [this, socketId, remote, shared] {
                source::UdpConnectAnswer result;
                result.target = remote;
                if (const auto socket = findUdp(socketId)) {
                    UdpSocket state;
                    {
                        std::shared_lock lock(tableMutex);
                        state = *socket;
                    }
                    const auto verdict = decide(
                        *currentRules(), facts(17, NF_D_OUT, state.processId, state.local, remote), RuleLayer::Flow);
                    result.blocked = verdict.flag & NF_BLOCK;
                    if (!result.blocked && (verdict.flag & NF_INDICATE_CONNECT_REQUESTS)) {
                        ensureCreated(socketId);
                        NF_UDP_CONN_REQUEST request {};
                        request.filteringFlag = verdict.flag;
                        request.processId = state.processId;
                        request.ip_family = recordFamily(state.local);
                        toRecord(state.local, request.localAddress);
                        toRecord(remote, request.remoteAddress);
                        currentHandler()->udpConnectRequest(socketId, &request);
                        result.blocked = request.filteringFlag & NF_BLOCK;
                        if (!fromRecord(request.remoteAddress, result.target))
                            result.blocked = true;
                    }
                }
                std::shared_lock sources(sourceMutex);
                if (findUdp(socketId))
                    (*shared)(result);
            },
            [remote, shared] {
                source::UdpConnectAnswer result;
                result.target = remote;
                (*shared)(result);
            }));
}

// The payload's copy follows the task in the same allocation: one allocation a datagram on the
// reporting thread (the broker's, for real programs) and one free on the worker, not two each.
class Driver::DatagramTask final : public Driver::Task {
public:
    static std::unique_ptr<Task> make(Driver& driver, std::uint64_t socketId, const sockaddr_storage& peer,
        std::span<const std::uint8_t> payload, bool outbound, std::unique_ptr<source::HeldDatagram> held = nullptr)
    {
        void* memory = ::operator new(sizeof(DatagramTask) + payload.size());
        auto* task = new (memory) DatagramTask(driver, socketId, peer, payload.size(), outbound, std::move(held));
        if (!payload.empty())
            std::memcpy(task->bytes(), payload.data(), payload.size());
        return std::unique_ptr<Task>(task);
    }

    // What make() allocated; the deleting destructor calls it.
    static void operator delete(void* memory) { ::operator delete(memory); }

    void run() override { driver.handleDatagram(socketId, peer, payload(), outbound, held.get(), false); }
    void fallback() override { driver.handleDatagram(socketId, peer, payload(), outbound, held.get(), true); }

private:
    DatagramTask(Driver& driver, std::uint64_t socketId, const sockaddr_storage& peer, std::size_t size, bool outbound,
        std::unique_ptr<source::HeldDatagram> held)
        : driver(driver)
        , socketId(socketId)
        , peer(peer)
        , size(size)
        , outbound(outbound)
        , held(std::move(held))
    {
    }

    std::uint8_t* bytes() { return reinterpret_cast<std::uint8_t*>(this) + sizeof(DatagramTask); }
    std::span<const std::uint8_t> payload() { return { bytes(), size }; }

    Driver& driver;
    const std::uint64_t socketId;
    const sockaddr_storage peer;
    const std::size_t size;
    const bool outbound;
    const std::unique_ptr<source::HeldDatagram> held;
};

void Driver::handleDatagram(std::uint64_t socketId, const sockaddr_storage& peer, std::span<const std::uint8_t> payload,
    bool outbound, source::HeldDatagram* held, bool unfiltered)
{
    std::optional<HeldScope> scope;
    if (held)
        scope.emplace(socketId, payload, *held, outbound);
    if (!unfiltered)
        onUdpDatagram(socketId, peer, payload, outbound);
    else if (outbound)
        sendOut(socketId, peer, payload, false);
    else
        deliverIn(socketId, peer, payload, false);
}

void Driver::datagramEvent(std::uint64_t socketId, const sockaddr_storage& peer, std::span<const std::uint8_t> payload,
    bool outbound, std::unique_ptr<source::HeldDatagram> held)
{
    // The reporting thread runs anyway: handling the datagram here spares the worker's wake-up,
    // and the copy of the payload, which is only lent for the call.
    if (auto* worker = claimIdleWorker(socketId)) {
        // A handler that throws must not end the reporting thread; the event then counts as handled.
        try {
            handleDatagram(socketId, peer, payload, outbound, held.get(), false);
        } catch (...) {
        }
        releaseWorker(*worker);
        return;
    }
    dispatch(socketId, DatagramTask::make(*this, socketId, peer, payload, outbound, std::move(held)));
}

void Driver::udpSend(std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload)
{
    datagramEvent(socketId, remote, payload, true, nullptr);
}

void Driver::udpSendHeld(std::uint64_t socketId, const sockaddr_storage& remote, std::span<const std::uint8_t> payload,
    std::unique_ptr<source::HeldDatagram> held)
{
    datagramEvent(socketId, remote, payload, true, std::move(held));
}

void Driver::udpReceive(std::uint64_t socketId, const sockaddr_storage& from, std::span<const std::uint8_t> payload)
{
    datagramEvent(socketId, from, payload, false, nullptr);
}

void Driver::udpReceiveHeld(std::uint64_t socketId, const sockaddr_storage& from, std::span<const std::uint8_t> payload,
    std::unique_ptr<source::HeldDatagram> held)
{
    datagramEvent(socketId, from, payload, false, std::move(held));
}

void Driver::udpClosed(std::uint64_t socketId)
{
    auto forget = [this, socketId] {
        std::lock_guard lock(tableMutex);
        udpSockets.erase(socketId);
    };
    dispatch(socketId,
        task(
            [this, socketId, forget] {
                const auto socket = findUdp(socketId);
                if (!socket)
                    return;
                NF_UDP_CONN_INFO info {};
                bool created = false;
                {
                    std::lock_guard lock(tableMutex);
                    created = socket->created;
                    info.processId = socket->processId;
                    info.ip_family = recordFamily(socket->local);
                    toRecord(socket->local, info.localAddress);
                }
                if (created)
                    currentHandler()->udpClosed(socketId, &info);
                forget();
            },
            forget));
}

bool Driver::passOn(std::uint64_t socketId, const sockaddr_storage& peer, std::span<const std::uint8_t> payload,
    bool copies, bool outbound)
{
    // Held while the source and the IP handler are called; detach waits for it.
    std::shared_lock sources(sourceMutex);
    const auto socket = findRoute(socketId);
    return socket && passOn(socketId, *socket, peer, payload, copies, outbound);
}

[[gnu::hot]] bool Driver::passOn(std::uint64_t socketId, const UdpRoute& state, const sockaddr_storage& peer,
    std::span<const std::uint8_t> payload, bool copies, bool outbound)
{
    // The copy goes first: the packet is seen on its way, before its receiver can act on it.
    if (copies)
        copyToIpHandler(state, peer, outbound, payload);
    // Counted first, so a reader that saw the datagram arrive also sees it counted.
    count(state.flowCtl, payload.size(), outbound);
    bool passed = false;
    if (outbound) {
        auto* held = claimHeld(socketId, payload);
        passed = held ? held->sendNow(peer) : state.source->sendDatagram(socketId, peer, payload);
    } else {
        auto* held = claimHeldArrival(socketId);
        passed = held ? held->deliverNow(peer, payload) : state.source->deliverDatagram(socketId, peer, payload);
    }
    if (!passed)
        count(state.flowCtl, -payload.size(), outbound);
    return passed;
}

[[gnu::hot]] void Driver::copyToIpHandler(
    const UdpRoute& socket, const sockaddr_storage& remote, bool outbound, std::span<const std::uint8_t> payload)
{
    NF_IPEventHandler* const packets = ipHandler;
    if (!packets)
        return;
    const auto verdict = decide(*currentRules(),
        facts(17, outbound ? NF_D_OUT : NF_D_IN, socket.processId, socket.local, remote), RuleLayer::IpPackets);
    if (!verdict.matched)
        return;
    const auto packet
        = outbound ? udpPacketCopy(socket.local, remote, payload) : udpPacketCopy(remote, socket.local, payload);
    if (packet.empty())
        return;
    NF_IP_PACKET_OPTIONS options {};
    options.ip_family = recordFamily(socket.local);
    options.ipHeaderSize = options.ip_family == NF_AF_INET ? 20 : 40;
    const auto* data = reinterpret_cast<const char*>(packet.data());
    if (outbound)
        packets->ipSend(data, int(packet.size()), &options);
    else
        packets->ipReceive(data, int(packet.size()), &options);
}

void Driver::detach(source::Source& source)
{
    std::unique_lock sources(sourceMutex);
    std::lock_guard lock(tableMutex);
    std::erase_if(tcpFlows, [&](const auto& entry) { return entry.second->source == &source; });
    std::erase_if(udpSockets, [&](const auto& entry) { return entry.second->source == &source; });
}

// --- Calls of the program ---

NF_STATUS Driver::postSend(ENDPOINT_ID id, const std::uint8_t* remote, const char* buf, int len)
{
    return post(id, remote, buf, len, true);
}

[[gnu::hot]] NF_STATUS Driver::postReceive(ENDPOINT_ID id, const std::uint8_t* remote, const char* buf, int len)
{
    return post(id, remote, buf, len, false);
}

[[gnu::hot]] NF_STATUS Driver::post(ENDPOINT_ID id, const std::uint8_t* remote, const char* buf, int len, bool outbound)
{
    ActiveCall call(*this);
    if (!call)
        return NF_STATUS_NOT_INITIALIZED;
    sockaddr_storage address {};
    if (!remote || len < 0 || (len > 0 && !buf) || !fromRecord(remote, address))
        return NF_STATUS_FAIL;
    // One look-up under the same hold of the sources as the hand-over: a socket found here is still
    // there when its source is called.
    std::shared_lock sources(sourceMutex);
    const auto socket = findRoute(id);
    if (!socket)
        return NF_STATUS_INVALID_ENDPOINT_ID;
    const std::span payload(reinterpret_cast<const std::uint8_t*>(buf), std::size_t(len));
    return passOn(id, *socket, address, payload, true, outbound) ? NF_STATUS_SUCCESS : NF_STATUS_IO_ERROR;
}

NF_STATUS Driver::setUdpFiltering(ENDPOINT_ID id, bool enabled)
{
    ActiveCall call(*this);
    if (!call)
        return NF_STATUS_NOT_INITIALIZED;
    std::lock_guard lock(tableMutex);
    const auto it = udpSockets.find(id);
    if (it == udpSockets.end())
        return NF_STATUS_INVALID_ENDPOINT_ID;
    it->second->filteringDisabled = !enabled;
    if (enabled)
        it->second->exempt.clear();
    return NF_STATUS_SUCCESS;
}

NF_STATUS Driver::addRemoteAddrRule(ENDPOINT_ID id, const NF_UDP_REMOTE_ADDR_RULE& rule)
{
    ActiveCall call(*this);
    if (!call)
        return NF_STATUS_NOT_INITIALIZED;
    std::lock_guard lock(tableMutex);
    const auto it = udpSockets.find(id);
    if (it == udpSockets.end())
        return NF_STATUS_INVALID_ENDPOINT_ID;
    it->second->exempt.push_back(rule);
    return NF_STATUS_SUCCESS;
}

} // namespace nfapi::detail
