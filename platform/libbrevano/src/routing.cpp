#include "routing.h"

#include "bridge_pool_impl.h"
#include "ping_run.h"
#include "transport_loop.h"

#include <libbrevano/callbacks.h>
#include <libbrevano/log.h>

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <algorithm>
#include <random>

namespace libbrevano::detail {

namespace asio = boost::asio;

namespace {

std::atomic<std::uint32_t> nextPoolId { 1 };

std::array<std::uint8_t, 16> randomUuid()
{
    static thread_local std::mt19937_64 generator { std::random_device {}() };
    std::array<std::uint8_t, 16> uuid {};
    for (std::size_t i = 0; i < uuid.size(); i += 8) {
        const auto value = generator();
        for (std::size_t k = 0; k < 8; ++k)
            uuid[i + k] = static_cast<std::uint8_t>(value >> (8 * k));
    }
    uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0F) | 0x40); // version 4
    uuid[8] = static_cast<std::uint8_t>((uuid[8] & 0x3F) | 0x80);
    return uuid;
}

bool inSubnet(std::uint32_t address, const DatacenterSubnet& subnet)
{
    return (address & subnet.mask) == subnet.address;
}

// The final servers the connection may go to, from the final-server choice and the app.
std::variant<Error, std::vector<FinalServerID>> candidatesOf(const NetworkData& data, const CreateConnectionArgs& args)
{
    const auto& choice = args.final_server;
    std::vector<FinalServerID> ofApp;
    std::vector<RegionRecord> regions;
    if (args.app.community_server) {
        auto it = data.communityServers.find(args.app.id);
        if (it != data.communityServers.end())
            for (const auto& fs : it->second->final_servers)
                ofApp.push_back(fs->id);
    } else if (auto it = data.apps.find(static_cast<AppID>(args.app.id)); it != data.apps.end()) {
        ofApp = it->second->final_server_ids;
        regions = it->second->regions;
    }
    if (ofApp.empty())
        for (const auto& [id, fs] : data.finalServers)
            ofApp.push_back(id);
    std::sort(ofApp.begin(), ofApp.end());

    switch (choice.index) {
    case FINAL_SERVER_CHOICE_STATIC: {
        const auto id = static_cast<FinalServerID>(choice.value);
        if (!data.finalServers.count(id))
            return Error("Unknown FS #" + std::to_string(id));
        return std::vector<FinalServerID> { id };
    }
    case FINAL_SERVER_CHOICE_REGION:
        for (const auto& region : regions)
            if (region.id == static_cast<std::int32_t>(choice.value))
                return region.final_server_ids;
        return Error("The app has no region #" + std::to_string(choice.value));
    case FINAL_SERVER_CHOICE_CONTINENTS: {
        std::vector<FinalServerID> out;
        const auto mask = static_cast<BREVANO_CONTINENT>(choice.value & 0xFF);
        for (const auto id : ofApp)
            if (auto it = data.finalServers.find(id); it != data.finalServers.end() && (it->second->continent & mask))
                out.push_back(id);
        return out;
    }
    case FINAL_SERVER_CHOICE_NONE: return ofApp;
    default: return Error("Unknown final-server choice " + std::to_string(choice.index));
    }
}

// The final servers a pool for `args` may lead to (all known to the map), or why there is none.
std::variant<Error, std::vector<FinalServerID>> poolCandidates(
    const std::shared_ptr<NetworkMapImpl>& networkMap, const CreateConnectionArgs& args)
{
    if (!networkMap)
        return Error("Not signed in: the library has no network map");
    if (networkMap->refusedSession())
        return Error("Not signed in: the service refused the session");
    if (args.protocol != CONNECTION_PROTOCOL_TCP && args.protocol != CONNECTION_PROTOCOL_UDP)
        return Error("Unsupported connection protocol " + std::to_string(args.protocol));
    if (args.destination.version != 4 && args.destination.version != 6)
        return Error("The destination has no address");
    const auto& data = networkMap->data();
    auto candidates = candidatesOf(data, args);
    if (auto* error = std::get_if<Error>(&candidates))
        return *error;
    auto ids = std::get<std::vector<FinalServerID>>(std::move(candidates));
    std::erase_if(ids, [&](FinalServerID id) { return !data.finalServers.count(id); });
    if (ids.empty())
        return Error("No final server fits the final-server choice");
    if (args.destination.version == 6) {
        // Only routes to a final server that carries IPv6 reach an IPv6 game server.
        std::erase_if(ids, [&](FinalServerID id) { return !data.finalServers.at(id)->carries_ipv6; });
        if (ids.empty())
            return Error("No final server of the choice carries IPv6");
    }
    // A game server whose route a bridge ended is asked again at a bounded pace.
    if (auto ended = networkMap->endedRoute(args.destination, args.destination_port); !ended.empty())
        return Error(std::move(ended));
    return ids;
}

