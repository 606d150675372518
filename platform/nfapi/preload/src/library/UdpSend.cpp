// UDP sockets on the way out: datagrams held for the broker, streamed, or sent unchanged (the
// socket's reports and connects: UdpConnect.cpp).

#include "Capture.h"
#include "Channel.h"
#include "RealCalls.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

using namespace nfapi::preload;
using namespace nfapi::preload::library;

namespace nfapi::preload::library {

std::size_t totalLength(const msghdr& message)
{
    std::size_t total = 0;
    for (std::size_t i = 0; i < message.msg_iovlen; ++i)
        total += message.msg_iov[i].iov_len;
    return total;
}

namespace {

std::vector<std::uint8_t> gather(const msghdr& message)
{
    std::vector<std::uint8_t> payload;
    payload.reserve(totalLength(message));
    for (std::size_t i = 0; i < message.msg_iovlen; ++i) {
        const auto* base = static_cast<const std::uint8_t*>(message.msg_iov[i].iov_base);
        payload.insert(payload.end(), base, base + message.msg_iov[i].iov_len);
    }
    return payload;
}

// Sends on the game's socket; a datagram that leaves for the network (not for the client) means
// answers come from there again, so a kernel connect on the injector goes back to the peer.
ssize_t sendTo(int fd, SocketRecord& record, msghdr message, int flags, const std::optional<Address>& target)
{
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        if (record.kernelPeer == KernelPeer::Injector && SocketTable::sameSocket(fd, record))
            pointKernelAtPeer(fd, record);
    }
    sockaddr_storage storage {};
    if (target) {
        message.msg_namelen = target->toSockaddr(storage);
        message.msg_name = &storage;
    }
    return real().sendmsg(fd, &message, flags);
}

// A datagram the game sent to the injector with a call the library does not see, waiting for
// the broker's verdict.
struct Forwarded {
    std::weak_ptr<SocketRecord> record;
    Address peer;
    std::vector<std::uint8_t> payload;
    // Past this, unanswered, it leaves unchanged (sendOverdue), as a send whose answer runs out
    // does: a broker stopped for a while (a debugger, a frozen system) holds none for longer.
    std::chrono::steady_clock::time_point due;
    // The channel its report went to, whose ring holds its claim (Ring.h).
    std::uint64_t generation = 0;
    // Its verdict is being carried out: it stays listed until sent, so that a close waiting for
    // the socket's datagrams does not go on while one is still on its way out.
    bool carrying = false;
};

// Beyond this many unanswered ones of a socket, its forwarded datagrams leave unchanged and its
// streamed ones wait for room (a non-blocking call's leave directly): one socket's flood takes no
// room of the others'.
constexpr std::size_t kMaxForwarded = 1024;
// Destinations of one socket whose datagrams stream.
constexpr std::size_t kStreamedDestinations = 16;

std::mutex& forwardedMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

// Signalled whenever unanswered datagrams are taken out.
std::condition_variable& forwardedTaken()
{
    static auto* taken = new std::condition_variable;
    return *taken;
}

std::unordered_map<std::uint64_t, Forwarded>& forwarded()
{
    static auto* waiting = new std::unordered_map<std::uint64_t, Forwarded>;
    return *waiting;
}

// The unanswered ones' request ids in the order they were listed, which is the order they fall
// due (one answer time each); ids answered since are passed over when they reach the front.
std::deque<std::uint64_t>& dueOrder()
{
    static auto* order = new std::deque<std::uint64_t>;
    return *order;
}

// Lists an unanswered datagram. Call with the forwarded mutex held.
void listForwarded(std::uint64_t requestId, Forwarded entry)
{
    if (auto record = entry.record.lock())
        ++record->unanswered;
    forwarded().emplace(requestId, std::move(entry));
    dueOrder().push_back(requestId);
}

// Takes a listed one out. Call with the forwarded mutex held.
Forwarded unlist(std::unordered_map<std::uint64_t, Forwarded>::iterator it)
{
    if (auto record = it->second.record.lock())
        --record->unanswered;
    Forwarded entry = std::move(it->second);
    forwarded().erase(it);
    return entry;
}

// The first listed one still unanswered, dropping the answered ones before it; nullptr when
// none. Call with the forwarded mutex held.
Forwarded* firstDue()
{
    auto& order = dueOrder();
    while (!order.empty()) {
        const auto it = forwarded().find(order.front());
        if (it != forwarded().end() && !it->second.carrying)
            return &it->second;
        order.pop_front();
    }
    return nullptr;
}

// A send that never reached the broker gives its place back; a send waiting for room is woken.
void forgetForwarded(std::uint64_t requestId)
{
    {
        std::lock_guard guard(forwardedMutex());
        if (const auto it = forwarded().find(requestId); it != forwarded().end())
            unlist(it);
    }
    forwardedTaken().notify_all();
}

// The most one datagram to `destination` carries where the system sends it: an IPv4 datagram
// (also to an IPv4-mapped address) holds 65 535 bytes with its IP header (20) and UDP header (8),
// an IPv6 one a payload of 65 535 bytes with its UDP header.
std::size_t systemDatagramLimit(const Address& destination)
{
    constexpr std::size_t ipv4 = 65535 - 20 - 8;
    constexpr std::size_t ipv6 = 65535 - 8;
    return destination.family == Address::kIpv4 || destination.isIpv4Mapped() ? ipv4 : ipv6;
}

// How a datagram the client has not carried leaves: as its answer says, or directly because the
// client did not answer (its replies are then the program's: oweReply).
enum class Leaving { AsAnswered, ClientSilent };

// Sends a forwarded datagram from the game's socket to `target`: it leaves for the network, so
// the kernel's connect goes back to the peer.
void sendForwarded(
    SocketRecord& record, const Address& target, const std::vector<std::uint8_t>& payload, Leaving leaving)
{
    ErrnoKeeper keep;
    SocketTable& table = SocketTable::instance();
    std::lock_guard guard(table.mutex());
    const int fd = table.descriptorOf(record);
    const auto converted = target.forSocketFamily(record.family);
    if (fd < 0 || !converted || !SocketTable::sameSocket(fd, record))
        return;
    if (leaving == Leaving::ClientSilent)
        oweReply(record, target);
    pointKernelAtPeer(fd, record);
    sockaddr_storage storage {};
    const socklen_t length = converted->toSockaddr(storage);
    real().sendto(
        fd, payload.data(), payload.size(), MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&storage), length);
}

