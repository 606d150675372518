#pragma once

#include "catalogue/App.h"
#include "catalogue/Region.h"
#include "routes/gamepage/FsSelectionController.h"
#include "routes/gamepage/GamePageContext.h"
#include "routes/network/NetworkMap.h"

#include <libbrevano/types.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class CommunityServer;
class CommunityServersPing;
class QQmlEngine;
class QJSEngine;
class QTcpSocket;
class QTimer;

// The object behind the game page: the screen on which the user sets up how one game is boosted.
// It works on one current app at a time (written through `appId`), copies what the page shows out
// of the App and the network-map snapshot into properties, keeps the page's route choice until it
// is applied, and shows the routes that boosting would use. The QML singleton
// `GamePageController` of the module `brevano` (made by the engine, owned by it). GUI thread.
//
// Files by behaviour:
//   GamePageControllerState.cpp    construction, teardown, setAppId and its finish, reset and
//                                  reload, the session time, the application's events
//   GamePageControllerLists.cpp    continent list, community servers, app info, game servers
//   GamePageControllerChoice.cpp   the route choice and its setters, the route refresh
//   GamePageControllerApply.cpp    applying the choice, enabling the app
//   GamePageControllerPings.cpp    route pings
//   GamePageControllerDiagram.cpp  the route diagram rows
// The final-server list with its ping worker is FsSelectionController, the interface list of the
// diagram GamePageNetworkInterfacesModel.
//
// The region-ping worker: for an app with regions, one std::thread per pass estimates each
// region's ping from the network map (the best route to each of its final servers plus the
// datacenter's latency from that server). Like the final-server worker it works on copies made
// on the GUI thread, posts its whole result with postToMainThread, and a result is applied only
// while its pass is the current one. stopCustomRegionsPings joins it: at an app switch, at the
// start of a logout (also at quit) and in the destructor.
class GamePageController : public QObject {
    Q_OBJECT
    // App and session.
    Q_PROPERTY(int appId READ appId WRITE setAppId RESET resetAppId NOTIFY appIdChanged)
    Q_PROPERTY(bool appEnabled READ appEnabled NOTIFY appEnabledChanged)
    // The settings store refused the last change the page handed to the app (an apply, a switch
    // on or off, a reset, a setting): the app kept what was stored. Each apply, switch and reset
    // sets it anew.
    Q_PROPERTY(bool storeRefused READ storeRefused NOTIFY storeRefusedChanged)
    Q_PROPERTY(QString appSessionTime READ appSessionTime NOTIFY appSessionTimeChanged)
    Q_PROPERTY(QString userLocation READ userLocation NOTIFY userLocationChanged)
    Q_PROPERTY(int lastEstimatedPing READ lastEstimatedPing NOTIFY lastEstimatedPingChanged)
    Q_PROPERTY(bool downloadFromBrevanoCDNisAvailable READ downloadFromBrevanoCDNisAvailable NOTIFY
            downloadFromBrevanoCDNisAvailableChanged)
    Q_PROPERTY(bool downloadFromBrevanoCDN READ downloadFromBrevanoCDN WRITE setDownloadFromBrevanoCDN RESET
            resetDownloadFromBrevanoCDN NOTIFY downloadFromBrevanoCDNChanged)
    Q_PROPERTY(bool supportsOverlay READ supportsOverlay NOTIFY supportsOverlayChanged)
    Q_PROPERTY(bool overlayEnabled READ overlayEnabled WRITE setOverlayEnabled RESET resetOverlayEnabled NOTIFY
            overlayEnabledChanged)
    Q_PROPERTY(int networkInterfaceListIndex READ networkInterfaceListIndex WRITE setNetworkInterfaceListIndex NOTIFY
            networkInterfaceListIndexChanged)
    // Route choice.
    Q_PROPERTY(bool automaticFs READ automaticFs WRITE setAutomaticFs RESET resetAutomaticFs NOTIFY automaticFsChanged)
    Q_PROPERTY(QString autoFsContinent READ autoFsContinent WRITE setAutoFsContinent RESET resetAutoFsContinent NOTIFY
            autoFsContinentChanged)
    Q_PROPERTY(
        int autoFsRegion READ autoFsRegion WRITE setAutoFsRegion RESET resetAutoFsRegion NOTIFY autoFsRegionChanged)
    Q_PROPERTY(quint32 communityServerId READ communityServerId WRITE setCommunityServerId RESET resetCommunityServerId
            NOTIFY communityServerIdChanged)
    Q_PROPERTY(
        bool continentSet READ continentSet WRITE setContinentSet RESET resetContinentSet NOTIFY continentSetChanged)
    // How the app's applied route is chosen, as the connection card names it ("auto", "manual",
    // "community_server"; empty without one): beside a pick not applied yet, what the game keeps.
    Q_PROPERTY(QString appliedRouteSelection READ appliedRouteSelection NOTIFY appliedRouteSelectionChanged)
    Q_PROPERTY(QString fsName READ fsName NOTIFY fsNameChanged)
    Q_PROPERTY(QString fsContinent READ fsContinent NOTIFY fsContinentChanged)
    Q_PROPERTY(
        bool worldwideSelectionAvailable READ worldwideSelectionAvailable NOTIFY worldwideSelectionAvailableChanged)
    Q_PROPERTY(
        bool continentSelectionAvailable READ continentSelectionAvailable NOTIFY continentSelectionAvailableChanged)
    Q_PROPERTY(bool regionSelectionAvailable READ regionSelectionAvailable NOTIFY regionSelectionAvailableChanged)
    Q_PROPERTY(bool groupRegionsByContinent READ groupRegionsByContinent NOTIFY groupRegionsByContinentChanged)
    Q_PROPERTY(bool fsAvailable READ fsAvailable NOTIFY fsAvailableChanged)
    Q_PROPERTY(QJsonArray availableFsRegions READ availableFsRegions NOTIFY availableFsRegionsChanged)
    Q_PROPERTY(QJsonArray communityServers READ communityServers NOTIFY communityServersChanged)
    Q_PROPERTY(QString routeText READ routeText NOTIFY routeTextChanged)
    Q_PROPERTY(QString routeRegion READ routeRegion NOTIFY routeRegionChanged)
    Q_PROPERTY(bool hasRoute READ hasRoute NOTIFY hasRouteChanged)
    Q_PROPERTY(bool canApplyRoutes READ canApplyRoutes NOTIFY canApplyRoutesChanged)
    Q_PROPERTY(bool enableApplyRoutes READ enableApplyRoutes NOTIFY enableApplyRoutesChanged)
    Q_PROPERTY(bool diagramVisible READ diagramVisible NOTIFY diagramVisibleChanged)
    Q_PROPERTY(bool showEmptyState READ showEmptyState NOTIFY showEmptyStateChanged)
    Q_PROPERTY(bool serverUnavailable READ serverUnavailable NOTIFY serverUnavailableChanged)
    Q_PROPERTY(QJsonArray routes READ routes NOTIFY routesChanged)
    Q_PROPERTY(FsSelectionController* fsSelectionController READ fsSelectionController CONSTANT)
    // Connection preferences, route counts and the pinned game server.
    Q_PROPERTY(bool preferIPv6Routes READ preferIPv6Routes WRITE setPreferIPv6Routes NOTIFY preferIPv6RoutesChanged)
    Q_PROPERTY(bool ipv6RoutesAvailable READ ipv6RoutesAvailable NOTIFY ipv6RoutesAvailableChanged)
    Q_PROPERTY(bool preferLocalRoutes READ preferLocalRoutes WRITE setPreferLocalRoutes NOTIFY preferLocalRoutesChanged)
    Q_PROPERTY(bool proxifyLauncher READ proxifyLauncher WRITE setProxifyLauncher NOTIFY proxifyLauncherChanged)
    Q_PROPERTY(bool proxifyLauncherAvailable READ proxifyLauncherAvailable NOTIFY proxifyLauncherAvailableChanged)
    Q_PROPERTY(bool routesConfigurable READ routesConfigurable NOTIFY routesConfigurableChanged)
    Q_PROPERTY(bool supportsTcp READ supportsTcp NOTIFY supportsTcpChanged)
    Q_PROPERTY(bool supportsUdp READ supportsUdp NOTIFY supportsUdpChanged)
    Q_PROPERTY(int numTcpRoutesForTcp READ numTcpRoutesForTcp WRITE setNumTcpRoutesForTcp RESET resetNumTcpRoutesForTcp
            NOTIFY numTcpRoutesForTcpChanged)
    Q_PROPERTY(int numUdpRoutesForTcp READ numUdpRoutesForTcp WRITE setNumUdpRoutesForTcp RESET resetNumUdpRoutesForTcp
            NOTIFY numUdpRoutesForTcpChanged)
    Q_PROPERTY(int numTcpRoutesForUdp READ numTcpRoutesForUdp WRITE setNumTcpRoutesForUdp RESET resetNumTcpRoutesForUdp
            NOTIFY numTcpRoutesForUdpChanged)
    Q_PROPERTY(int numUdpRoutesForUdp READ numUdpRoutesForUdp WRITE setNumUdpRoutesForUdp RESET resetNumUdpRoutesForUdp
            NOTIFY numUdpRoutesForUdpChanged)
    Q_PROPERTY(int minTcpRoutesForTcp MEMBER minTcpRoutesForTcp CONSTANT)
    Q_PROPERTY(int maxTcpRoutesForTcp MEMBER maxTcpRoutesForTcp CONSTANT)
    Q_PROPERTY(int minUdpRoutesForTcp MEMBER minUdpRoutesForTcp CONSTANT)
    Q_PROPERTY(int maxUdpRoutesForTcp MEMBER maxUdpRoutesForTcp CONSTANT)
    Q_PROPERTY(int minTcpRoutesForUdp MEMBER minTcpRoutesForUdp CONSTANT)
    Q_PROPERTY(int maxTcpRoutesForUdp MEMBER maxTcpRoutesForUdp CONSTANT)
    Q_PROPERTY(int minUdpRoutesForUdp MEMBER minUdpRoutesForUdp CONSTANT)
    Q_PROPERTY(int maxUdpRoutesForUdp MEMBER maxUdpRoutesForUdp CONSTANT)
    Q_PROPERTY(QStringList gameServers READ gameServers NOTIFY gameServersChanged)
    Q_PROPERTY(int selectedGameServerIndex READ selectedGameServerIndex WRITE setSelectedGameServerIndex NOTIFY
            selectedGameServerIndexChanged)
    Q_PROPERTY(bool useSpecificGameServer READ useSpecificGameServer WRITE setUseSpecificGameServer NOTIFY
            useSpecificGameServerChanged)

public:
    // The route counts the page edits until they are applied.
    struct RouteCounts {
        int tcpForTcp = 0;
        int udpForTcp = 0;
        int tcpForUdp = 0;
        int udpForUdp = 0;
    };

