#include "routes/gamepage/GamePageController.h"

#include "app/log/Log.h"
#include "catalogue/CommunityServer.h"
#include "catalogue/Continents.h"
#include "catalogue/Overwatch.h"
#include "routes/gamepage/GamePageContext.h"

#include <algorithm>

// Applying the page's choice to the app: only here does a chosen continent, region, community
// server or static final server become the app's own (and so its stored keys).

bool GamePageController::applyRoutes()
{
    if (!m_currentApp)
        return false;
    setStoreRefused(false);
    const bool applied = m_automaticFs ? applyAutomaticRoutes() : applyManualRoutes();
    // The game keeps what was stored: the page shows that again rather than the refused choice.
    if (!applied && m_storeRefused) {
        setContinentSet(false);
        reloadCurrentApp();
    }
    return applied;
}

bool GamePageController::refuseUnreachableChoice(const std::shared_ptr<const FinalServer>& unreachable)
{
    if (!unreachable)
        return false;
    LOG(warning,
        makeFormat("[GamePage] No server of the choice has a route (%1% among them): routes not applied")
            % unreachable->name.toStdString());
    assign(m_serverUnavailable, true, &GamePageController::serverUnavailableChanged);
    updateEnableApplyRoutes();
    return true;
}

bool GamePageController::applyAutomaticRoutes()
{
    LOG(info, "[GamePage] Apply automatic routes");
    if (!m_currentApp)
        return false;
    App& app = *m_currentApp;
    if (m_communityServer) {
        const auto id = m_communityServer->id;
        const bool offered = std::any_of(app.m_community_servers.begin(), app.m_community_servers.end(),
            [id](const auto& server) { return server && server->id == id; });
        if (!app.change_community_server(id)) {
            LOG(error, makeFormat("Could not use community server #%1% on app #%2%") % id % app.m_id);
            setStoreRefused(offered);
            return false;
        }
        m_autoContinent = 0;
        LOG(debug,
            makeFormat("Application #%1% (%2%) will proxify community server #%3% (%4%)") % app.m_id
                % app.m_name.toStdString() % id % m_communityServer->name);
    } else if (app.has_regions()) {
        const auto region = app.find_region(m_autoRegionId);
        if (!region) {
            LOG(error, "[GamePage] The requested automatic region-based FS search is not available");
            return false;
        }
        if (refuseUnreachableChoice(app.unreachable_automatic_choice(m_autoRegionId, 0)))
            return false;
        if (!app.switch_to_dynamic_fs_region(*region)) {
            setStoreRefused(true);
            return false;
        }
        m_communityServer.reset();
        LOG(debug,
            makeFormat("FS for application #%1% (%2%) will be chosen automatically in region #%3% (%4%)") % app.m_id
                % app.m_name.toStdString() % region->id.value_or(0) % region->name.toStdString());
        Q_EMIT autoRegionalRoutesApplied(&app, *region);
        showAutomaticRoutes();
        return enableCurrentApp();
    } else {
        if (m_autoContinent == 0 && !m_worldwideSelectionAvailable) {
            LOG(error, "[GamePage] The requested automatic world-wide FS search is not available");
            return false;
        }
        if (m_autoContinent != 0 && !m_continentSelectionAvailable) {
            LOG(error, "[GamePage] The requested continent-based FS search is not available");
            return false;
        }
        if (refuseUnreachableChoice(app.unreachable_automatic_choice(std::nullopt, m_autoContinent)))
            return false;
        if (!app.switch_to_dynamic_fs_continent(m_autoContinent)) {
            setStoreRefused(true);
            return false;
        }
        m_communityServer.reset();
        const std::string where
            = m_autoContinent == 0 ? std::string() : " in continent " + continentDisplayName(m_autoContinent);
        LOG(debug,
            makeFormat("FS for application #%1% (%2%) will be chosen automatically%3%") % app.m_id
                % app.m_name.toStdString() % where);
    }
    Q_EMIT autoContinentalRoutesApplied(&app, m_autoContinent);
    showAutomaticRoutes();
    return enableCurrentApp();
}

bool GamePageController::applyManualRoutes()
{
    LOG(info, "[GamePage] Apply manual routes");
    if (!m_currentApp)
        return false;
    if (!m_selectedStaticFs) {
        LOG(error, "[GamePage] Invalid FS specified");
        return false;
    }
    App& app = *m_currentApp;
    const auto fs = m_selectedStaticFs;
    // The routes the page shows, measured now: none, and there is nothing to apply.
    updateRoutesDiagram(true);
    if (m_serverUnavailable && refuseUnreachableChoice(fs))
        return false;
    if (!app.switch_to_static_fs(fs->id)) {
        setStoreRefused(true);
        return false;
    }
    m_communityServer.reset();
    updateRoutesDiagram(true);
    LOG(debug,
        makeFormat("FS #%1% (%2%) will be used for application #%3% (%4%)") % fs->id % fs->name.toStdString() % app.m_id
            % app.m_name.toStdString());
    const bool enabled = enableCurrentApp();
    Q_EMIT manualRoutesApplied(&app, fs);
    return enabled;
}

