// UDP sockets on the way in, the helper's side: datagrams the broker delivers on a socket's behalf.
//
// How an injected datagram reaches the game: the helper thread queues it on the socket's record
// and sends a small marker datagram (a per-process random token and the datagram's sequence
// number) to the socket's own address from a private loopback "injector" socket of the library.
// The kernel queues the marker with the socket's other datagrams, so the socket becomes readable
// exactly as for any arrival: poll, select and epoll (edge- or level-triggered) need no help, and
// order with real datagrams is kept (an injected datagram arrives when its marker does: markers
// beyond a share of an unconnected socket's buffer wait until the program read earlier ones). The
// receive calls swap each marker for its datagram (UdpReceive.cpp).
//
// The socket must be bound to a local address the injector can reach (loopback or one of this
// machine's); UDP sockets are bound when they are reported, so that holds for every captured
// socket. A connected socket takes datagrams from its kernel peer only: before its first marker
// its kernel connect is pointed at the injector (UdpSend.cpp), and what the game sends to the
// injector with calls the library does not see is carried on by the helper (drainInjectors). While
// its peer owes it replies to datagrams that left directly (the client did not answer), the
// kernel's connect stays on the peer, whose replies would be dropped otherwise, and the markers
// wait until the replies came, an answer time at most.
//
// Where the socket's slot in the inject ring allows it, the broker queues the datagram and sends
// its marker itself, from the same injector (DirectInject.cpp); the helper then takes no part, and
// the two ways share the socket's queue and its room for markers.

#include "Capture.h"
#include "Channel.h"
#include "RealCalls.h"
#include "nfapi/preload/InjectRing.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>

using namespace nfapi::preload;
using namespace nfapi::preload::library;

namespace {
// The share of an unconnected socket's receive buffer its markers take at most, per marker: a
// marker takes about 830 bytes there, and the kernel hands what the program read back to the
// buffer only a quarter of it at a time, so they stay within about two thirds of it. A burst of
// answers to a program that is not reading just then (or not running) would otherwise fill the
// buffer and the kernel would drop the rest; past this the markers wait, their datagrams queued
// (within the bound above), and go as the program reads the ones before, as a driver's own queue
// holds what the program has not taken yet.
constexpr std::uint64_t kBufferPerMarker = 1536;
// Markers sent and none read for this long: when the socket is empty they were lost (its buffer
// was full of other datagrams), and no longer count.
constexpr std::chrono::milliseconds kMarkersStalled { 10 };
constexpr std::size_t kTokenSize = 8;
static_assert(kMarkerSize == kTokenSize + 8, "a marker is the token and a 64-bit sequence");

struct Injector {
    std::mutex mutex;
    int slot4 = -1;
    int slot6 = -1;
    bool tried4 = false;
    bool tried6 = false;
    Address address4;
    Address address6;
    std::uint8_t token[kTokenSize] {};
    bool hasToken = false;
};

Injector& injector()
{
    static Injector* instance = new Injector;
    return *instance;
}

int openInjector(int family, Address& bound)
{
    const RealCalls& r = real();
    const int fd = r.socket(family, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        Channel::lacking(errno);
        return -1;
    }
    Address loopback = family == AF_INET ? Address::ipv4(0x7f000001, 0) : *Address::parse("::1", 0);
    if (family == AF_INET6) {
        const int on = 1;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on);
    }
    sockaddr_storage storage {};
    socklen_t length = loopback.toSockaddr(storage);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0) {
        r.close(fd);
        return -1;
    }
    length = sizeof storage;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0) {
        r.close(fd);
        return -1;
    }
    bound = *Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length);
    return Channel::instance().adopt(fd);
}

// The injector that reaches `target` (IPv4 or IPv6), opened on first use. -1 when none.
int injectorFor(const Address& target)
{
    Injector& in = injector();
    std::lock_guard guard(in.mutex);
    if (!in.hasToken) {
        if (::getrandom(in.token, sizeof in.token, 0) != sizeof in.token)
            return -1;
        in.hasToken = true;
    }
    if (target.family == Address::kIpv4) {
        if (!in.tried4) {
            in.tried4 = true;
            in.slot4 = openInjector(AF_INET, in.address4);
        }
        return Channel::instance().descriptor(in.slot4);
    }
    if (!in.tried6) {
        in.tried6 = true;
        in.slot6 = openInjector(AF_INET6, in.address6);
    }
    return Channel::instance().descriptor(in.slot6);
}

