// Socket lifetime: creation, connect (dispatched by protocol), descriptor copies and closes, and
// the fork handlers. The C entry points here and in the other hook files are the library's only
// exported symbols.
//
// Every call that makes a number name a socket another number names (dup, dup2, dup3, fcntl's
// F_DUPFD and F_DUPFD_CLOEXEC) goes through `duplicated`, every call that ends one (close,
// close_range, closefrom, and a dup onto a number in use) through `ending`.
// A child whose fork handlers did not run makes every call the kernel's (`standsAside`).

#include "Capture.h"
#include "Channel.h"
#include "RealCalls.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <new>

using namespace nfapi::preload;
using namespace nfapi::preload::library;

namespace nfapi::preload::library {

int tcpConnect(int fd, const std::shared_ptr<SocketRecord>& record, const sockaddr* address, socklen_t length);
int udpConnect(int fd, const std::shared_ptr<SocketRecord>& record, const sockaddr* address, socklen_t length);

namespace {

// The process the library set itself up in; a child whose fork handlers ran takes it over.
std::atomic<pid_t> memoryOwner { 0 };

} // namespace

bool standsAside()
{
    return ::getpid() != memoryOwner.load(std::memory_order_relaxed);
}

std::optional<Address> localAddress(int fd)
{
    ErrnoKeeper keep;
    sockaddr_storage storage {};
    socklen_t length = sizeof storage;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return std::nullopt;
    return Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length);
}

std::optional<Address> boundLocalAddress(int fd, int family)
{
    ErrnoKeeper keep;
    sockaddr_storage storage {};
    socklen_t length = sizeof storage;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return std::nullopt;
    auto local = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length);
    if (!local || local->port != 0)
        return local;
    sockaddr_storage any {};
    socklen_t anyLength = 0;
    if (family == AF_INET) {
        auto* in = reinterpret_cast<sockaddr_in*>(&any);
        in->sin_family = AF_INET;
        in->sin_addr.s_addr = htonl(INADDR_ANY);
        anyLength = sizeof(sockaddr_in);
    } else {
        auto* in6 = reinterpret_cast<sockaddr_in6*>(&any);
        in6->sin6_family = AF_INET6;
        in6->sin6_addr = in6addr_any;
        anyLength = sizeof(sockaddr_in6);
    }
    // EINVAL: another thread of the process bound it meanwhile.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&any), anyLength) != 0 && errno != EINVAL)
        return std::nullopt;
    length = sizeof storage;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return std::nullopt;
    return Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length);
}

std::optional<Address> routeSource(int family, const Address& remote)
{
    const RealCalls& r = real();
    const auto target = remote.forSocketFamily(family);
    if (!target) {
        errno = EAFNOSUPPORT;
        return std::nullopt;
    }
    const int scratch = r.socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (scratch < 0)
        return std::nullopt;
    sockaddr_storage storage {};
    const socklen_t length = target->toSockaddr(storage);
    std::optional<Address> source;
    if (r.connect(scratch, reinterpret_cast<sockaddr*>(&storage), length) == 0) {
        sockaddr_storage local {};
        socklen_t localLength = sizeof local;
        if (::getsockname(scratch, reinterpret_cast<sockaddr*>(&local), &localLength) == 0)
            source = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&local), localLength);
    }
    const int error = errno;
    r.close(scratch);
    errno = error;
    return source;
}

void reportClosed(const std::shared_ptr<SocketRecord>& record)
{
    if (!record)
        return;
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        if (!record->open)
            return;
        generation = record->generation;
    }
    const auto result = Channel::instance().write(generation, [&]() -> std::optional<Message> {
        std::lock_guard guard(SocketTable::instance().mutex());
        if (!record->open || record->generation != generation)
            return std::nullopt;
        record->open = false;
        record->asksArrivals = false;
        if (record->kind == Kind::Tcp)
            return TcpClosed { record->id };
        return UdpClosed { record->id };
    });
    if (result == Channel::WriteResult::Down) {
        std::lock_guard guard(SocketTable::instance().mutex());
        record->open = false;
        record->asksArrivals = false;
    }
}

} // namespace nfapi::preload::library

