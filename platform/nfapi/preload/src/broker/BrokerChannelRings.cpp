// A process's ring as the broker holds it (the frames of the process come in there), and what the
// broker delivers to the process's sockets.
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

[[gnu::hot]] bool BrokerChannel::postReceive(
    std::uint64_t localId, const Address& source, std::span<const std::uint8_t> payload)
{
    std::optional<Address> destination;
    {
        std::lock_guard lock(writeMutex);
        const auto it = delivered.find(localId);
        if (closed || it == delivered.end())
            return false;
        auto& sources = it->second.sources;
        for (const auto& [from, to] : sources)
            if (from.sameEndpoint(source)) {
                destination = to;
                break;
            }
        if (!destination) {
            // Once a source: a socket bound to the wildcard address asks the routes where.
            destination = Delivery::destinationFor(it->second.local, source);
            if (!destination)
                return false;
            if (sources.size() >= kDeliveredSources)
                sources.erase(sources.begin());
            sources.emplace_back(source, *destination);
        }
    }
    return broker.delivery.deliver(source, *destination, payload);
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
