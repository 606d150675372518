// What a pool's routes carry, looked at between its pings: a route that carries nothing back is
// left within the carry time-out (sooner where another bridge answers), a better route that
// answers again takes the game back, and each route's loss is counted from its pings.
#include "bridge_pool_impl.h"

#include <libbrevano/log.h>

#include <algorithm>
#include <bit>

namespace libbrevano::detail {

void BridgePoolImpl::countPing(RouteTransport& route)
{
    const int periods = std::clamp(timing.lossPeriods, 1, 31);
    route.unansweredPings = (route.unansweredPings << 1) | (route.answeredPing == route.lastPing ? 0u : 1u);
    route.countedPings = std::min(route.countedPings + 1, periods);
    const auto lost = std::popcount(route.unansweredPings & ((1u << route.countedPings) - 1));
    const int percent = lost * 100 / route.countedPings;
    route.socket()->packet_loss.store(percent, std::memory_order_relaxed);
    const bool lossy = percent >= timing.lossyPercent;
    if (route.countedPings < periods || lossy == route.saidLossy)
        return;
    route.saidLossy = lossy;
    const auto window = " of its pings (the last " + std::to_string(periods) + " periods)";
    const auto text = lossy ? " loses " + std::to_string(percent) + " %" + window
                            : " loses under " + std::to_string(timing.lossyPercent) + " %" + window + " again";
    log::warning((logPrefix() + "Route through " + route.bridgeName() + text).c_str());
}

void BridgePoolImpl::scheduleWatch()
{
    arm(watchTimer, std::max(std::chrono::milliseconds(1), timing.carryTimeout / 8), watchDue,
        &BridgePoolImpl::watchTick);
}

void BridgePoolImpl::watchTick()
{
    if (state != State::Started)
        return;
    const auto now = std::chrono::steady_clock::now();
    const auto step = std::max(std::chrono::milliseconds(1), timing.carryTimeout / 8);
    // Late by more than a ping period: this client was stopped, and what its routes brought
    // meanwhile is still unread. Late by more than a look, what came meanwhile may be too: such a
    // look judges nothing, the next one does.
    const bool late = now - watchDue > timing.socketPingPeriod;
    const bool judges = now - watchDue <= step;
    if (sentSinceWatch.exchange(false, std::memory_order_relaxed))
        lastSent = now;
    std::vector<std::shared_ptr<RouteTransport>> silent;
    for (auto& r : routes) {
        if (r->heard || late) {
            r->lastHeard = now;
            r->heard = false;
            r->suspected = false;
        }
        const auto quiet = now - r->lastHeard;
        if (!judges)
            continue;
        if (quiet >= timing.carryTimeout) {
            silent.push_back(r);
            continue;
        }
        // A route that carried until the game's last datagrams and has brought nothing back for
        // half the time-out is in doubt; a game server that answers nothing meanwhile (between
        // rounds, say) does not make it so, as its pongs still come.
        if (quiet >= timing.carryTimeout / 2 && lastSent > r->lastHeard && !r->suspected) {
            r->suspected = true;
            r->suspectedAt = now;
            routing->askOthers(map, finalServer->id, r->socket()->bridges[0]);
        }
    }
    for (auto& r : silent) {
        onUnreachable(*r, r->bridgeName() + " does not answer");
        if (state != State::Started)
            return;
    }
    leaveDoubtfulRoutes();
    if (state == State::Started)
        scheduleWatch();
}

void BridgePoolImpl::leaveDoubtfulRoutes()
{
    if (state != State::Started)
        return;
    // Another bridge of the server answers now: the game goes there rather than wait out the
    // time-out on a route that brings nothing back.
    std::vector<std::shared_ptr<RouteTransport>> doubtful;
    for (auto& r : routes)
        if (r->suspected && !r->heard
            && routing->anotherAnswered(map, finalServer->id, r->socket()->bridges[0], r->suspectedAt))
            doubtful.push_back(r);
    for (auto& r : doubtful) {
        onUnreachable(*r, r->bridgeName() + " does not answer");
        if (state != State::Started)
            return;
    }
}

void BridgePoolImpl::bridgeAnswersNot(BridgeServerID bridge, std::chrono::steady_clock::time_point askedAt)
{
    if (state != State::Started || connectionProtocol != CONNECTION_PROTOCOL_UDP)
        return;
    std::vector<std::pair<std::shared_ptr<RouteTransport>, std::size_t>> gone;
    for (auto& r : routes)
        for (std::size_t hop = 0; hop < r->socket()->bridges.size(); ++hop)
            if (r->socket()->bridges[hop] == bridge && !r->heard && (r->lastHeard < askedAt || !r->accepted)) {
                gone.emplace_back(r, hop);
                break;
            }
    for (auto& [r, hop] : gone) {
        const auto why = "BS #" + std::to_string(bridge) + " does not answer";
        lostBridge(*r, hop, why);
        onFailed(*r, why);
        if (state != State::Started)
            return;
    }
}

std::string BridgePoolImpl::betterRoute() const
{
    if (plan.empty() || routing->map() != map)
        return {};
    const auto& mine = plan.front();
    GetBestInitialRoutesFlags flags;
    flags.prefer_local_bridges = args.route_flags & 1;
    flags.prefer_ipv6_routes = args.route_flags & 2;
    const auto ranked = map->rankRoutes(mine.networkInterface, finalServer->id, flags);
    const auto same = [&](const PlannedRoute& r) { return r.bridges == mine.bridges; };
    const auto at = std::find_if(ranked.begin(), ranked.end(), same);
    // Gone from the ranking (its bridge is silent), the time-outs judge it. Where both are
    // measured, a better estimate by a tenth (1 ms at least) moves the game: the noise of the
    // measurements does not swing it between two routes alike.
    if (at == ranked.begin() || at == ranked.end())
        return {};
    const auto& front = ranked.front();
    if (front.estimate && at->estimate && *front.estimate + std::max<Ping>(1, *at->estimate / 10) > *at->estimate)
        return {};
    std::string names;
    for (const auto* bridge : ranked.front().bridges)
        names += (names.empty() ? "BS #" : ", BS #") + std::to_string(bridge->id);
    const auto estimate = [](const PlannedRoute& r) {
        return r.estimate ? std::to_string(*r.estimate) + " ms" : std::string("unmeasured");
    };
    return "A better route answers again: through " + names + " (" + estimate(front) + ", against " + estimate(*at)
        + ")";
}

} // namespace libbrevano::detail
