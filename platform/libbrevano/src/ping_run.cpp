#include "ping_run.h"

#include <libbrevano/log.h>

#include <boost/asio/post.hpp>

#include <algorithm>

namespace libbrevano::detail {

namespace asio = boost::asio;

namespace {

constexpr std::size_t defaultThreads = 8;
// Pings of a run are UDP bridge pings over IPv4; the protocol is reported as its bit
// (1 ICMP, 2 TCP, 4 UDP).
constexpr std::uint32_t pingProtocolUdp = 4;

BREVANO_CONTINENT continentMask(const Continents& c)
{
    BREVANO_CONTINENT mask = 0;
    const bool flags[] = { c.north_america, c.south_america, c.europe, c.asia, c.africa, c.oceania };
    for (int i = 0; i < 6; ++i)
        if (flags[i])
            mask |= static_cast<BREVANO_CONTINENT>(1 << i);
    return mask;
}

} // namespace

PingRun::PingRun(
    std::shared_ptr<NetworkMapImpl> m, const PingRoutesOptions& o, std::vector<Target> t, const RelayTiming& timing)
    : map(std::move(m))
    , routing(map->routing())
    , options(o)
    , targets(std::move(t))
    , timing(timing)
{
    experiments
        = static_cast<std::size_t>(std::max<std::int64_t>({ options.pings_per_bridge, options.transport_pings, 1 }));
    total = targets.size() * experiments;
    threads = options.threads > 0 ? static_cast<std::size_t>(options.threads) : defaultThreads;
    threads = std::max<std::size_t>(1, std::min(threads, std::max<std::size_t>(total, 1)));
}

std::vector<PingRun::Target> PingRun::targetsOf(const NetworkMapImpl& map, const PingRoutesOptions& options)
{
    const auto& data = map.data();
    std::vector<const NetworkData::Bridge*> bridges;
    if (options.target_ids && options.target_count) {
        for (std::uint64_t i = 0; i < options.target_count; ++i) {
            const auto* bridge = data.bridge(static_cast<BridgeServerID>(options.target_ids[i]));
            if (bridge && bridge->ipv4 && std::find(bridges.begin(), bridges.end(), bridge) == bridges.end())
                bridges.push_back(bridge);
        }
    } else {
        const auto mask = continentMask(options.continents);
        for (const auto id : data.bridgeOrder) {
            const auto* bridge = data.bridge(id);
            if (bridge->ipv4 && (!mask || (bridge->continent & mask)))
                bridges.push_back(bridge);
        }
    }
    std::vector<Target> out;
    for (const auto& networkInterface : map.routeInterfaces())
        for (const auto* bridge : bridges)
            out.push_back(Target { networkInterface, bridge });
    return out;
}

Error PingRun::start()
{
    auto io = routing ? routing->ioContext.lock() : nullptr;
    if (!io || routing->stopper->stopped())
        return Error("Operation aborted");
    pinger = std::make_shared<BridgePinger>(*io, timing.bridgePingTimeout);
    stopKey = routing->newKey();
    routing->onStop(stopKey, [weak = weak_from_this()] {
        if (auto run = weak.lock())
            run->finish(1);
    });
    asio::post(*io, [self = shared_from_this()] { self->begin(); });
    return Error();
}

void PingRun::begin()
{
    if (over)
        return;
    log::debug(("NetworkMap: ping run over " + std::to_string(targets.size()) + " routes, "
        + std::to_string(experiments) + " experiments")
                   .c_str());
    if (options.on_ranges_defined)
        options.on_ranges_defined(targets.size(), experiments, threads, options.user_data);
    BREVANO_CONTINENT continents = continentMask(options.continents);
    if (!continents)
        for (const auto& t : targets)
            continents |= t.bridge->continent;
    // The run's continents at once: its screen lights what it is given, and one continent at a
    // time left it lighting the last (Oceania) for a run over every continent.
    if (continents && options.on_continents_defined)
        options.on_continents_defined(continents, options.user_data);
    if (over)
        return;
    if (total == 0) {
        finish(0);
        return;
    }
    nextSend = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < threads; ++i)
        stream();
}

