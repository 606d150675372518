/*
 * Sends ICMP echoes, each on a socket of its own held by a `Request` together with its notifier
 * and timer. `ping` opens and sets up the socket, sends and returns; later the notifier (through
 * `read`) or the timer leads to `complete`, which acts once per request, emits the outcome and
 * schedules the deletion. Trouble before the wait starts is reported by `fail` from inside `ping`,
 * so a listener must be connected before the call.
 */
#include "diagnostics/pingers/IcmpPinger.h"

#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <exception>

namespace {

// An ICMP socket of the family: the ping socket first, the raw one where that is refused.
// -1 with errno set when neither may be opened.
int openIcmpSocket(bool ipv6, bool& raw)
{
    const int family = ipv6 ? AF_INET6 : AF_INET;
    const int protocol = ipv6 ? int(IPPROTO_ICMPV6) : int(IPPROTO_ICMP);
    int fd = ::socket(family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    raw = false;
    // Only a refused or unsupported ping socket leads to the raw attempt; another error, such as
    // running out of descriptors, is returned as it is. After a failed raw attempt errno is that
    // attempt's.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EPROTONOSUPPORT)) {
        fd = ::socket(family, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
        raw = fd >= 0;
    }
    return fd;
}

// The scope is cleared so that a link-local responder reads as the plain address: fe80::1%eth0
// becomes fe80::1. A family other than IPv4 or IPv6 leaves the address null.
QHostAddress icmpAddressOf(const sockaddr_storage& address)
{
    QHostAddress out;
    out.setAddress(reinterpret_cast<const sockaddr*>(&address));
    out.setScopeId({});
    return out;
}

// Returns the length that `bind` and `sendto` need for the family. `out` is zeroed first, so it
// can be reused and its port is 0. The IPv4 address comes in host order and has to be swapped; the
// IPv6 bytes are already in network order.
socklen_t icmpSockaddrOf(const QHostAddress& address, sockaddr_storage& out)
{
    out = {};
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto* a = reinterpret_cast<sockaddr_in6*>(&out);
        a->sin6_family = AF_INET6;
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&a->sin6_addr, bytes.c, 16);
        return sizeof(sockaddr_in6);
    }
    auto* a = reinterpret_cast<sockaddr_in*>(&out);
    a->sin_family = AF_INET;
    a->sin_addr.s_addr = htonl(address.toIPv4Address());
    return sizeof(sockaddr_in);
}

QString familyName(const QHostAddress& address)
{
    return address.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("IPv6") : QStringLiteral("IPv4");
}

} // namespace

// One echo request: its socket, its read notifier and its time-out. Closing the socket with the
// request ends it silently, so deleting the pinger leaves nothing behind.
class IcmpPinger::Request : public QObject {
public:
    // Takes over `fd`: from here on it is closed by deleting the request and must not be closed
    // elsewhere.
    Request(IcmpPinger* pinger, int fd, bool raw, bool ipv6, std::uint16_t sequence, std::uint8_t ttl)
        : QObject(pinger)
        , fd(fd)
        , raw(raw)
        , ipv6(ipv6)
        , sequence(sequence)
        , requestedTtl(ttl)
        , notifier(fd, QSocketNotifier::Read, this)
    {
        timer.setSingleShot(true);
    }
    ~Request() override
    {
        // The notifier must stop before the descriptor is closed, or the event loop could watch a
        // number that is closed or already reused. The member itself is destroyed only after this
        // body.
        notifier.setEnabled(false);
        ::close(fd);
    }

    const int fd;
    const bool raw;
    const bool ipv6;
    std::uint16_t identifier = 0; // a raw socket's: ping sockets have the kernel's
    const std::uint16_t sequence;
    // Kept per request, because the pinger's `ttl` may have been changed for a later echo by the
    // time this one is answered.
    const std::uint8_t requestedTtl;
    std::chrono::steady_clock::time_point sent;
    QSocketNotifier notifier;
    QTimer timer;
    // Set by `complete`. The request lives on until its deferred deletion, and this keeps a second
    // outcome from being emitted meanwhile.
    bool finished = false;

