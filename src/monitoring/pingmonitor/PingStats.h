#pragma once

#include <boost/circular_buffer.hpp>

#include <cstdint>

// Running statistics of one series of probe results: count, sum, smoothed jitter, the last
// result, and whether a loss or a spike ever happened. The flags only go from false to true;
// once a spike was seen the history is frozen. A plain value: copy it, compare it; GUI thread.
struct PingStats {
    static constexpr int historySize = 10;

    std::uint64_t samples = 0;
    std::int32_t sum = 0;
    double jitter_ms = 0;
    int previous = -1;
    int last = -1;
    // Successful RTTs for the spike test, oldest first (the history allocates once, here).
    boost::circular_buffer<int> history { historySize };
    bool lost = false;
    bool spiked = false;

    // One result: an RTT in ms, or a negative value for a lost probe.
    void add(int rtt);
    // The jitter and the mean of the successful RTTs, truncated toward zero (0 without any).
    int jitter() const;
    int average() const;
};