void PingRun::stream()
{
    if (over || issued >= total)
        return;
    const auto& target = targets[issued % targets.size()];
    ++issued;
    auto send = [self = shared_from_this(), target] {
        if (self->over)
            return;
        self->pinger->ping(target.networkInterface, *target.bridge,
            [self, target](std::optional<Ping> ping) { self->result(target, ping); });
    };
    if (!options.rate_limit.has_value || options.rate_limit.value <= 0) {
        send();
        return;
    }
    // Keep to the rate: each ping waits for its slot.
    const auto interval = std::chrono::microseconds(1'000'000 / options.rate_limit.value);
    const auto now = std::chrono::steady_clock::now();
    const auto slot = std::max(now, nextSend);
    nextSend = slot + interval;
    if (slot <= now) {
        send();
        return;
    }
    auto timer = std::make_shared<asio::steady_timer>(*routing->ioContext.lock(), slot);
    timer->async_wait([timer, send](const boost::system::error_code& ec) {
        if (!ec)
            send();
    });
}

void PingRun::result(const Target& target, std::optional<Ping> ping)
{
    if (over)
        return;
    ++answered;
    ++statistic.total_attempts;
    const NetworkInterfaceID interfaceId = target.networkInterface ? target.networkInterface->id : 0;
    auto& heard = heardFrom[target.bridge->id];
    if (ping) {
        heard = true;
        ++statistic.success_attempts;
        failuresInRow = 0;
        auto [it, fresh] = best.try_emplace({ interfaceId, target.bridge->id }, *ping);
        if (!fresh)
            it->second = std::min(it->second, *ping);
        map->recordPing(interfaceId, target.bridge->id, it->second);
        if (options.on_ping_measured)
            options.on_ping_measured(
                static_cast<std::uint32_t>(target.bridge->id), pingProtocolUdp, 4, *ping, options.user_data);
    } else {
        ++failuresInRow;
    }
    if (options.on_route_analyzed)
        options.on_route_analyzed(target.bridge->continent, options.user_data);
    if (over)
        return;
    if (statistic.success_attempts > 0 && failuresInRow >= timing.rateLimitFailures) {
        statistic.ratelimit_at.has_value = true;
        statistic.ratelimit_at.value = statistic.total_attempts;
        log::warning("NetworkMap: pings seem to be limited; the run ends");
        // Unanswered pings tell of the limit here, not of the bridges.
        heardFrom.clear();
        if (options.on_ping_limit_reached)
            options.on_ping_limit_reached(options.user_data);
        finish(0);
        return;
    }
    if (answered >= total) {
        finish(0);
        return;
    }
    stream();
}

void PingRun::finish(int error)
{
    if (over)
        return;
    over = true;
    if (pinger)
        pinger->stop();
    if (routing)
        routing->dropOnStop(stopKey);
    log::debug(("NetworkMap: ping run done (" + std::to_string(statistic.success_attempts) + " of "
        + std::to_string(statistic.total_attempts) + " answered)")
                   .c_str());
    if (error == 0) {
        for (const auto& [bridge, heard] : heardFrom)
            if (!heard)
                map->recordSilence(bridge);
    }
    if (error == 0 && routing)
        routing->deliverLatencies(map->data());
    if (options.on_done)
        options.on_done(error, &statistic, options.user_data);
}

Error NetworkMapImpl::ping_routes(const PingRoutesOptions& options) const
{
    auto owner = routing();
    if (!owner)
        return Error("The library instance no longer exists");
    auto self = std::const_pointer_cast<NetworkMapImpl>(shared_from_this());
    auto run = std::make_shared<PingRun>(self, options, PingRun::targetsOf(*this, options), owner->timing());
    return run->start();
}

} // namespace libbrevano::detail