// The final server of `ids` the destination belongs to: its address, or (IPv4) a datacenter range
// that measures it.
std::optional<FinalServerID> serverOfDestination(
    const NetworkData& data, const std::vector<FinalServerID>& ids, const CreateConnectionArgs& args)
{
    std::optional<FinalServerID> found;
    if (args.destination.version == 6) {
        for (const auto id : ids)
            if (data.finalServers.at(id)->ipv6 == args.destination.bytes)
                found = id;
        return found;
    }
    const std::uint32_t destination = args.destination.ipv4();
    for (const auto id : ids)
        if (data.finalServers.at(id)->address == destination)
            found = id;
    if (!found)
        for (const auto& subnet : data.subnets)
            if (inSubnet(destination, subnet.subnet))
                for (const auto id : ids)
                    if (!found
                        && std::find(subnet.finalServers.begin(), subnet.finalServers.end(), id)
                            != subnet.finalServers.end())
                        found = id;
    return found;
}

} // namespace

Routing::Routing(std::weak_ptr<asio::io_context> io, std::shared_ptr<Stopper> stopper)
    : ioContext(std::move(io))
    , stopper(std::move(stopper))
{
}

Routing::~Routing() = default;

RelayTiming Routing::timing() const
{
    std::lock_guard lock(mutex);
    return relayTiming;
}

void Routing::setTiming(const RelayTiming& timing)
{
    std::lock_guard lock(mutex);
    relayTiming = timing;
}

std::shared_ptr<NetworkMapImpl> Routing::map() const
{
    std::lock_guard lock(mutex);
    return currentMap;
}

void Routing::load(std::shared_ptr<const NetworkData> data, LatencyListener latencies)
{
    auto map = std::make_shared<NetworkMapImpl>(std::move(data), weak_from_this());
    std::lock_guard lock(mutex);
    currentMap = std::move(map);
    latencyListener = std::move(latencies);
}

void Routing::deliverLatencies(const NetworkData& data) const
{
    LatencyListener listener;
    {
        std::lock_guard lock(mutex);
        listener = latencyListener;
    }
    if (!listener || data.datacenterLatencies.empty())
        return;
    auto delivery = std::make_shared<DatacenterLatencies>();
    {
        auto entries = delivery->entries.borrow_mut();
        for (const auto& [datacenter, latencies] : data.datacenterLatencies) {
            DatacenterLatenciesEntry entry;
            entry.datacenter_id = datacenter;
            entry.latencies.assign(latencies.begin(), latencies.end());
            entries->push_back(std::move(entry));
        }
    }
    listener(std::move(delivery));
}

void Routing::ensureRegistration()
{
    // Made in place: a registration cannot be moved.
    if (!registration)
        registration.reset(new Stopper::Registration(stopper->onStop([weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->stopAll();
        })));
}

void Routing::onStop(std::uint64_t key, std::function<void()> stop)
{
    ensureRegistration();
    stoppers[key] = std::move(stop);
}

void Routing::dropOnStop(std::uint64_t key)
{
    stoppers.erase(key);
}

void Routing::stopAll()
{
    auto pending = std::move(stoppers);
    stoppers.clear();
    for (auto& [key, stop] : pending)
        stop();
    if (pinger)
        pinger->stop();
    if (auto timer = std::static_pointer_cast<asio::steady_timer>(backgroundTimer))
        timer->cancel();
    for (auto& [bridge, timer] : probes)
        timer->cancel();
    probes.clear();
}