// Whether a send call may wait: not on a non-blocking socket, nor with MSG_DONTWAIT.
bool mayWait(int fd, int flags)
{
    if (flags & MSG_DONTWAIT)
        return false;
    ErrnoKeeper keep;
    const int status = real().fcntl(fd, F_GETFL);
    return status >= 0 && !(status & O_NONBLOCK);
}

enum class Streamed {
    Reported, // the call returns at once, the verdict carried out when it comes
    Directly, // it leaves directly now, unreported: the client is not answering in time
    No, // it is asked for the usual way
};

// From now on the socket's datagrams to `destination` stream: the client took it over.
void streamTo(SocketRecord& record, const Address& destination)
{
    std::lock_guard guard(SocketTable::instance().mutex());
    auto& streaming = record.streaming;
    if (std::any_of(streaming.begin(), streaming.end(), [&](const Address& a) { return a.sameEndpoint(destination); }))
        return;
    // A socket that talks to many peers streams to the latest few.
    if (streaming.size() >= kStreamedDestinations)
        streaming.erase(streaming.begin());
    streaming.push_back(destination);
}

// Reports the datagram of the socket's `id` and returns at once; its verdict is carried out when
// it comes (`forwardedVerdict`, in order), and past the answer time it leaves directly. Past the
// bound of unanswered ones a blocking call waits for room, within the answer time, and a
// non-blocking one never waits: what finds no room leaves directly. No when the report could not
// be written.
Streamed reportWithoutWaiting(int fd, std::uint64_t generation, const std::shared_ptr<SocketRecord>& record,
    std::uint64_t id, const Address& destination, const msghdr& message, int flags)
{
    Channel& channel = Channel::instance();
    if (!channel.answering(generation))
        return Streamed::No;
    // Gathered once: the frame is made from the copy kept for the verdict (a datagram the client
    // lets go leaves from it), before the copy is listed, where other threads may take it.
    auto payload = gather(message);
    const std::uint64_t requestId = channel.newRequestId();
    // Claimed before the broker can read the report (a claim whose report never goes is let be:
    // its slot serves a later id).
    channel.listClaim(generation, requestId);
    std::chrono::steady_clock::time_point due;
    const auto frame = encodeUdpSend(requestId, id, destination, payload);
    {
        std::unique_lock guard(forwardedMutex());
        const auto room = [&] { return record->unanswered < kMaxForwarded; };
        // A flood past the bound waits for room, which the oldest answer makes, and not for its
        // own round trip behind every unanswered one: that held a busy game to a fraction of its
        // rate, and a game waiting in its send call reads nothing meanwhile.
        if (!room()) {
            // Answers that make room may sit in the inject ring, unread while the game sends.
            guard.unlock();
            drainDirect();
            guard.lock();
        }
        if (!room()) {
            // A client that makes no room within the answer time (frozen) costs a blocking call that
            // time at most; by then what waited has left directly and the client counts as silent.
            if (!mayWait(fd, flags) || !forwardedTaken().wait_for(guard, channel.answerTimeout(), room)
                || !channel.answering(generation))
                return Streamed::Directly;
        }
        due = std::chrono::steady_clock::now() + channel.answerTimeout();
        listForwarded(requestId, Forwarded { record, destination, std::move(payload), due, generation });
    }
    // A helper that would sleep past this one's due time looks again.
    channel.wakeHelperBy(due);
    const auto result = channel.writeFrame(generation, frame);
    if (result == Channel::WriteResult::Written)
        return Streamed::Reported;
    forgetForwarded(requestId);
    return Streamed::No;
}

