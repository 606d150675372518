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
