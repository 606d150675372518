#include "routes/gamepage/GamePageController.h"

#include "app/log/Log.h"
#include "app/services/NetworkMapController.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CommunityServer.h"
#include "catalogue/Continents.h"
#include "routes/gamepage/FsSelectionController.h"
#include "routes/gamepage/GamePageContext.h"

#include <exception>

// The route choice as the page edits it. The choice stays here until it is applied; a change of
// it asks the network-map controller for pings over the continents it covers.

QString GamePageController::autoFsContinent() const
{
    return QString::fromStdString(continentToAlias(m_autoContinent));
}

quint32 GamePageController::communityServerId() const
{
    return m_communityServer ? m_communityServer->id : 0;
}

int GamePageController::largestRouteTotal() const
{
    if (!m_currentApp)
        return 0;
    const int tcp = m_supportsTcp ? m_routeCounts->tcpForTcp + m_routeCounts->udpForTcp : 0;
    const int udp = m_supportsUdp ? m_routeCounts->tcpForUdp + m_routeCounts->udpForUdp : 0;
    return std::max(tcp, udp);
}

bool GamePageController::isContinentAvailable(const QString& regionCode) const
{
    return m_fsSelectionController->isContinentAvailable(regionCode);
}

void GamePageController::loadRouteChoice()
{
    if (!m_currentApp)
        return;
    App& app = *m_currentApp;
    const bool hasRegions = app.has_regions();
    const std::vector<std::int32_t> fsIds = app.m_final_server_ids;
    bool worldwide = false;
    bool continental = false;
    if (hasRegions) {
        updateCustomRegionsPings(true);
        worldwide = true;
    } else {
        if (!fsIds.empty()) {
            worldwide = app.m_service_entry && app.m_service_entry->worldwide_selection;
            continental = app.default_fs_continent() != 0;
        }
        assign(m_availableFsRegions, QJsonArray(), &GamePageController::availableFsRegionsChanged);
    }

    if (app.m_community_servers.empty()) {
        m_communityServers = QJsonArray();
        m_communityServer.reset();
    } else {
        m_communityServers = buildCommunityServers(app);
        m_communityServer = app.community_server();
    }
    Q_EMIT communityServersChanged(m_communityServers);
    Q_EMIT communityServerIdChanged(communityServerId());
    const bool anyAutomatic = worldwide || continental || !app.m_community_servers.empty();

    assign(m_worldwideSelectionAvailable, worldwide, &GamePageController::worldwideSelectionAvailableChanged);
    assign(m_continentSelectionAvailable, continental, &GamePageController::continentSelectionAvailableChanged);
    assign(m_regionSelectionAvailable, hasRegions, &GamePageController::regionSelectionAvailableChanged);
    assign(m_groupRegionsByContinent, hasRegions && app.group_regions_by_continent(),
        &GamePageController::groupRegionsByContinentChanged);
    assign(m_fsAvailable, app.has_fs_available(), &GamePageController::fsAvailableChanged);

    m_fsSelectionController->setServers(&app, fsIds);
    assign(m_fsName, QString(), &GamePageController::fsNameChanged);
    assign(m_fsContinent, QString(), &GamePageController::fsContinentChanged);

    const auto method = app.route_selection_method();
    const bool automatic
        = method == App::Automatic || method == App::CommunityServerChoice || (anyAutomatic && !app.has_fs());
    if (automatic) {
        if (hasRegions) {
            m_autoRegionId = app.automatic_fs_region();
            Q_EMIT autoFsRegionChanged(autoFsRegion());
            m_autoContinent = 0;
            Q_EMIT autoFsContinentChanged(autoFsContinent());
        } else {
            m_autoContinent = app.automatic_fs_continent();
            Q_EMIT autoFsContinentChanged(autoFsContinent());
            m_autoRegionId.reset();
            Q_EMIT autoFsRegionChanged(0);
        }
    } else if (const auto id = app.static_fs_id()) {
        if (const auto map = context.networkMap()) {
            if (auto fs = map->finalServer(*id)) {
                assign(m_fsName, fs->name, &GamePageController::fsNameChanged);
                assign(m_fsContinent, QString::fromStdString(continentToAlias(fs->continent)),
                    &GamePageController::fsContinentChanged);
                m_selectedStaticFs = std::move(fs);
            }
        }
    }
    m_automaticFs = automatic;
    Q_EMIT automaticFsChanged(m_automaticFs);
    Q_EMIT fsInfoLoaded();
}

