#pragma once

// What the hook files share inside the capture library.

#include "SocketTable.h"
#include "nfapi/preload/Protocol.h"

#include <sys/types.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct msghdr;

namespace nfapi::preload::library {

// Keeps errno as the process left it across the library's own calls.
class ErrnoKeeper {
public:
    ErrnoKeeper()
        : saved(errno)
    {
    }
    ~ErrnoKeeper() { errno = saved; }
    ErrnoKeeper(const ErrnoKeeper&) = delete;
    ErrnoKeeper& operator=(const ErrnoKeeper&) = delete;

private:
    int saved;
};

// True in a child whose fork handlers did not run: one that shares the process's memory without
// being one of its threads (vfork, clone with CLONE_VM), or one with a copy of it (_Fork). Every
// hook makes the kernel's call alone there, the library's state being its parent's: what such a
// child sends leaves directly, and it reads what the kernel queued, as every reader does.
bool standsAside();

// The socket's local address; an unbound socket is bound first to the wildcard address and a
// port of the system's choice, so that what is reported is what its traffic will use. None when
// that fails.
std::optional<Address> boundLocalAddress(int fd, int family);
// Where the kernel bound the socket (no bind of the library's); none when it cannot tell.
std::optional<Address> localAddress(int fd);
// The source address the system picks towards `remote` for a socket of `family` (from a scratch
// UDP socket connected there); none, with errno set, when there is no route.
std::optional<Address> routeSource(int family, const Address& remote);

// Shared memory for the broker: a memfd of `size` bytes sealed against shrinking and growing (the
// broker's reads cannot fault past its end), mapped here and kept out of children after fork. Its
// descriptor, or -1 with nothing left open when the process may not make it.
int sealedSharedMemory(const char* name, std::size_t size, void*& mapped);
// Writes `frame` whole on the channel `s`; false when it cannot (the channel ends then).
bool writeAll(int s, const std::vector<std::uint8_t>& frame);
// Writes `frame` whole on the channel `s`, with `descriptors` passed along (SCM_RIGHTS).
bool sendWithDescriptors(int s, const std::vector<std::uint8_t>& frame, std::span<const int> descriptors);

// The bytes the message's buffers hold in all.
std::size_t totalLength(const msghdr& message);

// Reports the UDP socket to the channel of `generation` unless it was already: its id there,
// or 0 (not reported: go on uncaptured). UdpConnect.cpp, with the connects.
std::uint64_t ensureUdpReported(int fd, const std::shared_ptr<SocketRecord>& record, std::uint64_t generation);

// A datagram of the socket leaves for `peer` directly because the client did not answer it (its
// answer time ran out, a non-blocking send found no room, the channel ended): a reply to it
// reaches the program, not the client, which drops what comes over the direct path of a flow it
// carries. Taken before the datagram leaves, so that its reply finds it. Call with the table
// mutex held.
void oweReply(SocketRecord& record, const Address& peer);
// One datagram the program sends on a UDP socket the library carries: reported and held until the
// broker answers, or sent unchanged (UdpSend.cpp; the send calls' hooks are UdpSendCalls.cpp).
ssize_t udpSend(int fd, const std::shared_ptr<SocketRecord>& record, const msghdr& message, int flags);
// Whether a datagram that arrived from `source` is a reply owed to the program, counted paid
// unless the program only peeks at it. Call with the table mutex held.
bool takeOwedReply(SocketRecord& record, const Address& source, bool peek);
// Whether what comes from `source` is the client's to deliver: a destination it took over. Call
// with the table mutex held.
bool carriedFrom(const SocketRecord& record, const Address& source);
// The client delivers what comes from `source` itself (an arrival's answer said so).
void deliveredFrom(SocketRecord& record, const Address& source);

// Reports the close of whatever the record has open on the live channel.
void reportClosed(const std::shared_ptr<SocketRecord>& record);

// When the first datagram that awaits its answer is due to leave unchanged (none: none waits),
// and sends those whose time ran out. Helper thread.
std::optional<std::chrono::steady_clock::time_point> unansweredDue();
void sendOverdue(std::uint64_t generation);
// The channel went down: what awaits its answer leaves unchanged.
void releaseUnanswered();
// A datagram of a call that may not wait, sent while the channel is being opened on a thread of its
// own: held for the opening's outcome (true), or none is under way (false: the caller goes on).
bool holdForOpening(const std::shared_ptr<SocketRecord>& record, const Address& destination, const msghdr& message);
// The opening ended (`generation` up, or 0): what was held is reported to the new channel without
// waiting, as a streamed datagram is, or sent unchanged.
void releaseHeldForOpening(std::uint64_t generation);
// Carries out the broker's answer to a datagram reported without waiting; false when `verdict`
// answers none (it answers a call that waits). Helper thread.
bool carryOutVerdict(std::uint64_t generation, const UdpVerdict& verdict);
// Waits (bounded) until the datagrams of `sockets` that await their answer have it, so that one
// the client lets go still leaves before the socket ends; the same for every socket of the
// process, before it ends. A call that may not wait sends those the broker has not taken yet
// itself, unchanged, and waits only for the others' answers.
void settleUnanswered(const std::vector<std::shared_ptr<SocketRecord>>& sockets, bool mayWait);
void settleAllUnanswered();
// Whether a send call on `fd` with `flags` may wait: not on a non-blocking socket, nor with
// MSG_DONTWAIT.
bool mayWait(int fd, int flags);
// Around fork: the table of unanswered datagrams is held while the process forks, and the child
// owes none of the parent's.
void unansweredForkPrepare();
void unansweredForkParent();
void unansweredForkChild();

// Broker commands, run on the helper thread.
void postOnBehalf(std::uint64_t generation, const UdpPostSend& message);
void setFiltering(std::uint64_t generation, const UdpFiltering& message);
void exempt(std::uint64_t generation, const UdpExempt& message);

} // namespace nfapi::preload::library
