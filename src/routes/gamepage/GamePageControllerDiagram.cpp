#include "routes/gamepage/GamePageController.h"

#include "app/log/Log.h"
#include "app/services/GamePageNetworkInterfacesModel.h"
#include "app/services/NetworkInterfacesModel.h"
#include "catalogue/Continents.h"
#include "routes/gamepage/GamePageContext.h"

#include <fmt/format.h>

#include <QCoreApplication>

#include <algorithm>

namespace {

QString pingText(const std::optional<libbrevano::Ping>& ping)
{
    return ping ? QString::number(*ping) : QStringLiteral("timeout");
}

std::vector<GamePageController::DisplayedRoute> displayedOf(
    const std::vector<Route>& routes, libbrevano::NetworkInterfaceID networkInterface)
{
    std::vector<GamePageController::DisplayedRoute> shown;
    shown.reserve(routes.size());
    for (const auto& route : routes)
        shown.push_back({ route, networkInterface, std::nullopt });
    return shown;
}

} // namespace

void GamePageController::updateRoutesDiagram(bool recompute)
{
    if (!m_selectedStaticFs || !m_currentApp)
        return;
    const auto map = context.networkMap();
    if (!map) {
        // The server was taken from a map that has gone (a logout): nothing to show it with.
        LOG(error, "[GamePage] Network map is not defined.");
        m_displayedRoutes.clear();
        return;
    }
    const auto fs = m_selectedStaticFs->id;
    const int count = largestRouteTotal();

    if (recompute) {
        m_bestRoutesByInterface = map->get_best_routes(fs, probePort, m_preferLocalRoutes, m_preferIPv6Routes,
            static_cast<std::uint64_t>(count), m_currentApp->community_server_or_app_id());
        const bool any = std::any_of(m_bestRoutesByInterface.begin(), m_bestRoutesByInterface.end(),
            [](const auto& entry) { return !entry.second.empty(); });
        assign(m_canApplyRoutes, any, &GamePageController::canApplyRoutesChanged);
        assign(m_serverUnavailable, !any, &GamePageController::serverUnavailableChanged);
    }

    m_displayedRoutes.clear();
    if (!chooseDisplayedRoutes(*map, fs, count))
        return;

    // The routes that carry the game come first, whether among the best ones or not, and the
    // first row is the one estimated: the connection's row names its bridge beside the page's
    // figure, and a route in use shown below the fold left the estimate unexplained.
    const auto carrying = context.carryingRoutes(*m_currentApp);
    std::vector<std::pair<DisplayedRoute, bool>> shownRows;
    for (const auto& route : carrying) {
        const auto best = std::find_if(m_displayedRoutes.begin(), m_displayedRoutes.end(),
            [&](const DisplayedRoute& shown) { return carries({ route }, shown, fs); });
        if (best != m_displayedRoutes.end())
            shownRows.emplace_back(*best, true);
        else if (const auto shown = route.finalServer == fs ? carriedRoute(*map, route) : std::nullopt)
            shownRows.emplace_back(*shown, true);
    }
    for (const auto& shown : m_displayedRoutes)
        if (!shown.route.bridges.empty() && !carries(carrying, shown, fs))
            shownRows.emplace_back(shown, false);
    QJsonArray rows;
    for (const auto& [shown, carried] : shownRows)
        rows.append(diagramRow(*map, shown, fs, carried));
    const std::optional<DisplayedRoute> estimated
        = shownRows.empty() ? std::nullopt : std::optional<DisplayedRoute>(shownRows.front().first);

    if (estimated) {
        if (const auto estimate = map->estimate_route_ping(estimated->networkInterface, estimated->route, fs))
            assign(m_lastEstimatedPing, static_cast<int>(*estimate), &GamePageController::lastEstimatedPingChanged);
        else
            LOG(error, "Cannot estimate ping for the best displayed route");
    }
    m_routes = rows;
    Q_EMIT routesChanged(m_routes);
    updateEnableApplyRoutes();
    updateShowEmptyState();
}

