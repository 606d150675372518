#pragma once

// Fakes of the services the application object gets from its ServiceFactory, one per service,
// and the factory that makes them. Every fake writes "create <Name>" when it is made and
// "release <Name>" when it goes into one journal, so tests read the order of a whole lifecycle.
// Each fake answers the way the test sets it up; what it was asked is kept for the test to read.
#include "app/services/AppUpdater.h"
#include "app/services/AppsModel.h"
#include "app/services/CommunityServersModel.h"
#include "app/services/ConnectionReport.h"
#include "app/services/Diagnostics.h"
#include "app/services/DnsOverride.h"
#include "app/services/EventService.h"
#include "app/services/FastKeys.h"
#include "app/services/GameOverlay.h"
#include "app/services/GamePageNetworkInterfacesModel.h"
#include "app/services/IconCache.h"
#include "app/services/LastSessionData.h"
#include "app/services/MetricEdge.h"
#include "app/services/NetworkInterfacesModel.h"
#include "app/services/NetworkMapController.h"
#include "app/services/PacketDrivers.h"
#include "app/services/PingMonitor.h"
#include "app/services/Proxy.h"
#include "app/services/RecentApps.h"
#include "app/services/RemoteBanners.h"
#include "app/services/RemoteConfig.h"
#include "app/services/RemoteSurveys.h"
#include "app/services/ServiceFactory.h"
#include "app/services/SystemTweaks.h"
#include "app/services/TrackEvents.h"
#include "app/services/TrafficShaper.h"
#include "app/services/TunnelKick.h"
#include "app/services/UserMessagesReceiver.h"
#include "app/services/ZombieConnCloser.h"
#include "catalogue/SessionStats.h"

#include <QJsonArray>
#include <QPointer>

#include <functional>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class LocalServer;
class RoutesContext;
namespace libbrevano {
class BridgePoolSocket;
}

