// UDP sockets on the way in, the game's side: the receive calls (recv, recvfrom, recvmsg,
// recvmmsg, read and their fortified forms) receive with a source address of their own; a datagram
// whose source is the library's injector is a marker (UdpInject.cpp): it is swapped for the queued
// datagram and its claimed source. Markers whose datagram is gone are skipped; a datagram whose
// marker was lost (the socket's buffer was full) is dropped when a later marker is read, as the
// network would lose it.
//
// A receive into a buffer that holds any datagram whole reads straight into it and looks at the
// descriptor only afterwards (see receiveWatched): until the library acts on what came, the call
// was the real one.
//
// Sockets that never had a datagram injected take a direct path with no extra work.
//
// A datagram handed to the broker was in the socket when the call began: the program, which may
// have polled for it, gets a datagram, not "nothing to read". So a call that took one and then
// finds the socket empty waits (within the broker's answer time) for what the broker posts back.

#include "Capture.h"
#include "Channel.h"
#include "RealCalls.h"
#include "nfapi/preload/InjectRing.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <optional>

using namespace nfapi::preload;
using namespace nfapi::preload::library;

namespace {

std::size_t scatter(const std::vector<std::uint8_t>& payload, const msghdr& message)
{
    std::size_t copied = 0;
    for (std::size_t i = 0; i < message.msg_iovlen && copied < payload.size(); ++i) {
        const auto take = std::min(message.msg_iov[i].iov_len, payload.size() - copied);
        std::memcpy(message.msg_iov[i].iov_base, payload.data() + copied, take);
        copied += take;
    }
    return copied;
}

void writeName(msghdr& message, const Address& source)
{
    if (!message.msg_name)
        return;
    sockaddr_storage storage {};
    const socklen_t size = source.toSockaddr(storage);
    std::memcpy(message.msg_name, &storage, std::min(size, message.msg_namelen));
    message.msg_namelen = size;
}

// The queued datagram a marker stands for; with `peek` it stays queued. A direct marker's
// datagram is in the inject ring until the first marker that needs it is read.
std::optional<InjectedDatagram> take(SocketRecord& record, std::optional<std::uint64_t> sequence, bool peek)
{
    const bool direct = sequence && (*sequence & kDirectSequence);
    if (direct)
        drainDirect();
    std::lock_guard guard(SocketTable::instance().mutex());
    if (direct) {
        if (!peek)
            directRead(record, *sequence & ~kDirectSequence);
        // As a message of the broker's would have: it answers again.
        Channel::instance().heardFrom(record.generation);
    } else if (!peek) {
        ++record.markersRead;
        publishBuffered(record, record.markersSent - std::min(record.markersSent, record.markersRead));
    }
    auto& queue = record.injected;
    if (sequence) {
        // The queue is in the order the markers were sent: older datagrams whose markers never
        // came are lost.
        const auto it = std::find_if(
            queue.begin(), queue.end(), [&](const InjectedDatagram& d) { return d.sequence == *sequence; });
        if (it == queue.end())
            return std::nullopt;
        queue.erase(queue.begin(), it);
    } else if (queue.empty()) {
        return std::nullopt;
    }
    if (peek)
        return queue.front();
    auto datagram = std::move(queue.front());
    queue.pop_front();
    return datagram;
}

void discardOne(int fd)
{
    std::uint8_t scratch;
    real().recv(fd, &scratch, sizeof scratch, MSG_DONTWAIT);
}

// Hands a datagram that arrived for a reported socket with filtering on to the broker, as the
// driver's receive path does; true when it was taken (the game gets what the client posts back).
// A datagram from an exempted source, a reply to one that left directly (owed still after a
// `peek`), or one the channel cannot take stays the game's.
bool reportArrival(
    SocketRecord& record, const Address& source, const std::uint8_t* payload, std::size_t length, bool peek)
{
    std::uint64_t generation = 0;
    std::uint64_t id = 0;
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        if (takeOwedReply(record, source, peek) || !record.open || record.filteringDisabled)
            return false;
        for (const auto& exempted : record.exempt)
            if (exempted.sameEndpoint(source))
                return false;
        generation = record.generation;
        id = record.id;
    }
    Channel& channel = Channel::instance();
    if (!channel.answering(generation))
        return false;
    const auto result = channel.write(generation, [&]() -> std::optional<Message> {
        return UdpArrived { id, source, std::vector<std::uint8_t>(payload, payload + length) };
    });
    return result == Channel::WriteResult::Written;
}