    // One region of the app with its estimated ping; no ping while not measured.
    struct RegionPing {
        std::shared_ptr<Region> region;
        std::optional<int> ping;
    };

    // One route of the diagram and the interface it leaves through.
    struct DisplayedRoute {
        Route route;
        libbrevano::NetworkInterfaceID networkInterface = 0;
        std::optional<libbrevano::Ping> estimate;
    };

    // What became of a request to measure the displayed routes again.
    enum class RoutesPingRequest { Started, Throttled, NothingToMeasure, Unavailable, Failed };

    // The port the routes are asked for.
    static constexpr std::uint16_t probePort = 50000;
    // Why the page asks for pings: the user asked to optimize, or the choice changed.
    static constexpr int optimizeRoutesReason = 1;
    static constexpr int selectionChangedReason = 2;

    // Made by the QML engine: works with the installed GamePageContext.
    explicit GamePageController(QObject* parent = nullptr);
    GamePageController(GamePageContext& context, QObject* parent);
    ~GamePageController() override;

    // --- Getters ---
    int appId() const;
    bool appEnabled() const { return m_appEnabled; }
    bool storeRefused() const { return m_storeRefused; }
    QString appSessionTime() const { return m_appSessionTime; }
    QString userLocation() const { return m_userLocation; }
    int lastEstimatedPing() const { return m_lastEstimatedPing; }
    bool downloadFromBrevanoCDNisAvailable() const { return m_downloadFromBrevanoCDNisAvailable; }
    bool downloadFromBrevanoCDN() const { return m_downloadFromBrevanoCDN; }
    bool supportsOverlay() const { return m_supportsOverlay; }
    bool overlayEnabled() const { return m_overlayEnabled; }
    int networkInterfaceListIndex() const { return m_networkInterfaceListIndex; }
    bool automaticFs() const { return m_automaticFs; }
    QString autoFsContinent() const;
    int autoFsRegion() const { return m_autoRegionId.value_or(0); }
    quint32 communityServerId() const;
    bool continentSet() const { return m_continentSet; }
    QString appliedRouteSelection() const { return m_appliedRouteSelection; }
    QString fsName() const { return m_fsName; }
    QString fsContinent() const { return m_fsContinent; }
    bool worldwideSelectionAvailable() const { return m_worldwideSelectionAvailable; }
    bool continentSelectionAvailable() const { return m_continentSelectionAvailable; }
    bool regionSelectionAvailable() const { return m_regionSelectionAvailable; }
    bool groupRegionsByContinent() const { return m_groupRegionsByContinent; }
    bool fsAvailable() const { return m_fsAvailable; }
    QJsonArray availableFsRegions() const { return m_availableFsRegions; }
    QJsonArray communityServers() const { return m_communityServers; }
    QString routeText() const { return m_routeText; }
    QString routeRegion() const { return m_routeRegion; }
    bool hasRoute() const { return m_hasRoute; }
    bool canApplyRoutes() const { return m_canApplyRoutes; }
    bool enableApplyRoutes() const { return m_enableApplyRoutes; }
    bool diagramVisible() const { return m_diagramVisible; }
    bool showEmptyState() const { return m_showEmptyState; }
    bool serverUnavailable() const { return m_serverUnavailable; }
    QJsonArray routes() const { return m_routes; }
    FsSelectionController* fsSelectionController() const { return m_fsSelectionController; }
    bool preferIPv6Routes() const { return m_preferIPv6Routes; }
    bool ipv6RoutesAvailable() const { return m_ipv6RoutesAvailable; }
    bool preferLocalRoutes() const { return m_preferLocalRoutes; }
    bool proxifyLauncher() const { return m_proxifyLauncher; }
    bool proxifyLauncherAvailable() const { return m_proxifyLauncherAvailable; }
    bool routesConfigurable() const { return m_routesConfigurable; }
    bool supportsTcp() const { return m_supportsTcp; }
    bool supportsUdp() const { return m_supportsUdp; }
    int numTcpRoutesForTcp() const { return m_supportsTcp ? m_routeCounts->tcpForTcp : 0; }
    int numUdpRoutesForTcp() const { return m_supportsTcp ? m_routeCounts->udpForTcp : 0; }
    int numTcpRoutesForUdp() const { return m_supportsUdp ? m_routeCounts->tcpForUdp : 0; }
    int numUdpRoutesForUdp() const { return m_supportsUdp ? m_routeCounts->udpForUdp : 0; }
    QStringList gameServers() const { return m_gameServers; }
    int selectedGameServerIndex() const { return m_selectedGameServerIndex; }
    bool useSpecificGameServer() const { return m_useSpecificGameServer; }

