#pragma once

#include <cstdint>
#include <limits>
#include <optional>

// Min, max, count and sum of RTT samples (ms). The sum is 32-bit and wraps: at one sample a
// second it holds weeks of round trips.
struct RttAccumulator {
    std::int32_t min = std::numeric_limits<std::int32_t>::max();
    std::int32_t max = std::numeric_limits<std::int32_t>::min();
    std::uint64_t count = 0;
    std::int32_t sum = 0;

    void add(std::int32_t rtt);
    double average() const { return count ? double(sum) / double(count) : 0.0; }
};

// What a route or a connection keeps of its RTT samples: the latest, the totals, and the jitter,
// a 1/16 exponential smoothing of the change between consecutive samples. Not locked: its owner
// guards it.
struct RttStatistics {
    std::optional<std::int32_t> last;
    RttAccumulator totals;
    double jitter = 0;
    std::int32_t previous = -1; // -1 before the first sample

    void add(std::int32_t rtt);
};
