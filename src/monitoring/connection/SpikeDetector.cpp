#include "monitoring/connection/SpikeDetector.h"

bool SpikeDetector::check(std::int32_t rtt)
{
    if (!armed) {
        armed = true;
        return false;
    }
    // Oldest first: from the slot to be overwritten next once the ring is full.
    const int oldest = count < capacity ? 0 : next;
    const auto valueAt = [&](int k) { return ring[(oldest + k) % capacity]; };
    const bool spike = exceedsSpikeBar(count, valueAt, rtt);
    ring[next] = rtt;
    next = (next + 1) % capacity;
    if (count < capacity)
        ++count;
    return spike;
}
