#pragma once

#include <array>
#include <cstdint>

// Tells an RTT sample that stands out from the last ten: above their mean plus three standard
// (population) deviations plus 3 ms. One per connection; used on the routing library's I/O
// thread only.
class SpikeDetector {
public:
    static constexpr int capacity = 10;

    // The first call only arms the detector; later calls answer from the samples stored before
    // them (false while fewer than 3) and then store the sample, replacing the oldest of ten.
    bool check(std::int32_t rtt);

private:
    std::array<std::int32_t, capacity> ring {};
    int count = 0;
    int next = 0;
    bool armed = false;
};