    // Plain stores: the handlers connected at construction do the work.
    void setNetworkInterfaceListIndex(int index);
    void setPreferIPv6Routes(bool value);
    void setPreferLocalRoutes(bool value);
    void setProxifyLauncher(bool value);
    void setSelectedGameServerIndex(int index);
    void setUseSpecificGameServer(bool value);

    // --- Invokables ---
    Q_INVOKABLE void loadMockedData() { }
    Q_INVOKABLE bool updateRoutesPing();
    // The route diagram's refresh: what became of the request, as text for QML: "started" (the
    // measurement runs; `routesPingFinished` ends it), "throttled" (the last accepted request is
    // under a second old), "nothingToMeasure" (no route is displayed), "unavailable" (no network
    // map to ping with) or "failed" (the run did not start).
    Q_INVOKABLE QString refreshRoutesPing();
    // The app back to its defaults, every stored row erased; false (nothing changed,
    // `storeRefused` set) when the store refused.
    Q_INVOKABLE bool resetSettings();
    Q_INVOKABLE void setSelectedStaticFs(int fs_id);
    // False when the app refused: no final server to enable with, or the store refused (then
    // `storeRefused` is set); `appEnabled` says what the app is.
    Q_INVOKABLE bool toggleApp(bool enabled);
    Q_INVOKABLE bool isContinentAvailable(const QString& regionCode) const;
    Q_INVOKABLE void recheckIPv6Availability();
    Q_INVOKABLE void optimizeRoutes();
    Q_INVOKABLE void updateCommunityServersPing();
    // The page's choice becomes the app's, stored, and the app is enabled: false when the choice
    // cannot be applied (no server of it has a route now: `serverUnavailable`) or the store
    // refused it (`storeRefused`; the page then shows again what the app kept); a choice kept
    // before the store refused the enabling stays the app's.
    Q_INVOKABLE bool applyRoutes();
    Q_INVOKABLE QJsonObject getAppInfoById(int app_id) const;
    Q_INVOKABLE void reloadCurrentApp();
    // The shown rows built again, for a change of language: their route kinds are translated
    // when built. Nothing is measured or chosen anew.
    Q_INVOKABLE void translateRoutes();

