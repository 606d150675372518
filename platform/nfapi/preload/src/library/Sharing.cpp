// UDP sockets in more than one process. Every process that holds a socket reads the one receive
// queue the kernel keeps for it, and a datagram the client delivers is there only as a marker that
// the library of the process it was delivered for alone can swap for the datagram (UdpInject.cpp):
// another holder would read the marker itself, or the kernel would drop the server's own datagrams
// while the socket's kernel connect points at the injector. So a socket another process holds goes
// directly, in every process that holds it: the client is told it closed (its flows end), its
// kernel connect points at its peer again, and from then on its calls are the kernel's, never
// reported again. A process learns it when it passes the socket over a Unix socket (SCM_RIGHTS),
// when it receives one so, and, in a child after fork, when it first uses a socket of its parent's.
// A child that never uses its parent's sockets changes nothing, and one whose first use finds no
// other process of the user holding the socket (its parent closed it, or exited, as a daemon's
// parents do) keeps it captured as its own: a socket one process uses at a time keeps its boost.
//
// The child tells its parent (and the parent's ancestors, which may hold the socket too) on a board
// each of them made when the library loaded (a forked child: before it first forks itself): a page
// of memory shared with its children that they write (device, inode) entries on, a child made
// without the fork handlers (_Fork) too. A process looks at its board before each call that uses a
// socket, so the parent lets the socket go before it next uses it, whatever its channel does
// meanwhile.

#include "Capture.h"
#include "RealCalls.h"

#include <dirent.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

using namespace nfapi::preload;

namespace nfapi::preload::library {

namespace {

constexpr std::size_t kBoardEntries = 255;
constexpr std::size_t kAncestors = 8;

struct Board {
    // Entries claimed by writers; an entry is written once its inode is not 0.
    std::atomic<std::uint64_t> claimed;
    struct Entry {
        std::atomic<std::uint64_t> device;
        std::atomic<std::uint64_t> inode;
    } entries[kBoardEntries];
};
static_assert(sizeof(Board) <= 4096, "a board is one page");
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "boards are shared between processes");

struct Boards {
    // This process's, made before its first fork; the entries taken from it so far (taken past the
    // last one: the board overflowed, and every socket was let go).
    Board* own = nullptr;
    std::atomic<std::uint64_t> taken { 0 };
    // Its parent's, its grandparent's, and so on (none past the first missing).
    Board* ancestors[kAncestors] {};
};

Boards& boards()
{
    static auto* instance = new Boards;
    return *instance;
}

void writeOn(Board& board, std::uint64_t device, std::uint64_t inode)
{
    const std::uint64_t at = board.claimed.fetch_add(1);
    if (at >= kBoardEntries)
        return;
    board.entries[at].device.store(device, std::memory_order_relaxed);
    // An inode of 0 would not count as written; no socket has it.
    board.entries[at].inode.store(inode, std::memory_order_release);
}

Board* makeBoard()
{
    void* page = ::mmap(nullptr, sizeof(Board), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // Without one the children cannot tell: they still go directly with what they use.
    return page == MAP_FAILED ? nullptr : new (page) Board {};
}

// The UDP records that `match` picks, each once, with one of its descriptors.
template <typename Match> std::vector<std::pair<int, std::shared_ptr<SocketRecord>>> recordsWhere(Match match)
{
    std::vector<std::pair<int, std::shared_ptr<SocketRecord>>> found;
    SocketTable& table = SocketTable::instance();
    std::lock_guard guard(table.mutex());
    table.visit([&](int fd, const std::shared_ptr<SocketRecord>& record) {
        if (record->kind != Kind::Udp || record->shared.load() || !match(*record))
            return;
        for (const auto& [other, already] : found)
            if (already == record)
                return;
        found.emplace_back(fd, record);
    });
    return found;
}

// Whether the process `pid` holds a descriptor of the socket named `link` ("socket:[INODE]"):
// false for a process gone or of another user (which the program cannot have given its socket but
// by passing it, which shares it), true for one of the user's whose descriptors may not be read
// (it may).
bool holds(pid_t pid, const std::string& link)
{
    const std::string process = "/proc/" + std::to_string(pid);
    struct stat st { };
    if (::stat(process.c_str(), &st) != 0 || st.st_uid != ::getuid())
        return false;
    DIR* descriptors = ::opendir((process + "/fd").c_str());
    if (!descriptors)
        return errno != ENOENT;
    bool found = false;
    char target[64];
    while (const dirent* entry = ::readdir(descriptors)) {
        const ssize_t n = ::readlinkat(::dirfd(descriptors), entry->d_name, target, sizeof target);
        if (n == static_cast<ssize_t>(link.size()) && link.compare(0, link.size(), target, link.size()) == 0) {
            found = true;
            break;
        }
    }
    ::closedir(descriptors);
    return found;
}

// Whether another process holds the socket: the parent is looked at first, as the one that holds
// it as a rule.
bool heldElsewhere(const SocketRecord& record)
{
    const std::string link = "socket:[" + std::to_string(record.inode) + "]";
    const pid_t self = ::getpid();
    const pid_t parent = ::getppid();
    if (parent > 1 && holds(parent, link))
        return true;
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return true;
    bool found = false;
    while (const dirent* entry = ::readdir(processes)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (*end || pid <= 0 || pid == self || pid == parent)
            continue;
        if (holds(static_cast<pid_t>(pid), link)) {
            found = true;
            break;
        }
    }
    ::closedir(processes);
    return found;
}

// Decides, once per socket, whether a child's first use of its parent's socket shares it.
std::mutex& deciding()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

} // namespace

void tellAncestors(std::uint64_t device, std::uint64_t inode, bool fromCopy)
{
    Boards& b = boards();
    if (fromCopy && b.own)
        writeOn(*b.own, device, inode);
    for (Board* board : b.ancestors) {
        if (!board)
            return;
        writeOn(*board, device, inode);
    }
}

void shareSocket(int fd, const std::shared_ptr<SocketRecord>& record)
{
    if (!record || record->kind != Kind::Udp || record->shared.load())
        return;
    ErrnoKeeper keep;
    std::unique_lock decision(deciding(), std::defer_lock);
    if (record->inherited.load()) {
        decision.lock();
        if (!record->inherited.load())
            return; // another thread decided meanwhile
        if (!heldElsewhere(*record)) {
            // The child's own from now on, reported on its channel when next used; a kernel
            // connect on the parent's injector goes back to the peer.
            std::lock_guard guard(SocketTable::instance().mutex());
            record->inherited = false;
            if (SocketTable::sameSocket(fd, *record))
                pointKernelAtPeer(fd, *record);
            return;
        }
    }
    if (record->shared.exchange(true))
        return;
    const bool inherited = record->inherited.exchange(false);
    // Told before the child uses the socket, so that the parent lets it go before it uses it next.
    if (inherited)
        tellAncestors(static_cast<std::uint64_t>(record->device), static_cast<std::uint64_t>(record->inode));
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        if (record->peer && SocketTable::sameSocket(fd, *record)) {
            if (inherited) {
                // The parent may have pointed it at its injector since the fork.
                sockaddr_storage storage {};
                const socklen_t length = record->peer->toSockaddr(storage);
                real().connect(fd, reinterpret_cast<sockaddr*>(&storage), length);
            } else {
                pointKernelAtPeer(fd, *record);
            }
        }
        // The kernel's peer is the socket's from now on (getpeername, receives).
        record->peer.reset();
        record->kernelPeer = KernelPeer::None;
        record->streaming.clear();
    }
    reportClosed(record);
}

