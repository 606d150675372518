#pragma once

// What the capture library knows of the process's sockets: a record per socket, found by its
// device and inode, with the descriptors that name it as its aliases.
//
// A record is made when the process creates an IPv4/IPv6 TCP or UDP socket (or when such a
// socket is first used, for sockets made before the library saw them: inherited, passed to it)
// and dropped when the descriptor is closed. A descriptor closed behind the library's back (a raw
// system call, a child's exec) may leave a stale record; every path that would change behaviour
// first checks that the descriptor still names the recorded socket (device and inode).
//
// One mutex guards every record's fields; it is a leaf lock, never held across a wait.

#include "nfapi/preload/Address.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace nfapi::preload::library {

enum class Kind : std::uint8_t { None = 0, Tcp = 1, Udp = 2, Other = 3 };

struct SocketRecord {
    Kind kind = Kind::None;
    int family = 0; // AF_INET or AF_INET6
    dev_t device = 0;
    ino_t inode = 0;

    // Guarded by the table mutex.
    std::uint64_t generation = 0; // channel generation the socket was reported in
    std::uint64_t id = 0; // its id there (TCP: the current connect attempt)
    int descriptors = 0; // descriptors that name the socket (dup)
    bool open = false; // reported and not yet reported closed
    std::optional<Address> askedPeer; // TCP: what the game asked for, when redirected
    std::optional<Address> connectTarget; // TCP: where the connect really went
    std::optional<Address> peer; // UDP: the peer the game connected the socket to (the kernel's too)
    Address local; // UDP: bound address as reported
    bool filteringDisabled = false;
    // UDP: the game shut the socket's sending side; its sends then fail as the kernel fails them.
    bool sendShut = false;
    std::vector<Address> exempt;
    // UDP: destinations whose datagrams the client took over, the latest few: further ones
    // stream, and what comes from there the client delivers itself (the reader asks nothing).
    std::vector<Address> streaming;
    // UDP: peers the socket sent datagrams to directly because the client did not answer, and how
    // many of their replies are owed to the program still (see oweReply).
    struct OwedReplies {
        Address peer;
        std::uint32_t count = 0;
    };
    std::vector<OwedReplies> owedReplies;
    // UDP: its datagrams awaiting the client's answer (under the unanswered table's mutex,
    // UdpSend.cpp).
    std::size_t unanswered = 0;

    // UDP: reported on a live channel with filtering on, so that what arrives from the network
    // goes to the client first (UdpReceive.cpp); read by the receive calls without the lock.
    std::atomic<bool> asksArrivals { false };
};

class SocketTable {
public:
    static SocketTable& instance();
    // What the table records of a socket made so (the type's flags aside).
    static Kind kindOf(int domain, int type, int protocol);

    std::mutex& mutex() { return lock; }

    // Without a lock: whether the descriptor may have a UDP record (false for sure otherwise).
    bool mayBeUdp(int fd) const;
    std::shared_ptr<SocketRecord> find(int fd);
    // The record, made from the socket's type when it has none yet (nullptr for anything that is
    // not an IPv4/IPv6 TCP or UDP socket). A number the library has not seen that names a socket
    // it has a record of (a copy made with a raw call, a socket passed back to its own process)
    // shares that record.
    std::shared_ptr<SocketRecord> findOrClassify(int fd);
    // Makes a record for a socket just created (replacing whatever the descriptor had).
    std::shared_ptr<SocketRecord> created(int fd, Kind kind, int family);
    // Forgets the descriptor; returns its record when no other descriptor shares it (dup), so
    // the socket itself is closed.
    std::shared_ptr<SocketRecord> erase(int fd);
    // The same for every descriptor in [first, last].
    std::vector<std::shared_ptr<SocketRecord>> eraseRange(unsigned first, unsigned last);
    // The UDP sockets the numbers [first, last] name, each once, with one of those numbers.
    std::vector<std::pair<int, std::shared_ptr<SocketRecord>>> udpNamedIn(unsigned first, unsigned last);
    // `to` now names what `from` names; returns what `to` named before when no other descriptor
    // names that (so the socket itself is closed).
    std::shared_ptr<SocketRecord> duplicate(int from, int to);
    // The record of the socket (device, inode), if it has one. Call with the mutex held.
    std::shared_ptr<SocketRecord> bySocket(dev_t device, ino_t inode);
    // Whether `fd` still names the socket of `record`.
    static bool sameSocket(int fd, const SocketRecord& record);

    // Socket ids of the current channel. Call with the mutex held.
    void bindId(const std::shared_ptr<SocketRecord>& record, std::uint64_t generation, std::uint64_t id);
    std::shared_ptr<SocketRecord> byId(std::uint64_t generation, std::uint64_t id);
    // Its descriptor, for posts made on the socket's behalf. Call with the mutex held; -1 if gone.
    int descriptorOf(const SocketRecord& record);

    // Every record, for the child after fork (which forgets every id). Call with the mutex held.
    void forEach(const std::function<void(int, SocketRecord&)>& visit);
    // Every record with its descriptor. Call with the mutex held.
    void visit(const std::function<void(int, const std::shared_ptr<SocketRecord>&)>& visitor);

private:
    static constexpr int kQuickLimit = 65536;

    Kind quickKind(int fd) const;
    void setQuick(int fd, Kind kind);
    // With the mutex held.
    std::shared_ptr<SocketRecord> eraseLocked(int fd);

    std::mutex lock;
    struct SocketKey {
        dev_t device;
        ino_t inode;
        bool operator==(const SocketKey&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const SocketKey& key) const
        {
            return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(key.inode) * 31 + key.device);
        }
    };
    // The sockets, and the descriptors that name them.
    std::unordered_map<SocketKey, std::weak_ptr<SocketRecord>, KeyHash> sockets;
    std::unordered_map<int, std::shared_ptr<SocketRecord>> records;
    std::unordered_map<std::uint64_t, std::weak_ptr<SocketRecord>> ids;
    std::atomic<std::uint8_t> quick[kQuickLimit] {};
};

} // namespace nfapi::preload::library
