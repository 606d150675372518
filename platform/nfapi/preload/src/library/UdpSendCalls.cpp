// The send calls of a program, hooked: each UDP send of a socket the library carries goes through
// `udpSend` (UdpSend.cpp); any other to the system as it is.

#include "Capture.h"
#include "RealCalls.h"

#include <sys/socket.h>
#include <sys/uio.h>

#include <mutex>

using namespace nfapi::preload;
using namespace nfapi::preload::library;

namespace {

// The record of a UDP socket whose sends the library looks at.
std::shared_ptr<SocketRecord> udpRecord(std::shared_ptr<SocketRecord> record)
{
    return record && record->kind == Kind::Udp ? record : nullptr;
}

std::shared_ptr<SocketRecord> udpRecord(int fd)
{
    if (standsAside())
        return nullptr;
    return udpRecord(SocketTable::instance().findOrClassify(fd));
}

msghdr single(const void* buffer, std::size_t length, iovec& iov)
{
    iov.iov_base = const_cast<void*>(buffer);
    iov.iov_len = length;
    msghdr message {};
    message.msg_iov = &iov;
    message.msg_iovlen = 1;
    return message;
}

} // namespace

extern "C" {

[[gnu::visibility("default")]] ssize_t sendto(
    int fd, const void* buffer, size_t length, int flags, const sockaddr* address, socklen_t addressLength)
{
    auto record = udpRecord(fd);
    if (!record)
        return real().sendto(fd, buffer, length, flags, address, addressLength);
    iovec iov {};
    msghdr message = single(buffer, length, iov);
    message.msg_name = const_cast<sockaddr*>(address);
    message.msg_namelen = address ? addressLength : 0;
    return udpSend(fd, record, message, flags);
}

[[gnu::visibility("default")]] ssize_t send(int fd, const void* buffer, size_t length, int flags)
{
    auto record = udpRecord(fd);
    if (!record)
        return real().send(fd, buffer, length, flags);
    iovec iov {};
    return udpSend(fd, record, single(buffer, length, iov), flags);
}

[[gnu::visibility("default")]] ssize_t sendmsg(int fd, const msghdr* message, int flags)
{
    auto record = message ? udpRecord(fd) : nullptr;
    if (!record)
        return real().sendmsg(fd, message, flags);
    return udpSend(fd, record, *message, flags);
}

[[gnu::visibility("default")]] int sendmmsg(int fd, mmsghdr* messages, unsigned count, int flags)
{
    auto record = messages ? udpRecord(fd) : nullptr;
    if (!record)
        return real().sendmmsg(fd, messages, count, flags);
    unsigned sent = 0;
    for (; sent < count; ++sent) {
        const ssize_t n = udpSend(fd, record, messages[sent].msg_hdr, flags);
        if (n < 0)
            return sent > 0 ? static_cast<int>(sent) : -1;
        messages[sent].msg_len = static_cast<unsigned>(n);
    }
    return static_cast<int>(sent);
}

[[gnu::visibility("default")]] int shutdown(int fd, int how)
{
    const int result = real().shutdown(fd, how);
    if (how != SHUT_WR && how != SHUT_RDWR)
        return result;
    // The kernel shuts the sending side of a UDP socket without a peer too, and says ENOTCONN.
    if (result == 0 || errno == ENOTCONN) {
        ErrnoKeeper keep;
        if (auto record = udpRecord(fd)) {
            std::lock_guard guard(SocketTable::instance().mutex());
            if (SocketTable::sameSocket(fd, *record))
                record->sendShut = true;
        }
    }
    return result;
}

[[gnu::visibility("default")]] ssize_t write(int fd, const void* buffer, size_t length)
{
    // Only sockets the library already knows as UDP; files and pipes pass at once.
    if (!SocketTable::instance().mayBeUdp(fd) || standsAside())
        return real().write(fd, buffer, length);
    auto record = SocketTable::instance().find(fd);
    if (!record || !SocketTable::sameSocket(fd, *record) || !(record = udpRecord(record)))
        return real().write(fd, buffer, length);
    iovec iov {};
    return udpSend(fd, record, single(buffer, length, iov), 0);
}

} // extern "C"
