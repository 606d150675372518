// UDP sockets' creation reports and connects. A connect on a UDP socket is the kernel's, as
// without the library: calls the library does not see (raw system calls, an image after exec)
// send to the peer and take its datagrams, errors come as they would. The library remembers the
// peer too, and tells the broker where the connect bound the socket: what the client delivers
// for the peer goes there, from the peer's own address, which the kernel's connect accepts.

#include "Capture.h"
#include "Channel.h"
#include "RealCalls.h"

#include <fcntl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

using namespace nfapi::preload;
using namespace nfapi::preload::library;

namespace nfapi::preload::library {

std::uint64_t ensureUdpReported(int fd, const std::shared_ptr<SocketRecord>& record, std::uint64_t generation)
{
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        if (record->open && record->generation == generation)
            return record->id;
    }
    Channel& channel = Channel::instance();
    // A broker that cannot deliver what the client carries would leave the socket deaf.
    if (!channel.delivers(generation))
        return 0;
    const auto local = boundLocalAddress(fd, record->family);
    if (!local)
        return 0;
    const auto result = channel.write(generation, [&]() -> std::optional<Message> {
        // Taken under the write lock, so that the broker reads the process's ids in order.
        const std::uint64_t id = channel.newSocketId();
        std::lock_guard guard(SocketTable::instance().mutex());
        if (record->open && record->generation == generation)
            return std::nullopt; // another thread reported it first
        SocketTable::instance().bindId(record, generation, id);
        record->open = true;
        record->streaming.clear();
        record->local = *local;
        // From now on datagrams arriving from the network go to the broker first.
        record->asksArrivals.store(!record->filteringDisabled, std::memory_order_release);
        return UdpCreated { id, *local, static_cast<std::uint64_t>(record->device),
            static_cast<std::uint64_t>(record->inode) };
    });
    if (result == Channel::WriteResult::Down)
        return 0;
    std::lock_guard guard(SocketTable::instance().mutex());
    return record->open && record->generation == generation ? record->id : 0;
}

int udpConnect(int fd, const std::shared_ptr<SocketRecord>& record, const sockaddr* address, socklen_t length)
{
    const bool disconnect = address->sa_family == AF_UNSPEC;
    const auto given = disconnect ? std::nullopt : Address::fromSockaddr(address, length);
    const auto remote = given ? given->forSocketFamily(record->family) : std::nullopt;
    // The kernel's own connect, errors and all; only then does the library look.
    const int result = real().connect(fd, address, length);
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        if (result == 0 || disconnect)
            record->peer = result == 0 ? remote : std::nullopt;
    }
    if (disconnect) {
        // Dissolved, the socket gives up the port the system chose for it (the library's bind
        // included) and its next datagram leaves from another: to the client it is a socket that
        // closed, and its next datagram reports it anew, with the address it has then.
        ErrnoKeeper keep;
        settleUnanswered({ record }, mayWait(fd, 0));
        reportClosed(record);
        return result;
    }
    if (result != 0 || !remote)
        return result;
    ErrnoKeeper keep;
    Channel& channel = Channel::instance();
    const std::uint64_t generation = channel.ensure(mayWait(fd, 0));
    if (!generation || !SocketTable::sameSocket(fd, *record))
        return 0;
    const auto local = localAddress(fd);
    if (!local)
        return 0;
    if (const std::uint64_t id = ensureUdpReported(fd, record, generation))
        channel.write(generation, [&]() -> std::optional<Message> {
            std::lock_guard guard(SocketTable::instance().mutex());
            record->local = *local;
            return UdpConnected { id, *remote, *local };
        });
    return 0;
}

} // namespace nfapi::preload::library