// Sends the marker of `sequence` from the injector `fd` to `target`.
bool sendMarker(int fd, const Address& target, std::uint64_t sequence)
{
    std::uint8_t marker[kMarkerSize];
    {
        Injector& in = injector();
        std::lock_guard guard(in.mutex);
        std::memcpy(marker, in.token, kTokenSize);
    }
    for (std::size_t i = 0; i < 8; ++i)
        marker[kTokenSize + i] = static_cast<std::uint8_t>(sequence >> (8 * i));
    sockaddr_storage storage {};
    const socklen_t length = target.toSockaddr(storage);
    return real().sendto(
               fd, marker, sizeof marker, MSG_DONTWAIT | MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&storage), length)
        == static_cast<ssize_t>(sizeof marker);
}

// A datagram whose marker could not go is lost, as the network would lose it.
void dropInjected(SocketRecord& record, std::uint64_t sequence)
{
    std::lock_guard guard(SocketTable::instance().mutex());
    auto& queue = record.injected;
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                    [sequence](const InjectedDatagram& d) { return d.sequence == sequence; }),
        queue.end());
}

// Sockets with markers waiting for room (or, connected, for the replies their peer owes), when
// their reads were last looked at and when they were listed. Its lock is taken before the table's.
struct Waiting {
    std::weak_ptr<SocketRecord> record;
    std::uint64_t read = 0;
    std::chrono::steady_clock::time_point since;
    std::chrono::steady_clock::time_point listed;
};

struct WaitingList {
    std::mutex mutex;
    std::vector<Waiting> sockets;
};

WaitingList& waitingForRoom()
{
    static auto* waiting = new WaitingList;
    return *waiting;
}

void listWaiting(const std::shared_ptr<SocketRecord>& record, std::uint64_t read)
{
    WaitingList& waiting = waitingForRoom();
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard guard(waiting.mutex);
    waiting.sockets.push_back(Waiting { record, read, now, now });
}

// Markers the helper sent to the record's socket and the socket did not read yet. Call with the
// table mutex held.
std::uint64_t helperMarkersInBuffer(const SocketRecord& record)
{
    return record.markersSent - std::min(record.markersSent, record.markersRead);
}

// Markers of the record in its socket now, the broker's direct ones too, as far as the library
// knows. Call with the table mutex held.
std::uint64_t markersInBuffer(const SocketRecord& record)
{
    return helperMarkersInBuffer(record) + directUnread(record);
}

enum class MarkerRoom { Now, Waits, WaitsFirst };

// Whether the marker of `sequence` may go now or waits (WaitsFirst: the first of the socket's to
// wait, for the caller to list). Call with the table mutex held.
MarkerRoom roomForMarker(const std::shared_ptr<SocketRecord>& record, std::uint64_t sequence)
{
    markerRoomOf(SocketTable::instance().descriptorOf(*record), *record);
    if (!record->markersHeld && record->lastMarked + 1 == sequence && markersInBuffer(*record) < record->markerRoom) {
        record->lastMarked = sequence;
        ++record->markersSent;
        return MarkerRoom::Now;
    }
    if (record->markersHeld)
        return MarkerRoom::Waits;
    record->markersHeld = true;
    return MarkerRoom::WaitsFirst;
}

// Where the marker goes so that the socket bound at `local` receives it.
std::optional<Address> markerTarget(const Address& local)
{
    if (local.family == Address::kIpv4)
        return local.isUnspecified() ? Address::ipv4(0x7f000001, local.port) : local;
    if (local.isIpv4Mapped()) {
        auto v4 = *local.forSocketFamily(AF_INET);
        return v4.isUnspecified() ? Address::ipv4(0x7f000001, local.port) : v4;
    }
    if (local.isUnspecified()) {
        // A dual-stack socket also hears the IPv4 loopback when IPv6 is off.
        auto v6 = *Address::parse("::1", local.port);
        if (injectorFor(v6) >= 0)
            return v6;
        return Address::ipv4(0x7f000001, local.port);
    }
    return local;
}

// Where the marker goes so that the kernel-connected socket `fd`, its kernel connect on the
// injector of the peer's family, receives it: the address the kernel bound it to.
std::optional<Address> connectedTarget(int fd, bool peerIpv4)
{
    const Address loopback = peerIpv4 ? Address::ipv4(0x7f000001, 0) : *Address::parse("::1", 0);
    sockaddr_storage storage {};
    socklen_t length = sizeof storage;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return std::nullopt;
    const auto bound = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length);
    if (!bound)
        return std::nullopt;
    auto target = bound->forSocketFamily(peerIpv4 ? AF_INET : AF_INET6);
    if (target && target->isUnspecified()) {
        const auto port = target->port;
        target = loopback;
        target->port = port;
    }
    return target;
}

