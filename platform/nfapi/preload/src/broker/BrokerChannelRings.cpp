// A process's two shared memories as the broker holds them: the ring its frames come in (the
// broker reads) and the inject ring (the broker writes the datagrams it delivers itself).
#include "BrokerImpl.h"

#include <boost/asio/read.hpp>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <span>
#include <string_view>

namespace nfapi::preload {

namespace {

constexpr std::size_t kRingTakeBytes = 64 * 1024;

bool isEventFd(int fd)
{
    char link[64];
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(name.c_str(), link, sizeof link - 1);
    return n > 0 && std::string_view(link, static_cast<std::size_t>(n)) == "anon_inode:[eventfd]";
}

} // namespace

SharedRing::SharedRing(void* memory, std::uint32_t capacity)
    : reader(memory, capacity)
    , claims(memory, capacity)
    , capacity(capacity)
    , memory(memory)
    , size(channelRingBytes(capacity))
{
}

SharedRing::~SharedRing()
{
    ::munmap(memory, size);
}

BrokerInjectRing::BrokerInjectRing(
    void* memory, std::uint32_t capacity, std::uint64_t token, int injector4, int injector6)
    : memory(memory)
    , size(injectBytes(capacity))
    , writer(injectRingMemory(memory), capacity)
    , token(token)
    , injector4(injector4)
    , injector6(injector6)
{
}

BrokerInjectRing::~BrokerInjectRing()
{
    ::munmap(memory, size);
    for (const int fd : { injector4, injector6 })
        if (fd >= 0)
            ::close(fd);
}

[[gnu::hot]] bool BrokerInjectRing::inject(std::uint64_t localId, Socket& socket, const Address& source,
    std::span<const std::uint8_t> payload, std::vector<std::uint8_t>& keeps)
{
    if (socket.broken)
        return false;
    const auto slot = InjectSlot(memory, localId).view();
    if (!slot || slot->socketId != localId || !slot->target || slot->room == 0)
        return false;
    // Injections still on their way through the channel go first: the helper marks them.
    if (slot->marked < socket.handed)
        return false;
    // The socket's buffer holds a share of markers at most, the helper's and these together.
    const std::uint64_t unread = socket.sent - std::min(socket.sent, slot->read);
    if (unread + slot->helperBuffered >= slot->room)
        return false;
    const int injector = slot->target->family == Address::kIpv4 ? injector4 : injector6;
    if (injector < 0)
        return false;
    const std::uint64_t sequence = socket.sent + 1;
    frame.clear();
    encodeInjectedTo(localId, sequence, source, payload, frame);
    const std::uint32_t room = writer.room();
    if (room < frame.size())
        return false;
    // The process reads the ring when the marker comes, and never sleeps on it. The answers go
    // first: a receive that finds the datagram has them too.
    if (!keeps.empty() && writer.drained() && room - frame.size() >= keeps.size()) {
        writer.put(keeps);
        keeps.clear();
    }
    writer.put(frame);
    socket.sent = sequence;
    InjectSlot(memory, localId).setSent(sequence);
    std::uint8_t marker[16];
    const std::uint64_t marked = sequence | kDirectSequence;
    for (std::size_t i = 0; i < 8; ++i) {
        marker[i] = static_cast<std::uint8_t>(token >> (8 * i));
        marker[8 + i] = static_cast<std::uint8_t>(marked >> (8 * i));
    }
    sockaddr_storage storage {};
    const socklen_t length = slot->target->toSockaddr(storage);
    ssize_t n = -1;
    do
        n = ::sendto(injector, marker, sizeof marker, MSG_DONTWAIT | MSG_NOSIGNAL,
            reinterpret_cast<const sockaddr*>(&storage), length);
    while (n < 0 && errno == EINTR);
    if (n == static_cast<ssize_t>(sizeof marker))
        return true;
    // The datagram in the ring stays unread (a later marker passes over it); the channel carries
    // this one and the socket's next.
    socket.broken = true;
    return false;
}

void BrokerChannel::handleRingOffer(const RingOffer& m)
{
    if (ring)
        return protocolError("second ring offer");
    if (passed.size() != 2)
        return protocolError("ring offer without its memory and eventfd");
    const int memory = passed[0];
    const int wake = passed[1];
    passed.clear();
    struct Closer {
        int fd;
        ~Closer()
        {
            if (fd >= 0)
                ::close(fd);
        }
    } memoryCloser { memory }, wakeCloser { wake };
    if (!usableRingCapacity(m.capacity))
        return protocolError("ring capacity " + std::to_string(m.capacity) + " is not usable");
    // Memory the process could shrink would fault the broker's reads past its new end.
    struct stat st { };
    if (::fstat(memory, &st) != 0 || !S_ISREG(st.st_mode)
        || static_cast<std::uint64_t>(st.st_size) != channelRingBytes(m.capacity))
        return protocolError("ring memory is not of the offered size");
    const int seals = ::fcntl(memory, F_GET_SEALS);
    if (seals < 0 || !(seals & F_SEAL_SHRINK))
        return protocolError("ring memory is not sealed against shrinking");
    if (!isEventFd(wake))
        return protocolError("ring wake-up is not an eventfd");
    // Mapped in whole now (the process made its pages): no datagram's read meets a fault.
    void* mapped
        = ::mmap(nullptr, channelRingBytes(m.capacity), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, memory, 0);
    if (mapped == MAP_FAILED)
        return protocolError(std::string("ring memory cannot be mapped: ") + std::strerror(errno));
    ring = std::make_unique<SharedRing>(mapped, m.capacity);
    boost::system::error_code error;
    ringWake.assign(wake, error);
    if (error)
        return protocolError("ring wake-up cannot be watched: " + error.message());
    wakeCloser.fd = -1;
    broker.log(BrokerLogLevel::Debug,
        "process " + std::to_string(peerPid) + " writes through a ring of " + std::to_string(m.capacity) + " bytes");
    // Frames that follow the offer come from the ring; the socket's own bytes are done with first,
    // so the ring is read on the next turn.
    onNextTurn([](BrokerChannel& c) { c.drainRing(); });
}

void BrokerChannel::handleInjectOffer(const InjectOffer& m)
{
    std::vector<int> fds;
    fds.swap(passed);
    struct Closer {
        std::vector<int>& fds;
        ~Closer()
        {
            for (const int fd : fds)
                if (fd >= 0)
                    ::close(fd);
        }
    } closer { fds };
    bool second = false;
    {
        std::lock_guard lock(writeMutex);
        second = std::exchange(injectOffered, true);
    }
    // Not under the lock: ending the channel takes it.
    if (second)
        return protocolError("second inject offer");
    const std::size_t injectors = (m.injectors & 1) + ((m.injectors >> 1) & 1);
    if (fds.size() != 1 + injectors)
        return protocolError("inject offer without its memory and injectors");
    if (!usableRingCapacity(m.capacity))
        return protocolError("inject ring capacity " + std::to_string(m.capacity) + " is not usable");
    const int memory = fds[0];
    struct stat st { };
    if (::fstat(memory, &st) != 0 || !S_ISREG(st.st_mode)
        || static_cast<std::uint64_t>(st.st_size) != injectBytes(m.capacity))
        return protocolError("inject ring memory is not of the offered size");
    const int seals = ::fcntl(memory, F_GET_SEALS);
    if (seals < 0 || !(seals & F_SEAL_SHRINK))
        return protocolError("inject ring memory is not sealed against shrinking");
    // The markers go from the process's own injectors: the source its sockets know.
    int injector[2] = { -1, -1 };
    std::size_t next = 1;
    for (int family = 0; family < 2; ++family) {
        if (!(m.injectors & (1 << family)))
            continue;
        const int fd = fds[next++];
        int type = 0, domain = 0;
        socklen_t length = sizeof type;
        ::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length);
        length = sizeof domain;
        ::getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &length);
        if (type != SOCK_DGRAM || domain != (family == 0 ? AF_INET : AF_INET6))
            return protocolError("inject offer's injector is not a UDP socket of its family");
        injector[family] = fd;
    }
    // Mapped in whole now, as the process's ring: no injection's write meets a fault.
    void* mapped
        = ::mmap(nullptr, injectBytes(m.capacity), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, memory, 0);
    if (mapped == MAP_FAILED)
        return protocolError(std::string("inject ring memory cannot be mapped: ") + std::strerror(errno));
    for (auto& fd : fds)
        if (fd == injector[0] || fd == injector[1])
            fd = -1;
    auto made = std::make_unique<BrokerInjectRing>(mapped, m.capacity, m.token, injector[0], injector[1]);
    {
        std::lock_guard lock(writeMutex);
        injectRing = std::move(made);
    }
    broker.log(BrokerLogLevel::Debug,
        "process " + std::to_string(peerPid) + " takes injections through a ring of " + std::to_string(m.capacity)
            + " bytes");
}

