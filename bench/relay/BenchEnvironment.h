#pragma once

#include <cstdlib>

namespace benchenv {

// A setting of a relay benchmark from the environment: the fallback when the variable is unset,
// not wholly a number or negative; without `zeroAllowed` also when 0 (a rate or a duration).
inline double environmentNumber(const char* name, double fallback, bool zeroAllowed = true)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    const bool usable = zeroAllowed ? value >= 0 : value > 0;
    return end && *end == 0 && usable ? value : fallback;
}

} // namespace benchenv