bool GamePageController::chooseDisplayedRoutes(const NetworkMap& map, libbrevano::FinalServerID fs, int count)
{
    if (!context.multiInternetEnabled()) {
        const auto it = m_bestRoutesByInterface.find(0);
        if (it == m_bestRoutesByInterface.end()) {
            LOG(error, "No routes for default network interface.");
            return false;
        }
        m_displayedRoutes = displayedOf(it->second, 0);
        return true;
    }
    auto* interfaces = context.networkInterfaces();
    if (!interfaces) {
        LOG(error, "Network interfaces model is not defined.");
        return false;
    }
    auto entry = interfaces->entryAt(m_networkInterfaceListIndex);
    if (!entry) {
        m_updatingDiagram = true;
        m_networkInterfaceListIndex = 0;
        Q_EMIT networkInterfaceListIndexChanged(0);
        m_updatingDiagram = false;
        entry = interfaces->entryAt(0);
    }
    if (!entry) {
        LOG(error, "Requested network interface list item does not exist.");
        return false;
    }
    using Entry = services::GamePageNetworkInterfacesModel::Entry;
    if (std::holds_alternative<services::GamePageNetworkInterfacesModel::AllInterfaces>(*entry)) {
        m_displayedRoutes = bestRoutesOverInterfaces(map, fs, count);
        return true;
    }
    const auto networkInterface = std::get<std::weak_ptr<services::NetworkInterface>>(Entry(*entry)).lock();
    if (!networkInterface) {
        LOG(error, "Network interface does not exists.");
        return false;
    }
    const auto it = m_bestRoutesByInterface.find(networkInterface->index());
    if (it == m_bestRoutesByInterface.end()) {
        LOG(error, fmt::format("No routes for interface {}", networkInterface->index()));
        return false;
    }
    m_displayedRoutes = displayedOf(it->second, it->first);
    return true;
}

void GamePageController::translateRoutes()
{
    if (m_routes.isEmpty())
        return;
    if (m_automaticFs)
        showAutomaticRoutes();
    else if (!m_displayedRoutes.empty())
        updateRoutesDiagram(false);
}

bool GamePageController::carries(const std::vector<GamePageContext::CarryingRoute>& carrying,
    const DisplayedRoute& shown, libbrevano::FinalServerID fs) const
{
    const auto& bridges = shown.route.bridges;
    if (bridges.empty())
        return false;
    const auto first = bridges.front()->id;
    const libbrevano::BridgeServerID second = bridges.size() >= 2 ? bridges[1]->id : 0;
    return std::any_of(carrying.begin(), carrying.end(), [&](const GamePageContext::CarryingRoute& route) {
        return route.finalServer == fs && route.firstBridge == first && route.secondBridge == second;
    });
}

bool GamePageController::automaticChoiceApplied() const
{
    if (!m_currentApp || !m_currentApp->is_enabled())
        return false;
    const auto method = m_currentApp->route_selection_method();
    if (m_communityServer)
        return method == App::CommunityServerChoice && m_currentApp->community_server() == m_communityServer;
    if (method != App::Automatic)
        return false;
    return m_currentApp->has_regions() ? m_currentApp->automatic_fs_region() == m_autoRegionId
                                       : m_currentApp->automatic_fs_continent() == m_autoContinent;
}

std::optional<GamePageController::DisplayedRoute> GamePageController::carriedRoute(
    const NetworkMap& map, const GamePageContext::CarryingRoute& route)
{
    DisplayedRoute shown;
    for (const auto id : { route.firstBridge, route.secondBridge })
        if (id != 0)
            if (auto bridge = map.bridgeServer(id))
                shown.route.bridges.push_back(std::move(bridge));
    if (shown.route.bridges.empty() || (route.secondBridge != 0 && shown.route.bridges.size() < 2))
        return std::nullopt;
    shown.route.ipv6 = route.ipv6;
    return shown;
}

void GamePageController::onCarryingRoutesChanged()
{
    if (m_loadingApp || !m_currentApp || !context.networkMap())
        return;
    if (m_automaticFs)
        showAutomaticRoutes();
    else if (!m_displayedRoutes.empty())
        updateRoutesDiagram(false);
}

QJsonObject GamePageController::diagramRow(
    const NetworkMap& map, const DisplayedRoute& shown, libbrevano::FinalServerID fs, bool carried) const
{
    const auto& bridges = shown.route.bridges;
    QJsonObject row;
    const auto describe = [&](const BridgeServer& bridge, const char* nameKey, const char* regionKey) {
        row.insert(QLatin1String(nameKey), bridge.name);
        row.insert(QLatin1String(regionKey), QString::fromStdString(continentToAlias(bridge.continent)));
    };

    const auto& first = *bridges.front();
    const auto client = map.clientToBridgePing(shown.networkInterface, first.id);
    QString routeKind;
    if (!client.ipv4 && !client.ipv6) {
        row.insert(QStringLiteral("bsPing"), QStringLiteral("timeout"));
    } else if (shown.route.ipv6 || !client.ipv4 || (client.ipv6 && *client.ipv6 <= *client.ipv4)) {
        routeKind = QCoreApplication::translate("GamePageController", "IPv6 route");
        row.insert(QStringLiteral("bsPing"), pingText(client.ipv6));
    } else {
        routeKind = QCoreApplication::translate("GamePageController", "IPv4 route");
        row.insert(QStringLiteral("bsPing"), pingText(client.ipv4));
    }
    row.insert(QStringLiteral("bsRoute"), routeKind);
    describe(first, "bsName", "bsRegion");

    if (bridges.size() >= 2) {
        describe(*bridges[1], "bs2Name", "bs2Region");
        row.insert(QStringLiteral("bs2Route"), routeKind);
        row.insert(QStringLiteral("bs2Ping"), pingText(map.bridgeToBridgePing(first.id, bridges[1]->id)));
    }
    if (bridges.size() > 2)
        LOG(error, "[GamePage] at most 2 BS in a route are supported");
    row.insert(QStringLiteral("fsPing"), pingText(map.bridgeToFinalPing(bridges.back()->id, fs)));
    row.insert(QStringLiteral("carries"), carried);
    return row;
}

