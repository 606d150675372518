#pragma once

#include "account/InitialData.h"
#include "app/SignedInSession.h"
#include "app/core/AppStatus.h"
#include "app/services/ServicesForward.h"
#include "catalogue/Continents.h"
#include "routes/network/Datacenter.h"
#include "runtime/RuntimeTuning.h"

#include <libbrevano/records.h>

#include <QApplication>
#include <QDir>
#include <QFuture>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Account;
class ApplicationContexts;
class App;
class AppsRegistry;
class ClientBase;
class CommandLineInterface;
class Connection;
class CustomNetworkAccessManager;
class DialogCallback;
class DiskStorage;
class SysMonController;
class DomainNameServer;
class InitialData;
class LocalServer;
class MessageDialog;
class FpsBoostController;
class NetworkMap;
class PingRuleMonitor;
class QNetworkAccessManager;
class QNetworkInformation;
class QNetworkReply;
class QThreadPool;
class QTimer;
class QWindow;
struct SessionStats;
struct Socket;
class AlertsReceiver;
class WinpkFilterThread;
struct AppsData;
enum class ProxyErrorCode : int;
namespace dialogs {
enum class DialogSeverity : int;
}
using dialogs::DialogSeverity;

namespace libbrevano {
class API;
class BridgePool;
class BridgePoolSocket;
struct BridgePoolSocketStartupInfo;
} // namespace libbrevano

// The one application object of the process: root of ownership and the program-wide signal hub.
// Constructed by main on its stack and reached by other code through appInstance. Every member
// is GUI-thread state unless its comment says otherwise.
//
// Its life: init (once) creates the long-lived services and, after the start-up update check,
// starts the client runtime; a successful sign-in calls startAfterLogin, which makes the
// signed-in session (SignedInSession, the owner of every service of the signed-in user), and the
// network map's start (startNetworkMap) runs the login up to "running"; every logout and quit
// ends in completeLogout, which destroys the session and then quits or starts a fresh runtime.
// The services of other subsystems come from one ServiceFactory (setServiceFactory before init).
// The code is split by behaviour: BrevanoAppInit.cpp (init, client start, sign-in),
// SignedInSession.cpp (the signed-in user's services), BrevanoAppProxy.cpp (proxy control),
// BrevanoAppNotices.cpp (reactions and notices), BrevanoAppNetworkMap.cpp (network-map start),
// BrevanoAppReachability.cpp (chosen servers without a route, the service watch),
// BrevanoAppClose.cpp (close, logout, quit).
class BrevanoApp : public QApplication {
    Q_OBJECT
public:
    // Every wait, period and bound of the lifecycle; tests shorten them.
    struct Timing {
        // At quit: how long analytics and the event service may take to send what is pending.
        std::chrono::milliseconds analyticsWait { 5000 };
        std::chrono::milliseconds eventServiceWait { 5000 };
        // At quit: how long cancelled icon downloads may take to end.
        std::chrono::milliseconds iconCancelWait { 5000 };
        // Logout and quit: how long a stopping proxy may take before it is released anyway, and
        // the pause between two looks while waiting for it.
        std::chrono::milliseconds proxyStopWait { 10000 };
        std::chrono::milliseconds proxyStopPoll { 10 };
        // Quit: how long the stop of a proxy released without it may go on before the
        // application ends anyway.
        std::chrono::milliseconds captureStopWait { 5000 };
        // Logout and quit: how long the network-map task may take to end.
        std::chrono::milliseconds networkMapWait { 30000 };
        // Login with multi-internet on: how long the network map waits for the interfaces to be
        // applied before it starts without them.
        std::chrono::milliseconds interfacesWait { 30000 };
        // After an expired authentication: the logout is asked for again at this period.
        std::chrono::milliseconds authExpiredRetry { 10000 };
        // After a logout that follows an expired authentication: delay of reuseDetected.
        std::chrono::milliseconds reuseDetectedDelay { 100 };
        // A connection's start report waits for its required lifetime: its rule's own, else the
        // default, and the debug one whatever the rule says with "debug-report". Lifetimes are
        // counted in seconds of `reportLifetimeSecond`.
        int defaultReportLifetimeSeconds = 60;
        int debugReportLifetimeSeconds = 10;
        std::chrono::milliseconds reportLifetimeSecond { 1000 };
        // A closed connection leaves the connection list this long after the local server said so.
        std::chrono::milliseconds connectionRemovalDelay { 1000 };
        // Each socket's RTT series drops the samples of its first seconds.
        int socketRttWarmupSeconds = 2;
        // While signed in: how often the web service is asked whether it answers. A change of
        // the answer measures the enabled games' routes again.
        std::chrono::milliseconds serviceCheckPeriod { 10000 };
        // How often while it does not answer: the measurement of its return gives the games
        // their routes back (the last one found every bridge silent), so a service started again
        // is taken up within this, well within the capture's answer time, not a period later.
        std::chrono::milliseconds serviceRecheckPeriod { 1000 };
        // Every client runtime this object starts.
        RuntimeTuning runtime;
    };