    // --- Lists ---
    // The seven continent entries: world-wide first, then AF, AS, NA, SA, EU, OC.
    static QJsonArray buildContinentList();
    // "mm:ss", or "hh:mm:ss" from one hour, or "1 day+" from 24 hours.
    static QString formatSessionTime(std::int64_t seconds);

    // --- Route diagram ---
    // Rebuilds the rows of `routes` for the selected static final server; with `recompute` the
    // network map is asked for fresh best routes first.
    void updateRoutesDiagram(bool recompute);
    // The rows of an automatic choice: the routes its game is carried on while the choice is the
    // one applied, else one row per route saying that the server is picked when the game connects.
    // The estimated ping of an automatic choice: its region's, once the region pings measured it;
    // 0 (not known) for a continent or the whole world, whose server comes only with the game.
    int automaticEstimate() const;
    void showAutomaticRoutes();
    // Up to `count` routes with the lowest estimates over every interface of the last answer.
    std::vector<DisplayedRoute> bestRoutesOverInterfaces(
        const NetworkMap& map, libbrevano::FinalServerID fs, int count) const;
    // The larger of the TCP total and the UDP total of the edited route counts, each counted only
    // when the app has connections of that kind.
    int largestRouteTotal() const;

    App* currentApp() const { return m_currentApp; }
    const std::vector<DisplayedRoute>& displayed() const { return m_displayedRoutes; }