namespace testsupport {

// What happened to the services, in order: "create <Name>", "release <Name>", and what a test or
// fake adds itself. Any thread.
class ServiceJournal {
public:
    void add(std::string entry);
    std::vector<std::string> entries() const;
    // The entries that start with `prefix`, in order.
    std::vector<std::string> matching(const std::string& prefix) const;
    int count(const std::string& entry) const;
    void clear();

private:
    mutable std::mutex mutex;
    std::vector<std::string> list;
};

// Writes the create and release entries of one fake.
class JournalEntry {
public:
    JournalEntry(std::shared_ptr<ServiceJournal> journal, std::string name);
    ~JournalEntry();
    ServiceJournal& journal() const { return *book; }

private:
    std::shared_ptr<ServiceJournal> book;
    std::string name;
};

class FakeAppsModel : public services::AppsModel, public JournalEntry {
public:
    FakeAppsModel(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void loadApps(AppsRegistry*) override { ++loads; }
    void updateAppEnabled(App*) override { ++updates; }
    void updateInstalled() override { ++installedUpdates; }
    bool hasEnabledApps() const override { return enabledApps; }
    int rowCount(const QModelIndex& = {}) const override { return 0; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    // Sets the flag and tells it, as the model does when an app is enabled or disabled.
    void setHasEnabledApps(bool value);
    int loads = 0;
    int updates = 0;
    int installedUpdates = 0;
    bool enabledApps = false;
};

class FakeGameOverlay : public services::GameOverlay, public JournalEntry {
public:
    FakeGameOverlay(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void loadSupportedApps(AppsRegistry*, services::RemoteConfig*) override { ++supportedAppLoads; }
    void clear() override { ++clears; }
    bool isEnabled() const override { return enabled; }
    // Switches the overlay and tells it.
    void setEnabled(bool value);
    bool enabled = false;
    int supportedAppLoads = 0;
    int clears = 0;
};

class FakeRecentApps : public services::RecentApps, public JournalEntry {
public:
    FakeRecentApps(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void load() override { ++loads; }
    void add(App* app) override { added.push_back(app); }
    void on_app_enabled_changed(App*) override { ++enabledChanges; }
    int loads = 0;
    int enabledChanges = 0;
    std::vector<App*> added;
};

class FakeLastSessionData : public services::LastSessionData, public JournalEntry {
public:
    FakeLastSessionData(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void load() override { ++loads; }
    void set(const SessionStats& session) override { sessions.push_back(session); }
    int loads = 0;
    std::vector<SessionStats> sessions;
};

class FakeCommunityServersModel : public services::CommunityServersModel, public JournalEntry {
public:
    FakeCommunityServersModel(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void loadServers(AppsRegistry*) override { ++loads; }
    int serverCount() const override { return servers; }
    int loads = 0;
    int servers = 0;
};

class FakeNetworkInterfacesModel : public services::NetworkInterfacesModel, public JournalEntry {
public:
    FakeNetworkInterfacesModel(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void startMonitoring() override { monitoring = true; }
    void stopMonitoring() override { monitoring = false; }
    void refresh() override { ++refreshes; }
    bool interfacesApplied() const override { return applied; }
    void setRoutePingAllowed(bool allowed) override { routePingAllowed = allowed; }
    bool hasInternetConnection() const override { return internet; }
    bool ipv4Online() const override { return ipv4; }
    bool ipv6Online() const override { return ipv6; }
    QJsonArray activeInterfaces() const override { return active; }
    // An interface change was applied.
    void apply();
    bool internet = true;
    bool ipv4 = true;
    bool ipv6 = true;
    QJsonArray active;
    bool applied = false;
    bool monitoring = false;
    bool routePingAllowed = true;
    int refreshes = 0;
};

class FakeGamePageNetworkInterfacesModel : public services::GamePageNetworkInterfacesModel, public JournalEntry {
public:
    FakeGamePageNetworkInterfacesModel(QObject* parent, std::shared_ptr<ServiceJournal> j);
};

// Starts the network map through the routes' context; when asked to ping, answers with `answer` on
// the next turn of the event loop (as a ping with nothing to do does) unless it is empty, in which
// case the test calls finish.
class FakeNetworkMapController : public services::NetworkMapController, public JournalEntry {
public:
    FakeNetworkMapController(QObject* parent, RoutesContext& routes, std::shared_ptr<ServiceJournal> j);
    bool startNetworkMap(bool quick, QSharedPointer<InitialData> initialData) override;
    void runInitialPing() override;
    void finish(bool success);
    std::optional<bool> answer = true;
    // Answers inside runInitialPing instead of on the next turn of the event loop.
    bool answerAtOnce = false;
    int pingRequests = 0;

private:
    RoutesContext& routes;
};

class FakeIconCache : public services::IconCache, public JournalEntry {
public:
    FakeIconCache(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void load_cached_paths(const InitialData&) override;
    void update_icons(const InitialData&) override { ++iconUpdates; }
    int activeDownloads() const override { return downloads; }
    void cancel_downloads() override;
    int downloads = 0;
    // Cancelled downloads report their end at once; otherwise never.
    bool endsWhenCancelled = true;
    // Runs inside load_cached_paths, on the apps-data task's thread.
    std::function<void()> duringLoad;
    int iconUpdates = 0;
};

// A remote-content fetcher that ends a fetch only when the test says so.
template <class Base> class FakeFetcher : public Base, public JournalEntry {
public:
    FakeFetcher(QObject* parent, std::shared_ptr<ServiceJournal> j, const char* name)
        : Base(parent)
        , JournalEntry(std::move(j), name)
    {
    }
    void fetch() override { ++fetches; }
    void refetch() override { ++refetches; }
    bool completedOnce() const override { return completed; }
    // Ends the fetch: requestFinished when `accepted`, errorOccurred otherwise.
    void end(bool accepted)
    {
        completed = true;
        valid = valid || accepted;
        if (accepted)
            Q_EMIT this->requestFinished();
        else
            Q_EMIT this->errorOccurred();
    }
    int fetches = 0;
    int refetches = 0;
    bool completed = false;
    bool valid = false;
};

class FakeRemoteConfig : public FakeFetcher<services::RemoteConfig> {
public:
    FakeRemoteConfig(QObject* parent, std::shared_ptr<ServiceJournal> j);
    bool hasValidAnswer() const override { return valid; }
    bool portalApiRequestsViaWsCdn() const override { return viaWsCdn; }
    QString recaptchaSiteKey() const override { return siteKey; }
    QString defaultMethod() const override { return method; }
    bool viaWsCdn = true;
    QString siteKey;
    QString method;
};

class FakeRemoteBanners : public FakeFetcher<services::RemoteBanners> {
public:
    FakeRemoteBanners(QObject* parent, std::shared_ptr<ServiceJournal> j);
    QString bannerText() const override { return text; }
    QString text;
};

class FakeRemoteSurveys : public FakeFetcher<services::RemoteSurveys> {
public:
    FakeRemoteSurveys(QObject* parent, std::shared_ptr<ServiceJournal> j);
    QString responseText() const override { return response; }
    QString response;
};

class FakeDnsOverride : public services::DnsOverride, public JournalEntry {
public:
    FakeDnsOverride(QObject* parent, std::shared_ptr<ServiceJournal> j);
};

class FakeMetricEdge : public services::MetricEdge, public JournalEntry {
public:
    FakeMetricEdge(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void set_context(const QStringList& c) override { context = c; }
    bool has_pending() const override { return pending; }
    bool deadlineReached() const override { return reached; }
    void send_events(std::chrono::milliseconds deadline) override;
    void flush() override { ++flushes; }
    // Each send is written to the journal as "MetricEdge send <ms>".
    bool pending = false;
    bool reached = false;
    // A send that ends at once; otherwise the send never reports (a service that hangs).
    bool answers = true;
    QStringList context;
    int flushes = 0;
};

class FakeEventService : public services::EventService, public JournalEntry {
public:
    FakeEventService(QObject* parent, std::shared_ptr<ServiceJournal> j, QString sessionId);
    void sendError(const QString& text) override { errors.push_back(text); }
    QString address() const override { return serviceAddress; }
    int pendingRequests() const override { return pending; }
    void waitForPendingRequests(std::chrono::milliseconds deadline) override;
    // Each wait is written to the journal as "EventService wait <ms>".
    int pending = 0;
    bool answers = true;
    QString sessionId;
    QString serviceAddress;
    std::vector<QString> errors;
};

class FakeUserMessagesReceiver : public services::UserMessagesReceiver, public JournalEntry {
public:
    FakeUserMessagesReceiver(QObject* parent, std::shared_ptr<ServiceJournal> j);
};

class FakeTunnelKick : public services::TunnelKick, public JournalEntry {
public:
    FakeTunnelKick(QObject* parent, std::shared_ptr<ServiceJournal> j, bool throws);
    void set_key_sequence(int key, int modifiers) override;
    void set_enabled(bool enabled) override { this->enabled = enabled; }
    bool throws;
    int keyCode = 0;
    int modifierFlags = 0;
    bool enabled = false;
};

class FakePingMonitor : public services::PingMonitor, public JournalEntry {
public:
    FakePingMonitor(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void on_connection_opened(std::shared_ptr<Connection> connection) override;
    void on_connection_closed(std::shared_ptr<Connection> connection) override;
    // Connection ids in the order they were announced.
    std::vector<int> opened;
    std::vector<int> closed;
};

class FakeFastKeys : public services::FastKeys, public JournalEntry {
public:
    explicit FakeFastKeys(std::shared_ptr<ServiceJournal> j);
    bool enable() override;
    void disable() override;
};

class FakeTrafficShaper : public services::TrafficShaper, public JournalEntry {
public:
    FakeTrafficShaper(std::shared_ptr<ServiceJournal> j, bool enabled);
    bool isEnabled() const override { return enabled; }
    void setEnabled(bool value) override { enabled = value; }
    void onPingSpike() override { ++pingSpikes; }
    bool enabled;
    int pingSpikes = 0;
};

class FakeAppUpdater : public services::AppUpdater, public JournalEntry {
public:
    FakeAppUpdater(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void check_updates() override { ++checks; }
    // Reports the check's end from a thread of its own, as the real check does.
    void report(std::optional<services::AppUpdaterResponse> response);
    int checks = 0;
};

class FakePacketDrivers : public services::PacketDrivers, public JournalEntry {
public:
    explicit FakePacketDrivers(std::shared_ptr<ServiceJournal> j);
    void checkPacketDrivers() override { ++checks; }
    bool isPacketDriverAvailable(DivertDriver driver) override
    {
        return driver == DivertDriver::WinpkFilter ? winpkf : nfsdk;
    }
    bool isWinpkfDriverLoaded(bool honourPendingRestart) override { return winpkfDevice; }
    void detectConflictingDrivers(bool) override { ++detections; }
    bool drWebPresent() const override { return drWeb; }
    bool winpkf = false;
    bool nfsdk = true;
    bool winpkfDevice = false;
    bool drWeb = false;
    int checks = 0;
    int detections = 0;
};

class FakeSystemTweaks : public services::SystemTweaks, public JournalEntry {
public:
    explicit FakeSystemTweaks(std::shared_ptr<ServiceJournal> j);
    bool windowsPerfCountersDisabled() override { return false; }
    bool ntfsLastAccessDisabled() override { return true; }
    bool deliveryOptimizationDisabled() override { return deliveryInUse; }
    bool disableDeliveryOptimization() override;
    bool isWindows10OrLater() override { return true; }
    void rebootComputer() override { ++reboots; }
    bool shellExecute(const QString& file, const QString& parameters, bool elevated) override;
    bool deliveryInUse = false;
    int reboots = 0;
    std::vector<QString> executed;
};

class FakeDiagnostics : public services::Diagnostics, public JournalEntry {
public:
    explicit FakeDiagnostics(std::shared_ptr<ServiceJournal> j);
    bool isActive() const override { return true; }
    void report(const QString& type, const QString& payload) override;
    std::vector<std::pair<QString, QString>> reports;
};

class FakeTrackEvents : public services::TrackEvents, public JournalEntry {
public:
    explicit FakeTrackEvents(std::shared_ptr<ServiceJournal> j);
    void sendTrackEvent(services::TrackEvent event, const QVariantMap& properties) override;
    std::vector<std::pair<int, QVariantMap>> events;
};

class FakeZombieConnCloser : public services::ZombieConnCloser, public JournalEntry {
public:
    FakeZombieConnCloser(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void start() override { started = true; }
    void add_connection(std::shared_ptr<Connection> connection) override;
    bool started = false;
    std::vector<int> connections;
};

// One report the application asked for: its kind (0 start, 1 end), the connection, the library
// sockets it was handed and the event service it sends with.
struct ReportRequest {
    int kind = 0;
    int connectionId = 0;
    std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> sockets;
    QPointer<services::EventService> sender;
};

// Records each create_and_send in the factory's list (and "ConnectionReport <kind> #<id>" in the
// journal) and reports finished on the next turn of the event loop.
class FakeConnectionReport : public services::ConnectionReport, public JournalEntry {
public:
    FakeConnectionReport(QObject* parent, std::shared_ptr<ServiceJournal> j,
        std::shared_ptr<std::vector<ReportRequest>> requests, services::EventService* sender, int kind);
    void create_and_send(
        const Connection* connection, std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>>&& sockets) override;

private:
    std::shared_ptr<std::vector<ReportRequest>> requests;
    QPointer<services::EventService> sender;
    int kind;
};

// A proxy whose start and stop answer as the test sets them.
class FakeProxy : public services::Proxy, public JournalEntry {
public:
    enum class StopMode {
        AtOnce, // stopped is emitted inside stop()
        Later, // stopped is emitted on the next turn of the event loop
        Never, // the test calls reportStopped, or nothing happens
    };
    FakeProxy(QObject* parent, std::shared_ptr<ServiceJournal> j);
    bool start(DivertDriver driver) override;
    void stop() override;
    void stop_for_destruction() override { journal().add("proxy stop for destruction"); }
    std::shared_ptr<WinpkFilterThread> winpkfThread() const override { return nullptr; }
    void reportStopped() { Q_EMIT stopped(); }

    bool startResult = true;
    // A failed start that reports stopped itself (the packet filter could not start).
    bool failedStartStops = false;
    StopMode stopMode = StopMode::AtOnce;
    std::optional<DivertDriver> startedWith;
    int stops = 0;
    // Announced with local_server_is_about_to_start by start, as the real proxy does before it
    // starts its local server.
    std::shared_ptr<LocalServer> localServer;
};

// The factory the tests hand to the application object. `missing` names services it does not
// give (as a build without them); `latest` points at the last fake of each kind.
class FakeServiceFactory : public services::ServiceFactory {
public:
    FakeServiceFactory();

    std::shared_ptr<ServiceJournal> journal;
    std::set<std::string> missing;

    // Set before the fakes are made.
    bool tunnelKickThrows = false;
    bool trafficShaperEnabled = false;
    std::function<void(FakeProxy&)> configureProxy;
    std::function<void(FakeNetworkMapController&)> configureController;
    std::function<void()> iconCacheLoad;
    // Every connection report asked for, in order.
    std::shared_ptr<std::vector<ReportRequest>> reports = std::make_shared<std::vector<ReportRequest>>();

    struct Latest {
        QPointer<FakeAppsModel> appsModel;
        QPointer<FakeGameOverlay> gameOverlay;
        QPointer<FakeRecentApps> recentApps;
        QPointer<FakeLastSessionData> lastSessionData;
        QPointer<FakeCommunityServersModel> communityServersModel;
        QPointer<FakeNetworkInterfacesModel> networkInterfaces;
        QPointer<FakeNetworkMapController> networkMapController;
        QPointer<FakeAppUpdater> appUpdater;
        QPointer<FakePingMonitor> pingMonitor;
        QPointer<FakeTunnelKick> tunnelKick;
        QPointer<FakeMetricEdge> metricEdge;
        QPointer<FakeEventService> eventService;
        QPointer<FakeUserMessagesReceiver> userMessagesReceiver;
        QPointer<FakeRemoteConfig> remoteConfig;
        QPointer<FakeRemoteBanners> remoteBanners;
        QPointer<FakeRemoteSurveys> remoteSurveys;
        QPointer<FakeIconCache> iconCache;
        QPointer<FakeDnsOverride> dnsOverride;
        QPointer<FakeProxy> proxy;
        QPointer<FakeZombieConnCloser> zombieConnCloser;
        std::weak_ptr<FakeFastKeys> fastKeys;
        std::weak_ptr<FakeTrafficShaper> trafficShaper;
    } latest;
    // Process-wide ones, made before init so that a test can set them up.
    std::shared_ptr<FakePacketDrivers> packetDrivers;
    std::shared_ptr<FakeSystemTweaks> systemTweaks;
    std::shared_ptr<FakeDiagnostics> diagnostics;
    std::shared_ptr<FakeTrackEvents> trackEvents;

    services::AppsModel* createAppsModel(QObject* parent) override;
    services::GameOverlay* createGameOverlay(QObject* parent) override;
    services::RecentApps* createRecentApps(QObject* parent) override;
    services::LastSessionData* createLastSessionData(QObject* parent) override;
    services::CommunityServersModel* createCommunityServersModel(QObject* parent) override;
    services::NetworkInterfacesModel* createNetworkInterfacesModel(QObject* parent) override;
    services::GamePageNetworkInterfacesModel* createGamePageNetworkInterfacesModel(
        QObject* parent, services::NetworkInterfacesModel& source) override;
    services::NetworkMapController* createNetworkMapController(QObject* parent, RoutesContext& routes) override;
    std::shared_ptr<services::PacketDrivers> createPacketDrivers() override;
    std::shared_ptr<services::SystemTweaks> createSystemTweaks() override;
    std::shared_ptr<services::Diagnostics> createDiagnostics() override;
    std::shared_ptr<services::TrackEvents> createTrackEvents() override;
    services::AppUpdater* createAppUpdater(QObject* parent) override;
    std::shared_ptr<services::FastKeys> createFastKeys() override;
    std::shared_ptr<services::TrafficShaper> createTrafficShaper() override;
    services::PingMonitor* createPingMonitor(QObject* parent) override;
    services::TunnelKick* createTunnelKick(QObject* parent) override;
    services::MetricEdge* createMetricEdge(QObject* parent) override;
    services::EventService* createEventService(
        QObject* parent, std::shared_ptr<Account> account, const QString& sessionId) override;
    services::UserMessagesReceiver* createUserMessagesReceiver(QObject* parent) override;
    services::RemoteConfig* createRemoteConfig(QObject* parent) override;
    services::RemoteBanners* createRemoteBanners(QObject* parent) override;
    services::RemoteSurveys* createRemoteSurveys(QObject* parent) override;
    services::IconCache* createIconCache(QObject* parent) override;
    services::DnsOverride* createDnsOverride(QObject* parent) override;
    services::Proxy* createProxy(QObject* parent) override;
    services::ZombieConnCloser* createZombieConnCloser(services::Proxy& proxy) override;
    services::ConnectionReport* createConnectionReport(
        QObject* parent, services::EventService* sender, int kind) override;

private:
    bool gives(const char* name) const { return missing.count(name) == 0; }
};

} // namespace testsupport
