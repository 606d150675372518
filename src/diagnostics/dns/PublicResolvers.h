#pragma once

#include <vector>

// One row of the built-in table of public DNS resolvers.
struct PublicResolver {
    const char* name;
    const char* primary;
    const char* secondary;
    bool isAnyCast;
};

// The ten public resolvers, in table order: the DNS optimizer offers them and the real-time
// monitoring probes its internet server among them.
const std::vector<PublicResolver>& publicResolvers();
