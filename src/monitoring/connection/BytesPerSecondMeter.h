#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// Bytes per second averaged over the five complete seconds before the current one. Written by one
// thread at a time (the routing library's I/O thread, or a capture thread sending a datagram at
// once: ordered by a lock), read by any other without a lock: each slot field
// is a whole atomic word, so a reader may see a rate one update old but never a torn one, and a
// slot's second is published with release and read with acquire, so a reused slot never shows
// its old count under its new second.
//
// The ring has one slot more than the window: the current second occupies a slot of its own, and
// with five slots only four complete seconds would remain while the sum was still divided by
// five, reading steady traffic 20 % low.
class BytesPerSecondMeter {
public:
    static constexpr int windowSeconds = 5;
    static constexpr int slotCount = windowSeconds + 1;

    void add(std::uint32_t bytes);
    std::uint32_t rate() const;

    // The same with the current second given (steady-clock seconds), for callers that already
    // hold it and for tests.
    void add(std::uint32_t bytes, std::int64_t nowSecond);
    std::uint32_t rate(std::int64_t nowSecond) const;

    static std::int64_t currentSecond();

private:
    struct Slot {
        std::atomic<std::int64_t> second { 0 };
        std::atomic<std::uint32_t> bytes { 0 };
    };
    std::array<Slot, slotCount> slots;
    std::atomic<std::int64_t> index { 0 };
};
