#pragma once

// The channel's shared ring: once the process offers it (RingOffer, with the ring's memory and an
// eventfd passed alongside), every frame the process writes goes into it instead of the socket,
// as the same bytes and in the same order; the broker's frames still come over the socket. One
// writer (the process, under its channel's write lock) and one reader (the broker).
//
// Memory: a control block of free-running 32-bit byte positions, then the data. The writer
// signals the eventfd only when the reader announced that it sleeps; a writer that finds no room
// announces that it waits and sleeps on the reader's position (a futex) until it moves. So a busy
// channel costs neither side a system call per frame.
//
// The reader takes the memory as outside input: it keeps its own position, takes only the
// writer's from the memory and checks it against the capacity, and copies the bytes out once
// before the frame reader checks them as it checks the socket's.
//
// Claims follow the data: a datagram whose send call did not wait for its answer (streamed) is
// sent by the process itself once its answer time runs out, and so must not be carried by the
// client too when the client reads its report late (stopped meanwhile). The process lists such a
// datagram's request id before its report is written; the process's own send and the broker's
// handling of the report each take it by turning the listed word into theirs, so exactly one of
// the two carries it. The broker takes the words as outside input as well: a process can only
// make the broker drop its own datagrams with them. A report the process took first is answered
// Keep all the same: nothing is left to do for it, and a process that asked nothing since its
// answer time ran out hears from the broker again.

#include "nfapi/preload/Protocol.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace nfapi::preload {

// What the process offers: room for a few hundred of a flood's datagrams, about what the socket's
// buffers held before a write had to wait.
inline constexpr std::uint32_t kRingCapacity = 512 * 1024;
// The data starts after the control block (each position on a cache line of its own).
inline constexpr std::size_t kRingDataOffset = 256;

// A power of two that holds the largest frame, and not more than a process may make the broker map.
bool usableRingCapacity(std::uint64_t capacity);
// The size of the memory of a ring of `capacity` data bytes.
constexpr std::size_t ringBytes(std::uint32_t capacity)
{
    return kRingDataOffset + capacity;
}

// One word per slot; a request id's slot is the id modulo the count. Ids of one channel rise, and
// every id stands for a frame in the ring (a report or a question), so no two ids of one slot wait
// there at once.
inline constexpr std::size_t kClaimSlots = 16384;
static_assert(kClaimSlots * (kHeaderSize + 39) > kRingCapacity, "a full ring holds fewer reports than slots");

// The channel ring's memory: the ring, then the claims.
constexpr std::size_t channelRingBytes(std::uint32_t capacity)
{
    return ringBytes(capacity) + kClaimSlots * sizeof(std::uint64_t);
}

class RingClaims {
public:
    // `memory` holds channelRingBytes(capacity) bytes.
    RingClaims(void* memory, std::uint32_t capacity);

    // The process's side: lists the datagram of `requestId`.
    void list(std::uint64_t requestId);
    // Takes it to send it itself; false when the broker took it first.
    bool takeForProcess(std::uint64_t requestId);

    enum class Claim {
        Taken, // the broker carries it
        SentByProcess, // the process took it first: it has left, unchanged
        NotListed, // the process will not send it itself
    };
    Claim takeForBroker(std::uint64_t requestId);

private:
    std::uint64_t* words;
};

class RingWriter {
public:
    // `memory` holds ringBytes(capacity) zeroed bytes, shared with the reader.
    RingWriter(void* memory, std::uint32_t capacity);

    // Bytes that fit now.
    std::uint32_t room() const;
    // The reader took everything written.
    bool drained() const { return room() == capacity; }
    // Appends `frame`, which must fit. True when the reader sleeps and must be woken.
    bool put(std::span<const std::uint8_t> frame);
    // Sleeps until the reader moves on or `most` passes, unless `needed` bytes fit already.
    void waitForRoom(std::uint32_t needed, std::chrono::milliseconds most);

private:
    std::uint8_t* base;
    std::uint32_t capacity;
    std::uint32_t written = 0;
};

class RingReader {
public:
    RingReader(void* memory, std::uint32_t capacity);

    enum class Taken { Bytes, Empty, Malformed };
    // Appends up to `most` waiting bytes to `frames`; Malformed when the writer's position says
    // more is waiting than the ring holds.
    Taken take(FrameReader& frames, std::size_t most);
    // Announces that the reader sleeps; false (and awake) when bytes came meanwhile.
    bool sleep();
    void wake();

private:
    std::uint8_t* base;
    std::uint32_t capacity;
    std::uint32_t read = 0;
};

} // namespace nfapi::preload