void GamePageController::refreshRoutes()
{
    if (!m_currentApp || !context.networkMap())
        return;
    assign(m_hasRoute, m_currentApp->has_fs(), &GamePageController::hasRouteChanged);
    try {
        m_bestRoutesByInterface.clear();
        m_displayedRoutes.clear();
        if (m_automaticFs) {
            m_selectedStaticFs.reset();
            assign(m_canApplyRoutes, largestRouteTotal() != 0, &GamePageController::canApplyRoutesChanged);
            showAutomaticRoutes();
        } else if (m_selectedStaticFs) {
            m_autoContinent = 0;
            m_autoRegionId = 0;
            if (largestRouteTotal() != 0) {
                updateRoutesDiagram(true);
            } else {
                m_routes = QJsonArray();
                Q_EMIT routesChanged(m_routes);
                assign(m_canApplyRoutes, false, &GamePageController::canApplyRoutesChanged);
            }
        }
        updateLatency(true);
        measureUnmeasuredFirstHops();
    } catch (const std::exception& e) {
        context.showError(QStringLiteral("Routes"), QString::fromUtf8(e.what()));
    }
    updateDiagramVisible();
    updateShowEmptyState();
}

void GamePageController::refreshRoutesData(bool ping)
{
    if (m_loadingApp || !m_currentApp)
        return;
    if (m_automaticFs)
        showAutomaticRoutes();
    else
        updateRoutesDiagram(true);
    if (ping)
        updateRoutesPing();
}

void GamePageController::onRoutesChanged()
{
    if (m_loadingApp || !m_currentApp || !context.networkMap())
        return;
    if (m_automaticFs)
        showAutomaticRoutes();
    else if (m_selectedStaticFs && largestRouteTotal() != 0)
        updateRoutesDiagram(true);
    updateDiagramVisible();
    updateShowEmptyState();
}

void GamePageController::updateDiagramVisible()
{
    const bool visible = communityServerId() != 0 || (m_hasRoute && context.proxyRunning())
        || (!m_fsName.isEmpty() && !m_automaticFs) || (m_automaticFs && m_autoContinent != 0) || m_continentSet
        || (m_fsAvailable && m_hasRoute && !m_showEmptyState);
    assign(m_diagramVisible, visible, &GamePageController::diagramVisibleChanged);
    updateEnableApplyRoutes();
}

void GamePageController::updateEnableApplyRoutes()
{
    const bool enable = m_canApplyRoutes
        && (m_autoContinent != 0 || !m_fsName.isEmpty() || (m_automaticFs && m_diagramVisible)) && !m_routes.isEmpty()
        && !m_serverUnavailable;
    assign(m_enableApplyRoutes, enable, &GamePageController::enableApplyRoutesChanged);
}

void GamePageController::updateShowEmptyState()
{
    assign(m_showEmptyState, !m_canApplyRoutes && (m_autoContinent != 0 || !m_fsName.isEmpty()),
        &GamePageController::showEmptyStateChanged);
    updateRouteText();
}

void GamePageController::updateRouteText()
{
    QString text;
    QString region;
    const auto findById = [](const QJsonArray& list, int id) {
        for (const auto& value : list)
            if (value.toObject().value(QStringLiteral("id")).toInt() == id)
                return value.toObject();
        return QJsonObject();
    };
    if (communityServerId() != 0) {
        text = findById(m_communityServers, static_cast<int>(communityServerId()))
                   .value(QStringLiteral("name"))
                   .toString();
    } else if (m_fsName.isEmpty()) {
        if (autoFsRegion() > 0 && m_regionSelectionAvailable) {
            const auto entry = findById(m_availableFsRegions, autoFsRegion());
            text = entry.value(QStringLiteral("name")).toString();
            region = entry.value(QStringLiteral("continent")).toString();
        } else if (m_autoContinent != 0 || (m_automaticFs && m_diagramVisible)) {
            const QString code = autoFsContinent();
            for (const auto& value : m_continentList)
                if (value.toObject().value(QStringLiteral("regionCode")).toString() == code) {
                    text = value.toObject().value(QStringLiteral("regionName")).toString();
                    break;
                }
        }
    } else {
        text = m_fsName;
        region = m_fsContinent;
    }
    assign(m_routeText, text, &GamePageController::routeTextChanged);
    assign(m_routeRegion, region, &GamePageController::routeRegionChanged);
}

// --- Setters of the choice ---

