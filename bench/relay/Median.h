#pragma once

#include <algorithm>
#include <vector>

namespace benchstats {

// The middle of the samples (the upper one of an even count), 0 without any.
inline double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

} // namespace benchstats