    BrevanoApp(int& argc, char** argv, const CommandLineInterface* commandLine);
    ~BrevanoApp() override;

    BrevanoApp(const BrevanoApp&) = delete;
    BrevanoApp& operator=(const BrevanoApp&) = delete;

    Timing timing;

    // The services of other subsystems; before init. Without a call the built-in factory of
    // this build serves.
    void setServiceFactory(std::shared_ptr<services::ServiceFactory> factory);

    // Any thread may read the status.
    AppStatus getStatus() const { return status.load(); }
    // Emits statusChanged, logs and reports a change; setting the current value does nothing.
    void setStatus(AppStatus newStatus);

    const CommandLineInterface* getCommandLine() const { return commandLine; }
    bool debugBanners() const;
    bool debugOverlay() const;
    bool isShortcutsEnabled() const;
    bool startMinimized() const;
    bool isDevMode() const { return false; }
    qint64 sessionDurationSeconds() const;
    bool enableMultiInternet() const { return multiInternetEnabled; }

    // The routing library's version: "1.2.3.0" is shortened to "1.2.3"; an empty text is not
    // cached, so the next call reads again.
    std::string libraryVersion();

    // Writes one memory report to standard error and the log (option "print-memory-usage").
    void printMemoryUsage();

    // --- Initialisation, client start, after-login services (BrevanoAppInit.cpp) ---

    // Once, before the event loop: installs the areas' contexts, creates the long-lived services,
    // and posts the start-up update check, which
    // ends in the first client start. A second call throws "App already initialized".
    void init(DiskStorage* store);

    // After a successful sign-in: makes the signed-in session with its services, then emits
    // loggedIn. A session still open (no logout between two sign-ins) is closed first.
    void startAfterLogin(const QString& sessionId);
    // The signed-in session; null before a sign-in succeeds and after the logout.
    const SignedInSession* signedIn() const { return session.get(); }
    QString currentSessionId() const;
    // The sign-in's ping-rule monitor (a child of this object), replacing an earlier one; the
    // session adopts it.
    void setPingRuleMonitor(PingRuleMonitor* monitor);
    // Logs once per name that the service is not in this build.
    void noteMissing(const char* service);

    // Saves the connection total, reports the logout, erases the saved credentials when asked,
    // and stops; the logout ends in completeLogout.
    void logout(bool flushCredentials);

    // The web services the routing library measured, best first, as (host, port). Replaces the
    // endpoint list with "https://host:port" per service, then makes the remote configuration.
    void setWebServices(const std::vector<std::pair<QString, quint16>>& services);
    QStringList webServiceEndpoints() const { return endpoints; }
    // The first endpoint, else the built-in default.
    QString webServiceAddress() const;
    // That address names a host on this machine (the local service).
    bool webServiceOnThisMachine() const;
    void webServiceHostPort(QString& host, int& port) const;
    QString getPortalApiBaseUrl() const;
    bool isPortalApiViaWsCdn() const;
    QString recaptchaSiteKey() const;

