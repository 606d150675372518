#include "routes/network/NetworkMap.h"

#include <algorithm>
#include <utility>

NetworkMap::NetworkMap(std::vector<std::shared_ptr<const FinalServer>> finalServers, RoutesQuery routes)
    : servers(std::move(finalServers))
    , routesQuery(std::move(routes))
{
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
    return routesQuery(id, port, preferLocalBridges, preferIpv6, routeCount, appOrCommunityServer);
}