// After the client kept a datagram to a destination, further ones to it stream, reported without
// waiting, as with a driver that holds datagrams itself: holding every call for the broker's
// answer would limit a game to one datagram per round trip to the client. No for a datagram to ask
// about the usual way: a new destination, or a broker that went silent.
Streamed streamSend(int fd, std::uint64_t generation, const std::shared_ptr<SocketRecord>& record,
    const Address& destination, const msghdr& message, int flags)
{
    std::uint64_t id = 0;
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        if (!record->open || record->generation != generation)
            return Streamed::No;
        const auto& streaming = record->streaming;
        if (std::none_of(
                streaming.begin(), streaming.end(), [&](const Address& a) { return a.sameEndpoint(destination); }))
            return Streamed::No;
        id = record->id;
    }
    return reportWithoutWaiting(fd, generation, record, id, destination, message, flags);
}

} // namespace

void oweReply(SocketRecord& record, const Address& peer)
{
    auto& owed = record.owedReplies;
    auto it = std::find_if(owed.begin(), owed.end(), [&](const auto& o) { return o.peer.sameEndpoint(peer); });
    if (it == owed.end()) {
        // A socket that talks to many peers remembers the latest few.
        if (owed.size() >= kStreamedDestinations)
            owed.erase(owed.begin());
        it = owed.insert(owed.end(), SocketRecord::OwedReplies { peer, 0 });
    }
    // Bounded as the unanswered ones are: a peer that answers fewer of them keeps no more of its
    // later datagrams from the client.
    it->count = std::min<std::uint32_t>(it->count + 1, kMaxForwarded);
}

bool takeOwedReply(SocketRecord& record, const Address& source, bool peek)
{
    auto& owed = record.owedReplies;
    const auto it = std::find_if(owed.begin(), owed.end(), [&](const auto& o) { return o.peer.sameEndpoint(source); });
    if (it == owed.end())
        return false;
    if (!peek && --it->count == 0)
        owed.erase(it);
    return true;
}

bool repliesOwedByPeer(const SocketRecord& record)
{
    const auto& owed = record.owedReplies;
    return record.peer
        && std::any_of(owed.begin(), owed.end(), [&](const auto& o) { return o.peer.sameEndpoint(*record.peer); });
}

