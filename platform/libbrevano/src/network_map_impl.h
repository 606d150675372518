#pragma once

#include "routing.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace libbrevano::detail {

// A route as the library plans it: the interface it leaves through (null: the default one) and
// its bridges in the order traffic passes them.
struct PlannedRoute {
    std::shared_ptr<const NetworkInterface> networkInterface;
    std::vector<const NetworkData::Bridge*> bridges;
    bool ipv6 = false;
    std::optional<Ping> estimate; // empty while the first bridge has not been pinged
};

class NetworkMapImpl final : public NetworkMap, public std::enable_shared_from_this<NetworkMapImpl> {
public:
    NetworkMapImpl(std::shared_ptr<const NetworkData> data, std::weak_ptr<Routing> routing);

    std::variant<Error, DualStackPing> get_ping_from_client_to_bridge(
        NetworkInterfaceID interface, BridgeServerID bridge) const override;
    std::variant<Error, Ping> get_ping_from_bridge_to_bridge(BridgeServerID from, BridgeServerID to) const override;
    std::variant<Error, Ping> get_ping_from_bridge_to_final(
        BridgeServerID bridge, FinalServerID final_server) const override;
    Error get_best_initial_routes(const AppOrCommunityServerID& id, FinalServerID final_server, Port port,
        GetBestInitialRoutesFlags flags, std::uint64_t route_count,
        BestInitialRoutesByInterface& result) const override;
    Error ping_routes(const PingRoutesOptions& options) const override;
    void set_multi_internet_interfaces(std::vector<std::shared_ptr<NetworkInterface>> interfaces) override;

    // Below: I/O thread.
    const NetworkData& data() const { return *network; }
    std::shared_ptr<const NetworkData> dataPointer() const { return network; }
    std::shared_ptr<Routing> routing() const { return owner.lock(); }

    // The interfaces routes leave through: the multi-internet ones, else the default one (null).
    std::vector<std::shared_ptr<const NetworkInterface>> routeInterfaces() const;

    // A ping run's measurement; each run's first sample of a bridge replaces older ones, and an
    // answer makes a silent bridge carry routes again.
    void recordPing(NetworkInterfaceID interface, BridgeServerID bridge, Ping ping);
    std::optional<Ping> measuredPing(NetworkInterfaceID interface, BridgeServerID bridge) const;
    // A bridge that answered none of a run's pings through any interface: no route starts there
    // until it answers again (an older measurement of it says nothing of now).
    void recordSilence(BridgeServerID bridge);

    // A bridge a route could not reach (its port refused, its connection broke, it stopped
    // answering) or that a bridge before it could not: no route passes it until it answers the
    // client again. True when it was not so already.
    bool recordUnreachable(BridgeServerID bridge, const std::string& why);
    // It answered: routes pass it again. True when it was unreachable.
    bool recordReachable(BridgeServerID bridge);
    bool unreachable(BridgeServerID bridge) const;

    // The bridge ended a UDP route to this game server (`version` 4 or 6, the address's bytes as
    // a slot holds them, the port) for `why`: no pool is made for it before `until`, so that a
    // game that keeps sending to a port where nothing listens asks for a route at the retry pace.
    // Any thread.
    void recordEnded(const IpAddressSlot& destination, Port port, std::chrono::steady_clock::time_point until,
        const std::string& why);
    // Why no pool is made for that game server now; empty when one may be.
    std::string endedRoute(const IpAddressSlot& destination, Port port) const;

    // The service refused the session's token: no pool is made for it any more, as without a
    // session. True the first time.
    bool refuseSession() { return !sessionRefused.exchange(true); }
    bool refusedSession() const { return sessionRefused.load(); }

    // Every route to the final server through `interface`, best first; none through a silent
    // first bridge, none past an unreachable one.
    std::vector<PlannedRoute> rankRoutes(const std::shared_ptr<const NetworkInterface>& interface,
        FinalServerID finalServer, const GetBestInitialRoutesFlags& flags) const;
    // Whether some route reaches the final server by what the service measured, past no silent
    // first bridge and no unreachable one. Any thread.
    bool hasRoute(FinalServerID finalServer) const;

private:
    const std::shared_ptr<const NetworkData> network;
    const std::weak_ptr<Routing> owner;
    std::vector<std::shared_ptr<const NetworkInterface>> interfaces;
    // Written on the I/O thread; read there and, by hasRoute, on the threads that ask whether a
    // connection could be relayed.
    mutable std::mutex pingsMutex;
    std::map<std::pair<NetworkInterfaceID, BridgeServerID>, Ping> measured;
    std::set<BridgeServerID> silent;
    std::set<BridgeServerID> unreachableBridges;
    struct Ended {
        std::chrono::steady_clock::time_point until;
        std::string why;
    };
    std::map<std::tuple<std::uint32_t, std::array<std::uint8_t, 16>, Port>, Ended> endedRoutes;
    std::atomic<bool> sessionRefused { false };
};

} // namespace libbrevano::detail
