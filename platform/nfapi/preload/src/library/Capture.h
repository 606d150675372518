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
// hook makes the kernel's call alone there, the library's state being its parent's. A copy that
// uses a UDP socket `fd` of its parent's has the parent let it go first (Hooks.cpp).
bool standsAside(int fd = -1);

// A UDP socket another process holds too goes directly from now on, in this process as in the
// others (Sharing.cpp): the client is told it closed, its kernel connect points at its peer again.
void shareSocket(int fd, const std::shared_ptr<SocketRecord>& record);
// The UDP sockets a message passes (SCM_RIGHTS), sent or received, are shared.
void sharePassed(const msghdr& message);
// Lets go of the sockets children said they use too (one atomic load when none did), before a
// call uses a socket.
void takeChildrensShares();
// Around fork: the parent has a board for its children to write on; the child writes on its
// ancestors' and has none of its own yet.
void sharingForkPrepare();
void sharingForkChild();
// The board is made when the library loads, so that a child made without the fork handlers can
// write on it too.
void sharingSetUp();
// The socket (device, inode) is used by a child: its ancestors are told. `fromCopy`: the child has
// a copy of its parent's memory made without the fork handlers, where the board it holds as its
// own is its parent's.
void tellAncestors(std::uint64_t device, std::uint64_t inode, bool fromCopy = false);

// The socket's local address; an unbound socket is bound first to the wildcard address and a
// port of the system's choice, so that what is reported is what its traffic will use. None when
// that fails.
std::optional<Address> boundLocalAddress(int fd, int family);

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
// Whether the peer of a connected socket owes it replies still. A connected socket takes datagrams
// from its kernel peer only, so meanwhile its kernel connect stays on the peer and the markers of
// injected datagrams wait (UdpInject.cpp), within an answer time. Call with the table mutex held.
bool repliesOwedByPeer(const SocketRecord& record);

// Reports the close of whatever the record has open on the live channel.
void reportClosed(const std::shared_ptr<SocketRecord>& record);

// Connected UDP sockets whose kernel connect points at the injector, and datagrams the game sent
// there with calls the library does not see (raw system calls): UdpConnect.cpp points the kernel,
// UdpSend.cpp hands those datagrams on.
// Points the kernel's connect at the game's peer again (datagrams leave unchanged from now on).
// Call with the table mutex held.
void pointKernelAtPeer(int fd, SocketRecord& record);
// Points it at `injector` so that the injector's markers are accepted. Call with the table
// mutex held.
void pointKernelAtInjector(int fd, SocketRecord& record, const Address& injector);
// Hands a datagram the game sent to the injector (unseen) to the broker as the socket's send; its
// verdict is carried out when it comes (`forwardedVerdict`). Helper thread.
void forwardUnseenSend(std::uint64_t generation, const Address& source, std::vector<std::uint8_t> payload);
// True when `verdict` answers a forwarded send (and was carried out). Helper thread.
bool forwardedVerdict(std::uint64_t generation, const UdpVerdict& verdict);
// The channel went down: every socket's kernel connect points at its peer again and forwarded
// sends leave unchanged.
void releaseInjectorPeers();
// When the first datagram that awaits its answer is due to leave unchanged (none: none waits),
// and sends those whose answer time ran out. Helper thread.
std::optional<std::chrono::steady_clock::time_point> unansweredDue();
void sendOverdue(std::uint64_t generation);
// Waits (bounded) until the datagrams of `sockets` that await their answer have it, so that one
// the client lets go still leaves before the socket ends; the same for every socket of the
// process, before it ends.
void settleUnanswered(const std::vector<std::shared_ptr<SocketRecord>>& sockets);
void settleAllUnanswered();
// Around fork: the table of unanswered datagrams is held while the process forks, and the child
// owes none of the parent's.
void unansweredForkPrepare();
void unansweredForkParent();
void unansweredForkChild();
// Datagrams waiting for their marker, per socket; the oldest go first beyond this.
inline constexpr std::size_t kMaxInjectedQueue = 1024;
// The marker that stands for an injected datagram in its socket's queue (UdpInject.cpp): its
// size, and whether a datagram from `source` is one: false when it is from anyone but the
// injector, else its sequence (none when its token is not this process's).
inline constexpr std::size_t kMarkerSize = 16;
bool markerFromInjector(
    const Address& source, const std::uint8_t* data, std::size_t size, std::optional<std::uint64_t>& sequence);

// Whether markers of injected datagrams wait for room in their socket's receive buffer, and
// sends those that fit (with `all`, every one). Helper thread.
bool markersWaiting();
void sendWaitingMarkers(bool all);
// Reads what waits on the injectors and forwards it. Helper thread.
void drainInjectors(std::uint64_t generation);
// The injectors' descriptors that are open, for the helper's poll.
std::vector<int> injectorDescriptors();

// Broker commands, run on the helper thread.
void postOnBehalf(std::uint64_t generation, const UdpPostSend& message);
void inject(std::uint64_t generation, UdpPostReceive message);
void setFiltering(std::uint64_t generation, const UdpFiltering& message);
void exempt(std::uint64_t generation, const UdpExempt& message);

// The injector sockets of a parent belong to the parent.
void injectorsAfterFork();
// Opens the injectors not tried yet (a descriptor refused is told to Channel::lacking); closes
// them, to be tried again, when no broker was given them.
void openInjectors();
void closeInjectors();
// The injectors (opened now, -1 where one cannot be) and the marker token, for the inject ring's
// offer; false when there is no token.
bool injectorsToOffer(int& injector4, int& injector6, std::uint64_t& token);
// With the table mutex held: how many markers the socket's buffer takes at once; where the
// socket hears the injector's markers now (none: a kernel connect points elsewhere).
std::uint64_t markerRoomOf(int fd, SocketRecord& record);
std::optional<Address> directTarget(int fd, const SocketRecord& record);

// The inject ring, the process's side (DirectInject.cpp).
// Makes it and offers it on the channel `s` being opened; true also when none can be made
// (injections then come over the channel), false when the offer could not be sent.
bool offerDirect(int s);
// The inject ring made for a channel that does not open after all.
void withdrawDirect();
// The channel of `generation` came up (with the ring offered) or ended.
void directUp(std::uint64_t generation);
void directDown(std::uint64_t generation);
// Takes what the ring holds into its sockets' queues, and hands the answers it holds to what
// awaits them. Not with the table mutex, the unanswered datagrams' or the channel's locks held.
void drainDirect();
// The rest with the table mutex held. A socket just reported takes its slot when it is free;
// its target follows every change of its kernel connect; a closed socket gives it up.
void claimDirect(int fd, const std::shared_ptr<SocketRecord>& record);
void publishDirect(int fd, SocketRecord& record);
void releaseDirect(SocketRecord& record);
// The socket read the direct marker of `sequence`; its direct markers not read yet; all read
// (the socket was found empty).
void directRead(SocketRecord& record, std::uint64_t sequence);
std::uint64_t directUnread(const SocketRecord& record);
void directAllRead(SocketRecord& record);
// For the broker: the helper's markers in the socket's buffer; its injections whose markers
// went (or were dropped), published only once they did.
void publishBuffered(SocketRecord& record, std::uint64_t markers);
void publishMarked(SocketRecord& record);
void directForkPrepare();
void directForkParent();
void directForkChild();

} // namespace nfapi::preload::library
