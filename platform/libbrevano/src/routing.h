#pragma once

#include <libbrevano/bridge_pool.h>
#include <libbrevano/network_map.h>
#include <libbrevano/wire.h>

#include "stopper.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace libbrevano::detail {

class BridgePinger;
class BridgePoolImpl;
class NetworkMapImpl;
class TransportLoop;
class UdpUplinks;

std::int64_t steadyNowMs();

// The network of one session as the sign-in data gave it; never changed once made.
struct NetworkData {
    struct Bridge {
        BridgeServerID id = 0;
        std::string name;
        std::uint32_t ipv4 = 0; // host order; 0: none
        Port relayPort = 0;
        Port pingPort = 0;
        BREVANO_CONTINENT continent = 0;
    };
    std::unordered_map<BridgeServerID, Bridge> bridges;
    std::vector<BridgeServerID> bridgeOrder; // as delivered
    std::unordered_map<FinalServerID, std::shared_ptr<const FinalServer>> finalServers;
    // From the datacenters' measurements: bridge -> final server -> ping.
    std::unordered_map<BridgeServerID, std::unordered_map<FinalServerID, Ping>> bridgeToFinal;
    // Both directions of each measured pair.
    std::map<std::pair<BridgeServerID, BridgeServerID>, Ping> bridgeToBridge;
    // Which final servers a datacenter's subnets hold: (subnet, the final servers it pings).
    struct Subnet {
        DatacenterSubnet subnet;
        std::vector<FinalServerID> finalServers;
    };
    std::vector<Subnet> subnets;
    std::unordered_map<AppID, std::shared_ptr<const AppRecord>> apps;
    std::unordered_map<CommunityServerID, std::shared_ptr<const CommunityServerEntry>> communityServers;
    // Each datacenter's latencies from the final servers, ascending by final server.
    std::vector<std::pair<DatacenterID, std::vector<std::pair<FinalServerID, Ping>>>> datacenterLatencies;
    BREVANO_CONTINENT userContinent = 0;
    std::string token; // the session's access token; relays check it

    static std::shared_ptr<const NetworkData> from(
        const wire::InitialDataAnswer& answer, std::string token, BREVANO_CONTINENT userContinent);

    const Bridge* bridge(BridgeServerID id) const;
    std::optional<Ping> finalPing(BridgeServerID bridge, FinalServerID finalServer) const;
    std::optional<Ping> bridgePing(BridgeServerID from, BridgeServerID to) const;
};

// Where a TCP route's connection runs: `context` is a route thread's or the I/O thread's; `keep`
// keeps a route thread while the route lives.
struct RoutePlace {
    boost::asio::io_context* context = nullptr;
    std::shared_ptr<void> keep;
};

// Route switches the program sets on the I/O thread.
struct RouteSwitches {
    std::atomic<bool> multibridge { true };
    std::atomic<bool> highUdpPorts { false };
    std::atomic<bool> qualitativeQos { false };
    std::atomic<bool> backgroundUpdates { false };
};

// The routing side of one library instance: the session's network map, the route switches and
// timing, and the pools until they have reported closed. Pools and runs are kept and ended on the
// I/O thread.
class Routing : public std::enable_shared_from_this<Routing> {
public:
    Routing(std::weak_ptr<boost::asio::io_context> ioContext, std::shared_ptr<Stopper> stopper);
    ~Routing();

    const std::weak_ptr<boost::asio::io_context> ioContext;
    const std::shared_ptr<Stopper> stopper;
    RouteSwitches switches;
    const std::shared_ptr<BackgroundPingSmartOptimizationFilter> filter
        = std::make_shared<BackgroundPingSmartOptimizationFilter>();

    RelayTiming timing() const;
    void setTiming(const RelayTiming& timing);

    // Any thread.
    std::shared_ptr<NetworkMapImpl> map() const;
    // I/O thread: the network of a new session replaces the old one; `latencies` hears of the
    // datacenters' latencies after each ping run that ended without error.
    using LatencyListener = std::function<void(std::shared_ptr<DatacenterLatencies>)>;
    void load(std::shared_ptr<const NetworkData> data, LatencyListener latencies = {});
    // I/O thread: hands the session's datacenter latencies to its listener.
    void deliverLatencies(const NetworkData& data) const;