std::variant<Error, std::shared_ptr<BridgePool>> Routing::createPool(const CreateConnectionArgs& args)
{
    if (stopper->stopped())
        return Error("Operation aborted");
    auto networkMap = map();
    auto candidates = poolCandidates(networkMap, args);
    if (auto* error = std::get_if<Error>(&candidates))
        return *error;
    const auto& ids = std::get<std::vector<FinalServerID>>(candidates);
    const auto& data = networkMap->data();

    // The server the game talks to, when the choice holds it; else the first with a route.
    std::optional<FinalServerID> chosen = serverOfDestination(data, ids, args);
    GetBestInitialRoutesFlags flags;
    flags.prefer_local_bridges = args.route_flags & 1;
    flags.prefer_ipv6_routes = args.route_flags & 2;
    const auto interfaces = networkMap->routeInterfaces();
    if (!chosen)
        for (const auto id : ids)
            if (!chosen && !networkMap->rankRoutes(interfaces.front(), id, flags).empty())
                chosen = id;
    if (!chosen)
        return Error("No route to any final server of the choice");
    auto finalServer = data.finalServers.at(*chosen);

    // Routes per interface, best first. A TCP connection takes the best one; a UDP flow takes
    // up to the requested number, all leaving the network at the same bridge so that the copies
    // meet there.
    std::vector<std::vector<PlannedRoute>> ranked;
    for (const auto& networkInterface : interfaces)
        ranked.push_back(networkMap->rankRoutes(networkInterface, *chosen, flags));
    std::size_t bestList = ranked.size();
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const auto& list = ranked[i];
        if (list.empty())
            continue;
        const auto& candidate = list.front();
        const PlannedRoute* best = bestList < ranked.size() ? &ranked[bestList].front() : nullptr;
        if (!best || (candidate.estimate && (!best->estimate || *candidate.estimate < *best->estimate)))
            bestList = i;
    }
    if (bestList == ranked.size())
        return Error("No route to FS #" + std::to_string(*chosen));
    std::size_t wanted = 1;
    if (args.protocol == CONNECTION_PROTOCOL_UDP)
        wanted = std::clamp<std::size_t>(std::size_t(args.tcp_routes) + args.udp_routes, 1, relay::maxBridges);
    std::vector<PlannedRoute> routes { ranked[bestList].front() };
    const auto* exit = routes.front().bridges.back();
    // Further routes take turns among the interfaces, starting after the best one's.
    std::vector<std::size_t> next(ranked.size(), 0);
    next[bestList] = 1;
    for (bool progress = true; routes.size() < wanted && progress;) {
        progress = false;
        for (std::size_t k = 1; k <= ranked.size() && routes.size() < wanted; ++k) {
            const std::size_t i = (bestList + k) % ranked.size();
            auto& list = ranked[i];
            while (next[i] < list.size()) {
                const auto& candidate = list[next[i]++];
                if (candidate.bridges.back() == exit) {
                    routes.push_back(candidate);
                    progress = true;
                    break;
                }
            }
        }
    }

    auto pool = std::make_shared<BridgePoolImpl>(nextPoolId.fetch_add(1), randomUuid(), shared_from_this(), networkMap,
        args, std::move(finalServer), std::move(routes));
    pools[pool->id] = pool;
    onStop(0x8000'0000'0000'0000ULL | pool->id, [weak = std::weak_ptr(pool)] {
        if (auto p = weak.lock())
            p->close("Operation aborted");
    });
    return std::shared_ptr<BridgePool>(pool);
}

Error Routing::refusal(const CreateConnectionArgs& args) const
{
    if (stopper->stopped())
        return Error("Operation aborted");
    const auto networkMap = map();
    const auto candidates = poolCandidates(networkMap, args);
    if (const auto* error = std::get_if<Error>(&candidates))
        return *error;
    const auto& ids = std::get<std::vector<FinalServerID>>(candidates);
    const auto& data = networkMap->data();
    // What the service measured, less the bridges the last measurement found silent.
    const auto routed = [&](FinalServerID id) { return networkMap->hasRoute(id); };
    if (const auto server = serverOfDestination(data, ids, args))
        return routed(*server) ? Error() : Error("No route to FS #" + std::to_string(*server));
    if (std::none_of(ids.begin(), ids.end(), routed))
        return Error("No route to any final server of the choice");
    return Error();
}