void GamePageController::setContinentSet(bool value)
{
    assign(m_continentSet, value, &GamePageController::continentSetChanged);
}

void GamePageController::setAutoFsContinent(const QString& code)
{
    if (!m_currentApp)
        return;
    m_autoContinent = continentFromAlias(code.toStdString());
    Q_EMIT autoFsContinentChanged(autoFsContinent());
    LOG(debug, makeFormat("[GamePage] Selected continent: %1%") % code.toStdString());
    refreshRoutesData(true);
    updateDiagramVisible();
    updateShowEmptyState();
    if (m_automaticFs)
        pingForSelection(selectionChangedReason);
}

void GamePageController::setAutoFsRegion(int id)
{
    if (!m_currentApp) {
        LOG(error, "[GamePage] Cannot select FS region: app is not defined");
        return;
    }
    const auto region = m_currentApp->find_region(id);
    if (!region) {
        LOG(error, makeFormat("[GamePage] Region not found: %1%") % id);
        return;
    }
    // The region already chosen, its ping measured (its list's "Update ping" chose it): picked
    // again it is no new choice, and a measurement a moment later showed the page another figure
    // than the list had a second before.
    const bool measured = m_autoRegionId == id
        && std::any_of(m_regionPings.begin(), m_regionPings.end(),
            [id](const RegionPing& entry) { return entry.region && entry.region->id == id && entry.ping; });
    m_autoRegionId = id;
    Q_EMIT autoFsRegionChanged(id);
    LOG(debug,
        makeFormat("[GamePage] Selected region: %1% (%2%)") % region->id.value_or(0) % region->name.toStdString());
    refreshRoutesData(!measured);
    updateRouteText();
    if (m_automaticFs && !measured)
        pingForSelection(selectionChangedReason);
}

void GamePageController::setCommunityServerId(quint32 id)
{
    if (!m_currentApp) {
        LOG(error, "[GamePage] Cannot select community server: app is not defined");
        return;
    }
    if (id == communityServerId())
        return;
    if (id == 0) {
        m_communityServer.reset();
        Q_EMIT communityServerIdChanged(0);
        updateDiagramVisible();
        updateRouteText();
        return;
    }
    AppsRegistry* registry = context.appsRegistry();
    auto server = registry ? registry->findCommunityServer(id) : nullptr;
    if (!server) {
        LOG(warning, makeFormat("[GamePage] Unknown community server #%1%") % id);
        return;
    }
    m_communityServer = std::move(server);
    Q_EMIT communityServerIdChanged(id);
    updateDiagramVisible();
    updateRouteText();
    setAutoFsContinent(QString());
}

void GamePageController::setAutomaticFs(bool value)
{
    if (m_automaticFs == value)
        return;
    m_automaticFs = value;
    Q_EMIT automaticFsChanged(value);
    updateDiagramVisible();
    updateRouteText();
    if (value)
        pingForSelection(selectionChangedReason);
}

void GamePageController::setSelectedStaticFs(int fs_id)
{
    const auto map = context.networkMap();
    if (!map || !m_currentApp)
        return;
    auto fs = map->finalServer(static_cast<libbrevano::FinalServerID>(fs_id));
    if (!fs) {
        // The names go empty, so the earlier server goes too: applying must not pin a server the
        // page no longer names.
        LOG(warning, makeFormat("[GamePage] Unknown final server #%1%") % fs_id);
        m_selectedStaticFs.reset();
        assign(m_fsName, QString(), &GamePageController::fsNameChanged);
        assign(m_fsContinent, QString(), &GamePageController::fsContinentChanged);
        updateEnableApplyRoutes();
        return;
    }
    assign(m_fsName, fs->name, &GamePageController::fsNameChanged);
    assign(m_fsContinent, QString::fromStdString(continentToAlias(fs->continent)),
        &GamePageController::fsContinentChanged);
    m_selectedStaticFs = std::move(fs);
    refreshRoutesData(true);
    pingForSelection(selectionChangedReason);
    updateDiagramVisible();
    updateShowEmptyState();
}

void GamePageController::setDownloadFromBrevanoCDN(bool value)
{
    if (!m_currentApp)
        return;
    if (!m_currentApp->set_download_from_cdn(value))
        return refuseSetting(m_downloadFromBrevanoCDN, m_currentApp->download_from_cdn(),
            &GamePageController::downloadFromBrevanoCDNChanged);
    setStoreRefused(false);
    m_downloadFromBrevanoCDN = value;
    Q_EMIT downloadFromBrevanoCDNChanged(value);
}

