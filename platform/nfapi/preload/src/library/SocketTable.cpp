#include "SocketTable.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace nfapi::preload::library {

Kind SocketTable::kindOf(int domain, int type, int protocol)
{
    type &= ~(SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (domain != AF_INET && domain != AF_INET6)
        return Kind::Other;
    if (type == SOCK_STREAM && (protocol == 0 || protocol == IPPROTO_TCP))
        return Kind::Tcp;
    if (type == SOCK_DGRAM && (protocol == 0 || protocol == IPPROTO_UDP))
        return Kind::Udp;
    return Kind::Other;
}

SocketTable& SocketTable::instance()
{
    // Never destroyed: other threads may still use sockets while the process exits.
    static SocketTable* table = new SocketTable;
    return *table;
}

void SocketTable::setQuick(int fd, Kind kind)
{
    if (fd >= 0 && fd < kQuickLimit)
        quick[fd].store(static_cast<std::uint8_t>(kind), std::memory_order_release);
}

Kind SocketTable::quickKind(int fd) const
{
    if (fd < 0 || fd >= kQuickLimit)
        return Kind::None;
    return static_cast<Kind>(quick[fd].load(std::memory_order_acquire));
}

bool SocketTable::mayBeUdp(int fd) const
{
    return fd >= kQuickLimit || quickKind(fd) == Kind::Udp;
}

std::shared_ptr<SocketRecord> SocketTable::find(int fd)
{
    if (fd < 0)
        return nullptr;
    if (fd < kQuickLimit) {
        const Kind k = quickKind(fd);
        if (k == Kind::None || k == Kind::Other)
            return nullptr;
    }
    std::lock_guard guard(lock);
    auto it = records.find(fd);
    return it == records.end() ? nullptr : it->second;
}

std::shared_ptr<SocketRecord> SocketTable::eraseLocked(int fd)
{
    setQuick(fd, Kind::None);
    auto it = records.find(fd);
    if (it == records.end())
        return nullptr;
    auto record = std::move(it->second);
    records.erase(it);
    if (--record->descriptors > 0)
        return nullptr;
    if (const auto key = sockets.find({ record->device, record->inode });
        key != sockets.end() && key->second.lock() == record)
        sockets.erase(key);
    return record;
}

std::vector<std::shared_ptr<SocketRecord>> SocketTable::eraseRange(unsigned first, unsigned last)
{
    std::vector<int> fds;
    std::vector<std::shared_ptr<SocketRecord>> closed;
    std::lock_guard guard(lock);
    for (const auto& [fd, record] : records) {
        if (static_cast<unsigned>(fd) >= first && static_cast<unsigned>(fd) <= last)
            fds.push_back(fd);
    }
    for (const int fd : fds) {
        if (auto record = eraseLocked(fd))
            closed.push_back(std::move(record));
    }
    for (unsigned fd = first; fd <= last && fd < static_cast<unsigned>(kQuickLimit); ++fd)
        setQuick(static_cast<int>(fd), Kind::None);
    return closed;
}

std::vector<std::pair<int, std::shared_ptr<SocketRecord>>> SocketTable::udpNamedIn(unsigned first, unsigned last)
{
    std::vector<std::pair<int, std::shared_ptr<SocketRecord>>> found;
    const auto take = [&](int fd, const std::shared_ptr<SocketRecord>& record) {
        if (record && record->kind == Kind::Udp
            && std::none_of(found.begin(), found.end(), [&](const auto& seen) { return seen.second == record; }))
            found.emplace_back(fd, record);
    };
    if (first == last) {
        if (first <= static_cast<unsigned>(INT_MAX) && mayBeUdp(static_cast<int>(first)))
            take(static_cast<int>(first), find(static_cast<int>(first)));
        return found;
    }
    std::lock_guard guard(lock);
    for (const auto& [fd, record] : records)
        if (static_cast<unsigned>(fd) >= first && static_cast<unsigned>(fd) <= last)
            take(fd, record);
    return found;
}

std::shared_ptr<SocketRecord> SocketTable::findOrClassify(int fd)
{
    if (auto record = find(fd)) {
        if (sameSocket(fd, *record))
            return record;
        erase(fd);
    } else if (quickKind(fd) == Kind::Other) {
        return nullptr;
    }
    const int saved = errno;
    int domain = 0, type = 0, protocol = 0;
    socklen_t length = sizeof domain;
    const bool socket = ::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &length) == 0
        && (length = sizeof type, ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) == 0)
        && (length = sizeof protocol, ::getsockopt(fd, SOL_SOCKET, SO_PROTOCOL, &protocol, &length) == 0);
    errno = saved;
    if (!socket) {
        // Not a socket (or not open): nothing to remember, the number may be reused for one.
        return nullptr;
    }
    const Kind kind = kindOf(domain, type, protocol);
    if (kind == Kind::Other) {
        setQuick(fd, Kind::Other);
        return nullptr;
    }
    struct stat st { };
    if (::fstat(fd, &st) == 0) {
        std::lock_guard guard(lock);
        if (auto same = bySocket(st.st_dev, st.st_ino); same && same->kind == kind) {
            eraseLocked(fd);
            ++same->descriptors;
            records[fd] = same;
            setQuick(fd, kind);
            errno = saved;
            return same;
        }
    }
    errno = saved;
    return created(fd, kind, domain);
}

