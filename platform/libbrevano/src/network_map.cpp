/*
 * Turns the service's initial answer into lookup tables and ranks the routes from the client over
 * one or two bridges to a final server. NetworkData::from builds the tables once and hands them
 * out as const. NetworkMapImpl adds what is learned while running: measured pings, silent and
 * unreachable bridges, and game servers whose routes ended, all kept under pingsMutex. rankRoutes
 * combines both sides, and get_best_initial_routes copies the head of its ranking into the
 * caller's result for each interface.
 */
#include "network_map_impl.h"

#include <libbrevano/log.h>

#include <algorithm>
#include <chrono>
#include <tuple>

std::atomic<libbrevano::UpperPingProtocols::Code> libbrevano::UpperPingProtocols::m_user_protocols { 0 };
std::atomic<libbrevano::UpperPingProtocols::Code> libbrevano::UpperPingProtocols::m_remote_protocols { 0 };
std::atomic<libbrevano::LowerPingProtocols::Code> libbrevano::LowerPingProtocols::m_user_protocols { 0 };
std::atomic<libbrevano::LowerPingProtocols::Code> libbrevano::LowerPingProtocols::m_remote_protocols { 0 };

extern "C" std::int64_t brevano_steady_clock_elapsed_ms(std::int64_t stamp)
{
    // The stamp must come from the same steady clock as steadyNowMs, in milliseconds; a wall-clock
    // time would give a meaningless difference.
    return libbrevano::detail::steadyNowMs() - stamp;
}

