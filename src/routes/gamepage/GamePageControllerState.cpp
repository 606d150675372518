#include "routes/gamepage/GamePageController.h"

#include "app/log/Log.h"
#include "app/services/NetworkMapController.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/LastSessionData.h"
#include "catalogue/Overwatch.h"
#include "routes/gamepage/FsSelectionController.h"
#include "routes/gamepage/GamePageContext.h"

#include <libbrevano/network_map.h>

#include <QTimer>

namespace {

constexpr BREVANO_CONTINENT everyContinent = 63;

} // namespace

GamePageController::GamePageController(QObject* parent)
    : GamePageController(GamePageContext::current(), parent)
{
}

GamePageController::GamePageController(GamePageContext& context, QObject* parent)
    : QObject(parent)
    , context(context)
    , timing(context.timing())
    , m_routeCounts(std::make_unique<RouteCounts>())
{
    m_sessionTimer = new QTimer(this);
    m_sessionTimer->setInterval(1000);
    connect(m_sessionTimer, &QTimer::timeout, this, &GamePageController::updateAppSessionTime);

    // Each switch goes to the app, which stores it first; a refused one goes back to what the
    // app kept.
    connect(this, &GamePageController::preferIPv6RoutesChanged, this, [this] {
        if (!m_currentApp)
            return;
        if (!m_currentApp->set_prefer_ipv6_routes(m_preferIPv6Routes))
            return refuseSetting(
                m_preferIPv6Routes, m_currentApp->prefer_ipv6_routes(), &GamePageController::preferIPv6RoutesChanged);
        refreshRoutesData(true);
    });
    connect(this, &GamePageController::preferLocalRoutesChanged, this, [this] {
        if (!m_currentApp)
            return;
        if (!m_currentApp->set_prefer_local_bridges(m_preferLocalRoutes))
            return refuseSetting(m_preferLocalRoutes, m_currentApp->prefer_local_bridges(),
                &GamePageController::preferLocalRoutesChanged);
        refreshRoutesData(true);
    });
    connect(this, &GamePageController::proxifyLauncherChanged, this, [this] {
        if (m_currentApp && !m_currentApp->set_proxify_launcher(m_proxifyLauncher))
            refuseSetting(
                m_proxifyLauncher, m_currentApp->proxify_launcher(), &GamePageController::proxifyLauncherChanged);
    });
    connect(
        this, &GamePageController::selectedGameServerIndexChanged, this, &GamePageController::applyGameServerSettings);
    connect(
        this, &GamePageController::useSpecificGameServerChanged, this, &GamePageController::applyGameServerSettings);
    connect(this, &GamePageController::networkInterfaceListIndexChanged, this, [this] {
        if (!m_updatingDiagram)
            refreshRoutesData(false);
    });

    const auto user = libbrevano::LowerPingProtocols::m_user_protocols.load();
    const auto lowerProtocol = user != 0 ? user : libbrevano::LowerPingProtocols::m_remote_protocols.load();
    if (lowerProtocol == 0 || lowerProtocol == 2) {
        m_ipv6Candidate = true;
        recheckIPv6Availability();
    }

    m_fsSelectionController = new FsSelectionController(context, this);
    context.connectGamePage(*this);
}

GamePageController::~GamePageController()
{
    stopCustomRegionsPings();
    // The workers read only its own copies, but must not run past the page.
    m_fsSelectionController->stopPingsLoop();
}

int GamePageController::appId() const
{
    return m_currentApp ? static_cast<int>(m_currentApp->m_id) : -1;
}

void GamePageController::onSessionEnding()
{
    stopPeriodicRoutesPing();
    stopCustomRegionsPings();
    m_fsSelectionController->stopPingsLoop();
}

void GamePageController::onProxyStateChanged()
{
    updateDiagramVisible();
}