void sharePassed(const msghdr& message)
{
    if (!message.msg_control || message.msg_controllen < sizeof(cmsghdr) || standsAside())
        return;
    ErrnoKeeper keep;
    auto& m = const_cast<msghdr&>(message);
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS || c->cmsg_len < CMSG_LEN(0))
            continue;
        const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            if (fd >= 0)
                shareSocket(fd, SocketTable::instance().findOrClassify(fd));
        }
    }
}

void takeChildrensShares()
{
    Boards& b = boards();
    Board* board = b.own;
    if (!board)
        return;
    const std::uint64_t claimed = board->claimed.load(std::memory_order_acquire);
    for (std::uint64_t at = b.taken.load(); at < claimed;) {
        if (at >= kBoardEntries) {
            // More than the board holds: what was not written is unknown, so every socket goes.
            if (b.taken.compare_exchange_strong(at, claimed))
                for (const auto& [fd, record] : recordsWhere([](const SocketRecord&) { return true; }))
                    shareSocket(fd, record);
            return;
        }
        const std::uint64_t inode = board->entries[at].inode.load(std::memory_order_acquire);
        if (!inode)
            return; // still being written: looked at again at the next call
        const std::uint64_t device = board->entries[at].device.load(std::memory_order_relaxed);
        if (!b.taken.compare_exchange_strong(at, at + 1))
            continue;
        ++at;
        std::shared_ptr<SocketRecord> record;
        int fd = -1;
        {
            SocketTable& table = SocketTable::instance();
            std::lock_guard guard(table.mutex());
            record = table.bySocket(static_cast<dev_t>(device), static_cast<ino_t>(inode));
            fd = record ? table.descriptorOf(*record) : -1;
        }
        if (fd >= 0)
            shareSocket(fd, record);
    }
}

void sharingSetUp()
{
    sharingForkPrepare();
}

void sharingForkPrepare()
{
    Boards& b = boards();
    if (!b.own)
        b.own = makeBoard();
}

void sharingForkChild()
{
    Boards& b = boards();
    for (std::size_t i = kAncestors - 1; i > 0; --i)
        b.ancestors[i] = b.ancestors[i - 1];
    b.ancestors[0] = b.own;
    // The parent's board stays mapped here for writing; the child's own is made at its first fork.
    b.own = nullptr;
    b.taken = 0;
}

} // namespace nfapi::preload::library
