#pragma once

#include <array>
#include <cmath>
#include <cstdint>

// The spike rule of every RTT series: `rtt` is a spike when it is strictly above the mean plus
// three population standard deviations plus 3 ms of the `count` values held, read oldest first
// through `valueAt(0 .. count - 1)`; never while fewer than 3 are held. The mean and variance
// accumulate value by value, oldest first, as Boost.Accumulators' mean and variance do, so both
// users of the rule agree to the last bit. Allocates nothing.
template <class ValueAt> bool exceedsSpikeBar(int count, ValueAt valueAt, std::int32_t rtt)
{
    if (count < 3)
        return false;
    std::int32_t sum = 0;
    double variance = 0;
    for (int k = 1; k <= count; ++k) {
        const double x = valueAt(k - 1);
        sum += static_cast<std::int32_t>(x);
        const double mean = double(sum) / k;
        if (k > 1)
            variance = variance * (k - 1) / k + (x - mean) * (x - mean) / (k - 1);
    }
    const double mean = double(sum) / count;
    return double(rtt) > mean + 3.0 * std::sqrt(variance) + 3.0;
}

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