void GamePageController::setAppId(int id)
{
    if (id == -1 && !m_currentApp)
        return;
    AppsRegistry* registry = context.appsRegistry();
    if (!registry) {
        LOG(error, "Apps not initialized");
        return;
    }
    if (m_currentApp && static_cast<int>(m_currentApp->m_id) == id) {
        LOG(debug, "[GamePage] App not changed");
        return;
    }
    LOG(debug, makeFormat("[GamePage] App ID: %1%") % id);
    m_loadingApp = true;
    struct LoadingFlag {
        bool& flag;
        ~LoadingFlag() { flag = false; }
    } loading { m_loadingApp };

    // Tear down the previous app's state; its connections go when the context is deleted.
    if (m_appContext) {
        m_appContext->deleteLater();
        m_appContext = nullptr;
    }
    stopCustomRegionsPings();
    m_regionPings.clear();
    stopPeriodicRoutesPing();
    m_selectedStaticFs.reset();
    m_autoContinent = 0;
    m_fsSelectionController->reset();
    assign(m_serverUnavailable, false, &GamePageController::serverUnavailableChanged);

    if (id == -1) {
        m_currentApp = nullptr;
        m_communityServer.reset();
        assign(m_appliedRouteSelection, QString(), &GamePageController::appliedRouteSelectionChanged);
    } else {
        App* app = registry->findApp(id);
        if (!app) {
            LOG(error, makeFormat("App with id %1% not found") % id);
            return;
        }
        m_currentApp = app;
    }
    Q_EMIT appIdChanged(id);

    if (id == -1) {
        m_sessionTimer->stop();
        return;
    }
    App& app = *m_currentApp;
    m_continentList = buildContinentList();
    if (const auto location = context.userLocation())
        assign(m_userLocation, *location, &GamePageController::userLocationChanged);

    m_appContext = new QObject(this);
    connect(&app, &App::session_started, m_appContext, [this] { updateAppSessionTime(); });
    connect(&app, &App::session_stopped, m_appContext, [this] { updateAppSessionTime(); });
    connect(&app, &App::route_selection_method_changed, m_appContext, [this](App::RouteSelectionMethod method) {
        assign(m_appliedRouteSelection, App::route_selection_key(method),
            &GamePageController::appliedRouteSelectionChanged);
    });
    assign(m_appliedRouteSelection, App::route_selection_key(app.route_selection_method()),
        &GamePageController::appliedRouteSelectionChanged);
    // The logout releases the apps: the page is then left without one, as after setAppId(-1).
    connect(&app, &QObject::destroyed, m_appContext, [this] {
        m_sessionTimer->stop();
        m_fsSelectionController->reset();
        assign(m_appliedRouteSelection, QString(), &GamePageController::appliedRouteSelectionChanged);
        Q_EMIT appIdChanged(-1);
    });

    m_preferIPv6Routes = app.prefer_ipv6_routes();
    Q_EMIT preferIPv6RoutesChanged(m_preferIPv6Routes);
    m_preferLocalRoutes = app.prefer_local_bridges();
    Q_EMIT preferLocalRoutesChanged(m_preferLocalRoutes);
    m_proxifyLauncher = app.proxify_launcher();
    Q_EMIT proxifyLauncherChanged(m_proxifyLauncher);

    if (dynamic_cast<Overwatch*>(&app)) {
        loadGameServers(app);
    } else {
        m_gameServers.clear();
        Q_EMIT gameServersChanged(m_gameServers);
    }

    assign(m_lastEstimatedPing, 0, &GamePageController::lastEstimatedPingChanged);
    assign(m_ipv6RoutesAvailable, m_ipv6Candidate, &GamePageController::ipv6RoutesAvailableChanged);
    assign(m_proxifyLauncherAvailable, app.proxify_launcher_supported(),
        &GamePageController::proxifyLauncherAvailableChanged);
    assign(m_downloadFromBrevanoCDNisAvailable, app.has_cdn_rules(),
        &GamePageController::downloadFromBrevanoCDNisAvailableChanged);
    assign(m_supportsTcp, static_cast<bool>(app.m_capabilities & App::SupportsTcp),
        &GamePageController::supportsTcpChanged);
    assign(m_supportsUdp, static_cast<bool>(app.m_capabilities & App::SupportsUdp),
        &GamePageController::supportsUdpChanged);
    assign(m_appEnabled, app.is_enabled(), &GamePageController::appEnabledChanged);
    assign(m_routesConfigurable, app.is_routes_configurable(), &GamePageController::routesConfigurableChanged);
    assign(m_supportsOverlay, context.overlaySupports(&app), &GamePageController::supportsOverlayChanged);

    updateAppSessionTime();
    m_sessionTimer->start();
    loadRouteCounts(app);

    if (!shouldPreload(app)) {
        finishAppLoad();
        return;
    }
    auto* controller = context.networkMapController();
    if (!controller) {
        // Without a controller no run would ever complete; load with what the map has.
        finishAppLoad();
        return;
    }
    LOG(debug, "[GamePage] Performing pre-load network map");
    auto* receiver = new QObject(m_appContext);
    connect(
        controller, &services::NetworkMapController::networkMapCompleted, receiver,
        [this, receiver, loaded = QPointer<App>(&app)] {
            receiver->deleteLater();
            // The context of an app left before its run ended is deleted only later.
            if (m_currentApp == loaded)
                finishAppLoad();
        },
        Qt::SingleShotConnection);
    controller->schedule_ping_for_app(2, &app);
}