void GamePageController::setOverlayEnabled(bool value)
{
    if (!m_currentApp || !m_supportsOverlay)
        return;
    // The two apps of one game share its overlay: only one of them may have it on, so the other
    // one's is switched off (and stored) first.
    static constexpr std::pair<libbrevano::AppID, libbrevano::AppID> overlayPair { 1518, 1961 };
    const auto id = m_currentApp->m_id;
    const auto other = id == overlayPair.first ? overlayPair.second : id == overlayPair.second ? overlayPair.first : 0;
    App* pair = nullptr;
    if (value && other != 0)
        if (AppsRegistry* registry = context.appsRegistry())
            pair = registry->findApp(other);
    const bool kept = (!pair || pair->set_enable_overlay(false)) && m_currentApp->set_enable_overlay(value);
    m_overlayEnabled = m_currentApp->enable_overlay();
    Q_EMIT overlayEnabledChanged(m_overlayEnabled);
    if (kept) {
        setStoreRefused(false);
        return;
    }
    setStoreRefused(true);
    Q_EMIT settingNotStored();
}

void GamePageController::setNumTcpRoutesForTcp(int value)
{
    if (!m_currentApp || !m_supportsTcp || m_routeCounts->tcpForTcp == value)
        return;
    m_routeCounts->tcpForTcp = value;
    Q_EMIT numTcpRoutesForTcpChanged(value);
    applyRoutesConfiguration();
}

void GamePageController::setNumUdpRoutesForTcp(int value)
{
    if (!m_currentApp || !m_supportsTcp || m_routeCounts->udpForTcp == value)
        return;
    m_routeCounts->udpForTcp = value;
    Q_EMIT numUdpRoutesForTcpChanged(value);
    applyRoutesConfiguration();
}

void GamePageController::setNumTcpRoutesForUdp(int value)
{
    if (!m_currentApp || !m_supportsUdp || m_routeCounts->tcpForUdp == value)
        return;
    m_routeCounts->tcpForUdp = value;
    Q_EMIT numTcpRoutesForUdpChanged(value);
    applyRoutesConfiguration();
}

void GamePageController::setNumUdpRoutesForUdp(int value)
{
    if (!m_currentApp || !m_supportsUdp || m_routeCounts->udpForUdp == value)
        return;
    m_routeCounts->udpForUdp = value;
    Q_EMIT numUdpRoutesForUdpChanged(value);
    applyRoutesConfiguration();
}

void GamePageController::optimizeRoutes()
{
    pingForSelection(optimizeRoutesReason);
}

void GamePageController::pingForSelection(int reason)
{
    if (!m_currentApp)
        return;
    LOG(debug, "[GamePage] network map for selected FS");
    ContinentFlags continents;
    // A continent outside the six is passed over without a word.
    const auto mark = [&continents](BREVANO_CONTINENT continent) {
        if (continent != 0 && (continent & (continent - 1)) == 0 && continent <= 32)
            continents.add(continent);
    };
    const auto* store = context.storage();
    const bool smart = store && store->routes.smartOptimization2.read().toBool();
    if (smart) {
        App& app = *m_currentApp;
        if (m_automaticFs && app.has_regions()) {
            const auto region = app.find_region(m_autoRegionId);
            if (region && region->id) {
                const auto map = context.networkMap();
                if (!map)
                    return;
                const auto markServers = [&](const Region& of) {
                    for (const auto& server : of.final_servers)
                        if (server)
                            if (const auto known = map->finalServer(server->id))
                                mark(known->continent);
                };
                if (m_groupRegionsByContinent) {
                    for (const auto& other : app.m_regions)
                        if (other && other->continent == region->continent)
                            markServers(*other);
                } else {
                    markServers(*region);
                }
            } else {
                continents = app.final_server_continents(0);
            }
        } else if (m_automaticFs) {
            if (m_autoContinent == 0)
                LOG(debug, "[GamePage] for all continents");
            else
                LOG(debug, makeFormat("[GamePage] for auto continent: %1%") % continentToAlias(m_autoContinent));
            continents = app.final_server_continents(m_autoContinent);
        } else if (m_selectedStaticFs) {
            LOG(debug, makeFormat("[GamePage] for continent: %1%") % continentToAlias(m_selectedStaticFs->continent));
            mark(m_selectedStaticFs->continent);
        }
    }
    if (auto* controller = context.networkMapController())
        controller->schedule_ping_for_selection(reason, continents);
}