    // A system restart is pending (cached until checkRebootRequired).
    bool isRebootRequired();
    bool checkRebootRequired();

    // The shared HTTP client, made on first use.
    QNetworkAccessManager* networkAccessManager();
    // The process's network information, loaded on first use; null when this system has no back
    // end for it (the next call tries again).
    QNetworkInformation* networkInformation();

    QString totalConnectionsKey() const;
    void loadTotalConnections();
    void saveTotalConnections();
    std::uint64_t getTotalConnections() const { return totalConnections; }
    void addConnectionToTotal() { ++totalConnections; }
    void requestStats();
    void reportConfig();
    void ensureRemoteConfig();
    QString getStatsJson() const { return statsJson; }

    // --- Proxy control (BrevanoAppProxy.cpp) ---

    bool startProxy();
    void stopProxy(bool confirm);
    void stopAll(bool waitForStop);
    void restartProxyWithDriver();
    std::optional<DivertDriver> getDivertDriver();
    bool setEnableMultiInternet(bool enable);
    bool onDivertDriverChanged(DivertDriver driver);
    bool hasProxy() const { return proxy != nullptr; }
    std::shared_ptr<WinpkFilterThread> getWinpkFilterThread() const;
    // At least one proxied connection record exists (the Connection type's live count).
    bool hasLiveConnections() const;

    // --- Connection and socket events (BrevanoAppConnections.cpp) ---

    // The first open connection with that id; empty when none.
    std::shared_ptr<Connection> findConnection(int id) const;
    // Every tracked socket of the connection, copied under the socket mutex. Any thread; the
    // receivers of socket_created and socket_closed may call it too (the mutex is not held while
    // those are emitted).
    std::vector<std::shared_ptr<Socket>> socketsOfConnection(int connectionId) const;
    // An app's play session ended: its statistics become the last-session summary.
    void updateLastSessionData(const SessionStats& session);
    // A session that still runs: its record so far is stored for the next start.
    void keepRunningSession(const SessionStats& session);

    // --- Reactions and notices (BrevanoAppNotices.cpp) ---

    // Logs "Error: <title> - <message>" and shows an error dialog.
    DialogCallback* showError(const QString& title, const QString& message);
    DialogCallback* showInfo(const QString& title, const QString& message);
    void notify(const QString& title, const QString& message, DialogSeverity severity);
    // The event delivery of QApplication stays reachable beside the notification above.
    using QApplication::notify;
    MessageDialog* showTurnOffConfirmation();
    // Brings the main window to the front: leaves the minimised state, shows, raises, activates.
    void showMainWindow();
    // Queues showMainWindow, so the window comes forward after the caller has returned.
    void requestShowMainWindow();

    // --- Network map start after login (BrevanoAppNetworkMap.cpp) ---

    // Builds the login's network map, apps registry, icon cache and remote content, and starts
    // the apps-data task; false when the login already has a network map.
    bool startNetworkMap(QSharedPointer<InitialData> initialData);
    void waitRemoteConfig();
    void onRemoteConfigReceived();
    void runNetworkMap();
    // The initial route ping of this login has ended; later or repeated calls change nothing.
    void onInitialNetworkMapDone(bool success);

    // --- Reaching the chosen servers and the service (BrevanoAppReachability.cpp) ---