// One datagram of a UDP socket: reported and held until the broker answers, or sent unchanged.
ssize_t udpSend(int fd, const std::shared_ptr<SocketRecord>& record, const msghdr& message, int flags)
{
    std::optional<Address> peer;
    bool filtered = true;
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        peer = record->peer;
        filtered = !record->filteringDisabled && !record->sendShut;
    }
    // Where the datagram goes: the name given, the kept peer, or the kernel's peer.
    std::optional<Address> destination;
    std::optional<Address> fill; // a name the kernel needs because the library kept the connect
    if (message.msg_name && message.msg_namelen > 0) {
        destination = Address::fromSockaddr(static_cast<const sockaddr*>(message.msg_name), message.msg_namelen);
    } else if (peer) {
        destination = fill = peer;
    } else {
        ErrnoKeeper keep;
        sockaddr_storage storage {};
        socklen_t length = sizeof storage;
        if (real().getpeername(fd, reinterpret_cast<sockaddr*>(&storage), &length) == 0)
            destination = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length);
    }
    const auto unchanged = [&] { return sendTo(fd, *record, message, flags, fill); };
    // Unchanged because the client did not answer in time.
    const auto directly = [&] {
        {
            std::lock_guard guard(SocketTable::instance().mutex());
            oweReply(*record, *destination);
        }
        return unchanged();
    };
    // One the system refuses goes to it, so that the game reads its refusal (EMSGSIZE) as
    // without the library, not a length the client then drops.
    if (!destination || !filtered || totalLength(message) > systemDatagramLimit(*destination))
        return unchanged();
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        for (const auto& exempted : record->exempt) {
            if (exempted.sameEndpoint(*destination))
                return unchanged();
        }
    }
    Channel& channel = Channel::instance();
    std::optional<Message> answer;
    bool reported = false;
    {
        ErrnoKeeper keep;
        const std::uint64_t generation = channel.ensure();
        // The hook has just checked that `fd` is still the record's socket; a streamed send does
        // not wait before it writes, so a second check would only cost a system call per datagram.
        const auto streamed
            = generation ? streamSend(fd, generation, record, *destination, message, flags) : Streamed::No;
        if (streamed == Streamed::Reported)
            return static_cast<ssize_t>(totalLength(message));
        if (streamed == Streamed::Directly)
            return directly();
        const std::uint64_t id
            = generation && SocketTable::sameSocket(fd, *record) ? ensureUdpReported(fd, record, generation) : 0;
        // A call that may not wait does not wait for the client's answer either: the datagram is
        // carried out as a streamed one is, and leaves directly when the client does not answer.
        if (id && !mayWait(fd, flags)) {
            if (reportWithoutWaiting(fd, generation, record, id, *destination, message, flags) == Streamed::Reported)
                return static_cast<ssize_t>(totalLength(message));
            return directly();
        }
        if (id) {
            reported = true;
            answer = channel.ask(
                generation,
                [&](std::uint64_t requestId) -> std::optional<Message> {
                    std::lock_guard guard(SocketTable::instance().mutex());
                    if (!record->open || record->generation != generation)
                        return std::nullopt;
                    return UdpSend { requestId, record->id, *destination, gather(message) };
                },
                true);
        }
    }
    if (!reported)
        return unchanged();
    const auto* verdict = answer ? std::get_if<UdpVerdict>(&*answer) : nullptr;
    if (!verdict)
        return directly();
    // A destination the client took over (kept) streams from now on: it has every datagram as
    // soon as it is reported, so none is lost when the game ends before its answer. One the client
    // lets go keeps waiting, each datagram leaving from the game's own call.
    if (verdict->action == UdpAction::Keep) {
        streamTo(*record, *destination);
        return static_cast<ssize_t>(totalLength(message));
    }
    std::optional<Address> target = destination;
    if (verdict->address.family && !(verdict->address.isUnspecified() && verdict->address.port == 0))
        target = verdict->address;
    const auto converted = target->forSocketFamily(record->family);
    if (!converted) {
        errno = EAFNOSUPPORT;
        return -1;
    }
    return sendTo(fd, *record, message, flags, converted);
}

