// UDP sockets on the way in. What the client delivers is the server's own datagram in the socket's
// queue already (the broker writes it there, Delivery.h): every reader gets it from the kernel as
// it is, with the server's address. The receive calls (recv, recvfrom, recvmsg, recvmmsg, read and
// their fortified forms) look only at what arrives from the network on a socket the client filters:
// a datagram from a source the client does not carry (not a destination it took over, nor one it
// said it delivers from), not exempted and not a reply owed to the program, goes to the client
// first, which lets the reader have it, drops it, or gives it another in its place (a DNS answer
// rewritten). A call that may wait waits for that answer (within the answer time); one that may
// not gets it only from a client that answers at once (within the claim time, which a client that
// runs meets by far, and once a client stopped meanwhile is found silent, not at all: the datagram
// is then read as it came). A call that only peeks gets the kernel's datagram as it is.
//
// A receive into a buffer that holds any datagram whole reads straight into it; a smaller one
// looks first (MSG_PEEK) at where the next datagram comes from, so that one the client is asked
// about is whole.

#include "Capture.h"
#include "Channel.h"
#include "RealCalls.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

using namespace nfapi::preload;
using namespace nfapi::preload::library;

namespace {

// Past this size the kernel never cuts a datagram.
constexpr std::size_t kWhole = kMaxPayload + 1;

std::size_t scatter(std::span<const std::uint8_t> payload, const msghdr& message)
{
    std::size_t copied = 0;
    for (std::size_t i = 0; i < message.msg_iovlen && copied < payload.size(); ++i) {
        const auto take = std::min(message.msg_iov[i].iov_len, payload.size() - copied);
        std::memcpy(message.msg_iov[i].iov_base, payload.data() + copied, take);
        copied += take;
    }
    return copied;
}

void writeName(msghdr& message, const Address& source, int family)
{
    if (!message.msg_name)
        return;
    const auto forSocket = source.forSocketFamily(family);
    sockaddr_storage storage {};
    const socklen_t size = (forSocket ? *forSocket : source).toSockaddr(storage);
    std::memcpy(message.msg_name, &storage, std::min(size, message.msg_namelen));
    message.msg_namelen = size;
}

// Copies bytes [0, size) of what the kernel scattered over the message's buffers to `out`.
void gatherInto(const msghdr& message, std::size_t size, std::uint8_t* out)
{
    for (std::size_t i = 0; i < message.msg_iovlen && size > 0; ++i) {
        const auto take = std::min(message.msg_iov[i].iov_len, size);
        std::memcpy(out, message.msg_iov[i].iov_base, take);
        out += take;
        size -= take;
    }
}

// Whether a datagram from `source` goes to the client first; its socket's id and channel when it
// does.
bool asksAbout(SocketRecord& record, const Address& source, std::uint64_t& generation, std::uint64_t& id)
{
    std::lock_guard guard(SocketTable::instance().mutex());
    if (!record.open || record.filteringDisabled || carriedFrom(record, source) || takeOwedReply(record, source, false))
        return false;
    for (const auto& exempted : record.exempt)
        if (exempted.sameEndpoint(source))
            return false;
    generation = record.generation;
    id = record.id;
    return Channel::instance().answering(generation);
}

// The client's answer to a datagram the reader took (none: read it as it came). A call that may
// not wait is given it only while the client answers at once: the question is taken back when the
// client has not taken it within the claim time, and not waited on longer than that.
std::optional<ArrivalVerdict> askClient(SocketRecord& record, std::uint64_t generation, std::uint64_t id,
    const Address& source, std::span<const std::uint8_t> payload, bool waits)
{
    ErrnoKeeper keep;
    Channel& channel = Channel::instance();
    const auto most = waits ? std::nullopt : std::optional(channel.claimTimeout());
    auto answer = channel.ask(
        generation,
        [&](std::uint64_t requestId) -> std::optional<Message> {
            return UdpArrived { requestId, id, source, std::vector<std::uint8_t>(payload.begin(), payload.end()) };
        },
        true, most);
    auto* verdict = answer ? std::get_if<ArrivalVerdict>(&*answer) : nullptr;
    if (!verdict)
        return std::nullopt;
    if (verdict->carried) {
        std::lock_guard guard(SocketTable::instance().mutex());
        deliveredFrom(record, source);
    }
    return std::move(*verdict);
}

// One receive of a socket the client filters, with the caller's flags (no MSG_PEEK, MSG_ERRQUEUE).
ssize_t udpReceive(int fd, SocketRecord& record, msghdr& message, int flags)
{
    const bool waits = mayWait(fd, flags);
    const bool straight = totalLength(message) >= kWhole;
    static thread_local std::vector<std::uint8_t> whole(kWhole);
    for (;;) {
        sockaddr_storage from {};
        std::optional<Address> source;
        if (!straight) {
            // Where the next datagram comes from, and all of it, before it is taken.
            iovec iov { whole.data(), whole.size() };
            msghdr look {};
            look.msg_iov = &iov;
            look.msg_iovlen = 1;
            look.msg_name = &from;
            look.msg_namelen = sizeof from;
            const ssize_t n = real().recvmsg(fd, &look, (flags & ~MSG_TRUNC) | MSG_PEEK);
            if (n < 0)
                return n;
            source = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), look.msg_namelen);
            std::uint64_t generation = 0, id = 0;
            if (!source || !asksAbout(record, *source, generation, id))
                return real().recvmsg(fd, &message, flags);
            const auto size = static_cast<std::size_t>(n);
            auto verdict = askClient(record, generation, id, *source, { whole.data(), size }, waits);
            if (verdict && verdict->action == ArrivalAction::Drop) {
                std::uint8_t scratch;
                real().recv(fd, &scratch, sizeof scratch, MSG_DONTWAIT);
                continue;
            }
            if (!verdict || verdict->action == ArrivalAction::Pass)
                return real().recvmsg(fd, &message, flags);
            // Replaced: the datagram taken, the client's read in its place.
            std::uint8_t scratch;
            real().recv(fd, &scratch, sizeof scratch, MSG_DONTWAIT);
            const std::size_t copied = scatter(verdict->payload, message);
            message.msg_flags = copied < verdict->payload.size() ? MSG_TRUNC : 0;
            message.msg_controllen = 0;
            writeName(message, verdict->source, record.family);
            return static_cast<ssize_t>((flags & MSG_TRUNC) ? verdict->payload.size() : copied);
        }
        // The caller's buffer holds any datagram: read straight into it.
        msghdr m = message;
        m.msg_name = &from;
        m.msg_namelen = sizeof from;
        const ssize_t n = real().recvmsg(fd, &m, flags);
        if (n < 0)
            return n;
        const auto asItCame = [&] {
            if (message.msg_name) {
                std::memcpy(message.msg_name, &from, std::min(m.msg_namelen, message.msg_namelen));
                message.msg_namelen = m.msg_namelen;
            }
            message.msg_flags = m.msg_flags;
            message.msg_controllen = m.msg_controllen;
            return n;
        };
        source = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), m.msg_namelen);
        std::uint64_t generation = 0, id = 0;
        if (!source || !asksAbout(record, *source, generation, id))
            return asItCame();
        const auto size = static_cast<std::size_t>(n);
        gatherInto(m, size, whole.data());
        auto verdict = askClient(record, generation, id, *source, { whole.data(), size }, waits);
        if (!verdict || verdict->action == ArrivalAction::Pass)
            return asItCame();
        if (verdict->action == ArrivalAction::Drop)
            continue;
        const std::size_t copied = scatter(verdict->payload, message);
        message.msg_flags = copied < verdict->payload.size() ? MSG_TRUNC : 0;
        message.msg_controllen = 0;
        writeName(message, verdict->source, record.family);
        return static_cast<ssize_t>(copied);
    }
}

