#include "routes/network/NetworkMap.h"

#include "app/log/Log.h"
#include "routes/network/OptimizedPing.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

NetworkMap::NetworkMap(std::vector<std::shared_ptr<const FinalServer>> finalServers, RoutesQuery routes,
    PingQuestions pings, Bridges bridgeTable)
    : servers(std::move(finalServers))
    , routesQuery(std::move(routes))
    , pingQuestions(std::move(pings))
    , bridges(std::move(bridgeTable))
{
}

std::shared_ptr<const BridgeServer> NetworkMap::bridgeServer(libbrevano::BridgeServerID id) const
{
    const auto it = bridges.find(id);
    return it == bridges.end() ? nullptr : it->second;
}

std::shared_ptr<const FinalServer> NetworkMap::finalServer(libbrevano::FinalServerID id) const
{
    const auto it = std::find_if(servers.begin(), servers.end(), [id](const auto& s) { return s && s->id == id; });
    return it == servers.end() ? nullptr : *it;
}

std::shared_ptr<const FinalServer> NetworkMap::findFinalServer(const std::string& alias) const
{
    const auto it = std::find_if(servers.begin(), servers.end(), [&](const auto& s) { return s && s->alias == alias; });
    return it == servers.end() ? nullptr : *it;
}

RoutesByInterface NetworkMap::get_best_routes(libbrevano::FinalServerID id, libbrevano::Port port,
    bool preferLocalBridges, bool preferIpv6, std::uint64_t routeCount,
    std::pair<std::uint32_t, bool> appOrCommunityServer) const
{
    RoutesByInterface routes;
    if (!routesQuery)
        return routes;
    const auto answer = routesQuery(id, port, preferLocalBridges, preferIpv6, routeCount, appOrCommunityServer);
    for (const auto& [networkInterface, best] : answer) {
        auto& list = routes[networkInterface];
        const auto count = std::min<std::uint64_t>(best.count, best.routes.size());
        list.reserve(static_cast<std::size_t>(count));
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto& entry = best.routes[i];
            // A first bridge of 0 is a route without bridges; a second of 0 a one-bridge route.
            boost::container::small_vector<libbrevano::BridgeServerID, 2> ids;
            if (entry.first_bridge_id != 0) {
                ids.push_back(entry.first_bridge_id);
                if (entry.second_bridge_id != 0)
                    ids.push_back(entry.second_bridge_id);
            }
            Route route;
            bool known = true;
            for (const auto bridge : ids) {
                auto record = bridgeServer(bridge);
                if (!record) {
                    LOG(error, fmt::format("Bridge #{} not found", bridge));
                    known = false;
                    break;
                }
                route.bridges.push_back(std::move(record));
            }
            if (!known)
                continue;
            route.ipv6 = (entry.flags & libbrevano::BEST_ROUTE_FLAG_IPV6) != 0;
            list.push_back(std::move(route));
        }
    }
    return routes;
}

std::optional<libbrevano::Ping> NetworkMap::estimate_route_ping(
    libbrevano::NetworkInterfaceID networkInterface, const Route& route, libbrevano::FinalServerID finalServer) const
{
    if (route.bridges.empty() || !pingQuestions.clientToBridge || !pingQuestions.bridgeToFinal)
        return std::nullopt;
    const auto first = pingQuestions.clientToBridge(networkInterface, route.bridges.front()->id);
    std::optional<libbrevano::Ping> total;
    if (first.ipv4 && (!first.ipv6 || *first.ipv4 < *first.ipv6))
        total = first.ipv4;
    else
        total = first.ipv6;
    if (!total)
        return std::nullopt;
    for (std::size_t i = 1; i < route.bridges.size(); ++i) {
        const auto leg = pingQuestions.bridgeToBridge
            ? pingQuestions.bridgeToBridge(route.bridges[i - 1]->id, route.bridges[i]->id)
            : std::nullopt;
        if (!leg)
            return std::nullopt;
        *total += *leg;
    }
    const auto last = pingQuestions.bridgeToFinal(route.bridges.back()->id, finalServer);
    if (!last)
        return std::nullopt;
    return *total + *last;
}

std::optional<libbrevano::Ping> NetworkMap::best_route_ping(
    const RoutesByInterface& routes, libbrevano::FinalServerID finalServer) const
{
    const auto analysed
        = pingQuestions.analysedContinents ? pingQuestions.analysedContinents() : std::optional<BREVANO_CONTINENT> {};
    if (!analysed)
        return std::nullopt;
    const auto server = this->finalServer(finalServer);
    if (!server || !(*analysed & server->continent))
        return std::nullopt;
    std::optional<libbrevano::Ping> best;
    for (const auto& [networkInterface, list] : routes)
        for (const auto& route : list)
            if (const auto ping = estimate_route_ping(networkInterface, route, finalServer);
                ping && (!best || *ping < *best))
                best = ping;
    return best;
}

std::optional<libbrevano::Ping> NetworkMap::bestInitialRoutePing(
    const OptimizedPingParams& params, libbrevano::FinalServerID finalServer, libbrevano::Port port) const
{
    // A negative total (a damaged rule) asks for no routes rather than for 2^64 - n of them.
    const int count = std::max({ params.tcp_routes, params.udp_routes, 0 });
    const auto routes = get_best_routes(finalServer, port, params.prefer_local_bridges, params.prefer_ipv6_routes,
        static_cast<std::uint64_t>(count), { static_cast<std::uint32_t>(params.target), false });
    return best_route_ping(routes, finalServer);
}
