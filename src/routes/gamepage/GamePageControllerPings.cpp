#include "routes/gamepage/GamePageController.h"

#include "app/core/PostToMainThread.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "routes/PingTask.h"
#include "routes/community/CommunityServersPing.h"
#include "routes/gamepage/GamePageContext.h"

#include <libbrevano/network_map.h>

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

// The page's route pings: the routes ping (on demand and periodic), the region pings with their
// worker, the IPv6 test and the community-server pings.

namespace {

// A route estimate or a datacenter latency of exactly this many ms was not measured.
constexpr int unmeasuredPing = 1000;

} // namespace

bool GamePageController::updateRoutesPing()
{
    switch (requestRoutesPing()) {
    case RoutesPingRequest::Started:
    case RoutesPingRequest::Throttled: return true;
    case RoutesPingRequest::NothingToMeasure: return m_automaticFs;
    case RoutesPingRequest::Unavailable:
    case RoutesPingRequest::Failed: return false;
    }
    return false;
}

QString GamePageController::refreshRoutesPing()
{
    switch (requestRoutesPing()) {
    case RoutesPingRequest::Started: return QStringLiteral("started");
    case RoutesPingRequest::Throttled: return QStringLiteral("throttled");
    case RoutesPingRequest::NothingToMeasure: return QStringLiteral("nothingToMeasure");
    case RoutesPingRequest::Unavailable: return QStringLiteral("unavailable");
    case RoutesPingRequest::Failed: return QStringLiteral("failed");
    }
    return QStringLiteral("failed");
}

GamePageController::RoutesPingRequest GamePageController::requestRoutesPing()
{
    auto client = context.clientBase();
    if (!client) {
        stopPeriodicRoutesPing();
        return RoutesPingRequest::Unavailable;
    }
    const auto now = context.now();
    if (m_lastRoutesPingTime) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - *m_lastRoutesPingTime);
        if (elapsed < timing.routesPingMinInterval) {
            LOG(warning,
                makeFormat("Request to update pings will be rejected because previous update was done %1% ms. ago")
                    % elapsed.count());
            return RoutesPingRequest::Throttled;
        }
    }
    // A request refused below still counts for the rate limit.
    m_lastRoutesPingTime = now;
    if (m_displayedRoutes.empty()) {
        LOG(debug, "No static routes available, request to update pings will be rejected");
        return RoutesPingRequest::NothingToMeasure;
    }
    auto* task = new PingTask(std::move(client), context.pingRule(), context.storage(), false, this, false);
    for (const auto& shown : m_displayedRoutes)
        if (!shown.route.bridges.empty())
            task->target_ids.push_back(static_cast<std::uint32_t>(shown.route.bridges.front()->id));
    connect(task, &PingTask::done, this, &GamePageController::onRoutesPingDone);
    connect(task, &PingTask::done, task, &QObject::deleteLater);
    const bool started = task->start();
    if (!started)
        task->deleteLater();
    return started ? RoutesPingRequest::Started : RoutesPingRequest::Failed;
}

void GamePageController::measureUnmeasuredFirstHops()
{
    // No ping run may have covered the shown bridges yet: with smart optimisation the login's run
    // pings only the continents of the games enabled then, and a choice made before this session
    // or away from this page started none. Such a hop would read "timeout" for a bridge that
    // answers; a bridge measured as silent keeps reading it.
    const auto map = context.networkMap();
    if (!map || m_displayedRoutes.empty() || !context.clientBase())
        return;
    const bool unmeasured = std::any_of(m_displayedRoutes.begin(), m_displayedRoutes.end(), [&](const auto& shown) {
        if (shown.route.bridges.empty())
            return false;
        const auto ping = map->clientToBridgePing(shown.networkInterface, shown.route.bridges.front()->id);
        return !ping.ipv4 && !ping.ipv6;
    });
    if (!unmeasured)
        return;
    LOG(debug, "[GamePage] A shown route's first hop is not measured yet");
    requestRoutesPing();
}

void GamePageController::startPeriodicRoutesPing()
{
    if (m_periodicPingTimer)
        return;
    m_periodicPingTimer = new QTimer(this);
    m_periodicPingTimer->setObjectName(QStringLiteral("periodicPingTimer"));
    connect(m_periodicPingTimer, &QTimer::timeout, this, [this] {
        // Read at every tick: switching the setting on takes effect at the next one.
        const auto* store = context.storage();
        if (store && store->routes.realtimeOptimization.read().toBool())
            updateRoutesPing();
    });
    m_periodicPingTimer->start(timing.periodicRoutesPing);
    LOG(debug, "[GamePage] Periodic routes ping update started");
}

