#include "monitoring/connection/RttStatistics.h"

#include <algorithm>
#include <cmath>

void RttAccumulator::add(std::int32_t rtt)
{
    min = std::min(min, rtt);
    max = std::max(max, rtt);
    ++count;
    sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) + static_cast<std::uint32_t>(rtt));
}

void RttStatistics::add(std::int32_t rtt)
{
    if (previous >= 0)
        jitter += (std::abs(double(rtt) - double(previous)) - jitter) * 0.0625;
    previous = rtt;
    last = rtt;
    totals.add(rtt);
}