// The socket is empty after the call took a datagram for the broker: true once something (what
// the broker posts back, as a rule) can be read, false when the broker's answer time ran out
// (it dropped the datagram) or the channel is down.
bool awaitPostedBack(int fd)
{
    ErrnoKeeper keep;
    Channel& channel = Channel::instance();
    const auto deadline = std::chrono::steady_clock::now() + channel.answerTimeout();
    for (;;) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p { fd, POLLIN, 0 };
        // Looked at again now and then: nothing is posted back once the channel is down.
        const int ready = ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 50)));
        if (ready > 0)
            return (p.revents & POLLIN) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready == 0 && !channel.up())
            return false;
    }
}

bool wouldBlock(ssize_t n)
{
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

// Receives one datagram for the game, swapping markers for injected datagrams, handing arrivals
// to the broker, and leaving out datagrams from anyone but a kept peer. Datagrams are read into a
// buffer of the library first, so that one taken for the broker is whole whatever the game's
// buffer, and nothing the game did not get is left in its buffer.
ssize_t udpReceive(int fd, SocketRecord& record, msghdr& message, int flags)
{
    // The error queue holds the socket's own errors, never datagrams.
    if (flags & MSG_ERRQUEUE)
        return real().recvmsg(fd, &message, flags);
    const bool peek = flags & MSG_PEEK;
    static thread_local std::vector<std::uint8_t> buffer(kMaxPayload + 1);
    bool tookArrival = false;
    for (;;) {
        sockaddr_storage from {};
        iovec iov { buffer.data(), buffer.size() };
        msghdr m = message;
        m.msg_iov = &iov;
        m.msg_iovlen = 1;
        m.msg_name = &from;
        m.msg_namelen = sizeof from;
        const ssize_t n = real().recvmsg(fd, &m, flags & ~MSG_TRUNC);
        if (wouldBlock(n) && tookArrival) {
            tookArrival = false;
            if (awaitPostedBack(fd))
                continue;
        }
        if (n < 0)
            return n;
        const auto size = static_cast<std::size_t>(n);
        const auto source = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), m.msg_namelen);
        std::optional<std::uint64_t> sequence;
        if (source && markerFromInjector(*source, buffer.data(), size, sequence)) {
            ErrnoKeeper keep;
            auto datagram = take(record, sequence, peek);
            if (!datagram) {
                if (peek)
                    discardOne(fd);
                continue;
            }
            const std::size_t copied = scatter(datagram->payload, message);
            message.msg_flags = m.msg_flags & ~MSG_TRUNC;
            if (copied < datagram->payload.size())
                message.msg_flags |= MSG_TRUNC;
            message.msg_controllen = m.msg_controllen;
            writeName(message, datagram->source);
            return static_cast<ssize_t>((flags & MSG_TRUNC) ? datagram->payload.size() : copied);
        }
        std::optional<Address> peer;
        {
            std::lock_guard guard(SocketTable::instance().mutex());
            peer = record.peer;
        }
        if (peer && source && !source->sameEndpoint(*peer)) {
            // A connected socket never hears from anyone but its peer.
            if (peek)
                discardOne(fd);
            continue;
        }
        if (source) {
            ErrnoKeeper keep;
            if (reportArrival(record, *source, buffer.data(), size, peek)) {
                if (peek)
                    discardOne(fd);
                tookArrival = true;
                continue;
            }
        }
        const std::vector<std::uint8_t> payload(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
        const std::size_t copied = scatter(payload, message);
        if (message.msg_name) {
            std::memcpy(message.msg_name, &from, std::min(m.msg_namelen, message.msg_namelen));
            message.msg_namelen = m.msg_namelen;
        }
        message.msg_flags = m.msg_flags & ~MSG_TRUNC;
        if (copied < size || (m.msg_flags & MSG_TRUNC))
            message.msg_flags |= MSG_TRUNC;
        message.msg_controllen = m.msg_controllen;
        return static_cast<ssize_t>((flags & MSG_TRUNC) ? size : copied);
    }
}