bool GamePageController::enableCurrentApp()
{
    if (!m_currentApp)
        return false;
    App& app = *m_currentApp;
    // Refused, and logged by the app, without a final server or when the store refused; the
    // choice just applied stays, stored, and the page says that the routes were not applied.
    const bool enabled = app.enable();
    if (!enabled && app.has_fs())
        setStoreRefused(true);
    assign(m_appEnabled, app.is_enabled(), &GamePageController::appEnabledChanged);
    assign(m_hasRoute, app.has_fs(), &GamePageController::hasRouteChanged);
    updateDiagramVisible();
    updateAppSessionTime();
    if (enabled)
        context.addRecentApp(app);
    return enabled;
}

bool GamePageController::applyRoutesConfiguration()
{
    if (!m_currentApp || !m_routesConfigurable)
        return false;
    App& app = *m_currentApp;
    // A refused pair is put back to what the app kept, so the page never shows counts the app
    // does not route with. Counts out of range are an error of the page; a refusal of the store
    // is said as one.
    const auto refused = [this](bool valid, const char* message) {
        if (valid) {
            setStoreRefused(true);
            Q_EMIT settingNotStored();
        } else {
            context.showError(QStringLiteral("Routes configuration"), QString::fromLatin1(message));
        }
        return false;
    };
    auto& counts = *m_routeCounts;
    if (m_supportsTcp && !app.set_tcp_connection_routes(counts.tcpForTcp, counts.udpForTcp)) {
        const bool valid = routeCountsValid(counts.tcpForTcp, counts.udpForTcp);
        restoreRouteCount(
            counts.tcpForTcp, app.tcp_routes_for_tcp_connection(), &GamePageController::numTcpRoutesForTcpChanged);
        restoreRouteCount(
            counts.udpForTcp, app.udp_routes_for_tcp_connection(), &GamePageController::numUdpRoutesForTcpChanged);
        return refused(valid, "Bad TCP-connection routes number");
    }
    if (m_supportsUdp && !app.set_udp_connection_routes(counts.tcpForUdp, counts.udpForUdp)) {
        const bool valid = routeCountsValid(counts.tcpForUdp, counts.udpForUdp);
        restoreRouteCount(
            counts.tcpForUdp, app.tcp_routes_for_udp_connection(), &GamePageController::numTcpRoutesForUdpChanged);
        restoreRouteCount(
            counts.udpForUdp, app.udp_routes_for_udp_connection(), &GamePageController::numUdpRoutesForUdpChanged);
        return refused(valid, "Bad UDP-connection routes number");
    }
    refreshRoutesData(true);
    return true;
}

void GamePageController::restoreRouteCount(int& count, int kept, void (GamePageController::*changed)(int))
{
    if (count == kept)
        return;
    count = kept;
    Q_EMIT(this->*changed)(kept);
}

bool GamePageController::toggleApp(bool enabled)
{
    if (!m_currentApp)
        return false;
    // Refused, and logged, without a final server or when the store refused.
    const bool done = enabled ? m_currentApp->enable() : m_currentApp->disable();
    setStoreRefused(!done && (!enabled || m_currentApp->has_fs()));
    assign(m_appEnabled, m_currentApp->is_enabled(), &GamePageController::appEnabledChanged);
    return done;
}

void GamePageController::applyGameServerSettings()
{
    // While an app loads the values came from the app itself.
    if (m_loadingApp || !m_currentApp)
        return;
    auto* overwatch = dynamic_cast<Overwatch*>(m_currentApp.data());
    if (!overwatch)
        return;
    LOG(debug, "Apply overwatch settings");
    const bool wanted = m_useSpecificGameServer && m_selectedGameServerIndex >= 0;
    const auto index = static_cast<std::size_t>(std::max(m_selectedGameServerIndex, 0));
    if (wanted && overwatch->select_specific_ds(index))
        return;
    // Off, or no server at that index: the app must not keep pinning the earlier one.
    if ((!wanted || !overwatch->can_pin(index)) && overwatch->clear_specific_ds())
        return;
    // The store refused: the pin stays as stored, and so does the page.
    setStoreRefused(true);
    m_loadingApp = true;
    loadGameServers(*overwatch);
    m_loadingApp = false;
    Q_EMIT settingNotStored();
}