[[gnu::hot]] bool BrokerChannel::postReceive(
    std::uint64_t localId, const Address& source, std::span<const std::uint8_t> payload)
{
    if (closed)
        return false;
    bool counted = false;
    {
        std::lock_guard lock(writeMutex);
        if (injectRing && !closed) {
            auto& socket = injected[localId];
            // Held answers ride along; behind a write under way there are none.
            const bool held = !heldKeeps.empty();
            const bool done = injectRing->inject(localId, socket, source, payload, heldKeeps);
            if (held && heldKeeps.empty())
                heldTaken();
            if (done)
                return true;
            // Counted before it is handed over, so that no later datagram goes direct before the
            // helper marked this one.
            ++socket.handed;
            counted = true;
        }
    }
    // Not under the lock: a failed write ends the channel, which takes it.
    if (send(encodeDatagram(MessageType::UdpPostReceive, localId, source, payload)))
        return true;
    if (counted) {
        std::lock_guard lock(writeMutex);
        if (auto it = injected.find(localId); it != injected.end() && it->second.handed > 0)
            --it->second.handed;
    }
    return false;
}

void BrokerChannel::drainRing(bool untilEmpty)
{
    // Emptied at most once over, even if something else keeps writing into the memory.
    const std::size_t most = untilEmpty ? ring->capacity / kRingTakeBytes + 1 : kTurnReads;
    for (std::size_t takes = 1;; ++takes) {
        const auto result = ring->reader.take(reader, kRingTakeBytes);
        if (result == RingReader::Taken::Malformed)
            return protocolError("ring position beyond its capacity");
        if (!handleFrames())
            return;
        if (result == RingReader::Taken::Bytes) {
            if (takes < most)
                continue;
            if (untilEmpty)
                return;
            onNextTurn([](BrokerChannel& c) { c.drainRing(); });
            return;
        }
        if (untilEmpty)
            return;
        if (ring->reader.sleep()) {
            waitForRing();
            return;
        }
    }
}

void BrokerChannel::waitForRing()
{
    auto self = shared_from_this();
    ringWake.async_read_some(boost::asio::buffer(&ringWakeCount, sizeof ringWakeCount),
        [self](const boost::system::error_code& error, std::size_t) {
            if (self->closed)
                return;
            if (error) {
                self->close(BrokerLogLevel::Debug, "ring wake-up failed: " + error.message());
                return;
            }
            self->ring->reader.wake();
            self->drainRing();
        });
}

} // namespace nfapi::preload