void forwardUnseenSend(std::uint64_t generation, const Address& source, std::vector<std::uint8_t> payload)
{
    std::shared_ptr<SocketRecord> record;
    std::uint64_t id = 0;
    Address peer;
    {
        SocketTable& table = SocketTable::instance();
        std::lock_guard guard(table.mutex());
        table.visit([&](int fd, const std::shared_ptr<SocketRecord>& candidate) {
            if (record || candidate->kind != Kind::Udp || candidate->kernelPeer != KernelPeer::Injector
                || !candidate->peer)
                return;
            // The game's socket is the one whose address the datagram came from.
            sockaddr_storage storage {};
            socklen_t length = sizeof storage;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
                return;
            const auto local = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length);
            if (local && local->sameEndpoint(source) && SocketTable::sameSocket(fd, *candidate))
                record = candidate;
        });
        if (!record)
            return; // not from a socket of this process: nothing to carry
        peer = *record->peer;
        if (record->open && record->generation == generation)
            id = record->id;
    }
    Channel& channel = Channel::instance();
    std::uint64_t requestId = 0;
    if (id && channel.answering(generation)) {
        std::lock_guard guard(forwardedMutex());
        if (record->unanswered < kMaxForwarded) {
            requestId = channel.newRequestId();
            channel.listClaim(generation, requestId);
            listForwarded(requestId,
                Forwarded {
                    record, peer, payload, std::chrono::steady_clock::now() + channel.answerTimeout(), generation });
        }
    }
    if (requestId) {
        const auto result = channel.write(generation, [&]() -> std::optional<Message> {
            return UdpSend { requestId, id, peer, payload };
        });
        if (result == Channel::WriteResult::Written)
            return;
        forgetForwarded(requestId);
    }
    sendForwarded(*record, peer, payload, Leaving::ClientSilent);
}

bool forwardedVerdict(std::uint64_t, const UdpVerdict& verdict)
{
    std::weak_ptr<SocketRecord> weak;
    Address peer;
    std::vector<std::uint8_t> payload;
    {
        std::lock_guard guard(forwardedMutex());
        const auto it = forwarded().find(verdict.requestId);
        if (it == forwarded().end())
            return false;
        if (it->second.carrying)
            return true;
        it->second.carrying = true;
        weak = it->second.record;
        peer = it->second.peer;
        payload = std::move(it->second.payload);
    }
    // Taken out only once carried out, so anyone waiting for it goes on after it left.
    struct Taken {
        std::uint64_t requestId;
        ~Taken() { forgetForwarded(requestId); }
    } taken { verdict.requestId };
    auto record = weak.lock();
    if (!record)
        return true;
    if (verdict.action == UdpAction::Keep) {
        streamTo(*record, peer);
        return true;
    }
    Address target = peer;
    if (verdict.address.family && !(verdict.address.isUnspecified() && verdict.address.port == 0))
        target = verdict.address;
    sendForwarded(*record, target, payload, Leaving::AsAnswered);
    return true;
}

void releaseInjectorPeers()
{
    {
        SocketTable& table = SocketTable::instance();
        std::lock_guard guard(table.mutex());
        table.visit([](int fd, const std::shared_ptr<SocketRecord>& record) {
            if (record->kind == Kind::Udp && SocketTable::sameSocket(fd, *record))
                pointKernelAtPeer(fd, *record);
        });
    }
    // Those whose verdict is being carried out are left to it, and those the broker took are the
    // client's.
    std::vector<std::pair<std::uint64_t, Forwarded>> unanswered;
    {
        std::lock_guard guard(forwardedMutex());
        for (auto it = forwarded().begin(); it != forwarded().end();) {
            if (it->second.carrying) {
                ++it;
                continue;
            }
            const auto requestId = it->first;
            unanswered.emplace_back(requestId, unlist(it++));
        }
    }
    struct Taken {
        ~Taken() { forwardedTaken().notify_all(); }
    } taken;
    for (auto& [requestId, entry] : unanswered) {
        auto record = entry.record.lock();
        if (record && Channel::instance().claimForProcess(entry.generation, requestId))
            sendForwarded(*record, entry.peer, entry.payload, Leaving::ClientSilent);
    }
}

std::optional<std::chrono::steady_clock::time_point> unansweredDue()
{
    std::lock_guard guard(forwardedMutex());
    if (const auto* first = firstDue())
        return first->due;
    return std::nullopt;
}