// Calls `visit(piece, length)` for the part of each of the message's buffers within bytes
// [begin, end) of the whole.
template <typename Visit> void eachPiece(const msghdr& message, std::size_t begin, std::size_t end, Visit visit)
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < message.msg_iovlen && offset < end; ++i) {
        const auto& piece = message.msg_iov[i];
        const std::size_t from = std::max(begin, offset), to = std::min(end, offset + piece.iov_len);
        if (from < to)
            visit(static_cast<std::uint8_t*>(piece.iov_base) + (from - offset), to - from);
        offset += piece.iov_len;
    }
}

// Copies bytes [begin, end) of what the kernel scattered over the message's buffers to `out`.
void copyOut(const msghdr& message, std::size_t begin, std::size_t end, std::uint8_t* out)
{
    eachPiece(message, begin, end, [&](const std::uint8_t* piece, std::size_t length) {
        std::memcpy(out, piece, length);
        out += length;
    });
}

// Clears bytes [begin, end) of the message's buffers: what the library read there and the game
// does not get is not left behind.
void wipe(const msghdr& message, std::size_t begin, std::size_t end)
{
    eachPiece(message, begin, end, [](std::uint8_t* piece, std::size_t length) { std::memset(piece, 0, length); });
}

// The receive into the game's own buffer, which holds any datagram whole, with the descriptor's
// check left until the library acts on what came. The check guards against a number reused behind
// the library's back, and reading first is the real call on whatever the number names now: the
// game's flags, buffer and control buffer, so a stream socket gives what the game asked for and no
// more, and a number that names no socket fails with ENOTSOCK having read nothing (none: the
// caller makes the real call, which a read of a pipe or file needs). A marker (this process's
// random token, from its injector, with a sequence the record queued) reached a socket bound where
// the record's socket is, the only place its markers go, so it is swapped unchecked; anything else
// is checked first and, on another socket, is the real call's datagram as it came. That saves the
// check's system call on every injected datagram and every empty read.
std::optional<ssize_t> receiveStraight(int fd, SocketRecord& record, msghdr& message, int flags)
{
    bool checked = false;
    bool tookArrival = false;
    for (;;) {
        sockaddr_storage from {};
        msghdr m = message;
        m.msg_name = &from;
        m.msg_namelen = sizeof from;
        const ssize_t n = real().recvmsg(fd, &m, flags);
        if (wouldBlock(n) && tookArrival) {
            tookArrival = false;
            if (awaitPostedBack(fd))
                continue;
        }
        if (n < 0) {
            if (errno == ENOTSOCK)
                return std::nullopt;
            return n;
        }
        const auto size = static_cast<std::size_t>(n);
        const auto source = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), m.msg_namelen);
        std::uint8_t head[kMarkerSize] {};
        copyOut(m, 0, std::min(size, kMarkerSize), head);
        std::optional<std::uint64_t> sequence;
        if (source && markerFromInjector(*source, head, size, sequence)) {
            ErrnoKeeper keep;
            auto datagram = take(record, sequence, false);
            if (!datagram) {
                wipe(message, 0, size);
                continue;
            }
            const std::size_t copied = scatter(datagram->payload, message);
            wipe(message, copied, size);
            message.msg_flags = m.msg_flags & ~MSG_TRUNC;
            if (copied < datagram->payload.size())
                message.msg_flags |= MSG_TRUNC;
            message.msg_controllen = m.msg_controllen;
            writeName(message, datagram->source);
            return static_cast<ssize_t>(copied);
        }
        // The real call's datagram, as it came.
        const auto asItCame = [&] {
            if (message.msg_name) {
                std::memcpy(message.msg_name, &from, std::min(m.msg_namelen, message.msg_namelen));
                message.msg_namelen = m.msg_namelen;
            }
            message.msg_flags = m.msg_flags;
            message.msg_controllen = m.msg_controllen;
            return n;
        };
        if (!checked) {
            if (!SocketTable::sameSocket(fd, record))
                return asItCame();
            checked = true;
        }
        std::optional<Address> peer;
        {
            std::lock_guard guard(SocketTable::instance().mutex());
            peer = record.peer;
        }
        if (peer && source && !source->sameEndpoint(*peer)) {
            // A connected socket never hears from anyone but its peer.
            wipe(message, 0, size);
            continue;
        }
        if (source) {
            ErrnoKeeper keep;
            static thread_local std::vector<std::uint8_t> whole(kMaxPayload + 1);
            const auto* bytes = static_cast<const std::uint8_t*>(message.msg_iov[0].iov_base);
            if (message.msg_iov[0].iov_len < size) {
                copyOut(m, 0, size, whole.data());
                bytes = whole.data();
            }
            if (reportArrival(record, *source, bytes, size, false)) {
                wipe(message, 0, size);
                tookArrival = true;
                continue;
            }
        }
        return asItCame();
    }
}

