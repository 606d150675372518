#pragma once

#include <array>
#include <atomic>

namespace libbrevano {

// The library's background pinging keeps pinging the continents that enabled apps use. Each app
// raises the count of every continent it covers by one while it is enabled and lowers it again
// when it stops; index order: North America, South America, Europe, Asia, Africa, Oceania.
class BackgroundPingSmartOptimizationFilter {
public:
    std::array<std::atomic<int>, 6> continent_use_counts {};

    int use_count(int continentIndex) const { return continent_use_counts.at(continentIndex).load(); }
};

} // namespace libbrevano