namespace libbrevano::detail {

std::int64_t steadyNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

boost::asio::ip::address_v4 bridgeAddress(const NetworkData::Bridge& bridge)
{
    // The integer constructor takes the address in host byte order.
    return boost::asio::ip::address_v4(bridge.ipv4);
}

std::shared_ptr<const NetworkData> NetworkData::from(
    const wire::InitialDataAnswer& answer, std::string token, BREVANO_CONTINENT userContinent)
{
    auto data = std::make_shared<NetworkData>();
    for (const auto& b : answer.bridges) {
        Bridge bridge;
        bridge.id = b.id;
        bridge.name = b.name;
        // An address of another version is stored as 0. The bridge stays known by its id, but
        // hasRoute and rankRoutes pass over bridges whose ipv4 is 0.
        bridge.ipv4 = b.ipv4.version == 4 ? b.ipv4.ipv4() : 0;
        bridge.relayPort = b.firstPort;
        bridge.pingPort = b.secondPort ? b.secondPort : b.firstPort;
        bridge.continent = b.continent;
        // A repeated id keeps its first place in bridgeOrder while its data is replaced by the
        // later entry. Without this test the bridge would be listed twice and rankRoutes would
        // offer its routes twice.
        if (!data->bridges.count(b.id))
            data->bridgeOrder.push_back(b.id);
        data->bridges[b.id] = std::move(bridge);
    }
    for (const auto& f : answer.finalServers) {
        auto server = std::make_shared<FinalServer>();
        server->id = f.id;
        server->name = f.name;
        server->alias = f.alias;
        server->continent = f.continent;
        server->address = f.address;
        if (f.ipv6.version == 6)
            server->ipv6 = f.ipv6.bytes;
        server->carries_ipv6 = (f.flag & FINAL_SERVER_FLAG_IPV6) != 0;
        data->finalServers[f.id] = std::move(server);
    }
    for (const auto& dc : answer.datacenters) {
        std::vector<FinalServerID> pinged;
        for (const auto& [fs, ping] : dc.remotePings) {
            pinged.push_back(fs);
            // The service gives pings per datacenter, so each bridge in it takes over the
            // datacenter's value. If a bridge and final server pair turns up again, the lowest
            // ping stays: 30 and then 25 leaves 25, and a later 28 changes nothing.
            for (const auto bridge : dc.bridges) {
                auto& entry = data->bridgeToFinal[bridge];
                auto it = entry.find(fs);
                if (it == entry.end() || ping < it->second)
                    entry[fs] = ping;
            }
        }
        for (const auto& subnet : dc.subnets)
            data->subnets.push_back(Subnet { subnet, pinged });
        if (!dc.remotePings.empty()) {
            // One latency per final server (the lowest), ascending by final server.
            std::map<FinalServerID, Ping> latencies;
            // try_emplace leaves an existing entry alone and reports it as not fresh; only then is
            // the minimum taken.
            for (const auto& [fs, ping] : dc.remotePings)
                if (auto [it, fresh] = latencies.try_emplace(fs, ping); !fresh)
                    it->second = std::min(it->second, ping);
            data->datacenterLatencies.emplace_back(
                dc.id, std::vector<std::pair<FinalServerID, Ping>>(latencies.begin(), latencies.end()));
        }
    }
    for (const auto& p : answer.bridgePings) {
        // Stored in both directions, so bridgePing finds the pair whichever end is asked first. If
        // the answer lists a pair again, also the other way round, the later ping replaces both
        // entries.
        data->bridgeToBridge[{ p.from, p.to }] = p.ping;
        data->bridgeToBridge[{ p.to, p.from }] = p.ping;
    }
    for (const auto& app : answer.apps)
        data->apps[app->id] = app;
    for (const auto& server : answer.communityServers)
        data->communityServers[server->id] = server;
    data->userContinent = userContinent;
    data->token = std::move(token);
    return data;
}

const NetworkData::Bridge* NetworkData::bridge(BridgeServerID id) const
{
    auto it = bridges.find(id);
    return it == bridges.end() ? nullptr : &it->second;
}

std::optional<Ping> NetworkData::finalPing(BridgeServerID bridge, FinalServerID finalServer) const
{
    auto it = bridgeToFinal.find(bridge);
    if (it == bridgeToFinal.end())
        return std::nullopt;
    auto ping = it->second.find(finalServer);
    if (ping == it->second.end())
        return std::nullopt;
    return ping->second;
}

std::optional<Ping> NetworkData::bridgePing(BridgeServerID from, BridgeServerID to) const
{
    auto it = bridgeToBridge.find({ from, to });
    if (it == bridgeToBridge.end())
        return std::nullopt;
    return it->second;
}

NetworkMapImpl::NetworkMapImpl(std::shared_ptr<const NetworkData> data, std::weak_ptr<Routing> routing)
    : network(std::move(data))
    , owner(std::move(routing))
{
}

std::variant<Error, DualStackPing> NetworkMapImpl::get_ping_from_client_to_bridge(
    NetworkInterfaceID interface, BridgeServerID bridge) const
{
    // An unknown bridge is an error, but a known one without a measurement is not: its ipv4 ping
    // is just left empty.
    if (!network->bridge(bridge))
        return Error("Unknown BS #" + std::to_string(bridge));
    DualStackPing ping;
    ping.ipv4 = measuredPing(interface, bridge);
    return ping;
}

std::variant<Error, Ping> NetworkMapImpl::get_ping_from_bridge_to_bridge(BridgeServerID from, BridgeServerID to) const
{
    // When both ids are unknown, the message names the first.
    if (!network->bridge(from) || !network->bridge(to))
        return Error("Unknown BS #" + std::to_string(network->bridge(from) ? to : from));
    // Answered before the table is asked, so a known bridge is 0 ms from itself whether or not the
    // service lists such a pair.
    if (from == to)
        return Ping(0);
    if (auto ping = network->bridgePing(from, to))
        return *ping;
    return Error("The service has no ping from BS #" + std::to_string(from) + " to BS #" + std::to_string(to));
}

std::variant<Error, Ping> NetworkMapImpl::get_ping_from_bridge_to_final(
    BridgeServerID bridge, FinalServerID finalServer) const
{
    if (!network->bridge(bridge))
        return Error("Unknown BS #" + std::to_string(bridge));
    if (!network->finalServers.count(finalServer))
        return Error("Unknown FS #" + std::to_string(finalServer));
    if (auto ping = network->finalPing(bridge, finalServer))
        return *ping;
    return Error(
        "The service has no ping from BS #" + std::to_string(bridge) + " to FS #" + std::to_string(finalServer));
}

std::vector<std::shared_ptr<const NetworkInterface>> NetworkMapImpl::routeInterfaces() const
{
    // With no interfaces set, a single null entry stands for the default one. The callers' loops
    // then still run once, and rankRoutes and get_best_initial_routes treat null as interface id
    // 0.
    if (interfaces.empty())
        return { nullptr };
    return interfaces;
}

void NetworkMapImpl::set_multi_internet_interfaces(std::vector<std::shared_ptr<NetworkInterface>> list)
{
    interfaces.clear();
    // Null entries are dropped because null has a meaning of its own in routeInterfaces. A list of
    // nothing but nulls therefore falls back to the default interface.
    for (auto& i : list)
        if (i)
            interfaces.push_back(std::move(i));
    log::debug(("NetworkMap: " + std::to_string(interfaces.size()) + " multi-internet interfaces").c_str());
}

void NetworkMapImpl::recordPing(NetworkInterfaceID interface, BridgeServerID bridge, Ping ping)
{
    std::lock_guard lock(pingsMutex);
    measured[{ interface, bridge }] = ping;
    // An answered ping ends the bridge's silence, whichever interface it came through. It does not
    // lift an unreachable mark; recordReachable does that.
    silent.erase(bridge);
}

std::optional<Ping> NetworkMapImpl::measuredPing(NetworkInterfaceID interface, BridgeServerID bridge) const
{
    std::lock_guard lock(pingsMutex);
    auto it = measured.find({ interface, bridge });
    if (it == measured.end())
        return std::nullopt;
    return it->second;
}

// Silence is weaker than being unreachable: it bars the bridge as the first hop from the client,
// but another bridge may still use it as the exit. The warning is written only when the bridge was
// not already silent.
void NetworkMapImpl::recordSilence(BridgeServerID bridge)
{
    std::lock_guard lock(pingsMutex);
    if (silent.insert(bridge).second)
        log::warning(
            ("NetworkMap: BS #" + std::to_string(bridge) + " answered no ping; no route starts there").c_str());
}

// Bars the bridge from every position in a route. Returns true only when the mark is new, so
// repeated reports neither log again nor look like a change to the caller.
bool NetworkMapImpl::recordUnreachable(BridgeServerID bridge, const std::string& why)
{
    std::lock_guard lock(pingsMutex);
    if (!unreachableBridges.insert(bridge).second)
        return false;
    log::warning(("NetworkMap: BS #" + std::to_string(bridge) + " cannot be reached (" + why
        + "); no route passes it until it answers")
                     .c_str());
    return true;
}

// Counterpart of recordUnreachable: true only if the mark was there to remove. A silence recorded
// for the bridge stays until recordPing clears it.
bool NetworkMapImpl::recordReachable(BridgeServerID bridge)
{
    std::lock_guard lock(pingsMutex);
    if (!unreachableBridges.erase(bridge))
        return false;
    log::warning(("NetworkMap: BS #" + std::to_string(bridge) + " answers again; routes pass it again").c_str());
    return true;
}

void NetworkMapImpl::recordEnded(
    const IpAddressSlot& destination, Port port, std::chrono::steady_clock::time_point until, const std::string& why)
{
    std::lock_guard lock(pingsMutex);
    const auto now = std::chrono::steady_clock::now();
    // Pauses that ran out are forgotten here, so the table holds only the game servers that ended
    // a route lately.
    std::erase_if(endedRoutes, [&](const auto& entry) { return entry.second.until <= now; });
    // A second end for the same address version, address and port replaces the earlier pause and
    // its reason.
    endedRoutes[{ destination.version, destination.bytes, port }] = Ended { until, why };
}

std::string NetworkMapImpl::endedRoute(const IpAddressSlot& destination, Port port) const
{
    std::lock_guard lock(pingsMutex);
    const auto it = endedRoutes.find({ destination.version, destination.bytes, port });
    // Entries are pruned only in recordEnded, so one that has run out may still be in the table
    // and must be checked against the clock. An empty result means no pause is in force.
    if (it == endedRoutes.end() || it->second.until <= std::chrono::steady_clock::now())
        return {};
    return it->second.why;
}

bool NetworkMapImpl::unreachable(BridgeServerID bridge) const
{
    std::lock_guard lock(pingsMutex);
    return unreachableBridges.count(bridge) > 0;
}

// Tells whether rankRoutes would find at least one route, using the same bars but stopping at the
// first hit. No measured ping is needed, as unmeasured routes count too. The two must change
// together, or this answer and the ranking drift apart.
bool NetworkMapImpl::hasRoute(FinalServerID finalServer) const
{
    auto routing = owner.lock();
    // If the owning Routing is already gone, routes over two bridges stay allowed.
    const bool multibridge = !routing || routing->switches.multibridge.load();
    std::lock_guard lock(pingsMutex);
    const auto heard = [&](const NetworkData::Bridge* bridge) {
        return bridge && bridge->ipv4 && !silent.count(bridge->id) && !unreachableBridges.count(bridge->id);
    };
    for (const auto exitId : network->bridgeOrder) {
        const auto* exit = network->bridge(exitId);
        // The exit is tested for being unreachable but not for silence, since a silent exit can
        // still be reached through another bridge. finalPing is tested for presence, so a ping of
        // 0 ms counts.
        if (!exit || !exit->ipv4 || !network->finalPing(exitId, finalServer) || unreachableBridges.count(exitId))
            continue;
        if (heard(exit))
            return true;
        if (multibridge)
            for (const auto firstId : network->bridgeOrder)
                if (firstId != exitId && heard(network->bridge(firstId)) && network->bridgePing(firstId, exitId))
                    return true;
    }
    return false;
}

std::vector<PlannedRoute> NetworkMapImpl::rankRoutes(const std::shared_ptr<const NetworkInterface>& interface,
    FinalServerID finalServer, const GetBestInitialRoutesFlags& flags) const
{
    const NetworkInterfaceID interfaceId = interface ? interface->id : 0;
    auto routing = owner.lock();
    const bool multibridge = !routing || routing->switches.multibridge.load();

    struct Candidate {
        PlannedRoute route;
        // Sum of the legs after the first bridge. It serves as the sort value while the client's
        // own leg is unmeasured.
        Ping known = 0; // the legs the service measured
    };
    std::vector<Candidate> candidates;
    std::unique_lock lock(pingsMutex);
    // Reads the silent, unreachable and measured tables, so it must run while the lock below is
    // held. Only the first bridge is checked for silence, whereas an unreachable bridge anywhere
    // drops the route.
    auto add = [&](std::vector<const NetworkData::Bridge*> bridges, Ping known) {
        const auto firstId = bridges.front()->id;
        if (silent.count(firstId))
            return;
        for (const auto* bridge : bridges)
            if (unreachableBridges.count(bridge->id))
                return;
        Candidate c;
        c.route.networkInterface = interface;
        c.route.bridges = std::move(bridges);
        c.known = known;
        // Example: 20 ms measured to the first bridge, 10 ms between the bridges and 15 ms to the
        // final server give known 25 and an estimate of 45. Without the measurement the estimate
        // stays empty.
        if (auto first = measured.find({ interfaceId, firstId }); first != measured.end())
            c.route.estimate = first->second + known;
        candidates.push_back(std::move(c));
    };
    for (const auto exitId : network->bridgeOrder) {
        const auto* exit = network->bridge(exitId);
        const auto last = network->finalPing(exitId, finalServer);
        if (!exit || !exit->ipv4 || !last)
            continue;
        add({ exit }, *last);
        if (!multibridge)
            continue;
        for (const auto firstId : network->bridgeOrder) {
            const auto* first = network->bridge(firstId);
            const auto middle = network->bridgePing(firstId, exitId);
            if (first && first != exit && first->ipv4 && middle)
                add({ first, exit }, *middle + *last);
        }
    }
    // The candidates now hold copies of the pings and pointers into the const network data, so
    // sorting needs no lock.
    lock.unlock();
    const auto local = network->userContinent;
    // Tuples compare from left to right and false sorts before true. With local bridges preferred,
    // a local route beats a faster remote one; without a known user continent that preference has
    // no effect. Next, measured routes precede unmeasured ones, so an estimate of 45 beats an
    // unmeasured route with known 25. Then the lower ping wins, then fewer bridges, and the ids
    // settle remaining ties so that the order is repeatable.
    auto key = [&](const Candidate& c) {
        const bool remote = flags.prefer_local_bridges && local && c.route.bridges.front()->continent != local;
        const bool unmeasured = !c.route.estimate;
        const Ping value = c.route.estimate ? *c.route.estimate : c.known;
        return std::make_tuple(
            remote, unmeasured, value, c.route.bridges.size(), c.route.bridges.front()->id, c.route.bridges.back()->id);
    };
    std::stable_sort(
        candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
    std::vector<PlannedRoute> routes;
    routes.reserve(candidates.size());
    for (auto& c : candidates)
        routes.push_back(std::move(c.route));
    return routes;
}

Error NetworkMapImpl::get_best_initial_routes(const AppOrCommunityServerID&, FinalServerID finalServer, Port,
    GetBestInitialRoutesFlags flags, std::uint64_t routeCount, BestInitialRoutesByInterface& result) const
{
    if (!network->finalServers.count(finalServer))
        return Error("Unknown FS #" + std::to_string(finalServer));
    // A count of 0 (an app whose rules set none) is one route, as a pool made with no counts gets.
    const auto wanted = std::clamp<std::uint64_t>(routeCount, 1, BestInitialRoutes::capacity);
    for (const auto& interface : routeInterfaces()) {
        auto& entry = result[interface ? interface->id : 0];
        // Clears what the caller's map may hold from an earlier call, as the loop below appends
        // from count. An interface without routes keeps count 0, and the call still succeeds.
        entry = BestInitialRoutes {};
        for (const auto& route : rankRoutes(interface, finalServer, flags)) {
            if (entry.count >= wanted)
                break;
            auto& out = entry.routes[entry.count++];
            out.first_bridge_id = static_cast<std::uint32_t>(route.bridges.front()->id);
            // Here 0 means there is no second bridge, and an estimated ping of -1 below means
            // unmeasured, which keeps it apart from a real 0 ms.
            out.second_bridge_id = route.bridges.size() > 1 ? static_cast<std::uint32_t>(route.bridges[1]->id) : 0;
            out.estimated_ping = route.estimate ? *route.estimate : -1;
            out.flags = route.ipv6 ? BEST_ROUTE_FLAG_IPV6 : 0;
        }
    }
    return Error();
}

} // namespace libbrevano::detail
