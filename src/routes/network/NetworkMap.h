#pragma once

#include <libbrevano/types.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

// One route of a best-initial-routes answer: the bridges it passes, first to last.
struct InitialRoute {
    std::vector<libbrevano::BridgeServerID> bridges;
};

// The program's snapshot of the service's servers for one login. Built once, then shared by
// pointer and only read, so any thread may use it.
class NetworkMap {
public:
    // (final server, port, prefer local bridges, prefer IPv6, route count, (app or community
    // server id, is community server)) -> one list of routes per network interface.
    using RoutesQuery = std::function<std::vector<std::vector<InitialRoute>>(libbrevano::FinalServerID, std::uint16_t,
        bool, bool, int, std::pair<std::uint32_t, bool>)>;

    explicit NetworkMap(std::vector<std::shared_ptr<const FinalServer>> finalServers, RoutesQuery routes = {});

    // The final servers as the service listed them.
    const std::vector<std::shared_ptr<const FinalServer>>& finalServers() const { return servers; }
    std::shared_ptr<const FinalServer> finalServer(libbrevano::FinalServerID id) const;
    // The first server whose alias equals `alias` byte for byte.
    std::shared_ptr<const FinalServer> findFinalServer(const std::string& alias) const;

    // Asks the routing library for the best initial routes; without a library to ask the
    // answer holds no interface.
    std::vector<std::vector<InitialRoute>> bestInitialRoutes(libbrevano::FinalServerID id, std::uint16_t port,
        bool preferLocalBridges, bool preferIpv6, int routeCount, std::pair<std::uint32_t, bool> appOrCommunityServer) const;

private:
    std::vector<std::shared_ptr<const FinalServer>> servers;
    RoutesQuery routesQuery;
};

// Bit of the service's final-server flag that says the server can carry IPv6.
inline constexpr std::uint8_t FinalServerIpv6Flag = 1;