    // A route ping has ended: each enabled app whose chosen server it left without a route is
    // told once (displayFsUnavailable; displayServiceUnreachable while the service itself does
    // not answer or no bridge answered the measurement on the app's continents, `silent`), until
    // a measurement finds it a route again.
    void onRoutesMeasured(const ContinentFlags& silent);
    // Each enabled app's choice asked of the routes the library has now: `directApps` follows
    // (with the apps a flow of which goes directly now, the apps model's "goesDirectly"), and
    // with `tell` an app left without a route is told as onRoutesMeasured says.
    void reviewChoices(bool tell, const ContinentFlags& silent = {});
    // The service watch's answer: every answer reviews which games go directly, and while the
    // service is silent tells those that lost their routes; a change measures the enabled games'
    // routes again, in the background.
    void onServiceAnswered(bool answering);
    // Starts the session's service watch (once), and the review of the games' routes at each
    // connection's end.
    void watchService();

    // --- Close, logout and quit (BrevanoAppClose.cpp) ---

    // The close request of the window: asks first (turn-off confirmation, survey), minimises
    // to the tray when asked, otherwise quits.
    void requestClose(bool skipPrompts, bool minimizeToTray);
    // The final phase of every logout and quit.
    void completeLogout();
    // The web service ended the session's authentication, or the user's password expired
    // (reported by the routing library, posted here by the client runtime). GUI thread.
    void onAuthenticationExpired();
    void onPasswordExpired();
    // The client runtime gave up after repeated errors on its I/O thread (posted here by it):
    // the user is told and signed out, and the logout starts a new runtime. GUI thread.
    void onClientRuntimeGaveUp(const std::shared_ptr<ClientBase>& runtime);

    // Validates and sends one analytics event (a services::TrackEvent); logged once when this
    // build has no analytics.
    void sendTrackEvent(int event, const QVariantMap& properties);

    // Whether an apps task an ending application left behind still runs: the process must then
    // end without its statics' destructors, which the task could still meet (its rules' tables).
    static bool stuckTaskStillRunning();

    // --- Accessors ---
    static services::EventService* getEventService();
    // The analytics sender of the sign-in; null before login, after logout or without an application.
    static services::MetricEdge* getMetricEdge();
    static PingRuleMonitor* getRemoteRuleUpdater();
    PingRuleMonitor* pingRuleMonitor() const;
    QString accountToken() const;
    std::shared_ptr<libbrevano::API> getApi() const;
    // The settings store, set by start-up once it is open; null before.
    DiskStorage* storage() const { return settingsStore; }
    void setStorage(DiskStorage* store) { settingsStore = store; }
    // The signed-in session's services; empty outside a session (the remote configuration also
    // during a sign-in, once the web services are measured).
    std::shared_ptr<const NetworkMap> sessionNetworkMap() const;
    std::shared_ptr<DomainNameServer> sessionDomainNameServer() const;
    AppsRegistry* sessionAppsRegistry() const;
    services::RemoteConfig* sessionRemoteConfig() const;
    services::DnsOverride* sessionDnsOverride() const;
    services::NetworkMapController* getNetworkMapController() const { return networkMapController; }
    services::RecentApps* getRecentApps() const { return recentApps; }
    services::NetworkInterfacesModel* getNetworkInterfaces() const { return networkInterfaces; }
    services::GamePageNetworkInterfacesModel* getGamePageNetworkInterfaces() const { return gamePageNetworkInterfaces; }
    // The long-lived models and services that QML reaches through the application controller
    // (null when this build has none), and the login's remote content (null before sign-in and
    // after logout).
    services::AppsModel* getAppsModel() const { return appsModel; }
    services::CommunityServersModel* getCommunityServersModel() const { return communityServersModel; }
    services::GameOverlay* getGameOverlay() const { return gameOverlay; }
    SysMonController* getSysMonController() const { return sysMonController; }
    services::LastSessionData* getLastSessionData() const { return lastSessionData; }
    // The icon cache of the login; null before the network map starts and after logout.
    services::IconCache* getIconCache() const;
    services::PacketDrivers* getPacketDrivers() const { return packetDrivers.get(); }
    // The traffic shaper of the client run; empty before the client starts.
    std::shared_ptr<services::ShaperService> getTrafficShaper() const { return trafficShaper; }
    // The session's restart hot key; null before sign-in and after logout.
    services::TunnelKick* getTunnelKick() const;
    // Null when this build has none.
    services::SystemTweaks* getSystemTweaks() const { return systemTweaks.get(); }
    // The filter-keys object of the running client; none before the first client start and after
    // logout. Any thread.
    std::shared_ptr<services::FastKeys> getFastKeys() const;
    // The PC boost page's controller, made with the services; null before init.
    FpsBoostController* getFpsBoostController() const { return fpsBoostController; }
    services::RemoteBanners* sessionRemoteBanners() const;
    services::RemoteSurveys* sessionRemoteSurveys() const;
    // The close sequence has begun (set once, never cleared).
    bool isClosing() const { return quitRequested; }
    // The service answered its last question (and without a session: nothing says otherwise).
    bool serviceAnswering() const;
    // The ids of the enabled apps that go directly: their choice has no route now (the service or
    // every bridge of it gone, or the chosen server); empty without a session.
    QList<int> directApps() const;
    // Those of `directApps` whose users were told that the service cannot be reached (the service
    // silent, or no bridge of it answered the measurement), not that their server is unavailable.
    QList<int> serviceGoneApps() const;
    // Decided once by init from the start-up options.
    bool isStaging() const { return staging; }
    const CityData* findDatacenter(std::uint32_t id) const;
    bool isClientStarted() const { return clientStarted; }
    // The start-up update check has begun and not yet ended.
    bool isUpdateCheckRunning() const { return updateCheckRunning; }
    // The update check and the first client start, which init leaves to the event loop's first
    // pass: brought forward, so that they run beside the rest of the start (the QML engine's
    // load). Runs once for each init; later calls and the first pass's do nothing.
    void startNow();
    bool isStopInProgress() const { return stopInProgress; }