// A receive on a watched socket; none when the descriptor no longer names the record's socket and
// nothing was read (the caller makes the real call).
std::optional<ssize_t> receiveWatched(int fd, SocketRecord& record, msghdr& message, int flags)
{
    // Past this size the kernel never cuts a datagram, so the game's buffer serves as the library's.
    constexpr std::size_t kWhole = kMaxPayload + 1;
    if (!(flags & (MSG_PEEK | MSG_TRUNC | MSG_ERRQUEUE)) && totalLength(message) >= kWhole)
        return receiveStraight(fd, record, message, flags);
    if (!SocketTable::sameSocket(fd, record))
        return std::nullopt;
    return udpReceive(fd, record, message, flags);
}

// The record when the socket's receives may need the library, else nullptr; whether the
// descriptor still names its socket is receiveWatched's to check.
std::shared_ptr<SocketRecord> watched(int fd)
{
    if (!SocketTable::instance().mayBeUdp(fd) || standsAside(fd))
        return nullptr;
    auto record = SocketTable::instance().find(fd);
    if (!record || record->kind != Kind::Udp)
        return nullptr;
    takeChildrensShares();
    // A child's first read of its parent's socket: its parent's markers are not its to swap.
    if (record->inherited.load() && SocketTable::sameSocket(fd, *record))
        shareSocket(fd, record);
    if (!record->watchReceives.load(std::memory_order_acquire))
        return nullptr;
    return record;
}

// What a FIONREAD asks for, as the kernel answers it without the library: the size of the datagram
// the next receive gives (0: none waits). None when the library cannot tell.
std::optional<int> nextDatagramSize(int fd, SocketRecord& record)
{
    ErrnoKeeper keep;
    msghdr message {};
    // No buffer: the call peeks and gives the whole size.
    const auto n = receiveWatched(fd, record, message, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (!n)
        return std::nullopt;
    if (*n >= 0)
        return static_cast<int>(*n);
    return wouldBlock(*n) ? std::optional(0) : std::nullopt;
}

std::optional<ssize_t> receiveInto(int fd, SocketRecord& record, void* buffer, std::size_t length, int flags,
    sockaddr* address, socklen_t* addressLength)
{
    iovec iov { buffer, length };
    msghdr message {};
    message.msg_iov = &iov;
    message.msg_iovlen = 1;
    if (address && addressLength) {
        message.msg_name = address;
        message.msg_namelen = *addressLength;
    }
    const auto n = receiveWatched(fd, record, message, flags);
    if (n && *n >= 0 && address && addressLength)
        *addressLength = message.msg_namelen;
    return n;
}

} // namespace

