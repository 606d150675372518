#pragma once

#include "routes/network/BridgeServer.h"

#include <libbrevano/network_map.h>
#include <libbrevano/types.h>

#include <boost/container/flat_map.hpp>
#include <boost/container/small_vector.hpp>

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// One final (game-side) server of the network-map snapshot.
struct FinalServer {
    libbrevano::FinalServerID id = 0;
    QString name;
    std::string alias;
    std::string group;
    std::string country_code;
    BREVANO_CONTINENT continent = 0;
    bool supports_ipv6 = false;
};

// One route to a final server as the best-routes question answers it: the bridges it passes,
// first to last (none when the library named none), whether the library marks it IPv6, and the
// estimate a caller may store.
struct Route {
    boost::container::small_vector<std::shared_ptr<const BridgeServer>, 2> bridges;
    bool ipv6 = false;
    std::optional<libbrevano::Ping> ping;
};

// Routes by network interface (0 the default one), ascending by interface.
using RoutesByInterface = boost::container::flat_map<libbrevano::NetworkInterfaceID, std::vector<Route>,
    std::less<libbrevano::NetworkInterfaceID>,
    boost::container::small_vector<std::pair<libbrevano::NetworkInterfaceID, std::vector<Route>>, 2>>;

class App;
struct OptimizedPingParams;

// The program's snapshot of the service's servers for one login. Built once, then shared by
// pointer and only read, so any thread may use it.
class NetworkMap {
public:
    // (final server, port, prefer local bridges, prefer IPv6, route count, (app or community
    // server id, is community server)) -> the routing library's answer, empty when it gave none.
    using RoutesQuery = std::function<libbrevano::BestInitialRoutesByInterface(
        libbrevano::FinalServerID, std::uint16_t, bool, bool, std::uint64_t, std::pair<std::uint32_t, bool>)>;

    // The routing library's ping questions and the network-map controller's analysed continents.
    // Each question waits for the library's I/O thread (so never ask on that thread); a question
    // left empty answers "no ping".
    struct PingQuestions {
        std::function<libbrevano::DualStackPing(libbrevano::NetworkInterfaceID, libbrevano::BridgeServerID)>
            clientToBridge;
        std::function<std::optional<libbrevano::Ping>(libbrevano::BridgeServerID, libbrevano::BridgeServerID)>
            bridgeToBridge;
        std::function<std::optional<libbrevano::Ping>(libbrevano::BridgeServerID, libbrevano::FinalServerID)>
            bridgeToFinal;
        // The mask of continent codes whose routes have been analysed; empty while there is no
        // network-map controller. Any thread.
        std::function<std::optional<BREVANO_CONTINENT>()> analysedContinents;
    };

    using Bridges = std::unordered_map<libbrevano::BridgeServerID, std::shared_ptr<const BridgeServer>>;

    // `bridges` (the login's bridge list) is the table routes take their bridges from: a route
    // naming a bridge it lacks is dropped with "Bridge #{} not found".
    explicit NetworkMap(std::vector<std::shared_ptr<const FinalServer>> finalServers, RoutesQuery routes = {},
        PingQuestions pings = {}, Bridges bridges = {});

    // The bridge of the login's list with this id; null when unknown.
    std::shared_ptr<const BridgeServer> bridgeServer(libbrevano::BridgeServerID id) const;

    // The final servers as the service listed them.
    const std::vector<std::shared_ptr<const FinalServer>>& finalServers() const { return servers; }
    std::shared_ptr<const FinalServer> finalServer(libbrevano::FinalServerID id) const;
    // The first server whose alias equals `alias` byte for byte.
    std::shared_ptr<const FinalServer> findFinalServer(const std::string& alias) const;

    // Asks the routing library for the best initial routes; every interface the library answered
    // for keeps its list, even when all of its routes went for naming unknown bridges.
    RoutesByInterface get_best_routes(libbrevano::FinalServerID id, libbrevano::Port port, bool preferLocalBridges,
        bool preferIpv6, std::uint64_t routeCount, std::pair<std::uint32_t, bool> appOrCommunityServer) const;
    // The same for an app's own preferences, route counts and (community server or app) id.
    // Defined with the app, in the catalogue.
    RoutesByInterface get_best_routes_for_app(
        const App& app, libbrevano::FinalServerID id, libbrevano::Port port) const;

    // The ping of one route through `networkInterface` to `finalServer`: the better of the
    // measured IPv4 and IPv6 pings to its first bridge (IPv6 on a tie), plus the service's
    // bridge-to-bridge and bridge-to-final pings. No bridges, or any leg without a value: no ping.
    std::optional<libbrevano::Ping> estimate_route_ping(libbrevano::NetworkInterfaceID networkInterface,
        const Route& route, libbrevano::FinalServerID finalServer) const;
    // The single legs of a route, as the routing library measured them; no value without a
    // question to ask. Each waits for the library's I/O thread.
    libbrevano::DualStackPing clientToBridgePing(
        libbrevano::NetworkInterfaceID networkInterface, libbrevano::BridgeServerID bridge) const
    {
        return pingQuestions.clientToBridge ? pingQuestions.clientToBridge(networkInterface, bridge)
                                            : libbrevano::DualStackPing {};
    }
    std::optional<libbrevano::Ping> bridgeToBridgePing(
        libbrevano::BridgeServerID from, libbrevano::BridgeServerID to) const
    {
        return pingQuestions.bridgeToBridge ? pingQuestions.bridgeToBridge(from, to) : std::nullopt;
    }
    std::optional<libbrevano::Ping> bridgeToFinalPing(
        libbrevano::BridgeServerID from, libbrevano::FinalServerID to) const
    {
        return pingQuestions.bridgeToFinal ? pingQuestions.bridgeToFinal(from, to) : std::nullopt;
    }
    // The lowest estimate over every route (first of equal ones); no ping when the server is
    // unknown or its continent's routes have not been analysed yet.
    std::optional<libbrevano::Ping> best_route_ping(
        const RoutesByInterface& routes, libbrevano::FinalServerID finalServer) const;
    // The ping of the best initial route for an app's optimized-ping parameters: as many routes
    // as the larger of its TCP and UDP totals, its preferences, its own id.
    std::optional<libbrevano::Ping> bestInitialRoutePing(
        const OptimizedPingParams& params, libbrevano::FinalServerID finalServer, libbrevano::Port port) const;

private:
    std::vector<std::shared_ptr<const FinalServer>> servers;
    RoutesQuery routesQuery;
    PingQuestions pingQuestions;
    Bridges bridges;
};

// Bit of the service's final-server flag that says the server can carry IPv6.
inline constexpr std::uint8_t FinalServerIpv6Flag = 1;