    // Reads what is waiting, normal data and queued errors; the outcome once one concerns us.
    std::optional<icmpecho::EchoReply> read()
    {
        // Longer datagrams are cut to this size. The fields that are read lie near the front: on a
        // raw IPv4 socket at most 60 + 8 + 60 + 8 = 136 bytes in, with both IP headers at their
        // longest.
        std::array<std::uint8_t, 1500> buffer {};
        std::array<char, 512> control {};
        // Queued errors are handed out only with MSG_ERRQUEUE, so the socket is read in two
        // passes, normal data first.
        for (const int flags : { int(MSG_DONTWAIT), int(MSG_DONTWAIT) | int(MSG_ERRQUEUE) }) {
            for (;;) {
                // Set up anew for each call: `recvmsg` overwrites the name and control lengths,
                // and reusing them would shrink the room for the next message.
                sockaddr_storage from {};
                iovec io { buffer.data(), buffer.size() };
                msghdr message {};
                message.msg_name = &from;
                message.msg_namelen = sizeof(from);
                message.msg_iov = &io;
                message.msg_iovlen = 1;
                message.msg_control = control.data();
                message.msg_controllen = control.size();
                const ssize_t n = ::recvmsg(fd, &message, flags);
                // Nothing waiting and a pending socket error both end this pass only; after the
                // first one the error queue is still read.
                if (n < 0)
                    break;
                const std::span<const std::uint8_t> datagram(
                    buffer.data(), std::min<std::size_t>(std::size_t(n), buffer.size()));
                // A message that does not concern this request is dropped and the loop goes on to
                // the next.
                if (auto reply
                    = (flags & MSG_ERRQUEUE) ? fromErrorQueue(message, datagram) : fromData(message, datagram, from))
                    return reply;
            }
        }
        return std::nullopt;
    }

private:
    bool ours(const icmpecho::Parsed& parsed) const
    {
        // A ping socket sees only its own traffic, with the identifier the kernel chose.
        return parsed.sequence == sequence && (!raw || parsed.identifier == identifier);
    }