// The record when the socket's receives go to the client first, else nullptr (the kernel's call).
// Whether the descriptor still names its socket is checked here: a number reused behind the
// library's back is the real call's.
std::shared_ptr<SocketRecord> watched(int fd, int flags)
{
    if (!SocketTable::instance().mayBeUdp(fd) || standsAside() || (flags & (MSG_PEEK | MSG_ERRQUEUE)))
        return nullptr;
    auto record = SocketTable::instance().find(fd);
    if (!record || record->kind != Kind::Udp || !record->asksArrivals.load(std::memory_order_acquire))
        return nullptr;
    return SocketTable::sameSocket(fd, *record) ? record : nullptr;
}

ssize_t receiveInto(int fd, SocketRecord& record, void* buffer, std::size_t length, int flags, sockaddr* address,
    socklen_t* addressLength)
{
    iovec iov { buffer, length };
    msghdr message {};
    message.msg_iov = &iov;
    message.msg_iovlen = 1;
    if (address && addressLength) {
        message.msg_name = address;
        message.msg_namelen = *addressLength;
    }
    const auto n = udpReceive(fd, record, message, flags);
    if (n >= 0 && address && addressLength)
        *addressLength = message.msg_namelen;
    return n;
}

} // namespace

extern "C" {

[[gnu::visibility("default")]] ssize_t recv(int fd, void* buffer, size_t length, int flags)
{
    if (auto record = watched(fd, flags))
        return receiveInto(fd, *record, buffer, length, flags, nullptr, nullptr);
    return real().recv(fd, buffer, length, flags);
}

[[gnu::visibility("default")]] ssize_t recvfrom(
    int fd, void* buffer, size_t length, int flags, sockaddr* address, socklen_t* addressLength)
{
    if (auto record = watched(fd, flags))
        return receiveInto(fd, *record, buffer, length, flags, address, addressLength);
    return real().recvfrom(fd, buffer, length, flags, address, addressLength);
}

[[gnu::visibility("default")]] ssize_t recvmsg(int fd, msghdr* message, int flags)
{
    if (auto record = message ? watched(fd, flags) : nullptr)
        return udpReceive(fd, *record, *message, flags);
    return real().recvmsg(fd, message, flags);
}

[[gnu::visibility("default")]] int recvmmsg(int fd, mmsghdr* messages, unsigned count, int flags, timespec* timeout)
{
    auto record = messages && count > 0 ? watched(fd, flags) : nullptr;
    if (!record)
        return real().recvmmsg(fd, messages, count, flags, timeout);
    // One at a time, so that each is looked at: the first as the call asks, the rest of what
    // waits without waiting (the time-out bounds the first only).
    unsigned received = 0;
    for (; received < count; ++received) {
        const int each = received == 0 ? (flags & ~MSG_WAITFORONE) : (flags | MSG_DONTWAIT);
        const ssize_t n = udpReceive(fd, *record, messages[received].msg_hdr, each);
        if (n < 0) {
            if (received == 0)
                return -1;
            break;
        }
        messages[received].msg_len = static_cast<unsigned>(n);
    }
    return static_cast<int>(received);
}

[[gnu::visibility("default")]] ssize_t read(int fd, void* buffer, size_t length)
{
    if (auto record = watched(fd, 0))
        return receiveInto(fd, *record, buffer, length, 0, nullptr, nullptr);
    return real().read(fd, buffer, length);
}

// Programs built with _FORTIFY_SOURCE call these instead.
[[gnu::visibility("default")]] ssize_t __read_chk(int fd, void* buffer, size_t length, size_t size)
{
    if (auto record = length <= size ? watched(fd, 0) : nullptr)
        return receiveInto(fd, *record, buffer, length, 0, nullptr, nullptr);
    return real().read_chk(fd, buffer, length, size);
}

[[gnu::visibility("default")]] ssize_t __recv_chk(int fd, void* buffer, size_t length, size_t size, int flags)
{
    if (auto record = length <= size ? watched(fd, flags) : nullptr)
        return receiveInto(fd, *record, buffer, length, flags, nullptr, nullptr);
    return real().recv_chk(fd, buffer, length, size, flags);
}

[[gnu::visibility("default")]] ssize_t __recvfrom_chk(
    int fd, void* buffer, size_t length, size_t size, int flags, sockaddr* address, socklen_t* addressLength)
{
    if (auto record = length <= size ? watched(fd, flags) : nullptr)
        return receiveInto(fd, *record, buffer, length, flags, address, addressLength);
    return real().recvfrom_chk(fd, buffer, length, size, flags, address, addressLength);
}

} // extern "C"