bool peerIsIpv4(const SocketRecord& record)
{
    return record.peer && (record.peer->family == Address::kIpv4 || record.peer->isIpv4Mapped());
}

// The first of the socket's queued datagrams that has no marker yet: those whose datagram was
// already dropped from the queue get none. Call with the table mutex held.
std::uint64_t firstUnmarked(const SocketRecord& record)
{
    const auto& queue = record.injected;
    const auto first = std::find_if(
        queue.begin(), queue.end(), [](const InjectedDatagram& d) { return !(d.sequence & kDirectSequence); });
    if (first == queue.end())
        return record.lastInjected + 1;
    return std::max(record.lastMarked + 1, first->sequence);
}

// The injector a kernel-connected socket hears markers from (the kernel's peer must be of the
// peer's family), opened on first use, and its address; -1 when none.
int connectedInjector(bool peerIpv4, std::optional<Address>& address)
{
    const Address loopback = peerIpv4 ? Address::ipv4(0x7f000001, 0) : *Address::parse("::1", 0);
    const int fd = injectorFor(loopback);
    Injector& in = injector();
    std::lock_guard guard(in.mutex);
    if (fd >= 0)
        address = peerIpv4 ? in.address4 : in.address6;
    return fd;
}

// The markers a kernel-connected socket holds while its peer owes replies: once none is owed, an
// answer time after they began to wait, or with `all`, its kernel connect goes to the injector and
// they all go. None when the socket is not kernel-connected (any more): its markers wait for room
// as an unconnected socket's do. Else whether none waits any more.
std::optional<bool> sendHeldOfConnected(const std::shared_ptr<SocketRecord>& record, bool all,
    std::chrono::steady_clock::time_point listed, std::chrono::steady_clock::time_point now)
{
    bool peerIpv4 = false;
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        if (record->kernelPeer == KernelPeer::None || !record->peer)
            return std::nullopt;
        if (!all && now - listed < Channel::instance().answerTimeout() && repliesOwedByPeer(*record))
            return false;
        peerIpv4 = peerIsIpv4(*record);
    }
    std::optional<Address> injectorAddress;
    const int fd = connectedInjector(peerIpv4, injectorAddress);
    std::optional<Address> target;
    std::vector<std::uint64_t> due;
    {
        SocketTable& table = SocketTable::instance();
        std::lock_guard guard(table.mutex());
        const int game = table.descriptorOf(*record);
        if (injectorAddress && game >= 0 && SocketTable::sameSocket(game, *record)) {
            pointKernelAtInjector(game, *record, *injectorAddress);
            if (record->kernelPeer == KernelPeer::Injector)
                target = connectedTarget(game, peerIpv4);
        }
        for (auto next = firstUnmarked(*record); next <= record->lastInjected; ++next) {
            due.push_back(next);
            ++record->markersSent;
        }
        record->lastMarked = std::max(record->lastMarked, record->lastInjected);
        record->markersHeld = false;
        publishBuffered(*record, helperMarkersInBuffer(*record));
    }
    for (const auto sequence : due)
        if (!target || !sendMarker(fd, *target, sequence))
            dropInjected(*record, sequence);
    std::lock_guard guard(SocketTable::instance().mutex());
    publishMarked(*record);
    return true;
}

} // namespace

namespace nfapi::preload::library {

std::uint64_t markerRoomOf(int fd, SocketRecord& record)
{
    if (!record.markerRoom) {
        int size = 0;
        socklen_t length = sizeof size;
        if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, &length) != 0 || size <= 0)
            size = 212992;
        record.markerRoom = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(size) / kBufferPerMarker);
    }
    return record.markerRoom;
}

std::optional<Address> directTarget(int fd, const SocketRecord& record)
{
    if (record.kernelPeer == KernelPeer::None && !record.peer)
        return markerTarget(record.local);
    if (record.kernelPeer == KernelPeer::Injector && fd >= 0)
        return connectedTarget(fd, peerIsIpv4(record));
    return std::nullopt;
}

void openInjectors()
{
    injectorFor(Address::ipv4(0x7f000001, 0));
    injectorFor(*Address::parse("::1", 0));
}

void closeInjectors()
{
    Injector& in = injector();
    std::lock_guard guard(in.mutex);
    for (int* slot : { &in.slot4, &in.slot6 }) {
        if (const int fd = Channel::instance().release(*slot); fd >= 0)
            real().close(fd);
        *slot = -1;
    }
    in.tried4 = in.tried6 = false;
}