    // The TTL or hop limit arrives as a control message because `ping` asked for it with
    // IP_RECVTTL or IPV6_RECVHOPLIMIT; -1 when there is none. It is copied out, since control data
    // need not be aligned for an int.
    int hopLimit(msghdr& message) const
    {
        for (auto* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
            if ((c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL)
                || (c->cmsg_level == IPPROTO_IPV6 && c->cmsg_type == IPV6_HOPLIMIT)) {
                int value = -1;
                std::memcpy(&value, CMSG_DATA(c), sizeof(value));
                return value;
            }
        return -1;
    }

    std::optional<icmpecho::EchoReply> fromData(
        msghdr& message, std::span<const std::uint8_t> datagram, const sockaddr_storage& from)
    {
        const auto framing = raw && !ipv6 ? icmpecho::Framing::WithIpv4Header : icmpecho::Framing::IcmpOnly;
        const auto parsed = icmpecho::parse(datagram, ipv6, framing);
        if (!parsed || !ours(*parsed))
            return std::nullopt;
        icmpecho::EchoReply reply;
        // Not only echo replies come this way: a raw socket also receives ICMP errors as normal
        // data, and `from` is then the router or host that sent the error.
        reply.status = parsed->status;
        reply.rttMs = elapsedMs(sent);
        // On a raw IPv4 socket `parse` has already taken the TTL from the IP header; in the other
        // cases the control message has it.
        reply.ttl = parsed->ttl >= 0 ? parsed->ttl : hopLimit(message);
        reply.responder = icmpAddressOf(from);
        return reply;
    }

    // A ping socket hears of ICMP errors through its error queue: the offender and the ICMP type,
    // with our own request as the data.
    std::optional<icmpecho::EchoReply> fromErrorQueue(msghdr& message, std::span<const std::uint8_t> datagram)
    {
        // Bytes 6 and 7 are where `echoRequest` put the sequence number, high byte first: 258 is
        // stored as 1, 2.
        if (datagram.size() < 8 || datagram[6] != (sequence >> 8) || datagram[7] != (sequence & 0xff))
            return std::nullopt;
        // Every raw socket hears the errors of every echo of the machine: the identifier tells ours.
        if (raw && (datagram[4] != (identifier >> 8) || datagram[5] != (identifier & 0xff)))
            return std::nullopt;
        for (auto* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            const bool v4 = c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_RECVERR;
            const bool v6 = c->cmsg_level == IPPROTO_IPV6 && c->cmsg_type == IPV6_RECVERR;
            if (!v4 && !v6)
                continue;
            // Too short to hold the error record, so copying it would read past the control
            // message.
            if (c->cmsg_len < CMSG_LEN(sizeof(sock_extended_err)))
                return std::nullopt;
            sock_extended_err error {};
            std::memcpy(&error, CMSG_DATA(c), sizeof(error));
            icmpecho::EchoReply reply;
            reply.rttMs = elapsedMs(sent);
            // The origin must be looked at before the type, as the two families number their
            // errors differently: type 3 is unreachable for ICMP but time exceeded for ICMPv6.
            if (error.ee_origin == SO_EE_ORIGIN_ICMP)
                reply.status = error.ee_type == 11 ? icmpecho::EchoReply::Status::TimeExceeded
                    : error.ee_type == 3           ? icmpecho::EchoReply::Status::Unreachable
                                                   : icmpecho::EchoReply::Status::Other;
            else if (error.ee_origin == SO_EE_ORIGIN_ICMP6)
                reply.status = error.ee_type == 3 ? icmpecho::EchoReply::Status::TimeExceeded
                    : error.ee_type == 1          ? icmpecho::EchoReply::Status::Unreachable
                                                  : icmpecho::EchoReply::Status::Other;
            else
                return std::nullopt; // a local error: not an answer from the network
            // The offender follows the error record inside the same control message.
            const std::size_t offenderAt = sizeof(sock_extended_err);
            // The control message's length without its header. The error record takes 16 bytes and
            // an IPv4 socket address 16 more, so an offender is read from 32 bytes up; with less,
            // `responder` stays null. The copy is capped at the size of `offender`.
            const std::size_t available = c->cmsg_len - CMSG_LEN(0);
            if (available >= offenderAt + sizeof(sockaddr_in)) {
                sockaddr_storage offender {};
                std::memcpy(
                    &offender, CMSG_DATA(c) + offenderAt, std::min(available - offenderAt, sizeof(sockaddr_storage)));
                reply.responder = icmpAddressOf(offender);
            }
            return reply;
        }
        return std::nullopt;
    }
};

IcmpPinger::IcmpPinger(QObject* parent)
    : Pinger(parent)
{
    // Lets `echoSendCompleted` carry the reply through queued connections.
    qRegisterMetaType<icmpecho::EchoReply>();
}

IcmpPinger::~IcmpPinger() = default;

// Finds out by opening a socket and closing it again; nothing is sent. True also when only the raw
// socket can be opened.
bool IcmpPinger::available(bool ipv6)
{
    bool raw = false;
    const int fd = openIcmpSocket(ipv6, raw);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void IcmpPinger::fail(QAbstractSocket::SocketError ec, const QString& text)
{
    // Stored before the signal, so that a slot of `failed` can already read the text.
    errorText = text;
    Q_EMIT failed(ec);
}

void IcmpPinger::ping(const QHostAddress& target, std::chrono::milliseconds timeout)
{
    try {
        const auto targetFamily = target.protocol();
        // A null target has neither protocol and ends here, before a socket is opened.
        if (targetFamily != QAbstractSocket::IPv4Protocol && targetFamily != QAbstractSocket::IPv6Protocol)
            return fail(
                QAbstractSocket::OperationError, QStringLiteral("IP-address is not specified or version is unknown"));
        // The socket is opened for the target's family, and an address of the other family cannot
        // be bound to it.
        if (!bindAddress.isNull() && bindAddress.protocol() != targetFamily)
            return fail(QAbstractSocket::OperationError,
                QStringLiteral("Bind address family (%1) does not match target address family (%2)")
                    .arg(familyName(bindAddress), familyName(target)));
        const bool ipv6 = targetFamily == QAbstractSocket::IPv6Protocol;
        bool raw = false;
        const int fd = openIcmpSocket(ipv6, raw);
        if (fd < 0)
            return fail(
                QAbstractSocket::OperationError, QStringLiteral("Cannot create ICMP-ping: error %1").arg(errno));
        // The request owns the descriptor from this line, so the error paths below delete the
        // request instead of closing `fd`.
        auto* request = new Request(this, fd, raw, ipv6, nextSequence++, ttl);
        // A counter that wraps to 0 goes on at 1.
        if (nextSequence == 0)
            nextSequence = 1;

        // These options must be in place before the echo leaves: the first of each family sets its
        // hop limit, the second supplies what `hopLimit` looks for, and the third fills the error
        // queue. Without the third a ping socket would not hear of a router dropping the echo, and
        // the request would just time out.
        const int on = 1;
        const int hops = ttl;
        if (ipv6) {
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_UNICAST_HOPS, &hops, sizeof(hops));
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_RECVHOPLIMIT, &on, sizeof(on));
            ::setsockopt(fd, IPPROTO_IPV6, IPV6_RECVERR, &on, sizeof(on));
        } else {
            ::setsockopt(fd, IPPROTO_IP, IP_TTL, &hops, sizeof(hops));
            ::setsockopt(fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof(on));
            ::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof(on));
        }
        sockaddr_storage address {};
        if (!bindAddress.isNull()) {
            const socklen_t length = icmpSockaddrOf(bindAddress, address);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
                // Saved first, because deleting the request closes the socket, which may change
                // errno.
                const int code = errno;
                delete request;
                return fail(
                    QAbstractSocket::OperationError, QStringLiteral("Cannot send ICMP-echo: error %1").arg(code));
            }
        }
        // A raw socket hears every ICMP message of the machine; its identifier tells ours apart.
        request->identifier = static_cast<std::uint16_t>((::getpid() ^ reinterpret_cast<quintptr>(request)) & 0xffff);
        const auto echo = icmpecho::echoRequest(ipv6, request->identifier, request->sequence, payloadSize);
        const socklen_t length = icmpSockaddrOf(target, address);

        // A wake-up that brings nothing of ours leaves the request waiting. The notifier and the
        // timer are members of the request, so neither can fire with a pointer to a deleted one.
        connect(&request->notifier, &QSocketNotifier::activated, this, [this, request] {
            if (auto reply = request->read())
                complete(request, *reply);
        });
        // A default `EchoReply` is the time-out outcome: status TimedOut, time -1 and no
        // responder.
        connect(
            &request->timer, &QTimer::timeout, this, [this, request] { complete(request, icmpecho::EchoReply {}); });

        // Taken right before sending, so that opening and setting up the socket do not count as
        // round-trip time.
        request->sent = std::chrono::steady_clock::now();
        if (::sendto(fd, echo.data(), echo.size(), 0, reinterpret_cast<const sockaddr*>(&address), length) < 0) {
            const int code = errno;
            delete request;
            // The system found no route for the echo; this gets its own error code, apart from
            // other send failures. Neither case emits `echoSendCompleted`.
            if (code == ENETUNREACH || code == EHOSTUNREACH)
                return fail(
                    QAbstractSocket::HostNotFoundError, QStringLiteral("The network location cannot be reached"));
            return fail(QAbstractSocket::OperationError, QStringLiteral("Cannot send ICMP-echo: error %1").arg(code));
        }
        // Started only once the echo is sent, so a failed send is not followed by a time-out as
        // well.
        request->timer.start(timeout);
    } catch (const std::exception& e) {
        fail(QAbstractSocket::OperationError, QStringLiteral("Exception: ") + QString::fromUtf8(e.what()));
    }
}

// Runs inside a slot of the request's own notifier or timer, so the request may not be deleted on
// the spot: both are stopped and `deleteLater` does the rest.
void IcmpPinger::complete(Request* request, const icmpecho::EchoReply& reply)
{
    if (request->finished)
        return;
    request->finished = true;
    request->timer.stop();
    request->notifier.setEnabled(false);
    request->deleteLater();
    // Emitted for each completed request, time-outs included, ahead of the plain outcome. An echo
    // sent with TTL 3 and dropped by a router gives `echoSendCompleted(3, reply)` with that router
    // as responder, then `failed(NetworkError)`.
    Q_EMIT echoSendCompleted(request->requestedTtl, reply);
    switch (reply.status) {
    // IPv6 successes report -1 as TTL even when a hop limit was received; that value is passed on
    // only in the reply of `echoSendCompleted`.
    case icmpecho::EchoReply::Status::Success: Q_EMIT success(reply.rttMs, request->ipv6 ? -1 : reply.ttl); break;
    case icmpecho::EchoReply::Status::TimedOut: Q_EMIT failed(QAbstractSocket::SocketTimeoutError); break;
    default: Q_EMIT failed(QAbstractSocket::NetworkError); break;
    }
}