    // I/O thread.
    std::variant<Error, std::shared_ptr<BridgePool>> createPool(const CreateConnectionArgs& args);
    // Why `createPool` would refuse `args` before trying any route; empty when it would not. Reads
    // only what the service delivered, so any thread may ask.
    Error refusal(const CreateConnectionArgs& args) const;
    void forgetPool(std::uint32_t id);
    // I/O thread: a route of a pool of `lost` to `finalServer` could not reach `bridge` (`why`):
    // no route passes that bridge until it answers a bridge ping, asked once the retry pause has
    // passed and again at that pace while it stays silent. The other bridges of the final
    // server's routes are asked at once: where the whole service went, the flows learn within one
    // ping time-out that no route is left, rather than one failed pool at a time.
    void routeUnreachable(const std::shared_ptr<NetworkMapImpl>& lost, BridgeServerID bridge, FinalServerID finalServer,
        const std::string& why);
    // I/O thread: a route to `finalServer` through `suspect` has brought nothing back for a while:
    // the bridges of the server's other routes are asked at once whether they answer.
    void askOthers(const std::shared_ptr<NetworkMapImpl>& of, FinalServerID finalServer, BridgeServerID suspect);
    // I/O thread: whether every bridge of some route to `finalServer` that does not pass
    // `suspect` answered a bridge ping since `since`.
    bool anotherAnswered(const std::shared_ptr<NetworkMapImpl>& of, FinalServerID finalServer, BridgeServerID suspect,
        std::chrono::steady_clock::time_point since) const;
    // I/O thread: the bridge ended the last route of a UDP pool of `ended` for `why` (nothing
    // listens at the game server's port, say): that game server gets no pool until the retry
    // pause has passed, the pace at which a bridge that went away is asked again.
    void routeEnded(
        const std::shared_ptr<NetworkMapImpl>& ended, const CreateConnectionArgs& args, const std::string& why);
    // I/O thread: a bridge refused the session of `refused` as not signed in: no pool is made for
    // it any more, and the program hears once that the sign-in has expired.
    void sessionRefused(const std::shared_ptr<NetworkMapImpl>& refused, const std::string& bridgeName);
    // I/O thread: where a new TCP route runs its connection (`io` is the I/O thread's context).
    RoutePlace placeTcpRoute(boost::asio::io_context& io);
    // I/O thread: the sockets its UDP routes share.
    std::shared_ptr<UdpUplinks> udpUplinks();
    // I/O thread: the pinger of the pools' TCP routes, which are pinged beside their stream;
    // null once the instance stopped.
    std::shared_ptr<BridgePinger> routePinger();
    Error setBackgroundUpdates(bool enabled);

    // Ends whatever runs when the instance stops (I/O thread); `onStop` adds more.
    void onStop(std::uint64_t key, std::function<void()> stop);
    void dropOnStop(std::uint64_t key);
    std::uint64_t newKey() { return nextKey++; }

private:
    void ensureRegistration();
    void stopAll();
    void scheduleBackgroundPing();
    // Asks `bridge` whether it answers after `pause`, unless it is being asked already.
    void probe(BridgeServerID bridge, std::chrono::milliseconds pause);
    void probeAfter(BridgeServerID bridge, std::chrono::milliseconds pause);
    void askWhetherItAnswers(BridgeServerID bridge);

    mutable std::mutex mutex;
    RelayTiming relayTiming;
    std::shared_ptr<NetworkMapImpl> currentMap;
    LatencyListener latencyListener;

    std::unordered_map<std::uint32_t, std::shared_ptr<BridgePoolImpl>> pools;
    std::vector<std::shared_ptr<TransportLoop>> transportLoops;
    std::size_t nextLoop = 0;
    // Held by each TCP route on the I/O thread, which counts them.
    std::shared_ptr<void> onIoThread = std::make_shared<char>();
    std::shared_ptr<UdpUplinks> uplinks;
    std::shared_ptr<BridgePinger> pinger;
    std::map<std::uint64_t, std::function<void()>> stoppers;
    std::uint64_t nextKey = 1;
    std::unique_ptr<Stopper::Registration> registration;
    std::shared_ptr<void> backgroundTimer;
    // The bridges being asked whether they answer, each with its pause; when each last answered.
    std::map<BridgeServerID, std::shared_ptr<boost::asio::steady_timer>> probes;
    std::map<BridgeServerID, std::chrono::steady_clock::time_point> answered;
};

// Where the relay of a bridge is and where it answers pings.
boost::asio::ip::address_v4 bridgeAddress(const NetworkData::Bridge& bridge);

} // namespace libbrevano::detail
