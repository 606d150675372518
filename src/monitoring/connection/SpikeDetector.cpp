#include "monitoring/connection/SpikeDetector.h"

#include <cmath>

bool SpikeDetector::check(std::int32_t rtt)
{
    if (!armed) {
        armed = true;
        return false;
    }
    bool spike = false;
    if (count >= 3) {
        // Oldest first, the running mean and population variance of the stored samples.
        const int oldest = count < capacity ? 0 : next;
        std::int32_t sum = 0;
        double variance = 0;
        for (int k = 1; k <= count; ++k) {
            const double x = ring[(oldest + k - 1) % capacity];
            sum += static_cast<std::int32_t>(x);
            const double mean = double(sum) / k;
            if (k > 1)
                variance = variance * (k - 1) / k + (x - mean) * (x - mean) / (k - 1);
        }
        const double mean = double(sum) / count;
        spike = double(rtt) > mean + 3.0 * std::sqrt(variance) + 3.0;
    }
    ring[next] = rtt;
    next = (next + 1) % capacity;
    if (count < capacity)
        ++count;
    return spike;
}