    // Native handles of the QML windows "main" and "hud", recorded when the root is created.
    void setMainWindow(QWindow* window) { mainWindowHandle = window; }
    void setHudWindow(QWindow* window) { hudWindowHandle = window; }
    QWindow* mainWindow() const { return mainWindowHandle; }
    QWindow* hudWindow() const { return hudWindowHandle; }

    // The service's datacenters and address groups of the session, replaced whole by the
    // sign-in. Any thread: readers get their own copy of the pointer.
    std::shared_ptr<Datacenters> currentDatacenters() const;
    void setCurrentDatacenters(std::shared_ptr<Datacenters> datacenters);
    std::shared_ptr<Datacenter> findCurrentDatacenter(libbrevano::DatacenterID id) const;
    std::shared_ptr<libbrevano::IpGroups> currentIpGroups() const;
    void setCurrentIpGroups(std::shared_ptr<libbrevano::IpGroups> groups);
    // The apps of the sign-in by id, taken from its initial data when it succeeds and released
    // at logout. Any thread; empty for an unknown id or when no sign-in delivered apps.
    void setAppsData(const InitialData& data);
    std::shared_ptr<const AppDescriptor> findAppData(std::uint32_t id) const;

    // --- The session ---

    // The current user: replaced by every sign-in attempt, filled when it succeeds, emptied by
    // the logout. GUI thread; readers copy the pointer and never replace it.
    std::shared_ptr<Account> account;
    // The client runtime; empty before the first start. GUI thread; copies go to other threads.
    std::shared_ptr<ClientBase> clientBase;
    // Set once the close sequence goes ahead (or the event loop is about to end); never cleared.
    bool quitRequested = false;
    // The open proxied connections in creation order.
    std::vector<std::shared_ptr<Connection>> connections;

public Q_SLOTS:
    void on_metric_edge_events_send_completed();
    void on_event_service_requests_finished();
    void on_icon_cache_completed();
    void resumeShutdown();
    void clearNpsClosePending();

Q_SIGNALS:
    void started();
    void restarted();
    void checkUpdates(bool done);
    void loggedIn();
    void onLogout();
    void loggedOut();
    void passwordExpired();
    void statusChanged(int status);
    void appsLoaded();
    void startNetworkMapAfterLogin();
    void mainScreenShown();
    void trafficShaperLoaded();
    void connection_created(std::shared_ptr<Connection> connection);
    void connection_closed(std::shared_ptr<Connection> connection);
    void first_app_connection_created(std::shared_ptr<Connection> connection);
    void last_app_connection_closed(ProcessID process_id);
    void local_server_is_about_to_start(std::shared_ptr<LocalServer> local_server);
    void winpkf_thread_is_about_to_start(std::shared_ptr<WinpkFilterThread> winpkf_thread);
    void proxy_started(DivertDriver driver);
    void proxy_stopped();
    void socket_created(std::shared_ptr<Socket> socket);
    void socket_closed(std::shared_ptr<Socket> socket);
    void newLogLine(const QString& msg);
    void enableMultiInternetChanged(bool val);
    void divertDriverChanged(DivertDriver driver);
    void dnsOptimizerInUseChanged(bool in_use);
    void appSessionStarted(App* app);
    void brevanoStatsJsonChanged(const QString& stats);
    void remoteSurveysReady();
    void npsCloseModalRequested(bool eligible);
    void minimizeToTrayRequested();
    // The service stopped answering, or answers again (also true when the session ends).
    void serviceAnsweringChanged(bool answering);
    // `directApps` or `serviceGoneApps` changed (also when the session ends).
    void directAppsChanged();

private:
    // Init.
    void start(bool firstStart);
    void connectToWebServicesAhead(const libbrevano::API& api);
    void applyRoutingSettings(std::shared_ptr<libbrevano::API> api);
    void startUpdateCheck();
    void onUpdatesChecked(const std::optional<services::AppUpdaterResponse>& response);
    void onStatsReply(QNetworkReply* reply);
    void report(const QString& type, const QString& payload);