void Routing::forgetPool(std::uint32_t id)
{
    pools.erase(id);
    dropOnStop(0x8000'0000'0000'0000ULL | id);
}

void Routing::routeUnreachable(const std::shared_ptr<NetworkMapImpl>& lost, BridgeServerID bridge,
    FinalServerID finalServer, const std::string& why)
{
    if (!lost || lost != map())
        return;
    lost->recordUnreachable(bridge, why);
    // Not before the pause, also when it answers pings at once: a bridge whose relay refuses
    // while its pings are answered is tried no faster.
    probe(bridge, timing().unreachableRetry);
    const GetBestInitialRoutesFlags flags;
    for (const auto& networkInterface : lost->routeInterfaces())
        for (const auto& route : lost->rankRoutes(networkInterface, finalServer, flags))
            for (const auto* hop : route.bridges)
                probe(hop->id, std::chrono::milliseconds(0));
}

void Routing::askOthers(const std::shared_ptr<NetworkMapImpl>& of, FinalServerID finalServer, BridgeServerID suspect)
{
    if (!of || of != map())
        return;
    const GetBestInitialRoutesFlags flags;
    for (const auto& networkInterface : of->routeInterfaces())
        for (const auto& route : of->rankRoutes(networkInterface, finalServer, flags))
            if (std::none_of(
                    route.bridges.begin(), route.bridges.end(), [&](const auto* hop) { return hop->id == suspect; }))
                for (const auto* hop : route.bridges)
                    probe(hop->id, std::chrono::milliseconds(0));
}

bool Routing::anotherAnswered(const std::shared_ptr<NetworkMapImpl>& of, FinalServerID finalServer,
    BridgeServerID suspect, std::chrono::steady_clock::time_point since) const
{
    if (!of || of != map())
        return false;
    const auto answeredSince = [&](const NetworkData::Bridge* hop) {
        const auto it = answered.find(hop->id);
        return hop->id != suspect && it != answered.end() && it->second >= since;
    };
    const GetBestInitialRoutesFlags flags;
    for (const auto& networkInterface : of->routeInterfaces())
        for (const auto& route : of->rankRoutes(networkInterface, finalServer, flags))
            if (std::all_of(route.bridges.begin(), route.bridges.end(), answeredSince))
                return true;
    return false;
}

void Routing::routeEnded(
    const std::shared_ptr<NetworkMapImpl>& ended, const CreateConnectionArgs& args, const std::string& why)
{
    if (!ended || ended != map())
        return;
    const auto pause = timing().unreachableRetry;
    ended->recordEnded(args.destination, args.destination_port, std::chrono::steady_clock::now() + pause,
        why + "; asked again after " + std::to_string(pause.count()) + " ms");
}

void Routing::sessionRefused(const std::shared_ptr<NetworkMapImpl>& refused, const std::string& bridgeName)
{
    if (!refused || refused != map() || !refused->refuseSession())
        return;
    log::warning((bridgeName + " refused the session as not signed in: the sign-in has expired").c_str());
    if (auto callback = brevano_webservice_on_authentication_expired.load())
        callback();
}

void Routing::probe(BridgeServerID bridge, std::chrono::milliseconds pause)
{
    if (probes.count(bridge) || stopper->stopped())
        return;
    auto io = ioContext.lock();
    if (!io)
        return;
    ensureRegistration();
    probes[bridge] = std::make_shared<asio::steady_timer>(*io);
    probeAfter(bridge, pause);
}

void Routing::probeAfter(BridgeServerID bridge, std::chrono::milliseconds pause)
{
    const auto it = probes.find(bridge);
    if (it == probes.end())
        return;
    auto timer = it->second;
    timer->expires_after(pause);
    timer->async_wait([weak = weak_from_this(), bridge, timer](const boost::system::error_code& ec) {
        auto self = weak.lock();
        if (!ec && self)
            self->askWhetherItAnswers(bridge);
    });
}

void Routing::askWhetherItAnswers(BridgeServerID bridge)
{
    const auto current = map();
    const auto* known = current ? current->data().bridge(bridge) : nullptr;
    auto pingWith = routePinger();
    if (!known || !pingWith) {
        probes.erase(bridge);
        return;
    }
    // At the relay port: a bridge whose pings are answered while its relay takes nothing (a
    // network that drops the relay's port) carries no game, and stays out of the routes.
    const auto askedAt = std::chrono::steady_clock::now();
    pingWith->ping(
        nullptr, *known,
        [weak = weak_from_this(), bridge, askedAt](std::optional<Ping> rtt) {
            auto self = weak.lock();
            if (!self)
                return;
            const auto now = self->map();
            if (!now || self->stopper->stopped()) {
                self->probes.erase(bridge);
                return;
            }
            std::vector<std::shared_ptr<BridgePoolImpl>> open;
            for (const auto& [id, pool] : self->pools)
                open.push_back(pool);
            if (rtt) {
                self->answered[bridge] = std::chrono::steady_clock::now();
                now->recordReachable(bridge);
                self->probes.erase(bridge);
                for (const auto& pool : open)
                    pool->leaveDoubtfulRoutes();
                return;
            }
            now->recordUnreachable(bridge, "its relay answers no bridge ping");
            self->probeAfter(bridge, self->timing().unreachableRetry);
            // A pool whose route there has brought nothing back since the ping left need not wait
            // for its own time-out.
            for (const auto& pool : open)
                pool->bridgeAnswersNot(bridge, askedAt);
        },
        timing().bridgePingTimeout, BridgePinger::At::RelayPort);
}

RoutePlace Routing::placeTcpRoute(asio::io_context& io)
{
    // The first few connections stay on the I/O thread, where a lone stream loses no time to
    // hand-overs between threads; beyond them two route threads take the socket work of the rest,
    // so that many streams do not all wait on the one I/O thread.
    if (static_cast<std::size_t>(onIoThread.use_count() - 1) < timing().tcpRoutesOnIoThread)
        return { &io, onIoThread };
    constexpr std::size_t loops = 2;
    if (transportLoops.size() < loops) {
        auto& loop = transportLoops.emplace_back(TransportLoop::start());
        return { &loop->context(), loop };
    }
    auto& loop = transportLoops[nextLoop++ % loops];
    return { &loop->context(), loop };
}

std::shared_ptr<BridgePinger> Routing::routePinger()
{
    if (stopper->stopped())
        return nullptr;
    if (!pinger) {
        auto io = ioContext.lock();
        if (!io)
            return nullptr;
        // Stopped with the instance, which closes its sockets.
        ensureRegistration();
        pinger = std::make_shared<BridgePinger>(*io, timing().socketPingPeriod);
    }
    return pinger;
}

Error Routing::setBackgroundUpdates(bool enabled)
{
    switches.backgroundUpdates.store(enabled);
    if (enabled && !backgroundTimer && !stopper->stopped())
        scheduleBackgroundPing();
    return Error();
}

void Routing::scheduleBackgroundPing()
{
    auto io = ioContext.lock();
    if (!io)
        return;
    auto timer = std::make_shared<asio::steady_timer>(*io, timing().backgroundPingPeriod);
    backgroundTimer = timer;
    ensureRegistration();
    timer->async_wait([weak = weak_from_this(), timer](const boost::system::error_code& ec) {
        auto self = weak.lock();
        if (ec || !self || self->stopper->stopped())
            return;
        self->backgroundTimer.reset();
        if (!self->switches.backgroundUpdates.load())
            return;
        if (auto networkMap = self->map()) {
            // With the filter on, only the continents some enabled app uses.
            PingRoutesOptions options;
            options.pings_per_bridge = 1;
            bool any = false;
            if (self->filter->m_enabled.load()) {
                bool* flags[] = { &options.continents.north_america, &options.continents.south_america,
                    &options.continents.europe, &options.continents.asia, &options.continents.africa,
                    &options.continents.oceania };
                for (int i = 0; i < 6; ++i)
                    if (self->filter->m_continent_use_counts[static_cast<std::size_t>(i)].load() > 0)
                        *flags[i] = any = true;
            } else {
                any = true;
            }
            if (any) {
                auto targets = PingRun::targetsOf(*networkMap, options);
                auto run = std::make_shared<PingRun>(networkMap, options, std::move(targets), self->timing());
                run->start();
            }
        }
        self->scheduleBackgroundPing();
    });
}

} // namespace libbrevano::detail