void sendOverdue(std::uint64_t generation)
{
    const auto now = std::chrono::steady_clock::now();
    if (const auto due = unansweredDue(); !due || *due > now)
        return;
    // Their answers may sit in the inject ring of a game that does not read.
    drainDirect();
    std::vector<std::pair<std::uint64_t, Forwarded>> overdue;
    {
        std::lock_guard guard(forwardedMutex());
        for (auto* first = firstDue(); first && first->due <= now; first = firstDue()) {
            const auto requestId = dueOrder().front();
            overdue.emplace_back(requestId, unlist(forwarded().find(requestId)));
            dueOrder().pop_front();
        }
    }
    if (overdue.empty())
        return;
    Channel& channel = Channel::instance();
    struct Taken {
        ~Taken() { forwardedTaken().notify_all(); }
    } taken;
    std::vector<Forwarded> leaving;
    for (auto& [requestId, entry] : overdue) {
        // One the broker took before its time ran out is the client's: it leaves as the client's
        // answer says once the client goes on, and only so (else it would leave twice).
        if (channel.claimForProcess(entry.generation, requestId)) {
            leaving.push_back(std::move(entry));
            continue;
        }
        entry.due = now + channel.answerTimeout();
        std::lock_guard guard(forwardedMutex());
        listForwarded(requestId, std::move(entry));
    }
    if (leaving.empty())
        return;
    // Later sends go unchanged at once, not each after its own wait, until the broker answers
    // again: the reports of these it reads late it does not carry, but it answers them, so the
    // process asks again as soon as the broker runs again.
    channel.fallSilent(generation);
    for (auto& entry : leaving) {
        if (auto record = entry.record.lock())
            sendForwarded(*record, entry.peer, entry.payload, Leaving::ClientSilent);
    }
}

namespace {

// Waits (bounded) while `waiting`, asked with the forwarded mutex held, says datagrams await
// their answer.
void settleWhile(const std::function<bool()>& waiting)
{
    {
        std::lock_guard lock(forwardedMutex());
        if (!waiting())
            return;
    }
    // Answers may sit unread in the inject ring; those that go there later, the broker's Settled
    // has the helper take.
    drainDirect();
    // The broker may hold answers back to send them with its next message; the process waits
    // for them now. (A channel that ended has let go of what awaited its answers.)
    Channel& channel = Channel::instance();
    if (const auto generation = channel.generationUp())
        channel.write(generation, [] { return std::optional<Message>(Settle {}); });
    std::unique_lock lock(forwardedMutex());
    forwardedTaken().wait_for(lock, channel.answerTimeout(), [&] { return !waiting(); });
}

} // namespace

void settleUnanswered(const std::vector<std::shared_ptr<SocketRecord>>& sockets)
{
    if (sockets.empty())
        return;
    settleWhile([&] {
        return std::any_of(sockets.begin(), sockets.end(), [](const auto& record) { return record->unanswered > 0; });
    });
}

void settleAllUnanswered()
{
    settleWhile([] { return !forwarded().empty(); });
}

void unansweredForkPrepare()
{
    forwardedMutex().lock();
}

void unansweredForkParent()
{
    forwardedMutex().unlock();
}

void unansweredForkChild()
{
    forwarded().clear();
    dueOrder().clear();
    forwardedMutex().unlock();
}

void postOnBehalf(std::uint64_t generation, const UdpPostSend& m)
{
    ErrnoKeeper keep;
    SocketTable& table = SocketTable::instance();
    // Under the table's lock the process cannot close the descriptor meanwhile.
    std::lock_guard guard(table.mutex());
    auto record = table.byId(generation, m.socketId);
    if (!record)
        return;
    const int fd = table.descriptorOf(*record);
    const auto target = m.remote.forSocketFamily(record->family);
    if (fd < 0 || !target || !SocketTable::sameSocket(fd, *record))
        return;
    // Sent to the peer directly: its answers come from there again.
    if (record->peer && record->peer->sameEndpoint(*target))
        pointKernelAtPeer(fd, *record);
    sockaddr_storage storage {};
    const socklen_t length = target->toSockaddr(storage);
    real().sendto(fd, m.payload.data(), m.payload.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
        reinterpret_cast<sockaddr*>(&storage), length);
}

void setFiltering(std::uint64_t generation, const UdpFiltering& m)
{
    std::lock_guard guard(SocketTable::instance().mutex());
    if (auto record = SocketTable::instance().byId(generation, m.socketId))
        record->filteringDisabled = !m.enabled;
}

void exempt(std::uint64_t generation, const UdpExempt& m)
{
    std::lock_guard guard(SocketTable::instance().mutex());
    auto record = SocketTable::instance().byId(generation, m.socketId);
    if (!record)
        return;
    for (const auto& exempted : record->exempt) {
        if (exempted.sameEndpoint(m.remote))
            return;
    }
    record->exempt.push_back(m.remote);
}

} // namespace nfapi::preload::library
