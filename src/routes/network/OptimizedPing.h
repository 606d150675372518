#pragma once

#include <libbrevano/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class NetworkMap;

// What boosting an app would give: the final server of the best estimate and its ping (0 when
// there is no estimate).
struct OptimizedPing {
    std::optional<libbrevano::FinalServerID> fs;
    libbrevano::Ping ping = 0;
};

// A snapshot of what an app's optimized-ping estimate needs, taken on the GUI thread
// (App::boosted_ping_targets) so that the estimate can run on a worker thread.
struct OptimizedPingParams {
    // (final server, latency in ms from it to the datacenter), as the service delivered them.
    using Latencies = std::vector<std::pair<libbrevano::FinalServerID, std::int32_t>>;

    std::vector<std::int32_t> final_server_ids;
    std::unordered_map<libbrevano::DatacenterID, Latencies> datacenter_latencies;
    bool prefer_local_bridges = false;
    bool prefer_ipv6_routes = false;
    std::int32_t tcp_routes = 0;
    std::int32_t udp_routes = 0;
    std::optional<BREVANO_CONTINENT> continent;
    libbrevano::AppID target = 0;

    // The port the best-initial-routes question is asked for.
    static constexpr libbrevano::Port probePort = 50000;

    // The best, over the allowed final servers of every datacenter, of the best initial route's
    // ping to the final server plus its latency to the datacenter; the first of equal estimates
    // wins. Each final server is measured once (again only after a failed measurement). Waits for
    // the routing library: a worker thread, never the library's I/O thread nor the GUI thread.
    OptimizedPing calculate(const std::shared_ptr<const NetworkMap>& map) const;
};
