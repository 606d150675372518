#include "routes/network/OptimizedPing.h"

#include "app/log/Log.h"
#include "routes/network/NetworkMap.h"

#include <algorithm>

OptimizedPing OptimizedPingParams::calculate(const std::shared_ptr<const NetworkMap>& map) const
{
    if (!map) {
        LOG(error, "[OptimizedPingParams] Cannot get optimized ping because network map is unavailable");
        return {};
    }
    if (datacenter_latencies.empty()) {
        LOG(error,
            "[OptimizedPingParams] Cannot get optimized ping because no datacenters are associated with the app");
        return {};
    }
    if (final_server_ids.empty()) {
        LOG(error, "[OptimizedPingParams] Cannot get optimized ping because no FS is allowed for the app");
        return {};
    }

    // 0 = not measured yet (or the last measurement failed).
    std::unordered_map<libbrevano::FinalServerID, libbrevano::Ping> measured;
    for (const auto id : final_server_ids)
        measured.emplace(id, 0);

    OptimizedPing best;
    for (const auto& [datacenter, pairs] : datacenter_latencies) {
        for (const auto& [fs, latency] : pairs) {
            if (continent) {
                // A server the map lacks is not skipped here; its measurement fails below.
                if (const auto server = map->finalServer(fs); server && server->continent != *continent)
                    continue;
            }
            const auto cached = measured.find(fs);
            if (cached == measured.end())
                continue;
            if (cached->second == 0) {
                const auto ping = map->bestInitialRoutePing(*this, fs, probePort);
                if (!ping) {
                    LOG(debug, "[OptimizedPingParams] Cannot get ping to FS #" + std::to_string(fs));
                    continue;
                }
                cached->second = *ping;
            }
            const libbrevano::Ping candidate = cached->second + latency;
            LOG(debug,
                makeFormat("[OptimizedPingParams] Optimized ping to FS #%1% in DC #%2%: #%3% ms") % fs % datacenter
                    % candidate);
            if (!best.fs || candidate < best.ping) {
                best.fs = fs;
                best.ping = candidate;
            }
        }
    }
    if (!best.fs) {
        LOG(info,
            "[OptimizedPingParams] Could not determine any optimized ping because no allowed FS has ping information");
        return {};
    }
    LOG(info, makeFormat("[OptimizedPingParams] Best optimized ping is #%1% ms via FS #%2%") % best.ping % *best.fs);
    return best;
}