void GamePageController::stopPeriodicRoutesPing()
{
    if (!m_periodicPingTimer)
        return;
    m_periodicPingTimer->stop();
    // Also called from the timer's own tick.
    std::exchange(m_periodicPingTimer, nullptr)->deleteLater();
    LOG(debug, "[GamePage] Periodic routes ping update stopped");
}

bool GamePageController::updateLatency(bool)
{
    if (!context.networkMap() || !m_currentApp || !m_selectedStaticFs || m_automaticFs)
        return false;
    LOG(debug, "[GamePage] Update latency");
    updateRoutesDiagram(false);
    return true;
}

void GamePageController::onRoutesPingDone(bool done)
{
    const bool rebuilt = updateLatency(done);
    Q_EMIT routesPingFinished(done && rebuilt);
}

void GamePageController::onNetworkMapCompleted()
{
    if (m_fsSelectionController->listModel())
        m_fsSelectionController->refreshEstimates(m_currentApp);
    if (m_currentApp && m_currentApp->has_regions())
        updateCustomRegionsPings(true);
    refreshRoutes();
}

// --- Region pings ---

void GamePageController::updateCustomRegionsPings(bool restart)
{
    if (m_regionPings.empty() && m_currentApp)
        for (const auto& region : m_currentApp->m_regions)
            m_regionPings.push_back({ region, std::nullopt });
    if (restart && m_currentApp) {
        stopCustomRegionsPings();
        // Without a snapshot a pass would find nothing to post.
        if (auto map = context.networkMap()) {
            LOG(debug, "[GamePage] Start custom regions pings update");
            m_regionPingsRunning.store(true);
            const auto pass = ++m_regionPingsPass;
            m_regionPingsThread = std::thread(&GamePageController::updatePingsLoop, this, pass, std::move(map),
                FsSelectionController::RouteQuery::of(*m_currentApp), m_currentApp->m_regions);
        }
    }
    sortRegionPings(m_regionPings);
    QJsonArray list;
    for (const auto& entry : m_regionPings) {
        auto object = entry.region->toJson();
        object.insert(QStringLiteral("ping"), entry.ping.value_or(0));
        object.insert(QStringLiteral("isUpdatePingButton"), !entry.ping.has_value());
        list.append(object);
    }
    assign(m_availableFsRegions, list, &GamePageController::availableFsRegionsChanged);
}

void GamePageController::sortRegionPings(std::vector<RegionPing>& pings)
{
    std::stable_sort(pings.begin(), pings.end(), [](const RegionPing& a, const RegionPing& b) {
        if (a.ping && b.ping)
            return *a.ping < *b.ping;
        if (a.ping || b.ping)
            return a.ping.has_value();
        return QString::localeAwareCompare(a.region->name, b.region->name) < 0;
    });
}

void GamePageController::updatePingsLoop(std::uint64_t pass, std::shared_ptr<const NetworkMap> map,
    FsSelectionController::RouteQuery query, std::vector<std::shared_ptr<Region>> regions)
{
    std::vector<RegionPing> results;
    for (auto& region : regions) {
        if (!m_regionPingsRunning.load())
            return;
        auto ping = estimateRegionPing(*map, query, *region);
        results.push_back({ std::move(region), ping });
    }
    postToMainThread(this,
        [this, pass, results = std::move(results)]() mutable { onCustomRegionsPingsDone(pass, std::move(results)); });
}

std::optional<int> GamePageController::estimateRegionPing(
    const NetworkMap& map, const FsSelectionController::RouteQuery& query, const Region& region)
{
    int best = 0;
    bool anyEstimate = false;
    for (const auto& server : region.final_servers) {
        if (!server)
            continue;
        const auto routes = map.get_best_routes(server->id, probePort, query.preferLocalBridges, query.preferIpv6,
            static_cast<std::uint64_t>(query.routeCount), query.target);
        const auto estimate = map.best_route_ping(routes, server->id);
        if (!estimate)
            continue;
        anyEstimate = true;
        if (*estimate == unmeasuredPing)
            continue;
        for (const auto& datacenter : region.datacenters) {
            if (!datacenter)
                continue;
            const auto table = datacenter->latencyTable();
            const auto it = std::lower_bound(table->begin(), table->end(), server->id,
                [](const auto& entry, libbrevano::FinalServerID id) { return entry.first < id; });
            if (it == table->end() || it->first != server->id || it->second == unmeasuredPing)
                continue;
            const int total = static_cast<int>(*estimate) + it->second;
            if (best == 0 || total < best)
                best = total;
        }
    }
    if (!anyEstimate)
        return std::nullopt;
    return best;
}