bool GamePageController::shouldPreload(App& app) const
{
    if (app.is_enabled())
        return false;
    const auto* controller = context.networkMapController();
    const BREVANO_CONTINENT analysed = controller ? controller->analyzedContinents() : 0;
    // Only when all six continents are analysed, Oceania included, may smart optimization skip
    // the run; a mask with Oceania is not "something else" to be pre-loaded for ever.
    if ((analysed & everyContinent) == everyContinent) {
        const auto* store = context.storage();
        return store ? store->routes.smartOptimization2.read().toBool() : true;
    }
    return true;
}

void GamePageController::loadRouteCounts(App& app)
{
    // All four first: a listener woken by one count must find the other three of this app, not
    // a mix with the previous one's.
    m_routeCounts = std::make_unique<RouteCounts>();
    m_routeCounts->tcpForTcp = app.tcp_routes_for_tcp_connection();
    m_routeCounts->udpForTcp = app.udp_routes_for_tcp_connection();
    m_routeCounts->tcpForUdp = app.tcp_routes_for_udp_connection();
    m_routeCounts->udpForUdp = app.udp_routes_for_udp_connection();
    Q_EMIT numTcpRoutesForTcpChanged(numTcpRoutesForTcp());
    Q_EMIT numUdpRoutesForTcpChanged(numUdpRoutesForTcp());
    Q_EMIT numTcpRoutesForUdpChanged(numTcpRoutesForUdp());
    Q_EMIT numUdpRoutesForUdpChanged(numUdpRoutesForUdp());
}

void GamePageController::finishAppLoad()
{
    if (!m_currentApp)
        return;
    loadRouteChoice();
    refreshRoutes();
    startPeriodicRoutesPing();
    if (auto* controller = context.networkMapController()) {
        connect(controller, &services::NetworkMapController::networkMapCompleted, m_appContext,
            [this, loaded = m_currentApp] {
                // The context of an app left is deleted only later.
                if (m_currentApp && m_currentApp == loaded)
                    onNetworkMapCompleted();
            });
    }
    updateRouteText();
}

bool GamePageController::resetSettings()
{
    if (!m_currentApp)
        return false;
    App* app = m_currentApp.data();
    const int id = static_cast<int>(app->m_id);
    const bool reset = app->reset();
    setStoreRefused(!reset);
    if (!reset)
        return false;
    setAppId(-1);
    setAppId(id);
    Q_EMIT appReset(app);
    return true;
}

void GamePageController::setStoreRefused(bool refused)
{
    assign(m_storeRefused, refused, &GamePageController::storeRefusedChanged);
}

void GamePageController::refuseSetting(bool& member, bool kept, void (GamePageController::*changed)(bool))
{
    setStoreRefused(true);
    // Signalled even when the member never left the kept value: the switch the user moved reads
    // it back.
    member = kept;
    Q_EMIT(this->*changed)(kept);
    Q_EMIT settingNotStored();
}

void GamePageController::reloadCurrentApp()
{
    if (!m_currentApp)
        return;
    loadRouteChoice();
    refreshRoutes();
    updateRouteText();
    updateShowEmptyState();
    updateEnableApplyRoutes();
    updateDiagramVisible();
}

void GamePageController::updateAppSessionTime()
{
    QString text;
    if (m_currentApp) {
        const auto seconds = m_currentApp->session_duration_seconds();
        if (m_currentApp->session_start().second || seconds != 0)
            text = formatSessionTime(seconds);
    }
    assign(m_appSessionTime, text, &GamePageController::appSessionTimeChanged);
}

QString GamePageController::formatSessionTime(std::int64_t seconds)
{
    return LastSessionData::formatSessionTime(seconds);
}

// --- Plain stores ---

void GamePageController::setNetworkInterfaceListIndex(int index)
{
    assign(m_networkInterfaceListIndex, index, &GamePageController::networkInterfaceListIndexChanged);
}

void GamePageController::setPreferIPv6Routes(bool value)
{
    assign(m_preferIPv6Routes, value, &GamePageController::preferIPv6RoutesChanged);
}

void GamePageController::setPreferLocalRoutes(bool value)
{
    assign(m_preferLocalRoutes, value, &GamePageController::preferLocalRoutesChanged);
}

void GamePageController::setProxifyLauncher(bool value)
{
    assign(m_proxifyLauncher, value, &GamePageController::proxifyLauncherChanged);
}

void GamePageController::setSelectedGameServerIndex(int index)
{
    assign(m_selectedGameServerIndex, index, &GamePageController::selectedGameServerIndexChanged);
}

void GamePageController::setUseSpecificGameServer(bool value)
{
    assign(m_useSpecificGameServer, value, &GamePageController::useSpecificGameServerChanged);
}