void GamePageController::showAutomaticRoutes()
{
    const int count = largestRouteTotal();
    // No server the choice may pick has a route (its bridges went, or the whole service did):
    // there is nothing to apply, as for a pinned server without one.
    const bool unreachable = m_currentApp && !m_communityServer
        && m_currentApp->unreachable_automatic_choice(
            m_currentApp->has_regions() ? m_autoRegionId : std::nullopt, m_autoContinent);
    assign(m_serverUnavailable, unreachable, &GamePageController::serverUnavailableChanged);
    QJsonArray rows;
    std::optional<int> carriedEstimate;
    // The choice applied and its game carried: the routes it is carried on, as they are.
    const auto map = context.networkMap();
    if (map && automaticChoiceApplied()) {
        for (const auto& route : context.carryingRoutes(*m_currentApp)) {
            const auto shown = carriedRoute(*map, route);
            if (!shown)
                continue;
            if (!carriedEstimate)
                if (const auto estimate = map->estimate_route_ping(0, shown->route, route.finalServer))
                    carriedEstimate = static_cast<int>(*estimate);
            rows.append(diagramRow(*map, *shown, route.finalServer, true));
        }
    }
    if (rows.isEmpty() && count > 0) {
        QString region;
        if (m_currentApp && m_currentApp->has_regions()) {
            if (m_autoRegionId && *m_autoRegionId != 0)
                if (const auto found = m_currentApp->find_region(m_autoRegionId))
                    region = found->name;
        } else {
            region = autoFsContinent();
        }
        // The bridge and the game's server are picked when the game connects: said so, with no
        // figure before there is one.
        const QJsonObject row {
            { QStringLiteral("bsName"), QCoreApplication::translate("GamePageController", "Fastest server") },
            { QStringLiteral("bsRegion"), region },
            { QStringLiteral("bsRoute"), QCoreApplication::translate("GamePageController", "Picked on connect") },
            { QStringLiteral("bsPing"), QStringLiteral("-") },
            { QStringLiteral("fsPing"), QStringLiteral("-") },
        };
        for (int i = 0; i < count; ++i)
            rows.append(row);
    }
    m_routes = rows;
    Q_EMIT routesChanged(m_routes);
    assign(m_lastEstimatedPing, carriedEstimate.value_or(automaticEstimate()),
        &GamePageController::lastEstimatedPingChanged);
    updateEnableApplyRoutes();
}

int GamePageController::automaticEstimate() const
{
    if (!m_autoRegionId || *m_autoRegionId == 0)
        return 0;
    for (const auto& entry : m_regionPings)
        if (entry.region && entry.region->id == m_autoRegionId)
            return entry.ping.value_or(0);
    return 0;
}

std::vector<GamePageController::DisplayedRoute> GamePageController::bestRoutesOverInterfaces(
    const NetworkMap& map, libbrevano::FinalServerID fs, int count) const
{
    std::vector<DisplayedRoute> selected;
    if (count <= 0)
        return selected;
    selected.reserve(static_cast<std::size_t>(count));
    for (const auto& [networkInterface, routes] : m_bestRoutesByInterface) {
        for (const auto& route : routes) {
            const auto estimate = map.estimate_route_ping(networkInterface, route, fs);
            if (!estimate) {
                LOG(error, "Cannot estimate route ping, skip");
                continue;
            }
            if (static_cast<int>(selected.size()) < count) {
                selected.push_back({ route, networkInterface, estimate });
                continue;
            }
            // The first of equally bad routes goes first; an equal newcomer displaces nobody.
            auto worst = std::max_element(selected.begin(), selected.end(),
                [](const DisplayedRoute& a, const DisplayedRoute& b) { return *a.estimate < *b.estimate; });
            if (*estimate < *worst->estimate)
                *worst = { route, networkInterface, estimate };
        }
    }
    std::stable_sort(selected.begin(), selected.end(),
        [](const DisplayedRoute& a, const DisplayedRoute& b) { return *a.estimate < *b.estimate; });
    return selected;
}