void GamePageController::onCustomRegionsPingsDone(std::uint64_t pass, std::vector<RegionPing> results)
{
    // Stopped in between, or a later pass started.
    if (!m_regionPingsRunning.load() || pass != m_regionPingsPass)
        return;
    LOG(debug, "[GamePage] Custom regions pings update done");
    m_regionPings = std::move(results);
    updateCustomRegionsPings(false);
    // A choice whose game is carried keeps the estimate of the route that carries it.
    const bool carried = !m_routes.isEmpty() && m_routes.first().toObject().value(QStringLiteral("carries")).toBool();
    if (m_automaticFs && !carried)
        assign(m_lastEstimatedPing, automaticEstimate(), &GamePageController::lastEstimatedPingChanged);
}

void GamePageController::stopCustomRegionsPings()
{
    if (!m_regionPingsRunning.exchange(false))
        return;
    LOG(debug, "[GamePage] Stop custom regions pings update");
    if (m_regionPingsThread.joinable())
        m_regionPingsThread.join();
}

void GamePageController::recheckIPv6Availability()
{
    if (m_ipv6Test) {
        LOG(debug, "IPv6 test already in progress");
        return;
    }
    const auto user = libbrevano::LowerPingProtocols::m_user_protocols.load();
    const auto lowerProtocol = user != 0 ? user : libbrevano::LowerPingProtocols::m_remote_protocols.load();
    if (lowerProtocol != 0 && lowerProtocol != 2) {
        m_ipv6Candidate = false;
        return;
    }
    m_ipv6Test = std::make_unique<Ipv6TestState>();
    auto* socket = m_ipv6Test->socket = new QTcpSocket(this);
    auto* timer = m_ipv6Test->timer = new QTimer(this);
    connect(socket, &QTcpSocket::connected, this, [this] { endIpv6Test(true, "Test IPv6 socket connected"); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        endIpv6Test(false, (makeFormat("Test IPv6 socket error: %1%") % static_cast<int>(error)).str());
    });
    connect(timer, &QTimer::timeout, this, [this] { endIpv6Test(false, "Test IPv6 socket timed out"); });
    LOG(debug, "Start IPv6 test");
    timer->setSingleShot(true);
    timer->start(timing.ipv6TestTimeout);
    socket->connectToHost(
        context.ipv6TestHost(), context.ipv6TestPort(), QIODevice::ReadWrite, QAbstractSocket::IPv6Protocol);
}

void GamePageController::endIpv6Test(bool available, const std::string& logLine)
{
    const auto test = std::exchange(m_ipv6Test, nullptr);
    if (!test)
        return;
    test->socket->disconnect(this);
    test->socket->deleteLater();
    test->timer->stop();
    test->timer->deleteLater();
    LOG(debug, logLine);
    m_ipv6Candidate = available;
    // The shown app's settings pop-up follows at once rather than at the next app load, so a
    // recheck the user asked for is not left looking ignored.
    if (m_currentApp)
        assign(m_ipv6RoutesAvailable, m_ipv6Candidate, &GamePageController::ipv6RoutesAvailableChanged);
    Q_EMIT ipv6TestFinished(available);
}

void GamePageController::updateCommunityServersPing()
{
    App* app = m_currentApp.data();
    if (!app)
        return;
    if (m_communityServersPing) {
        LOG(debug, "[GamePage] Community servers ping already in progress");
        return;
    }
    if (app->m_community_servers.empty()) {
        LOG(debug, "[GamePage] No community servers available");
        return;
    }
    LOG(debug, "[GamePage] Start community servers ping");
    auto* run = new CommunityServersPing(context.pingers(), m_appContext, context.webServiceOnThisMachine());
    m_communityServersPing = run;
    for (const auto& server : app->m_community_servers)
        run->addServer(server);
    connect(run, &CommunityServersPing::serverPinged, m_appContext,
        [this](const std::shared_ptr<CommunityServer>& server, int rtt) { onCommunityServerPinged(server, rtt); });
    connect(run, &CommunityServersPing::allServersPinged, this, [this, run] {
        LOG(debug, "[GamePage] Community servers ping done");
        run->deleteLater();
        Q_EMIT communityServersPingDone();
    });
    connect(run, &QObject::destroyed, this, [this, run] {
        if (m_communityServersPing == run)
            m_communityServersPing = nullptr;
    });
    run->start();
}

void GamePageController::onCommunityServerPinged(const std::shared_ptr<CommunityServer>& server, int rtt)
{
    const int id = static_cast<int>(server->id);
    for (qsizetype i = 0; i < m_communityServers.size(); ++i) {
        QJsonObject entry = m_communityServers.at(i).toObject();
        if (entry.value(QStringLiteral("id")).toInt() != id)
            continue;
        entry.insert(QStringLiteral("ping"), rtt);
        // A server on this machine answers in 0 ms, which the list's "ping" 0 alone would not tell
        // from one not measured yet.
        entry.insert(QStringLiteral("pinged"), true);
        m_communityServers.replace(i, entry);
        Q_EMIT communityServersChanged(m_communityServers);
        break;
    }
    Q_EMIT communityServerPingUpdated(id, rtt);
}