std::shared_ptr<SocketRecord> SocketTable::created(int fd, Kind kind, int family)
{
    if (kind != Kind::Tcp && kind != Kind::Udp) {
        std::lock_guard guard(lock);
        eraseLocked(fd);
        setQuick(fd, Kind::Other);
        return nullptr;
    }
    auto record = std::make_shared<SocketRecord>();
    record->kind = kind;
    record->family = family;
    struct stat st { };
    const int saved = errno;
    const bool known = ::fstat(fd, &st) == 0;
    if (known) {
        record->device = st.st_dev;
        record->inode = st.st_ino;
    }
    errno = saved;
    std::lock_guard guard(lock);
    eraseLocked(fd);
    record->descriptors = 1;
    records[fd] = record;
    // A record of an earlier socket with the same inode (closed behind the library's back) is
    // replaced as the socket's.
    if (known)
        sockets[{ record->device, record->inode }] = record;
    setQuick(fd, kind);
    return record;
}

std::shared_ptr<SocketRecord> SocketTable::erase(int fd)
{
    if (fd < 0)
        return nullptr;
    std::lock_guard guard(lock);
    return eraseLocked(fd);
}

std::shared_ptr<SocketRecord> SocketTable::duplicate(int from, int to)
{
    std::lock_guard guard(lock);
    auto released = eraseLocked(to);
    auto it = records.find(from);
    if (it == records.end()) {
        setQuick(to, quickKind(from) == Kind::Other ? Kind::Other : Kind::None);
        return released;
    }
    ++it->second->descriptors;
    records[to] = it->second;
    setQuick(to, it->second->kind);
    return released;
}

std::shared_ptr<SocketRecord> SocketTable::bySocket(dev_t device, ino_t inode)
{
    const auto it = sockets.find({ device, inode });
    return it == sockets.end() ? nullptr : it->second.lock();
}

bool SocketTable::sameSocket(int fd, const SocketRecord& record)
{
    struct stat st { };
    const int saved = errno;
    const bool same
        = ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == record.device && st.st_ino == record.inode;
    errno = saved;
    return same;
}

void SocketTable::bindId(const std::shared_ptr<SocketRecord>& record, std::uint64_t generation, std::uint64_t id)
{
    record->generation = generation;
    record->id = id;
    if (record->kind == Kind::Udp)
        ids[id] = record;
}

std::shared_ptr<SocketRecord> SocketTable::byId(std::uint64_t generation, std::uint64_t id)
{
    auto it = ids.find(id);
    if (it == ids.end())
        return nullptr;
    auto record = it->second.lock();
    if (!record || record->generation != generation || record->id != id || !record->open) {
        ids.erase(it);
        return nullptr;
    }
    return record;
}

int SocketTable::descriptorOf(const SocketRecord& record)
{
    for (const auto& [fd, r] : records) {
        if (r.get() == &record)
            return fd;
    }
    return -1;
}

void SocketTable::visit(const std::function<void(int, const std::shared_ptr<SocketRecord>&)>& visitor)
{
    for (const auto& [fd, record] : records)
        visitor(fd, record);
}

void SocketTable::forEach(const std::function<void(int, SocketRecord&)>& visit)
{
    ids.clear();
    for (auto& [fd, record] : records)
        visit(fd, *record);
}

} // namespace nfapi::preload::library