namespace {

// close_range on [first, last] less the library's own descriptors.
int closeRangeAround(unsigned first, unsigned last, int flags)
{
    const RealCalls& r = real();
    std::vector<unsigned> skip;
    Channel& channel = Channel::instance();
    for (int slot = 0; slot < Channel::kOwnedSlots; ++slot) {
        const int fd = channel.descriptor(slot);
        if (fd >= 0 && static_cast<unsigned>(fd) >= first && static_cast<unsigned>(fd) <= last)
            skip.push_back(static_cast<unsigned>(fd));
    }
    std::sort(skip.begin(), skip.end());
    unsigned from = first;
    int result = 0;
    for (const unsigned fd : skip) {
        if (fd > from && r.close_range(from, fd - 1, flags) != 0)
            result = -1;
        from = fd + 1;
        if (fd == UINT_MAX)
            return result;
    }
    if (from <= last && r.close_range(from, last, flags) != 0)
        result = -1;
    return result;
}

void reportAll(const std::vector<std::shared_ptr<SocketRecord>>& closed)
{
    ErrnoKeeper keep;
    for (const auto& record : closed)
        reportClosed(record);
}

// Before a call ends the numbers [first, last]: the UDP sockets they name let their datagrams
// that await the client's answer have it, so that one the client lets go still leaves from its
// socket; a non-blocking socket's wait for no client (what the broker has not taken leaves
// unchanged at once).
void ending(unsigned first, unsigned last)
{
    ErrnoKeeper keep;
    std::vector<std::shared_ptr<SocketRecord>> blocking, nonBlocking;
    for (auto& [fd, record] : SocketTable::instance().udpNamedIn(first, last))
        (mayWait(fd, 0) ? blocking : nonBlocking).push_back(std::move(record));
    settleUnanswered(nonBlocking, false);
    settleUnanswered(blocking, true);
}

// A call that ends the numbers [first, last]: the client is told of each socket whose last
// number went.
int ended(unsigned first, unsigned last, const std::function<int()>& call)
{
    ending(first, last);
    auto closed = first == last ? std::vector { SocketTable::instance().erase(static_cast<int>(first)) }
                                : SocketTable::instance().eraseRange(first, last);
    const int result = call();
    reportAll(closed);
    return result;
}

// A call that makes a number (`onto`, or the one the call picks: -1) name what `from` names.
int duplicated(int from, int onto, const std::function<int()>& call)
{
    if (standsAside() || (onto >= 0 && from == onto))
        return call();
    if (onto >= 0 && Channel::instance().ownsDescriptor(onto))
        Channel::instance().relocate(onto);
    if (onto >= 0)
        ending(static_cast<unsigned>(onto), static_cast<unsigned>(onto));
    const int copy = call();
    if (copy >= 0)
        reportAll({ SocketTable::instance().duplicate(from, copy) });
    return copy;
}

int fcntlThrough(int (*call)(int, int, ...), int fd, int command, void* argument)
{
    if (command == F_DUPFD || command == F_DUPFD_CLOEXEC)
        return duplicated(fd, -1, [&] { return call(fd, command, argument); });
    return call(fd, command, argument);
}

[[gnu::constructor]] void load()
{
    memoryOwner = ::getpid();
    (void)real();
    Channel::instance();
    // Datagrams the client has not yet answered still leave when the game ends.
    std::atexit([] {
        if (!standsAside())
            settleAllUnanswered();
    });
    pthread_atfork([] { Channel::instance().forkPrepare(); }, [] { Channel::instance().forkParent(); },
        [] {
            memoryOwner = ::getpid();
            Channel::instance().forkChild();
        });
}

} // namespace

extern "C" {

[[gnu::visibility("default")]] int socket(int domain, int type, int protocol)
{
    const int fd = real().socket(domain, type, protocol);
    if (fd >= 0 && !standsAside()) {
        reportAll({ SocketTable::instance().erase(fd) });
        SocketTable::instance().created(fd, SocketTable::kindOf(domain, type, protocol), domain);
    }
    return fd;
}

[[gnu::visibility("default")]] int connect(int fd, const sockaddr* address, socklen_t length)
{
    if (!address || standsAside())
        return real().connect(fd, address, length);
    auto record = SocketTable::instance().findOrClassify(fd);
    if (!record)
        return real().connect(fd, address, length);
    if (record->kind == Kind::Udp)
        return udpConnect(fd, record, address, length);
    if (address->sa_family != AF_INET && address->sa_family != AF_INET6)
        return real().connect(fd, address, length);
    return tcpConnect(fd, record, address, length);
}

[[gnu::visibility("default")]] int accept(int fd, sockaddr* address, socklen_t* length)
{
    const int accepted = real().accept(fd, address, length);
    if (accepted >= 0 && !standsAside())
        SocketTable::instance().created(accepted, Kind::Other, 0);
    return accepted;
}

[[gnu::visibility("default")]] int accept4(int fd, sockaddr* address, socklen_t* length, int flags)
{
    const int accepted = real().accept4(fd, address, length, flags);
    if (accepted >= 0 && !standsAside())
        SocketTable::instance().created(accepted, Kind::Other, 0);
    return accepted;
}

[[gnu::visibility("default")]] int close(int fd)
{
    if (standsAside())
        return real().close(fd);
    // The library's own descriptors stay open; to the process they are already gone.
    if (Channel::instance().ownsDescriptor(fd))
        return 0;
    if (fd < 0)
        return real().close(fd);
    return ended(static_cast<unsigned>(fd), static_cast<unsigned>(fd), [&] { return real().close(fd); });
}

[[gnu::visibility("default")]] int close_range(unsigned first, unsigned last, int flags)
{
    if (!real().close_range) {
        errno = ENOSYS;
        return -1;
    }
    if (standsAside())
        return real().close_range(first, last, flags);
    if (flags & CLOSE_RANGE_CLOEXEC)
        return closeRangeAround(first, last, flags);
    return ended(first, last, [&] { return closeRangeAround(first, last, flags); });
}

[[gnu::visibility("default")]] void closefrom(int lowest)
{
    if (lowest < 0 || !real().close_range)
        return;
    if (standsAside()) {
        real().close_range(static_cast<unsigned>(lowest), UINT_MAX, 0);
        return;
    }
    ended(static_cast<unsigned>(lowest), UINT_MAX,
        [&] { return closeRangeAround(static_cast<unsigned>(lowest), UINT_MAX, 0); });
}

[[gnu::visibility("default")]] int dup(int fd)
{
    return duplicated(fd, -1, [&] { return real().dup(fd); });
}

[[gnu::visibility("default")]] int dup2(int from, int to)
{
    return duplicated(from, to, [&] { return real().dup2(from, to); });
}

[[gnu::visibility("default")]] int dup3(int from, int to, int flags)
{
    return duplicated(from, to, [&] { return real().dup3(from, to, flags); });
}

// The third argument is taken as a pointer, which holds an int argument as well.
[[gnu::visibility("default")]] int fcntl(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return fcntlThrough(real().fcntl, fd, command, argument);
}

// Programs built with 64-bit file offsets call this one.
[[gnu::visibility("default")]] int fcntl64(int fd, int command, ...)
{
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return fcntlThrough(real().fcntl64 ? real().fcntl64 : real().fcntl, fd, command, argument);
}

} // extern "C"