    // --- Route pings ---
    // Rebuilds and publishes `availableFsRegions`; with `restart` a new worker pass starts too.
    // Needs a current app.
    void updateCustomRegionsPings(bool restart);
    // Stops the region-ping worker and waits for it; its results are dropped.
    void stopCustomRegionsPings();
    // A region-ping pass runs, or ran and was not stopped yet.
    bool regionPingsActive() const { return m_regionPingsRunning.load(); }
    // The periodic routes ping is on.
    bool periodicRoutesPingActive() const { return m_periodicPingTimer != nullptr; }
    // The estimated ping of one region: the lowest sum of a final server's route estimate and a
    // datacenter's latency from it (0 when no such sum exists), nothing when no final server of
    // the region has an estimate. 1000 ms means "not measured" and never enters a sum.
    static std::optional<int> estimateRegionPing(
        const NetworkMap& map, const FsSelectionController::RouteQuery& query, const Region& region);
    // The published order: measured regions by ascending ping, then the others by name.
    static void sortRegionPings(std::vector<RegionPing>& pings);

    // The logout begins (also at quit, before the login's apps are released and before the client
    // runtime stops): the periodic routes ping and both workers stop, the workers joined.
    void onSessionEnding();
    void onProxyStateChanged();
    // The routes the library has changed under the page (a bridge stopped or started carrying the
    // games): the choice's routes are asked of it again, nothing is measured, so that a server
    // found without a route does not stay so once its routes are back, nor the other way round.
    void onRoutesChanged();
    // A route of the app's connections opened or closed: the diagram marks the routes that carry
    // the game, an automatic choice applied shows them, and the estimate is the carrying one's.
    void onCarryingRoutesChanged();

public Q_SLOTS:
    void setAppId(int id);
    void resetAppId() { setAppId(-1); }
    void setContinentSet(bool value);
    void resetContinentSet() { setContinentSet(false); }
    void setAutoFsContinent(const QString& code);
    void resetAutoFsContinent() { setAutoFsContinent(QString()); }
    void setAutoFsRegion(int id);
    void resetAutoFsRegion() { setAutoFsRegion(0); }
    void setCommunityServerId(quint32 id);
    void resetCommunityServerId() { setCommunityServerId(0); }
    void setAutomaticFs(bool value);
    void resetAutomaticFs() { setAutomaticFs(true); }
    void setDownloadFromBrevanoCDN(bool value);
    void resetDownloadFromBrevanoCDN() { setDownloadFromBrevanoCDN(false); }
    void setNumTcpRoutesForTcp(int value);
    void resetNumTcpRoutesForTcp() { setNumTcpRoutesForTcp(0); }
    void setNumUdpRoutesForTcp(int value);
    void resetNumUdpRoutesForTcp() { setNumUdpRoutesForTcp(0); }
    void setNumTcpRoutesForUdp(int value);
    void resetNumTcpRoutesForUdp() { setNumTcpRoutesForUdp(0); }
    void setNumUdpRoutesForUdp(int value);
    void resetNumUdpRoutesForUdp() { setNumUdpRoutesForUdp(0); }
    void setOverlayEnabled(bool value);
    void resetOverlayEnabled() { setOverlayEnabled(false); }

Q_SIGNALS:
    void appIdChanged(int value);
    void appEnabledChanged(bool value);
    void storeRefusedChanged(bool value);
    // A setting of the page (overlay, launcher, route preferences and counts, pinned server) was
    // refused by the store; its property already reads the value the app kept.
    void settingNotStored();
    void appSessionTimeChanged(const QString& value);
    void userLocationChanged(const QString& value);
    void lastEstimatedPingChanged(int value);
    void downloadFromBrevanoCDNisAvailableChanged(bool value);
    void downloadFromBrevanoCDNChanged(bool value);
    void supportsOverlayChanged(bool value);
    void overlayEnabledChanged(bool value);
    void networkInterfaceListIndexChanged(int index);
    void automaticFsChanged(bool value);
    void autoFsContinentChanged(const QString& value);
    void autoFsRegionChanged(int value);
    void communityServerIdChanged(quint32 value);
    void continentSetChanged(bool value);
    void appliedRouteSelectionChanged(const QString& value);
    void fsNameChanged(const QString& value);
    void fsContinentChanged(const QString& value);
    void worldwideSelectionAvailableChanged(bool value);
    void continentSelectionAvailableChanged(bool value);
    void regionSelectionAvailableChanged(bool value);
    void groupRegionsByContinentChanged(bool value);
    void fsAvailableChanged(bool value);
    void availableFsRegionsChanged(const QJsonArray& value);
    void communityServersChanged(const QJsonArray& data);
    void routeTextChanged(const QString& value);
    void routeRegionChanged(const QString& value);
    void hasRouteChanged(bool value);
    void canApplyRoutesChanged(bool value);
    void enableApplyRoutesChanged(bool value);
    void diagramVisibleChanged(bool value);
    void showEmptyStateChanged(bool value);
    void serverUnavailableChanged(bool value);
    void routesChanged(const QJsonArray& data);
    // A routes ping that started has ended; `measured` when it ran to its end and the displayed
    // routes were rebuilt from it.
    void routesPingFinished(bool measured);
    void preferIPv6RoutesChanged(bool val);
    void ipv6RoutesAvailableChanged(bool value);
    // The IPv6 test ended; `available` is its outcome.
    void ipv6TestFinished(bool available);
    void preferLocalRoutesChanged(bool val);
    void proxifyLauncherChanged(bool val);
    void proxifyLauncherAvailableChanged(bool value);
    void routesConfigurableChanged(bool value);
    void supportsTcpChanged(bool value);
    void supportsUdpChanged(bool value);
    void numTcpRoutesForTcpChanged(int value);
    void numUdpRoutesForTcpChanged(int value);
    void numTcpRoutesForUdpChanged(int value);
    void numUdpRoutesForUdpChanged(int value);
    void gameServersChanged(const QStringList& data);
    void selectedGameServerIndexChanged(int val);
    void useSpecificGameServerChanged(bool val);

