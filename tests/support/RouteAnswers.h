#pragma once

#include "routes/network/BridgeServer.h"
#include "routes/network/NetworkMap.h"

#include <libbrevano/network_map.h>

#include <initializer_list>
#include <memory>

namespace testsupport {

// One entry of a best-routes answer: the interface it is listed under and its bridge ids (0 none).
struct RouteEntry {
    libbrevano::NetworkInterfaceID networkInterface = 0;
    libbrevano::BridgeServerID first = 0;
    libbrevano::BridgeServerID second = 0;
    bool ipv6 = false;
};

// The routing library's best-routes answer holding `entries`, each under its interface in order.
inline libbrevano::BestInitialRoutesByInterface routeAnswer(std::initializer_list<RouteEntry> entries)
{
    libbrevano::BestInitialRoutesByInterface answer;
    for (const auto& e : entries) {
        auto& list = answer[e.networkInterface];
        auto& route = list.routes.at(list.count++);
        route.first_bridge_id = e.first;
        route.second_bridge_id = e.second;
        route.flags = e.ipv6 ? libbrevano::BEST_ROUTE_FLAG_IPV6 : 0;
    }
    return answer;
}

// A bridge table of loopback bridges with these ids, for a snapshot whose routes name them.
inline NetworkMap::Bridges bridgeTable(std::initializer_list<libbrevano::BridgeServerID> ids)
{
    NetworkMap::Bridges table;
    for (const auto id : ids)
        table[id] = std::make_shared<const BridgeServer>(id, QString(),
            libbrevano::IpAddressSlot::fromIpv4(0x7f000000u | (id & 0xffu)), libbrevano::IpAddressSlot {}, 0, 0, "",
            BREVANO_CONTINENT_EUROPE);
    return table;
}

} // namespace testsupport