extern "C" {

[[gnu::visibility("default")]] ssize_t recv(int fd, void* buffer, size_t length, int flags)
{
    if (auto record = watched(fd))
        if (const auto n = receiveInto(fd, *record, buffer, length, flags, nullptr, nullptr))
            return *n;
    return real().recv(fd, buffer, length, flags);
}

[[gnu::visibility("default")]] ssize_t recvfrom(
    int fd, void* buffer, size_t length, int flags, sockaddr* address, socklen_t* addressLength)
{
    if (auto record = watched(fd))
        if (const auto n = receiveInto(fd, *record, buffer, length, flags, address, addressLength))
            return *n;
    return real().recvfrom(fd, buffer, length, flags, address, addressLength);
}

[[gnu::visibility("default")]] ssize_t recvmsg(int fd, msghdr* message, int flags)
{
    if (auto record = message ? watched(fd) : nullptr)
        if (const auto n = receiveWatched(fd, *record, *message, flags))
            return *n;
    const ssize_t n = real().recvmsg(fd, message, flags);
    // A UDP socket received from another process is shared with it.
    if (n >= 0 && message)
        sharePassed(*message);
    return n;
}

[[gnu::visibility("default")]] int recvmmsg(int fd, mmsghdr* messages, unsigned count, int flags, timespec* timeout)
{
    auto record = messages && count > 0 ? watched(fd) : nullptr;
    // One datagram per call: fewer than asked is a valid answer.
    const auto n = record ? receiveWatched(fd, *record, messages[0].msg_hdr, flags & ~MSG_WAITFORONE) : std::nullopt;
    if (!n) {
        const int received = real().recvmmsg(fd, messages, count, flags, timeout);
        for (int i = 0; messages && i < received; ++i)
            sharePassed(messages[i].msg_hdr);
        return received;
    }
    if (*n < 0)
        return -1;
    messages[0].msg_len = static_cast<unsigned>(*n);
    return 1;
}

[[gnu::visibility("default")]] ssize_t read(int fd, void* buffer, size_t length)
{
    if (auto record = watched(fd))
        if (const auto n = receiveInto(fd, *record, buffer, length, 0, nullptr, nullptr))
            return *n;
    return real().read(fd, buffer, length);
}

// A query of the socket's queue is answered for what the program would read there.
[[gnu::visibility("default")]] int ioctl(int fd, unsigned long request, ...) noexcept
{
    va_list arguments;
    va_start(arguments, request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (request == FIONREAD && argument)
        if (auto record = watched(fd))
            if (const auto size = nextDatagramSize(fd, *record)) {
                *static_cast<int*>(argument) = *size;
                return 0;
            }
    return real().ioctl(fd, request, argument);
}

// Programs built with _FORTIFY_SOURCE call these instead.
[[gnu::visibility("default")]] ssize_t __read_chk(int fd, void* buffer, size_t length, size_t size)
{
    if (auto record = length <= size ? watched(fd) : nullptr)
        if (const auto n = receiveInto(fd, *record, buffer, length, 0, nullptr, nullptr))
            return *n;
    return real().read_chk(fd, buffer, length, size);
}

[[gnu::visibility("default")]] ssize_t __recv_chk(int fd, void* buffer, size_t length, size_t size, int flags)
{
    if (auto record = length <= size ? watched(fd) : nullptr)
        if (const auto n = receiveInto(fd, *record, buffer, length, flags, nullptr, nullptr))
            return *n;
    return real().recv_chk(fd, buffer, length, size, flags);
}

[[gnu::visibility("default")]] ssize_t __recvfrom_chk(
    int fd, void* buffer, size_t length, size_t size, int flags, sockaddr* address, socklen_t* addressLength)
{
    if (auto record = length <= size ? watched(fd) : nullptr)
        if (const auto n = receiveInto(fd, *record, buffer, length, flags, address, addressLength))
            return *n;
    return real().recvfrom_chk(fd, buffer, length, size, flags, address, addressLength);
}

} // extern "C"
