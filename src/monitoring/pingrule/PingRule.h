#pragma once

#include <cstdint>
#include <optional>

// How the client pings the service's servers, as the service sets it for a session: which
// protocols and address families, whether only bridges on the final server's continent are
// pinged, and how fast and with how many threads. A missing value keeps the client's own choice.
struct PingRule {
    std::optional<bool> useIcmp;
    std::optional<bool> useTcp;
    std::optional<bool> useUdp;
    std::optional<bool> useIpv4;
    std::optional<bool> useIpv6;
    std::optional<bool> pingOnlyBridgesInFsContinent;
    std::optional<std::int32_t> rateLimit;
    std::optional<std::int32_t> threadsMin;
    std::optional<std::int32_t> threadsMax;

    bool operator==(const PingRule&) const = default;
};
