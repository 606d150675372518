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
        double sum = 0;
        for (int i = 0; i < count; ++i)
            sum += ring[i];
        const double mean = sum / count;
        double squares = 0;
        for (int i = 0; i < count; ++i)
            squares += (ring[i] - mean) * (ring[i] - mean);
        const double deviation = std::sqrt(squares / (count - 1));
        spike = rtt > mean + 3 * deviation + 3;
    }
    ring[next] = rtt;
    next = (next + 1) % capacity;
    if (count < capacity)
        ++count;
    return spike;
}