    void appReset(App* app);
    void autoContinentalRoutesApplied(App* app, BREVANO_CONTINENT continent);
    void autoRegionalRoutesApplied(App* app, const Region& region);
    void manualRoutesApplied(App* app, std::shared_ptr<const FinalServer> fs);
    void communityServerPingUpdated(int server_id, int rtt);
    void communityServersPingDone();
    void fsInfoLoaded();

private:
    // State.
    void finishAppLoad();
    void updateAppSessionTime();
    bool shouldPreload(App& app) const;
    void loadRouteCounts(App& app);
    // Lists.
    void loadGameServers(App& app);
    QJsonArray buildCommunityServers(const App& app) const;
    // Choice.
    void loadRouteChoice();
    void refreshRoutes();
    void refreshRoutesData(bool ping);
    void updateRouteText();
    void updateEnableApplyRoutes();
    // Asks the network-map controller for pings over the continents of the page's choice.
    void pingForSelection(int reason);
    // Apply.
    bool applyAutomaticRoutes();
    bool applyManualRoutes();
    // True (logged, `serverUnavailable` set) when the choice has this server and no route.
    bool refuseUnreachableChoice(const std::shared_ptr<const FinalServer>& unreachable);
    bool enableCurrentApp();
    void setStoreRefused(bool refused);
    // A setting the store refused: the member goes back to the app's value, signalled, and the
    // page hears `settingNotStored`.
    void refuseSetting(bool& member, bool kept, void (GamePageController::*changed)(bool));
    // Hands the edited route counts to the app; false (and an error shown) when it refuses one.
    bool applyRoutesConfiguration();
    // Sets one edited count back to the app's and signals it when that changed it.
    void restoreRouteCount(int& count, int kept, void (GamePageController::*changed)(int));
    void updateShowEmptyState();
    void updateDiagramVisible();
    // Apply.
    void applyGameServerSettings();
    // Pings.
    void startPeriodicRoutesPing();
    void stopPeriodicRoutesPing();
    // Rebuilds the diagram of a static server's routes with fresh pings; false when there is none.
    bool updateLatency(bool done);
    // The end of a routes ping: the rows refreshed, then `routesPingFinished`.
    void onRoutesPingDone(bool done);
    // The rate-limited start of a routes ping (updateRoutesPing and refreshRoutesPing).
    RoutesPingRequest requestRoutesPing();
    // A routes ping when a shown route's first hop has no measurement at all.
    void measureUnmeasuredFirstHops();
    void onNetworkMapCompleted();
    void updatePingsLoop(std::uint64_t pass, std::shared_ptr<const NetworkMap> map,
        FsSelectionController::RouteQuery query, std::vector<std::shared_ptr<Region>> regions);
    void onCustomRegionsPingsDone(std::uint64_t pass, std::vector<RegionPing> results);
    void onCommunityServerPinged(const std::shared_ptr<CommunityServer>& server, int rtt);
    // Diagram.
    QJsonObject diagramRow(
        const NetworkMap& map, const DisplayedRoute& shown, libbrevano::FinalServerID fs, bool carries) const;
    // Whether a connection of the app is carried on this route to `fs` now.
    bool carries(const std::vector<GamePageContext::CarryingRoute>& carrying, const DisplayedRoute& shown,
        libbrevano::FinalServerID fs) const;
    // The route a connection is carried on, as the diagram shows one; none when the map lacks a
    // bridge of it.
    static std::optional<DisplayedRoute> carriedRoute(
        const NetworkMap& map, const GamePageContext::CarryingRoute& route);
    // The page's automatic choice is the one the enabled app has applied.
    bool automaticChoiceApplied() const;
    bool chooseDisplayedRoutes(const NetworkMap& map, libbrevano::FinalServerID fs, int count);

