#include "nfapi/preload/Ring.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>

namespace nfapi::preload {

namespace {

// The control block's words, each alone on its cache line.
constexpr std::size_t kWrittenOffset = 0;
constexpr std::size_t kReadOffset = 64;
constexpr std::size_t kReaderSleepsOffset = 128;
constexpr std::size_t kWriterWaitsOffset = 192;

constexpr std::uint64_t kMaxRingCapacity = 16 * 1024 * 1024;

std::atomic_ref<std::uint32_t> word(std::uint8_t* base, std::size_t offset)
{
    return std::atomic_ref<std::uint32_t>(*reinterpret_cast<std::uint32_t*>(base + offset));
}

// A claim word: the request id and who holds the datagram.
enum ClaimState : std::uint64_t { Listed = 1, Broker = 2, Process = 3 };

constexpr std::uint64_t claimWord(std::uint64_t requestId, ClaimState state)
{
    return requestId << 2 | state;
}

} // namespace

RingClaims::RingClaims(void* memory, std::uint32_t capacity)
    : words(reinterpret_cast<std::uint64_t*>(static_cast<std::uint8_t*>(memory) + ringBytes(capacity)))
{
}

void RingClaims::list(std::uint64_t requestId)
{
    std::atomic_ref(words[requestId % kClaimSlots]).store(claimWord(requestId, Listed), std::memory_order_release);
}

bool RingClaims::takeForProcess(std::uint64_t requestId)
{
    std::uint64_t seen = claimWord(requestId, Listed);
    return std::atomic_ref(words[requestId % kClaimSlots])
               .compare_exchange_strong(seen, claimWord(requestId, Process), std::memory_order_acq_rel)
        || seen != claimWord(requestId, Broker);
}

RingClaims::Claim RingClaims::takeForBroker(std::uint64_t requestId)
{
    std::uint64_t seen = claimWord(requestId, Listed);
    if (std::atomic_ref(words[requestId % kClaimSlots])
            .compare_exchange_strong(seen, claimWord(requestId, Broker), std::memory_order_acq_rel))
        return Claim::Taken;
    return seen == claimWord(requestId, Process) ? Claim::SentByProcess : Claim::NotListed;
}

bool usableRingCapacity(std::uint64_t capacity)
{
    return capacity >= kHeaderSize + kMaxBodySize && capacity <= kMaxRingCapacity && (capacity & (capacity - 1)) == 0;
}

RingWriter::RingWriter(void* memory, std::uint32_t capacity)
    : base(static_cast<std::uint8_t*>(memory))
    , capacity(capacity)
{
}

[[gnu::hot]] std::uint32_t RingWriter::room() const
{
    const std::uint32_t used = written - word(base, kReadOffset).load(std::memory_order_acquire);
    return used > capacity ? 0 : capacity - used;
}

[[gnu::hot]] bool RingWriter::put(std::span<const std::uint8_t> frame)
{
    std::uint8_t* data = base + kRingDataOffset;
    const std::uint32_t at = written & (capacity - 1);
    const std::size_t first = std::min<std::size_t>(frame.size(), capacity - at);
    std::memcpy(data + at, frame.data(), first);
    std::memcpy(data, frame.data() + first, frame.size() - first);
    written += static_cast<std::uint32_t>(frame.size());
    // Published before the reader's announcement is looked at, and the reader looks at this
    // position after announcing: one of the two always sees the other.
    word(base, kWrittenOffset).store(written, std::memory_order_seq_cst);
    auto sleeps = word(base, kReaderSleepsOffset);
    return sleeps.load(std::memory_order_seq_cst) != 0 && sleeps.exchange(0, std::memory_order_seq_cst) != 0;
}

void RingWriter::waitForRoom(std::uint32_t needed, std::chrono::milliseconds most)
{
    auto read = word(base, kReadOffset);
    auto waits = word(base, kWriterWaitsOffset);
    // Announced before the reader's position is looked at, and the reader looks for the
    // announcement after moving on: one of the two always sees the other. Only the writer takes
    // it back, once it no longer waits (a reader that took it back could do so for a wait that
    // had already seen its move, and miss the next).
    waits.store(1, std::memory_order_seq_cst);
    const std::uint32_t seen = read.load(std::memory_order_seq_cst);
    const std::uint32_t used = written - seen;
    if (used > capacity || capacity - used < needed) {
        const timespec timeout { static_cast<time_t>(most.count() / 1000),
            static_cast<long>(most.count() % 1000) * 1000000 };
        // Not a private futex: the reader wakes it from its own process.
        ::syscall(
            SYS_futex, reinterpret_cast<std::uint32_t*>(base + kReadOffset), FUTEX_WAIT, seen, &timeout, nullptr, 0);
    }
    waits.store(0, std::memory_order_relaxed);
}

RingReader::RingReader(void* memory, std::uint32_t capacity)
    : base(static_cast<std::uint8_t*>(memory))
    , capacity(capacity)
{
}

RingReader::Taken RingReader::take(FrameReader& frames, std::size_t most)
{
    const std::uint32_t waiting = word(base, kWrittenOffset).load(std::memory_order_acquire) - read;
    if (waiting > capacity)
        return Taken::Malformed;
    if (waiting == 0)
        return Taken::Empty;
    const std::uint32_t n = static_cast<std::uint32_t>(std::min<std::size_t>(waiting, most));
    const std::uint8_t* data = base + kRingDataOffset;
    const std::uint32_t at = read & (capacity - 1);
    const std::uint32_t first = std::min(n, capacity - at);
    frames.append({ data + at, first });
    frames.append({ data, n - first });
    read += n;
    word(base, kReadOffset).store(read, std::memory_order_seq_cst);
    if (word(base, kWriterWaitsOffset).load(std::memory_order_seq_cst) != 0)
        ::syscall(
            SYS_futex, reinterpret_cast<std::uint32_t*>(base + kReadOffset), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
    return Taken::Bytes;
}

bool RingReader::sleep()
{
    auto sleeps = word(base, kReaderSleepsOffset);
    sleeps.store(1, std::memory_order_seq_cst);
    if (word(base, kWrittenOffset).load(std::memory_order_seq_cst) == read)
        return true;
    sleeps.store(0, std::memory_order_relaxed);
    return false;
}

void RingReader::wake()
{
    word(base, kReaderSleepsOffset).store(0, std::memory_order_relaxed);
}

} // namespace nfapi::preload