    // Proxy control.
    void onProxyStopped();
    void onProxySpecificError(ProxyErrorCode code);
    void onProxyGenericError(const QString& text);
    void onProxyStopOverdue();
    void releaseFailedProxy();
    // At exit: the stop of a proxy released without it ends first, within its bound.
    void awaitReleasedProxyStops();
    // At exit: the network managers this object owns, while the application is whole.
    void endNetworkManagers();
    void sendError(const QString& text);
    void hideBlurLater();

    // Notices and reactions.
    void onAppRegionNotFound(App* app, const std::string& fsName, const std::string& fsCountryCode);
    void onAppEnabledChanged(App* app);
    void onAppSessionStarted(App* app);
    void loadLastConnectionStartedEvents();
    // Connection and socket events. The library's socket callbacks and the local server's
    // callbacks run on the I/O thread and hand their work to the handlers here on the GUI thread;
    // only onConnectionCloseInitiated runs on the I/O thread itself.
    void installSocketCallbacks();
    static void librarySocketCreated(const libbrevano::BridgePoolSocketStartupInfo* info);
    static void librarySocketRttMeasured(
        const std::shared_ptr<libbrevano::BridgePoolSocket>& socket, std::uint16_t rtt);
    static void librarySocketClosed(const std::shared_ptr<libbrevano::BridgePoolSocket>& socket);
    static void librarySocketDeleted(const libbrevano::BridgePoolSocket* socket);
    void onLocalServerAboutToStart(const std::shared_ptr<LocalServer>& server);
    void onSocketCreated(const libbrevano::BridgePoolSocketStartupInfo& info);
    void onSocketRttMeasured(const std::shared_ptr<libbrevano::BridgePoolSocket>& socket, std::uint16_t rtt);
    // `deleted`: reported by the library's deletion, whose address may already be reused.
    void onSocketClosed(const void* address, bool deleted);
    void onConnectionCreated(const std::shared_ptr<Connection>& connection);
    void onFirstProcessConnection(const std::shared_ptr<Connection>& connection);
    void sendConnectionStartReport(const std::weak_ptr<Connection>& connection);
    void onConnectionCloseInitiated(const std::shared_ptr<Connection>& connection);
    void sendConnectionEndReport(const std::shared_ptr<Connection>& connection,
        std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> sockets);
    // The closed handling of an open connection: after the removal delay, or at once for every
    // open connection when the proxy stops.
    void onConnectionClosed(const std::shared_ptr<Connection>& connection);
    void onConnectionRejected(const std::shared_ptr<Connection>& connection, const std::string& reason);
    void onHighRtt();
    // A report of the login's event service with its deletion wired; null without one.
    services::ConnectionReport* makeConnectionReport(int kind);

