// What an app hands to the estimate of its boosted ping, and the continent the estimate keeps to.
#include "catalogue/App.h"

#include "app/log/Log.h"
#include "routes/network/Datacenter.h"

OptimizedPingParams App::boosted_ping_targets(std::optional<BREVANO_CONTINENT> fallback) const
{
    OptimizedPingParams params;
    params.final_server_ids = m_final_server_ids;
    for (const auto& datacenter : m_datacenters)
        if (datacenter)
            params.datacenter_latencies[datacenter->id] = datacenter->latencies();
    params.prefer_local_bridges = prefer_local_bridges();
    params.prefer_ipv6_routes = prefer_ipv6_routes();
    if (m_capabilities & SupportsTcp)
        params.tcp_routes = tcp_routes_for_tcp_connection() + udp_routes_for_tcp_connection();
    if (m_capabilities & SupportsUdp)
        params.udp_routes = tcp_routes_for_udp_connection() + udp_routes_for_udp_connection();
    params.continent = optimized_ping_continent(fallback);
    params.target = m_id;
    return params;
}

std::optional<BREVANO_CONTINENT> App::optimized_ping_continent(std::optional<BREVANO_CONTINENT> fallback) const
{
    if (!network_map()) {
        LOG(error, "[App] Cannot calculate optimized ping because network map is unavailable");
        return std::nullopt;
    }
    if (m_has_regions) {
        // No region chosen is the shared default region, continent 0: the estimate then finds
        // nothing, which is what an app waiting for a region should show.
        if (const auto region = find_region(m_automatic_fs_region))
            return region->continent;
        LOG(debug, "[App] Skip calculate optimized ping because for the selected region, region is not found");
        return std::nullopt;
    }
    if (m_service_entry && m_service_entry->worldwide_selection) {
        if (m_automatic_fs_continent != 0)
            return m_automatic_fs_continent;
        LOG(debug, "[App] Skip calculate optimized ping because for the selected continent, continent is not found");
        return std::nullopt;
    }
    if (m_default_fs_continent == 0 && !m_semi_automatic_fs)
        return std::nullopt;
    if (!fallback)
        LOG(debug, "[App] Skip calculate optimized ping because for the selected continent, continent is not defined");
    return fallback;
}
