#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// Bytes per second over the last complete seconds of a fixed five-second window. Written by one
// thread (the routing library's I/O thread), read by any other without a lock: each slot field
// is a whole relaxed atomic word, so a reader may see a rate one update old but never a torn one.
class BytesPerSecondMeter {
public:
    static constexpr int slotCount = 5;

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
