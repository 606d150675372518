// TCP connects: reported before the real connect, which then goes where the broker says.

#include "Capture.h"
#include "Channel.h"
#include "RealCalls.h"

#include <sys/socket.h>

#include <cstring>

using namespace nfapi::preload;
using namespace nfapi::preload::library;

namespace nfapi::preload::library {

namespace {

// What a blocked connect fails with: the system refuses it by policy, as a firewall would.
constexpr int kBlockedErrno = EACCES;

// The connect attempt is over (it did not start, or failed for good), not merely under way.
bool attemptEnded(int error)
{
    return error != EINPROGRESS && error != EALREADY && error != EINTR && error != EISCONN;
}

int connectTo(int fd, const Address& target)
{
    sockaddr_storage storage {};
    const socklen_t length = target.toSockaddr(storage);
    return real().connect(fd, reinterpret_cast<sockaddr*>(&storage), length);
}

// After the real connect: a failed attempt is a closed connection.
int finish(int fd, const std::shared_ptr<SocketRecord>& record, int result)
{
    if (result == 0 || !attemptEnded(errno))
        return result;
    const int error = errno;
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        record->connectTarget.reset();
        record->askedPeer.reset();
    }
    reportClosed(record);
    errno = error;
    return result;
}

} // namespace

int tcpConnect(int fd, const std::shared_ptr<SocketRecord>& record, const sockaddr* address, socklen_t length)
{
    const auto remote = Address::fromSockaddr(address, length);
    if (!remote)
        return real().connect(fd, address, length);

    // Calling connect again on a socket whose connect is under way (non-blocking) continues the
    // same attempt, towards wherever it really goes.
    std::optional<Address> ongoing;
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        ongoing = record->connectTarget;
    }
    if (ongoing)
        return finish(fd, record, connectTo(fd, *ongoing));

    Channel& channel = Channel::instance();
    // A non-blocking socket's connect does not wait for the channel's opening, and waits for its
    // answer only as long as a client that runs takes to give it (the claim time).
    const bool waits = mayWait(fd, 0);
    const std::uint64_t generation = waits ? channel.ensure() : channel.ensureSoon();
    if (!generation)
        return real().connect(fd, address, length);

    std::optional<Message> answer;
    bool reported = false;
    {
        ErrnoKeeper keep;
        if (auto local = boundLocalAddress(fd, record->family)) {
            // A wildcard-bound socket will use the source address of the route to the remote.
            if (local->isUnspecified()) {
                if (const auto source = routeSource(record->family, *remote); source && source->family == local->family)
                    local->bytes = source->bytes;
            }
            answer = channel.ask(
                generation,
                [&](std::uint64_t requestId) -> std::optional<Message> {
                    // Taken under the write lock, so that the broker reads the process's ids in order.
                    const std::uint64_t id = channel.newSocketId();
                    std::lock_guard guard(SocketTable::instance().mutex());
                    SocketTable::instance().bindId(record, generation, id);
                    record->open = true;
                    return TcpConnect { requestId, id, *local, *remote };
                },
                false, waits ? std::nullopt : std::optional(channel.claimTimeout()));
            reported = true;
        }
    }
    if (!reported)
        return real().connect(fd, address, length);

    const auto* verdict = answer ? std::get_if<TcpVerdict>(&*answer) : nullptr;
    Address target = *remote;
    bool redirected = false;
    if (verdict && verdict->action == TcpAction::Block) {
        reportClosed(record);
        errno = kBlockedErrno;
        return -1;
    }
    if (verdict && verdict->action == TcpAction::Redirect) {
        const auto converted = verdict->address.forSocketFamily(record->family);
        if (!converted) {
            reportClosed(record);
            errno = ENETUNREACH;
            return -1;
        }
        target = *converted;
        redirected = true;
    }
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        record->connectTarget = target;
        if (redirected)
            record->askedPeer = *remote;
        else
            record->askedPeer.reset();
    }
    if (!redirected)
        return finish(fd, record, real().connect(fd, address, length));
    return finish(fd, record, connectTo(fd, target));
}

} // namespace nfapi::preload::library

extern "C" [[gnu::visibility("default")]] int getpeername(int fd, sockaddr* address, socklen_t* length) noexcept
{
    const int result = real().getpeername(fd, address, length);
    if (result != 0 || !length || standsAside())
        return result;
    auto record = SocketTable::instance().find(fd);
    if (!record || record->kind != Kind::Tcp)
        return result;
    std::optional<Address> asked;
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        asked = record->askedPeer;
    }
    if (!asked || !SocketTable::sameSocket(fd, *record))
        return result;
    // A redirected connection shows the game the peer it asked for.
    sockaddr_storage storage {};
    const socklen_t size = asked->toSockaddr(storage);
    std::memcpy(address, &storage, std::min(size, *length));
    *length = size;
    return 0;
}