    template <class T, class Signal> void assign(T& member, const T& value, Signal signal)
    {
        if (member == value)
            return;
        member = value;
        Q_EMIT(this->*signal)(member);
    }

    GamePageContext& context;
    const GamePageTiming timing;
    // Guarded: the registry deletes its apps at logout, and the page may outlive them.
    QPointer<App> m_currentApp;
    QObject* m_appContext = nullptr;
    QTimer* m_sessionTimer = nullptr;
    bool m_loadingApp = false;
    // The diagram puts a stale interface index back to 0 itself; that change must not start a
    // second rebuild inside the first.
    bool m_updatingDiagram = false;
    bool m_ipv6Candidate = false;
    struct Ipv6TestState {
        QTcpSocket* socket = nullptr;
        QTimer* timer = nullptr;
    };
    std::unique_ptr<Ipv6TestState> m_ipv6Test;
    void endIpv6Test(bool available, const std::string& logLine);
    QJsonArray m_continentList;
    std::unique_ptr<RouteCounts> m_routeCounts;
    FsSelectionController* m_fsSelectionController = nullptr;

    // Route choice.
    bool m_automaticFs = true;
    BREVANO_CONTINENT m_autoContinent = 0;
    std::optional<std::int32_t> m_autoRegionId;
    std::shared_ptr<CommunityServer> m_communityServer;
    std::shared_ptr<const FinalServer> m_selectedStaticFs;
    bool m_continentSet = false;

