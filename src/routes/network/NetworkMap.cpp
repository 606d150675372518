#include "routes/network/NetworkMap.h"

#include "app/log/Log.h"
#include "routes/network/OptimizedPing.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

NetworkMap::NetworkMap(std::vector<std::shared_ptr<const FinalServer>> finalServers, RoutesQuery routes,
    PingQuestions pings, std::optional<Bridges> bridgeTable)
    : servers(std::move(finalServers))
    , routesQuery(std::move(routes))
    , pingQuestions(std::move(pings))
    , bridges(std::move(bridgeTable))
{
}

std::shared_ptr<const BridgeServer> NetworkMap::bridgeServer(libbrevano::BridgeServerID id) const
{
    if (!bridges)
        return nullptr;
    const auto it = bridges->find(id);
    return it == bridges->end() ? nullptr : it->second;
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

std::vector<std::vector<InitialRoute>> NetworkMap::bestInitialRoutes(libbrevano::FinalServerID id, std::uint16_t port,
    bool preferLocalBridges, bool preferIpv6, int routeCount, std::pair<std::uint32_t, bool> appOrCommunityServer) const
{
    if (!routesQuery)
        return {};
    auto answer = routesQuery(id, port, preferLocalBridges, preferIpv6, routeCount, appOrCommunityServer);
    if (!bridges)
        return answer;
    // A route through a bridge the login did not list cannot be shown or used; the interface
    // keeps its (maybe empty) list.
    for (auto& list : answer) {
        std::erase_if(list, [this](const InitialRoute& route) {
            for (const auto bridge : route.bridges) {
                if (!bridges->count(bridge)) {
                    LOG(error, fmt::format("Bridge #{} not found", bridge));
                    return true;
                }
            }
            return false;
        });
    }
    return answer;
}

std::optional<libbrevano::Ping> NetworkMap::estimate_route_ping(
    const InitialRoute& route, libbrevano::FinalServerID finalServer) const
{
    if (route.bridges.empty() || !pingQuestions.clientToBridge || !pingQuestions.bridgeToFinal)
        return std::nullopt;
    const auto first = pingQuestions.clientToBridge(route.networkInterface, route.bridges.front());
    std::optional<libbrevano::Ping> total;
    if (first.ipv4 && (!first.ipv6 || *first.ipv4 < *first.ipv6))
        total = first.ipv4;
    else
        total = first.ipv6;
    if (!total)
        return std::nullopt;
    for (std::size_t i = 1; i < route.bridges.size(); ++i) {
        const auto leg = pingQuestions.bridgeToBridge
            ? pingQuestions.bridgeToBridge(route.bridges[i - 1], route.bridges[i])
            : std::nullopt;
        if (!leg)
            return std::nullopt;
        *total += *leg;
    }
    const auto last = pingQuestions.bridgeToFinal(route.bridges.back(), finalServer);
    if (!last)
        return std::nullopt;
    return *total + *last;
}

std::optional<libbrevano::Ping> NetworkMap::best_route_ping(
    const std::vector<std::vector<InitialRoute>>& routes, libbrevano::FinalServerID finalServer) const
{
    const auto analysed
        = pingQuestions.analysedContinents ? pingQuestions.analysedContinents() : std::optional<BREVANO_CONTINENT> {};
    if (!analysed)
        return std::nullopt;
    const auto server = this->finalServer(finalServer);
    if (!server || !(*analysed & server->continent))
        return std::nullopt;
    std::optional<libbrevano::Ping> best;
    for (const auto& list : routes)
        for (const auto& route : list)
            if (const auto ping = estimate_route_ping(route, finalServer); ping && (!best || *ping < *best))
                best = ping;
    return best;
}

std::optional<libbrevano::Ping> NetworkMap::bestInitialRoutePing(
    const OptimizedPingParams& params, libbrevano::FinalServerID finalServer, libbrevano::Port port) const
{
    const int count = std::max(params.tcp_routes, params.udp_routes);
    const auto routes = bestInitialRoutes(finalServer, port, params.prefer_local_bridges, params.prefer_ipv6_routes,
        count, { static_cast<std::uint32_t>(params.target), false });
    return best_route_ping(routes, finalServer);
}