    // Network map.
    void onAppsLoaded(std::shared_ptr<AppsData> appsData, QSharedPointer<InitialData> initialData, quint64 generation);
    void onNetworkMapChainEnded(quint64 generation);

    // Close.
    void waitForNetworkMapTask();
    // At exit, after the bounded wait: a task still running keeps what it may read.
    void abandonStuckTask();
    void beginShutdownWait(int kind, std::chrono::milliseconds bound);
    void resumeAfterShutdownWait();
    // Ends the signed-in session and what the sign-in left.
    void releaseSession();
    services::EventService* sessionEventService() const;
    services::MetricEdge* sessionMetricEdge() const;
    services::PingMonitor* sessionPingMonitor() const;

    std::atomic<AppStatus> status { AppStatus::Started };
    QFuture<void> networkMapTask;
    // The apps-data task runs on a pool of its own: Qt's global pool is awaited without a bound
    // when the application goes, and a stuck task would hold the exit.
    std::unique_ptr<QThreadPool> appsTaskPool;
    // The task's last link asks it before it touches this object, which may have gone (a task
    // stuck past its bound at exit).
    struct TaskGuard {
        std::mutex mutex;
        bool appAlive = true;
    };
    std::shared_ptr<TaskGuard> taskGuard = std::make_shared<TaskGuard>();
    QTimer* memoryUsageTimer = nullptr;
    QTimer* authExpiredTimer = nullptr;
    DiskStorage* settingsStore = nullptr;
    const CommandLineInterface* commandLine;
    // The signed-in user's services, from a successful sign-in to the end of its logout.
    std::unique_ptr<SignedInSession> session;
    // Made during a sign-in, before it succeeded: the session adopts them; a logout without a
    // session releases them.
    LaterOwned<PingRuleMonitor> signInRuleMonitor;
    LaterOwned<services::RemoteConfig> signInRemoteConfig;
    CustomNetworkAccessManager* customNetworkAccessManager = nullptr;
    QNetworkInformation* networkInfo = nullptr;
    services::RecentApps* recentApps = nullptr;
    services::AppsModel* appsModel = nullptr;
    services::CommunityServersModel* communityServersModel = nullptr;
    services::GameOverlay* gameOverlay = nullptr;
    SysMonController* sysMonController = nullptr;
    // Guards `sockets` and the statistics of their records; taken on the GUI thread and by
    // socketsOfConnection on the I/O thread. Never held while a signal is emitted.
    mutable std::mutex socketsMutex;
    // Keyed by the library socket's address, never dereferenced.
    std::unordered_map<const void*, std::shared_ptr<Socket>> sockets;
    std::unordered_map<ProcessID, int> connectionsPerProcess;
    std::unordered_map<libbrevano::CityID, CityData> datacenterLocations;
    std::unordered_map<int, std::int64_t> lastConnectionStartedEvents;
    std::shared_ptr<services::ProxyService> proxy;
    std::shared_ptr<services::ShaperService> trafficShaper;
    // A child of the proxy, which it goes with.
    QPointer<services::ZombieConnCloser> zombieConnCloser;
    // Replaced on the GUI thread, read by the PC boost page's setters on pool threads.
    std::shared_ptr<services::FastKeys> fastKeys;
    mutable std::mutex fastKeysMutex;
    FpsBoostController* fpsBoostController = nullptr;
    services::NetworkInterfacesModel* networkInterfaces = nullptr;
    services::GamePageNetworkInterfacesModel* gamePageNetworkInterfaces = nullptr;
    services::AppUpdater* appUpdater = nullptr;
    services::LastSessionData* lastSessionData = nullptr;
    services::NetworkMapController* networkMapController = nullptr;
    QPointer<QWindow> mainWindowHandle;
    QPointer<QWindow> hudWindowHandle;
    std::string libraryVersionText;
    QString statsJson;
    QStringList endpoints;
    QString portalApiUrl;
    bool statsRequested = false;
    bool rebootRequired = false;
    bool rebootRequiredKnown = false;
    std::uint64_t totalConnections = 0;
    QMetaObject::Connection passwordExpiredConnection;
    bool networkMapRunning = false;
    bool logoutPending = false;
    bool stopInProgress = false;
    bool stopRequested = false;
    bool proxyRestartPending = false;
    bool driverFallback = false;
    bool remoteConfigPending = false;
    bool clientStarted = false;
    // The event loop is ending without the close request (a session end, a termination signal).
    bool loopEnding = false;
    bool staging = false;
    bool multiInternetEnabled = false;
    bool npsClosePending = false;
    bool closeConfirmationPending = false;
    bool closeToTray = false;
    std::chrono::steady_clock::time_point createdAt;

