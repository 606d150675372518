// UDP sockets' creation reports and connects, and where the kernel's connect points.
// A connect on a UDP socket is the kernel's, as without the library: calls the library does not
// see (raw system calls) send to the peer, errors come as they would. The library remembers the
// peer too. A kernel-connected socket takes datagrams from its peer only, so while the broker
// injects answers into it (the client carries its traffic) its kernel connect points at the
// library's injector instead (UdpInject.cpp): what the game then sends with unseen calls reaches
// the injector and is handed to the broker as the socket's send, and the game's own calls name
// the peer explicitly. A datagram that leaves unchanged points the kernel back at the peer.

#include "Capture.h"
#include "Channel.h"
#include "RealCalls.h"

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
    if (record->shared.load())
        return 0;
    const auto local = boundLocalAddress(fd, record->family);
    if (!local)
        return 0;
    Channel& channel = Channel::instance();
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
        // From now on datagrams arriving for the socket go to the broker first.
        record->watchReceives.store(true, std::memory_order_release);
        claimDirect(fd, record);
        return UdpCreated { id, *local };
    });
    if (result == Channel::WriteResult::Down)
        return 0;
    std::lock_guard guard(SocketTable::instance().mutex());
    return record->open && record->generation == generation ? record->id : 0;
}

int udpConnect(int fd, const std::shared_ptr<SocketRecord>& record, const sockaddr* address, socklen_t length)
{
    takeChildrensShares();
    if (record->inherited.load())
        shareSocket(fd, record);
    if (record->shared.load())
        return real().connect(fd, address, length);
    const bool disconnect = address->sa_family == AF_UNSPEC;
    const auto given = disconnect ? std::nullopt : Address::fromSockaddr(address, length);
    const auto remote = given ? given->forSocketFamily(record->family) : std::nullopt;
    // The kernel's own connect, errors and all; only then does the library look.
    const int result = real().connect(fd, address, length);
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        if (result == 0 || disconnect) {
            record->peer = result == 0 ? remote : std::nullopt;
            record->kernelPeer = result == 0 && remote ? KernelPeer::Peer : KernelPeer::None;
            publishDirect(fd, *record);
        }
    }
    if (disconnect) {
        // Dissolved, the socket gives up the port the system chose for it (the library's bind
        // included) and its next datagram leaves from another: to the client it is a socket that
        // closed, and its next datagram reports it anew, with the address it has then.
        ErrnoKeeper keep;
        settleUnanswered({ record });
        reportClosed(record);
        return result;
    }
    if (result != 0 || !remote)
        return result;
    ErrnoKeeper keep;
    Channel& channel = Channel::instance();
    const std::uint64_t generation = channel.ensure();
    if (!generation || !SocketTable::sameSocket(fd, *record))
        return 0;
    if (const std::uint64_t id = ensureUdpReported(fd, record, generation))
        channel.write(generation, [&]() -> std::optional<Message> { return UdpConnected { id, *remote }; });
    return 0;
}

void pointKernelAtPeer(int fd, SocketRecord& record)
{
    if (record.kernelPeer != KernelPeer::Injector || !record.peer)
        return;
    ErrnoKeeper keep;
    sockaddr_storage storage {};
    const socklen_t length = record.peer->toSockaddr(storage);
    if (real().connect(fd, reinterpret_cast<sockaddr*>(&storage), length) == 0) {
        record.kernelPeer = KernelPeer::Peer;
        publishDirect(fd, record);
    }
}

void pointKernelAtInjector(int fd, SocketRecord& record, const Address& injector)
{
    if (record.kernelPeer != KernelPeer::Peer)
        return;
    const auto target = injector.forSocketFamily(record.family);
    if (!target)
        return;
    ErrnoKeeper keep;
    sockaddr_storage storage {};
    const socklen_t length = target->toSockaddr(storage);
    if (real().connect(fd, reinterpret_cast<sockaddr*>(&storage), length) == 0) {
        record.kernelPeer = KernelPeer::Injector;
        publishDirect(fd, record);
    }
}

int peerOfUdp(int fd, sockaddr* address, socklen_t* length)
{
    auto record = SocketTable::instance().find(fd);
    std::optional<Address> peer;
    if (record) {
        std::lock_guard guard(SocketTable::instance().mutex());
        peer = record->peer;
    }
    if (!peer || !length || !SocketTable::sameSocket(fd, *record))
        return -1;
    sockaddr_storage storage {};
    const socklen_t size = peer->toSockaddr(storage);
    std::memcpy(address, &storage, std::min(size, *length));
    *length = size;
    return 0;
}

} // namespace nfapi::preload::library
