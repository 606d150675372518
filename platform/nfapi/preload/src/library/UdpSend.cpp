// UDP sockets on the way out: datagrams held for the broker, streamed, or sent unchanged (the
// socket's reports and connects: UdpConnect.cpp).
//
// A datagram reported without waiting for its answer (a destination the client took over, a call
// that may not wait) is listed until the answer comes. A broker that has not even taken its report
// within the claim time (a client stopped by a debugger or the system) gets no more time: the
// process takes the report back (Ring.h's claims) and sends the datagram itself, unchanged, so that
// nothing reaches a server late in a burst once the client runs again. One the broker took waits
// for its answer the answer time.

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

bool mayWait(int fd, int flags)
{
    if (flags & MSG_DONTWAIT)
        return false;
    ErrnoKeeper keep;
    const int status = real().fcntl(fd, F_GETFL);
    return status >= 0 && !(status & O_NONBLOCK);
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

// Sends on the game's socket, to `target` when given.
ssize_t sendTo(int fd, msghdr message, int flags, const std::optional<Address>& target)
{
    sockaddr_storage storage {};
    if (target) {
        message.msg_namelen = target->toSockaddr(storage);
        message.msg_name = &storage;
    }
    return real().sendmsg(fd, &message, flags);
}

// A datagram reported without waiting for its answer.
struct Unanswered {
    std::weak_ptr<SocketRecord> record;
    Address peer;
    std::vector<std::uint8_t> payload;
    // When it was listed: the broker takes its report within the claim time, and answers it
    // within the answer time (from then on, the client's, it waits another answer time at a time).
    std::chrono::steady_clock::time_point listed;
    // The channel its report went to, whose ring holds its claim (Ring.h).
    std::uint64_t generation = 0;
    // Its verdict is being carried out: it stays listed until sent, so that a close waiting for
    // the socket's datagrams does not go on while one is still on its way out.
    bool carrying = false;
};

// Beyond this many unanswered ones of a socket, its streamed ones wait for room (a non-blocking
// call's leave directly): one socket's flood takes no room of the others'.
constexpr std::size_t kMaxUnanswered = 1024;
// Destinations of one socket whose datagrams stream.
constexpr std::size_t kStreamedDestinations = 16;

std::mutex& unansweredMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

// Signalled whenever unanswered datagrams are taken out.
std::condition_variable& unansweredTaken()
{
    static auto* taken = new std::condition_variable;
    return *taken;
}

std::unordered_map<std::uint64_t, Unanswered>& unansweredList()
{
    static auto* waiting = new std::unordered_map<std::uint64_t, Unanswered>;
    return *waiting;
}

// Request ids in the order their claim time runs out (the order they were listed), and those the
// broker took in the order their answer time runs out; ids answered since are passed over when
// they reach the front.
std::deque<std::uint64_t>& claimOrder()
{
    static auto* order = new std::deque<std::uint64_t>;
    return *order;
}

std::deque<std::uint64_t>& answerOrder()
{
    static auto* order = new std::deque<std::uint64_t>;
    return *order;
}

// Lists an unanswered datagram. Call with the unanswered mutex held.
void listUnanswered(std::uint64_t requestId, Unanswered entry)
{
    if (auto record = entry.record.lock())
        ++record->unanswered;
    unansweredList().emplace(requestId, std::move(entry));
    claimOrder().push_back(requestId);
}

// Takes a listed one out. Call with the unanswered mutex held.
Unanswered unlist(std::unordered_map<std::uint64_t, Unanswered>::iterator it)
{
    if (auto record = it->second.record.lock())
        --record->unanswered;
    Unanswered entry = std::move(it->second);
    unansweredList().erase(it);
    return entry;
}

// When the entry at the front of `order` falls due, dropping the ids before it that are gone;
// none when none is listed. Call with the unanswered mutex held.
std::optional<std::chrono::steady_clock::time_point> frontDue(
    std::deque<std::uint64_t>& order, std::chrono::milliseconds after)
{
    while (!order.empty()) {
        const auto it = unansweredList().find(order.front());
        if (it != unansweredList().end() && !it->second.carrying)
            return it->second.listed + after;
        order.pop_front();
    }
    return std::nullopt;
}

// A send that never reached the broker gives its place back; a send waiting for room is woken.
void forgetUnanswered(std::uint64_t requestId)
{
    {
        std::lock_guard guard(unansweredMutex());
        if (const auto it = unansweredList().find(requestId); it != unansweredList().end())
            unlist(it);
    }
    unansweredTaken().notify_all();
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

// Sends an unanswered datagram from the game's socket to `target`.
void sendUnanswered(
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
    sockaddr_storage storage {};
    const socklen_t length = converted->toSockaddr(storage);
    real().sendto(
        fd, payload.data(), payload.size(), MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&storage), length);
}

// Sends those of `entries` whose report the process takes back from the broker (it has not read
// them) itself, unchanged; returns whether it took any. Not with the unanswered mutex held.
bool sendTakenBack(std::vector<std::pair<std::uint64_t, Unanswered>>& entries)
{
    Channel& channel = Channel::instance();
    bool tookAny = false;
    for (auto& [requestId, entry] : entries) {
        if (!channel.claimForProcess(entry.generation, requestId))
            continue;
        tookAny = true;
        if (auto record = entry.record.lock())
            sendUnanswered(*record, entry.peer, entry.payload, Leaving::ClientSilent);
    }
    return tookAny;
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

// Reports `payload` for the socket's `id` without waiting for the answer; its verdict is carried
// out when it comes (`carryOutVerdict`, in order), and when the broker does not take it in the
// claim time it leaves directly. Past the bound of unanswered ones a call that may wait (`fd`'s,
// with `flags`) waits for room, within the answer time; one that may not never waits: what finds
// no room leaves directly. No when the report could not be written.
Streamed reportUnanswered(int fd, int flags, bool canWait, std::uint64_t generation,
    const std::shared_ptr<SocketRecord>& record, std::uint64_t id, const Address& destination,
    std::vector<std::uint8_t> payload)
{
    Channel& channel = Channel::instance();
    if (!channel.answering(generation))
        return Streamed::No;
    const std::uint64_t requestId = channel.newRequestId();
    // Claimed before the broker can read the report; a channel without a ring cannot take a report
    // back, so its datagrams are asked for the usual way.
    if (!channel.listClaim(generation, requestId))
        return Streamed::No;
    std::chrono::steady_clock::time_point due;
    // Made from the copy kept for the verdict (a datagram the client lets go leaves from it),
    // before the copy is listed, where other threads may take it.
    const auto frame = encodeUdpSend(requestId, id, destination, payload);
    {
        std::unique_lock guard(unansweredMutex());
        const auto room = [&] { return record->unanswered < kMaxUnanswered; };
        // A flood past the bound waits for room, which the oldest answer makes, and not for its
        // own round trip behind every unanswered one: that held a busy game to a fraction of its
        // rate, and a game waiting in its send call reads nothing meanwhile.
        if (!room()) {
            // A client that makes no room within the answer time (frozen) costs a blocking call that
            // time at most; by then what waited has left directly and the client counts as silent.
            if (!canWait || !mayWait(fd, flags) || !unansweredTaken().wait_for(guard, channel.answerTimeout(), room)
                || !channel.answering(generation))
                return Streamed::Directly;
        }
        const auto now = std::chrono::steady_clock::now();
        due = now + channel.claimTimeout();
        listUnanswered(requestId, Unanswered { record, destination, std::move(payload), now, generation });
    }
    // A helper that would sleep past this one's due time looks again.
    channel.wakeHelperBy(due);
    const auto result = channel.writeFrame(generation, frame);
    if (result == Channel::WriteResult::Written)
        return Streamed::Reported;
    forgetUnanswered(requestId);
    return Streamed::No;
}

Streamed reportWithoutWaiting(int fd, std::uint64_t generation, const std::shared_ptr<SocketRecord>& record,
    std::uint64_t id, const Address& destination, const msghdr& message, int flags)
{
    return reportUnanswered(fd, flags, true, generation, record, id, destination, gather(message));
}

// Datagrams of calls that may not wait, sent while the channel was opened on a thread of its own:
// held for that opening's outcome, which comes within the claim time.
struct HeldForOpening {
    std::weak_ptr<SocketRecord> record;
    Address destination;
    std::vector<std::uint8_t> payload;
};

std::mutex& heldMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

std::vector<HeldForOpening>& heldList()
{
    static auto* held = new std::vector<HeldForOpening>;
    return *held;
}

// Sends the held datagrams of `sockets` (all: none given) unchanged.
void sendHeldOf(const std::vector<std::shared_ptr<SocketRecord>>* sockets)
{
    std::vector<HeldForOpening> leaving;
    {
        std::lock_guard guard(heldMutex());
        auto& held = heldList();
        for (auto it = held.begin(); it != held.end();) {
            const auto record = it->record.lock();
            if (sockets && record && std::find(sockets->begin(), sockets->end(), record) == sockets->end()) {
                ++it;
                continue;
            }
            leaving.push_back(std::move(*it));
            it = held.erase(it);
        }
    }
    for (auto& entry : leaving)
        if (auto record = entry.record.lock())
            sendUnanswered(*record, entry.destination, entry.payload, Leaving::ClientSilent);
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
    it->count = std::min<std::uint32_t>(it->count + 1, kMaxUnanswered);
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

bool carriedFrom(const SocketRecord& record, const Address& source)
{
    const auto& streaming = record.streaming;
    return std::any_of(streaming.begin(), streaming.end(), [&](const Address& a) { return a.sameEndpoint(source); });
}

void deliveredFrom(SocketRecord& record, const Address& source)
{
    auto& streaming = record.streaming;
    if (std::any_of(streaming.begin(), streaming.end(), [&](const Address& a) { return a.sameEndpoint(source); }))
        return;
    if (streaming.size() >= kStreamedDestinations)
        streaming.erase(streaming.begin());
    streaming.push_back(source);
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
    // Where the datagram goes: the name given, or the kernel's peer (the library's copy of it).
    std::optional<Address> destination;
    if (message.msg_name && message.msg_namelen > 0) {
        destination = Address::fromSockaddr(static_cast<const sockaddr*>(message.msg_name), message.msg_namelen);
    } else if (peer) {
        destination = peer;
    } else {
        ErrnoKeeper keep;
        sockaddr_storage storage {};
        socklen_t length = sizeof storage;
        if (real().getpeername(fd, reinterpret_cast<sockaddr*>(&storage), &length) == 0)
            destination = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length);
    }
    const auto unchanged = [&] { return sendTo(fd, message, flags, std::nullopt); };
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
    const bool waits = mayWait(fd, flags);
    std::optional<Message> answer;
    bool reported = false;
    {
        ErrnoKeeper keep;
        const std::uint64_t generation = channel.ensure(waits);
        // Opened on a thread of its own for a call that may not wait: the datagram waits for it.
        if (!generation && !waits && holdForOpening(record, *destination, message))
            return static_cast<ssize_t>(totalLength(message));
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
        // carried out as a streamed one is, and leaves directly when the client does not take it.
        if (id && !waits) {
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
    return sendTo(fd, message, flags, converted);
}

bool holdForOpening(const std::shared_ptr<SocketRecord>& record, const Address& destination, const msghdr& message)
{
    std::lock_guard guard(heldMutex());
    // Under the held list's lock: an opening that ends takes the list after it said so.
    if (!Channel::instance().openingInBackground())
        return false;
    heldList().push_back(HeldForOpening { record, destination, gather(message) });
    return true;
}

void releaseHeldForOpening(std::uint64_t generation)
{
    if (!generation) {
        sendHeldOf(nullptr);
        return;
    }
    std::vector<HeldForOpening> held;
    {
        std::lock_guard guard(heldMutex());
        held.swap(heldList());
    }
    SocketTable& table = SocketTable::instance();
    for (auto& entry : held) {
        auto record = entry.record.lock();
        if (!record)
            continue;
        int fd = -1;
        {
            std::lock_guard guard(table.mutex());
            fd = table.descriptorOf(*record);
        }
        const std::uint64_t id
            = fd >= 0 && SocketTable::sameSocket(fd, *record) ? ensureUdpReported(fd, record, generation) : 0;
        if (id
            && reportUnanswered(fd, 0, false, generation, record, id, entry.destination, entry.payload)
                == Streamed::Reported)
            continue;
        sendUnanswered(*record, entry.destination, entry.payload, Leaving::ClientSilent);
    }
}

bool carryOutVerdict(std::uint64_t, const UdpVerdict& verdict)
{
    std::weak_ptr<SocketRecord> weak;
    Address peer;
    std::vector<std::uint8_t> payload;
    {
        std::lock_guard guard(unansweredMutex());
        const auto it = unansweredList().find(verdict.requestId);
        if (it == unansweredList().end())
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
        ~Taken() { forgetUnanswered(requestId); }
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
    sendUnanswered(*record, target, payload, Leaving::AsAnswered);
    return true;
}

void releaseUnanswered()
{
    // Those whose verdict is being carried out are left to it, and those the broker took are the
    // client's.
    std::vector<std::pair<std::uint64_t, Unanswered>> unanswered;
    {
        std::lock_guard guard(unansweredMutex());
        for (auto it = unansweredList().begin(); it != unansweredList().end();) {
            if (it->second.carrying) {
                ++it;
                continue;
            }
            const auto requestId = it->first;
            unanswered.emplace_back(requestId, unlist(it++));
        }
    }
    struct Taken {
        ~Taken() { unansweredTaken().notify_all(); }
    } taken;
    sendTakenBack(unanswered);
}

std::optional<std::chrono::steady_clock::time_point> unansweredDue()
{
    Channel& channel = Channel::instance();
    std::lock_guard guard(unansweredMutex());
    const auto claim = frontDue(claimOrder(), channel.claimTimeout());
    const auto answer = frontDue(answerOrder(), channel.answerTimeout());
    if (claim && answer)
        return std::min(*claim, *answer);
    return claim ? claim : answer;
}

void sendOverdue(std::uint64_t generation)
{
    Channel& channel = Channel::instance();
    const auto now = std::chrono::steady_clock::now();
    if (const auto due = unansweredDue(); !due || *due > now)
        return;
    // Decided under the list's lock, so that no send counts room in the middle: one the broker has
    // not taken within the claim time leaves unchanged; one it took but has not answered within the
    // answer time is the client's, and leaves as its answer says once the client goes on, and only
    // so (else it would leave twice).
    std::vector<Unanswered> leaving;
    {
        std::lock_guard guard(unansweredMutex());
        for (auto at = frontDue(claimOrder(), channel.claimTimeout()); at && *at <= now;
             at = frontDue(claimOrder(), channel.claimTimeout())) {
            const auto requestId = claimOrder().front();
            claimOrder().pop_front();
            const auto it = unansweredList().find(requestId);
            if (channel.claimForProcess(it->second.generation, requestId))
                leaving.push_back(unlist(it));
            else
                answerOrder().push_back(requestId);
        }
        for (auto at = frontDue(answerOrder(), channel.answerTimeout()); at && *at <= now;
             at = frontDue(answerOrder(), channel.answerTimeout())) {
            const auto requestId = answerOrder().front();
            answerOrder().pop_front();
            const auto it = unansweredList().find(requestId);
            if (channel.claimForProcess(it->second.generation, requestId)) {
                leaving.push_back(unlist(it));
            } else {
                it->second.listed = now;
                answerOrder().push_back(requestId);
            }
        }
    }
    if (leaving.empty())
        return;
    for (auto& entry : leaving)
        if (auto record = entry.record.lock())
            sendUnanswered(*record, entry.peer, entry.payload, Leaving::ClientSilent);
    unansweredTaken().notify_all();
    // Later sends go unchanged at once, not each after its own wait, until the broker answers
    // again: the reports of these it reads late it does not carry, but it answers them, so the
    // process asks again as soon as the broker runs again.
    channel.fallSilent(generation);
}

namespace {

// Waits at most `most` while `waiting`, asked with the unanswered mutex held, says datagrams
// await their answer.
void settleWhile(const std::function<bool()>& waiting, std::chrono::milliseconds most)
{
    {
        std::lock_guard lock(unansweredMutex());
        if (!waiting())
            return;
    }
    // The broker may hold answers back to send them with its next message; the process waits
    // for them now. (A channel that ended has let go of what awaited its answers.)
    Channel& channel = Channel::instance();
    if (const auto generation = channel.generationUp())
        channel.write(generation, [] { return std::optional<Message>(Settle {}); });
    std::unique_lock lock(unansweredMutex());
    unansweredTaken().wait_for(lock, most, [&] { return !waiting(); });
}

} // namespace

void settleUnanswered(const std::vector<std::shared_ptr<SocketRecord>>& sockets, bool mayWait)
{
    if (sockets.empty())
        return;
    // What waits for the channel's opening cannot wait for the socket's end.
    sendHeldOf(&sockets);
    const auto ofThese = [&](const Unanswered& entry) {
        const auto record = entry.record.lock();
        return record && std::find(sockets.begin(), sockets.end(), record) != sockets.end();
    };
    Channel& channel = Channel::instance();
    if (!mayWait) {
        // What the broker has not taken leaves now; what it took, whose answer comes at once from a
        // broker that runs, is waited for the claim time at most.
        std::vector<std::pair<std::uint64_t, Unanswered>> ours;
        {
            std::lock_guard guard(unansweredMutex());
            for (auto it = unansweredList().begin(); it != unansweredList().end();) {
                if (it->second.carrying || !ofThese(it->second)
                    || !channel.claimForProcess(it->second.generation, it->first)) {
                    ++it;
                    continue;
                }
                const auto requestId = it->first;
                ours.emplace_back(requestId, unlist(it++));
            }
        }
        for (auto& [requestId, entry] : ours)
            if (auto record = entry.record.lock())
                sendUnanswered(*record, entry.peer, entry.payload, Leaving::ClientSilent);
        unansweredTaken().notify_all();
    }
    settleWhile(
        [&] {
            return std::any_of(
                sockets.begin(), sockets.end(), [](const auto& record) { return record->unanswered > 0; });
        },
        mayWait ? channel.answerTimeout() : channel.claimTimeout());
}

void settleAllUnanswered()
{
    sendHeldOf(nullptr);
    settleWhile([] { return !unansweredList().empty(); }, Channel::instance().answerTimeout());
}

void unansweredForkPrepare()
{
    heldMutex().lock();
    unansweredMutex().lock();
}

void unansweredForkParent()
{
    unansweredMutex().unlock();
    heldMutex().unlock();
}

void unansweredForkChild()
{
    // The parent's held datagrams are the parent's (its opening lets them go).
    heldList().clear();
    unansweredList().clear();
    claimOrder().clear();
    answerOrder().clear();
    unansweredMutex().unlock();
    heldMutex().unlock();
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
    sockaddr_storage storage {};
    const socklen_t length = target->toSockaddr(storage);
    real().sendto(fd, m.payload.data(), m.payload.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
        reinterpret_cast<sockaddr*>(&storage), length);
}

void setFiltering(std::uint64_t generation, const UdpFiltering& m)
{
    std::lock_guard guard(SocketTable::instance().mutex());
    if (auto record = SocketTable::instance().byId(generation, m.socketId)) {
        record->filteringDisabled = !m.enabled;
        record->asksArrivals = m.enabled;
    }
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