    // Route diagram.
    RoutesByInterface m_bestRoutesByInterface;
    std::vector<DisplayedRoute> m_displayedRoutes;

    // Route pings.
    QTimer* m_periodicPingTimer = nullptr;
    // Empty until the first accepted request, which is never refused.
    std::optional<std::chrono::steady_clock::time_point> m_lastRoutesPingTime;
    std::vector<RegionPing> m_regionPings;
    std::atomic<bool> m_regionPingsRunning { false };
    std::thread m_regionPingsThread;
    // Counts the passes, so that the results of a stopped pass still queued for the GUI thread
    // never fill the list of a later one.
    std::uint64_t m_regionPingsPass = 0;
    // The running community-server measurement, a child of the app context; cleared only when
    // the object is destroyed, so a request before its deferred deletion is still refused.
    CommunityServersPing* m_communityServersPing = nullptr;

    bool m_appEnabled = false;
    bool m_storeRefused = false;
    QString m_appSessionTime;
    QString m_userLocation;
    int m_lastEstimatedPing = 0;
    bool m_downloadFromBrevanoCDNisAvailable = false;
    bool m_downloadFromBrevanoCDN = false;
    bool m_supportsOverlay = false;
    bool m_overlayEnabled = false;
    int m_networkInterfaceListIndex = 0;
    QString m_appliedRouteSelection;
    QString m_fsName;
    QString m_fsContinent;
    bool m_worldwideSelectionAvailable = false;
    bool m_continentSelectionAvailable = false;
    bool m_regionSelectionAvailable = false;
    bool m_groupRegionsByContinent = false;
    bool m_fsAvailable = false;
    QJsonArray m_availableFsRegions;
    QJsonArray m_communityServers;
    QString m_routeText;
    QString m_routeRegion;
    bool m_hasRoute = false;
    bool m_canApplyRoutes = false;
    bool m_enableApplyRoutes = false;
    bool m_diagramVisible = false;
    bool m_showEmptyState = false;
    bool m_serverUnavailable = false;
    QJsonArray m_routes;
    bool m_preferIPv6Routes = false;
    bool m_ipv6RoutesAvailable = false;
    bool m_preferLocalRoutes = false;
    bool m_proxifyLauncher = false;
    bool m_proxifyLauncherAvailable = false;
    bool m_routesConfigurable = false;
    bool m_supportsTcp = false;
    bool m_supportsUdp = false;
    QStringList m_gameServers;
    int m_selectedGameServerIndex = 0;
    bool m_useSpecificGameServer = false;

    int minTcpRoutesForTcp = 1;
    int maxTcpRoutesForTcp = 4;
    int minUdpRoutesForTcp = 0;
    int maxUdpRoutesForTcp = 3;
    int minTcpRoutesForUdp = 0;
    int maxTcpRoutesForUdp = 3;
    int minUdpRoutesForUdp = 1;
    int maxUdpRoutesForUdp = 4;
};