    // Beyond the members the lifecycle names: the service factory and the process-wide
    // services it gave.
    std::shared_ptr<services::ServiceFactory> factory;
    std::shared_ptr<services::PacketDrivers> packetDrivers;
    std::shared_ptr<services::SystemTweaks> systemTweaks;
    std::shared_ptr<services::Diagnostics> diagnostics;
    std::shared_ptr<services::TrackEvents> trackEvents;
    // The areas' views of the application, installed by init.
    std::unique_ptr<ApplicationContexts> contexts;
    std::set<std::string> missingServicesLogged;
    // Counts login sessions: work posted for one session checks it, so that it does nothing once
    // its session has ended.
    quint64 sessionGeneration = 0;
    // The initial route ping of this session has been asked for and has not ended yet.
    bool awaitingInitialMap = false;
    // The single-shot wait for the multi-internet interfaces of this session.
    QMetaObject::Connection interfacesAppliedConnection;
    // Quit only: which of the three waits of completeLogout have run, and the guard that ends a
    // wait whose service does not answer in time.
    int shutdownWaitsDone = 0;
    QTimer* shutdownWaitGuard = nullptr;
    // The start-up update check runs; the close request waits for its end.
    bool updateCheckRunning = false;
    bool startBegun = false;
    // The proxy stop of logout and quit has taken too long.
    QTimer* proxyStopGuard = nullptr;
    // Counts proxies: a signal of a proxy that was already released is ignored.
    quint64 proxyGeneration = 0;
    mutable std::mutex sessionMapsMutex;
    std::shared_ptr<Datacenters> datacenters;
    std::shared_ptr<libbrevano::IpGroups> ipGroups;
    std::shared_ptr<const std::unordered_map<std::uint32_t, std::shared_ptr<const AppDescriptor>>> appsData;
};

// "1.2.3.0" becomes "1.2.3"; texts shorter than four characters stay as they are.
std::string shortenLibraryVersion(std::string text);

// The application data folder: the user's generic configuration location plus "/Brevano".
QDir appDataDirectory();

// Set by main right after construction, cleared before destruction. Read from any thread.
extern BrevanoApp* appInstance;
