#include "routes/gamepage/GamePageController.h"

#include "app/log/Log.h"
#include "catalogue/CommunityServer.h"
#include "catalogue/Continents.h"
#include "catalogue/Overwatch.h"
#include "routes/gamepage/GamePageContext.h"

// Applying the page's choice to the app: only here does a chosen continent, region, community
// server or static final server become the app's own (and so its stored keys).

bool GamePageController::applyRoutes()
{
    if (!m_currentApp)
        return false;
    return m_automaticFs ? applyAutomaticRoutes() : applyManualRoutes();
}

bool GamePageController::applyAutomaticRoutes()
{
    LOG(info, "[GamePage] Apply automatic routes");
    if (!m_currentApp)
        return false;
    App& app = *m_currentApp;
    if (m_communityServer) {
        const auto id = m_communityServer->id;
        if (!app.change_community_server(id)) {
            LOG(error, makeFormat("Could not use community server #%1% on app #%2%") % id % app.m_id);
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
        app.switch_to_dynamic_fs_region(*region);
        m_communityServer.reset();
        LOG(debug,
            makeFormat("FS for application #%1% (%2%) will be chosen automatically in region #%3% (%4%)") % app.m_id
                % app.m_name.toStdString() % region->id.value_or(0) % region->name.toStdString());
        Q_EMIT autoRegionalRoutesApplied(&app, *region);
        showAutomaticRoutes();
        enableCurrentApp();
        return true;
    } else {
        if (m_autoContinent == 0 && !m_worldwideSelectionAvailable) {
            LOG(error, "[GamePage] The requested automatic world-wide FS search is not available");
            return false;
        }
        if (m_autoContinent != 0 && !m_continentSelectionAvailable) {
            LOG(error, "[GamePage] The requested continent-based FS search is not available");
            return false;
        }
        app.switch_to_dynamic_fs_continent(m_autoContinent);
        m_communityServer.reset();
        const std::string where
            = m_autoContinent == 0 ? std::string() : " in continent " + continentDisplayName(m_autoContinent);
        LOG(debug,
            makeFormat("FS for application #%1% (%2%) will be chosen automatically%3%") % app.m_id
                % app.m_name.toStdString() % where);
    }
    Q_EMIT autoContinentalRoutesApplied(&app, m_autoContinent);
    showAutomaticRoutes();
    enableCurrentApp();
    return true;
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
    app.switch_to_static_fs(fs->id);
    m_communityServer.reset();
    updateRoutesDiagram(true);
    LOG(debug,
        makeFormat("FS #%1% (%2%) will be used for application #%3% (%4%)") % fs->id % fs->name.toStdString() % app.m_id
            % app.m_name.toStdString());
    enableCurrentApp();
    Q_EMIT manualRoutesApplied(&app, fs);
    return true;
}

void GamePageController::enableCurrentApp()
{
    if (!m_currentApp)
        return;
    App& app = *m_currentApp;
    app.enable(); // refused, and logged by the app, without a final server
    assign(m_appEnabled, app.is_enabled(), &GamePageController::appEnabledChanged);
    assign(m_hasRoute, app.has_fs(), &GamePageController::hasRouteChanged);
    updateDiagramVisible();
    updateAppSessionTime();
    context.addRecentApp(app);
}

bool GamePageController::applyRoutesConfiguration()
{
    if (!m_currentApp || !m_routesConfigurable)
        return false;
    App& app = *m_currentApp;
    // A refused pair is put back to what the app kept, so the page never shows counts the app
    // does not route with.
    if (m_supportsTcp && !app.set_tcp_connection_routes(m_routeCounts->tcpForTcp, m_routeCounts->udpForTcp)) {
        restoreRouteCount(m_routeCounts->tcpForTcp, app.tcp_routes_for_tcp_connection(),
            &GamePageController::numTcpRoutesForTcpChanged);
        restoreRouteCount(m_routeCounts->udpForTcp, app.udp_routes_for_tcp_connection(),
            &GamePageController::numUdpRoutesForTcpChanged);
        context.showError(QStringLiteral("Routes configuration"), QStringLiteral("Bad TCP-connection routes number"));
        return false;
    }
    if (m_supportsUdp && !app.set_udp_connection_routes(m_routeCounts->tcpForUdp, m_routeCounts->udpForUdp)) {
        restoreRouteCount(m_routeCounts->tcpForUdp, app.tcp_routes_for_udp_connection(),
            &GamePageController::numTcpRoutesForUdpChanged);
        restoreRouteCount(m_routeCounts->udpForUdp, app.udp_routes_for_udp_connection(),
            &GamePageController::numUdpRoutesForUdpChanged);
        context.showError(QStringLiteral("Routes configuration"), QStringLiteral("Bad UDP-connection routes number"));
        return false;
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

void GamePageController::toggleApp(bool enabled)
{
    if (!m_currentApp)
        return;
    if (enabled)
        m_currentApp->enable(); // refused, and logged, without a final server
    else
        m_currentApp->disable();
    assign(m_appEnabled, m_currentApp->is_enabled(), &GamePageController::appEnabledChanged);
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
    if (m_useSpecificGameServer && m_selectedGameServerIndex >= 0
        && overwatch->select_specific_ds(static_cast<std::size_t>(m_selectedGameServerIndex)))
        return;
    // Off, or no server at that index: the app must not keep pinning the earlier one.
    overwatch->clear_specific_ds();
}