bool injectorsToOffer(int& injector4, int& injector6, std::uint64_t& token)
{
    injector4 = injectorFor(Address::ipv4(0x7f000001, 0));
    injector6 = injectorFor(*Address::parse("::1", 0));
    Injector& in = injector();
    std::lock_guard guard(in.mutex);
    if (!in.hasToken || (injector4 < 0 && injector6 < 0))
        return false;
    token = 0;
    for (std::size_t i = 0; i < kTokenSize; ++i)
        token |= std::uint64_t(in.token[i]) << (8 * i);
    return true;
}

// The sequence number of a marker from an injector; none for a marker whose token is not this
// process's; false for a datagram from anyone else. One lock of the injector per datagram read:
// the helper takes it for every datagram it injects.
bool markerFromInjector(
    const Address& source, const std::uint8_t* data, std::size_t size, std::optional<std::uint64_t>& sequence)
{
    Injector& in = injector();
    std::lock_guard guard(in.mutex);
    if (!((in.slot4 >= 0 && source.sameEndpoint(in.address4)) || (in.slot6 >= 0 && source.sameEndpoint(in.address6))))
        return false;
    sequence.reset();
    if (size >= kMarkerSize && std::memcmp(data, in.token, kTokenSize) == 0) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < 8; ++i)
            value |= std::uint64_t(data[kTokenSize + i]) << (8 * i);
        sequence = value;
    }
    return true;
}

void inject(std::uint64_t generation, UdpPostReceive m)
{
    ErrnoKeeper keep;
    // What the broker wrote into the inject ring before it sent this is older: queued first, it
    // is the first to go past the bound.
    drainDirect();
    std::shared_ptr<SocketRecord> record;
    Address local;
    std::uint64_t sequence = 0;
    bool kernelConnected = false;
    bool peerIpv4 = false;
    {
        std::lock_guard guard(SocketTable::instance().mutex());
        record = SocketTable::instance().byId(generation, m.socketId);
        if (!record)
            return;
        ++record->helperFrames;
        const auto source = m.source.forSocketFamily(record->family);
        if (!source) {
            publishMarked(*record);
            return;
        }
        sequence = ++record->lastInjected;
        record->injected.push_back(InjectedDatagram { sequence, *source, std::move(m.payload) });
        while (record->injected.size() > kMaxInjectedQueue)
            record->injected.pop_front();
        // Set before the marker can arrive.
        record->watchReceives.store(true, std::memory_order_release);
        local = record->local;
        kernelConnected = record->kernelPeer != KernelPeer::None && record->peer;
        peerIpv4 = kernelConnected && peerIsIpv4(*record);
    }
    std::optional<Address> target;
    int fd = -1;
    if (kernelConnected) {
        // The marker must come from the kernel's peer: the injector of the peer's family, to the
        // address the kernel bound the socket to when it connected.
        std::optional<Address> injectorAddress;
        fd = connectedInjector(peerIpv4, injectorAddress);
        SocketTable& table = SocketTable::instance();
        MarkerRoom room = MarkerRoom::Now;
        std::uint64_t read = 0;
        {
            std::lock_guard guard(table.mutex());
            if (record->markersHeld || repliesOwedByPeer(*record)) {
                // Replies to what left directly come from the peer: the kernel's connect stays
                // there until they came, and this marker waits behind them.
                room = std::exchange(record->markersHeld, true) ? MarkerRoom::Waits : MarkerRoom::WaitsFirst;
                read = record->markersRead;
            } else {
                const int game = table.descriptorOf(*record);
                // Counted with the others, should the socket stop being connected.
                record->lastMarked = std::max(record->lastMarked, sequence);
                ++record->markersSent;
                if (injectorAddress && game >= 0 && SocketTable::sameSocket(game, *record)) {
                    pointKernelAtInjector(game, *record, *injectorAddress);
                    if (record->kernelPeer == KernelPeer::Injector)
                        target = connectedTarget(game, peerIpv4);
                }
            }
            publishBuffered(*record, helperMarkersInBuffer(*record));
        }
        if (room == MarkerRoom::WaitsFirst)
            listWaiting(record, read);
        if (room != MarkerRoom::Now)
            return;
    } else {
        target = markerTarget(local);
        fd = target ? injectorFor(*target) : -1;
        // A connected socket's markers wait for no room: they must come while its kernel connect
        // points at the injector, which the game's own sends change.
        if (fd >= 0) {
            MarkerRoom room = MarkerRoom::Now;
            std::uint64_t read = 0;
            {
                std::lock_guard guard(SocketTable::instance().mutex());
                room = roomForMarker(record, sequence);
                read = record->markersRead;
                publishBuffered(*record, helperMarkersInBuffer(*record));
            }
            if (room == MarkerRoom::WaitsFirst)
                listWaiting(record, read);
            if (room != MarkerRoom::Now)
                return;
        }
    }
    if (fd < 0 || !sendMarker(fd, *target, sequence))
        dropInjected(*record, sequence);
    // Only once the marker went may the broker send the socket's next ones itself.
    std::lock_guard guard(SocketTable::instance().mutex());
    publishMarked(*record);
}

