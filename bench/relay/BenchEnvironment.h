#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace benchenv {

// Starts this benchmark again inside a network namespace of its own (unshare -rn, loopback up),
// marked by `insideVariable`; returns only where that is refused (or already inside), so the run
// goes on here.
inline void reenterInOwnNetworkNamespace(int argc, char** argv, const char* insideVariable)
{
    if (std::getenv(insideVariable) || std::system("unshare -rn true >/dev/null 2>&1") != 0)
        return;
    ::setenv(insideVariable, "1", 1);
    std::vector<char*> args { const_cast<char*>("unshare"), const_cast<char*>("-rn"), const_cast<char*>("sh"),
        const_cast<char*>("-c"), const_cast<char*>("ip link set lo up && exec \"$@\""), const_cast<char*>("sh") };
    std::string self = "/proc/self/exe";
    char path[4096] = {};
    if (const auto n = ::readlink("/proc/self/exe", path, sizeof path - 1); n > 0)
        self.assign(path, static_cast<std::size_t>(n));
    args.push_back(self.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execvp("unshare", args.data());
    ::unsetenv(insideVariable);
}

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