bool markersWaiting()
{
    WaitingList& list = waitingForRoom();
    std::lock_guard guard(list.mutex);
    return !list.sockets.empty();
}

void sendWaitingMarkers(bool all)
{
    WaitingList& list = waitingForRoom();
    std::lock_guard listed(list.mutex);
    auto& waiting = list.sockets;
    const auto now = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < waiting.size();) {
        auto record = waiting[i].record.lock();
        std::vector<std::uint64_t> due;
        Address local;
        bool done = !record;
        const auto connected = record ? sendHeldOfConnected(record, all, waiting[i].listed, now) : std::nullopt;
        if (connected) {
            done = *connected;
        } else if (record) {
            SocketTable& table = SocketTable::instance();
            std::lock_guard guard(table.mutex());
            // A socket closed meanwhile takes nothing more.
            if (!record->open)
                record->lastMarked = record->lastInjected;
            if (record->markersRead != waiting[i].read) {
                waiting[i].read = record->markersRead;
                waiting[i].since = now;
            } else if (markersInBuffer(*record) > 0 && now - waiting[i].since >= kMarkersStalled) {
                int queued = 0;
                const int fd = table.descriptorOf(*record);
                if (fd >= 0 && real().ioctl(fd, SIOCINQ, &queued) == 0 && queued == 0) {
                    record->markersRead = record->markersSent;
                    directAllRead(*record);
                }
                waiting[i].since = now;
            }
            std::uint64_t next = firstUnmarked(*record);
            for (; next <= record->lastInjected && (all || markersInBuffer(*record) < record->markerRoom); ++next) {
                due.push_back(next);
                ++record->markersSent;
            }
            record->lastMarked = std::max(record->lastMarked, next - 1);
            local = record->local;
            done = record->lastMarked >= record->lastInjected;
            if (done)
                record->markersHeld = false;
            publishBuffered(*record, helperMarkersInBuffer(*record));
        }
        if (!due.empty()) {
            ErrnoKeeper keep;
            const auto target = markerTarget(local);
            const int fd = target ? injectorFor(*target) : -1;
            for (const auto sequence : due)
                if (fd < 0 || !sendMarker(fd, *target, sequence))
                    dropInjected(*record, sequence);
        }
        if (record && !connected) {
            std::lock_guard guard(SocketTable::instance().mutex());
            publishMarked(*record);
        }
        if (done) {
            waiting[i] = waiting.back();
            waiting.pop_back();
        } else {
            ++i;
        }
    }
}

std::vector<int> injectorDescriptors()
{
    Injector& in = injector();
    std::lock_guard guard(in.mutex);
    std::vector<int> open;
    for (const int slot : { in.slot4, in.slot6 }) {
        if (const int fd = Channel::instance().descriptor(slot); fd >= 0)
            open.push_back(fd);
    }
    return open;
}

void drainInjectors(std::uint64_t generation)
{
    ErrnoKeeper keep;
    static thread_local std::vector<std::uint8_t> buffer(65536);
    for (const int fd : injectorDescriptors()) {
        // A bounded batch: the channel's messages must not wait behind a flood.
        for (int i = 0; i < 256; ++i) {
            sockaddr_storage from {};
            socklen_t length = sizeof from;
            const ssize_t n = real().recvfrom(
                fd, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length);
            if (n < 0)
                break;
            const auto source = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&from), length);
            if (source)
                forwardUnseenSend(generation, *source,
                    std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n)));
        }
    }
}

void injectorsAfterFork()
{
    // The channel closed the inherited descriptors; the child opens its own on first use.
    Injector& in = injector();
    new (&in.mutex) std::mutex;
    in.slot4 = in.slot6 = -1;
    in.tried4 = in.tried6 = false;
    WaitingList& waiting = waitingForRoom();
    new (&waiting.mutex) std::mutex;
    waiting.sockets.clear();
}

} // namespace nfapi::preload::library
