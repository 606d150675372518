#include "support/FakeServices.h"

#include "app/BrevanoApp.h"
#include "monitoring/connection/Connection.h"

#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace testsupport {

void ServiceJournal::add(std::string entry)
{
    std::lock_guard lock(mutex);
    list.push_back(std::move(entry));
}

std::vector<std::string> ServiceJournal::entries() const
{
    std::lock_guard lock(mutex);
    return list;
}

std::vector<std::string> ServiceJournal::matching(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const auto& entry : entries())
        if (entry.rfind(prefix, 0) == 0)
            out.push_back(entry);
    return out;
}

int ServiceJournal::count(const std::string& entry) const
{
    const auto all = entries();
    return static_cast<int>(std::count(all.begin(), all.end(), entry));
}

void ServiceJournal::clear()
{
    std::lock_guard lock(mutex);
    list.clear();
}

JournalEntry::JournalEntry(std::shared_ptr<ServiceJournal> journal, std::string name)
    : book(std::move(journal))
    , name(std::move(name))
{
    book->add("create " + this->name);
}

JournalEntry::~JournalEntry()
{
    book->add("release " + name);
}

FakeAppsModel::FakeAppsModel(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::AppsModel(parent)
    , JournalEntry(std::move(j), "AppsModel")
{
}

FakeGameOverlay::FakeGameOverlay(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::GameOverlay(parent)
    , JournalEntry(std::move(j), "GameOverlay")
{
}

FakeRecentApps::FakeRecentApps(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::RecentApps(parent)
    , JournalEntry(std::move(j), "RecentApps")
{
}

FakeLastSessionData::FakeLastSessionData(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::LastSessionData(parent)
    , JournalEntry(std::move(j), "LastSessionData")
{
}

void FakeAppsModel::setHasEnabledApps(bool value)
{
    enabledApps = value;
    Q_EMIT hasEnabledAppsChanged(value);
}

void FakeGameOverlay::setEnabled(bool value)
{
    enabled = value;
    Q_EMIT enabledChanged(value);
}

FakeCommunityServersModel::FakeCommunityServersModel(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::CommunityServersModel(parent)
    , JournalEntry(std::move(j), "CommunityServersModel")
{
}

FakeNetworkInterfacesModel::FakeNetworkInterfacesModel(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::NetworkInterfacesModel(parent)
    , JournalEntry(std::move(j), "NetworkInterfacesModel")
{
}

void FakeNetworkInterfacesModel::apply()
{
    applied = true;
    Q_EMIT miInterfacesApplied();
}

FakeGamePageNetworkInterfacesModel::FakeGamePageNetworkInterfacesModel(
    QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::GamePageNetworkInterfacesModel(parent)
    , JournalEntry(std::move(j), "GamePageNetworkInterfacesModel")
{
}

FakeNetworkMapController::FakeNetworkMapController(BrevanoApp& app, std::shared_ptr<ServiceJournal> j)
    : services::NetworkMapController(&app)
    , JournalEntry(std::move(j), "NetworkMapController")
    , app(app)
{
    connect(&app, &BrevanoApp::startNetworkMapAfterLogin, this, [this] {
        ++pingRequests;
        journal().add("initial ping requested");
        if (!answer)
            return;
        if (answerAtOnce)
            finish(*answer);
        else
            QTimer::singleShot(0, this, [this, success = *answer] { finish(success); });
    });
}

bool FakeNetworkMapController::startNetworkMap(bool, QSharedPointer<InitialData> initialData)
{
    return app.startNetworkMap(std::move(initialData));
}

void FakeNetworkMapController::finish(bool success)
{
    app.onInitialNetworkMapDone(success);
}

FakeIconCache::FakeIconCache(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::IconCache(parent)
    , JournalEntry(std::move(j), "IconCache")
{
}

void FakeIconCache::load_cached_paths(const InitialData&)
{
    if (duringLoad)
        duringLoad();
    journal().add("icon paths loaded");
}

void FakeIconCache::cancel_downloads()
{
    journal().add("IconCache cancel");
    if (!endsWhenCancelled)
        return;
    downloads = 0;
    Q_EMIT icon_cache_completed();
}

FakeRemoteConfig::FakeRemoteConfig(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : FakeFetcher(parent, std::move(j), "RemoteConfig")
{
}

FakeRemoteBanners::FakeRemoteBanners(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : FakeFetcher(parent, std::move(j), "RemoteBanners")
{
}

FakeRemoteSurveys::FakeRemoteSurveys(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : FakeFetcher(parent, std::move(j), "RemoteSurveys")
{
}

FakeDnsOverride::FakeDnsOverride(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::DnsOverride(parent)
    , JournalEntry(std::move(j), "DnsOverride")
{
}

FakeMetricEdge::FakeMetricEdge(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::MetricEdge(parent)
    , JournalEntry(std::move(j), "MetricEdge")
{
}

void FakeMetricEdge::send_events(std::chrono::milliseconds deadline)
{
    journal().add("MetricEdge send " + std::to_string(deadline.count()));
    if (!answers)
        return;
    pending = false;
    Q_EMIT events_send_completed();
}

FakeEventService::FakeEventService(QObject* parent, std::shared_ptr<ServiceJournal> j, QString sessionId)
    : services::EventService(parent)
    , JournalEntry(std::move(j), "EventService")
    , sessionId(std::move(sessionId))
{
}

void FakeEventService::waitForPendingRequests(std::chrono::milliseconds deadline)
{
    journal().add("EventService wait " + std::to_string(deadline.count()));
    if (!answers)
        return;
    pending = 0;
    Q_EMIT all_requests_finished();
}

FakeUserMessagesReceiver::FakeUserMessagesReceiver(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::UserMessagesReceiver(parent)
    , JournalEntry(std::move(j), "UserMessagesReceiver")
{
}

FakeTunnelKick::FakeTunnelKick(QObject* parent, std::shared_ptr<ServiceJournal> j, bool throws)
    : services::TunnelKick(parent)
    , JournalEntry(std::move(j), "TunnelKick")
    , throws(throws)
{
}

void FakeTunnelKick::set_key_sequence(int key, int modifiers)
{
    if (throws)
        throw std::runtime_error("hot key taken");
    keyCode = key;
    modifierFlags = modifiers;
}

FakePingMonitor::FakePingMonitor(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::PingMonitor(parent)
    , JournalEntry(std::move(j), "PingMonitor")
{
}

void FakePingMonitor::on_connection_opened(std::shared_ptr<Connection> connection)
{
    opened.push_back(connection->id);
}

void FakePingMonitor::on_connection_closed(std::shared_ptr<Connection> connection)
{
    closed.push_back(connection->id);
}

FakeFastKeys::FakeFastKeys(std::shared_ptr<ServiceJournal> j)
    : JournalEntry(std::move(j), "FastKeys")
{
}

bool FakeFastKeys::enable()
{
    journal().add("FastKeys enable");
    return true;
}

void FakeFastKeys::disable()
{
    journal().add("FastKeys disable");
}

FakeTrafficShaper::FakeTrafficShaper(std::shared_ptr<ServiceJournal> j, bool enabled)
    : JournalEntry(std::move(j), "TrafficShaper")
    , enabled(enabled)
{
}

FakeAppUpdater::FakeAppUpdater(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::AppUpdater(parent)
    , JournalEntry(std::move(j), "AppUpdater")
{
}

void FakeAppUpdater::report(std::optional<services::AppUpdaterResponse> response)
{
    std::thread([this, response] { Q_EMIT updates_checked(response); }).join();
}

FakePacketDrivers::FakePacketDrivers(std::shared_ptr<ServiceJournal> j)
    : JournalEntry(std::move(j), "PacketDrivers")
{
}

FakeSystemTweaks::FakeSystemTweaks(std::shared_ptr<ServiceJournal> j)
    : JournalEntry(std::move(j), "SystemTweaks")
{
}

bool FakeSystemTweaks::disableDeliveryOptimization()
{
    deliveryInUse = false;
    journal().add("delivery optimization disabled");
    return true;
}

bool FakeSystemTweaks::shellExecute(const QString& file, const QString&, bool)
{
    executed.push_back(file);
    return true;
}

FakeDiagnostics::FakeDiagnostics(std::shared_ptr<ServiceJournal> j)
    : JournalEntry(std::move(j), "Diagnostics")
{
}

void FakeDiagnostics::report(const QString& type, const QString& payload)
{
    reports.emplace_back(type, payload);
}

FakeTrackEvents::FakeTrackEvents(std::shared_ptr<ServiceJournal> j)
    : JournalEntry(std::move(j), "TrackEvents")
{
}

void FakeTrackEvents::sendTrackEvent(services::TrackEvent event, const QVariantMap& properties)
{
    events.emplace_back(static_cast<int>(event), properties);
}

FakeZombieConnCloser::FakeZombieConnCloser(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::ZombieConnCloser(parent)
    , JournalEntry(std::move(j), "ZombieConnCloser")
{
}

void FakeZombieConnCloser::add_connection(std::shared_ptr<Connection> connection)
{
    connections.push_back(connection->id);
}

FakeConnectionReport::FakeConnectionReport(QObject* parent, std::shared_ptr<ServiceJournal> j,
    std::shared_ptr<std::vector<ReportRequest>> requests, services::EventService* sender, int kind)
    : services::ConnectionReport(parent)
    , JournalEntry(std::move(j), "ConnectionReport")
    , requests(std::move(requests))
    , sender(sender)
    , kind(kind)
{
}

void FakeConnectionReport::create_and_send(
    const Connection* connection, std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>>&& sockets)
{
    requests->push_back({ kind, connection->id, std::move(sockets), sender });
    journal().add("ConnectionReport " + std::to_string(kind) + " #" + std::to_string(connection->id));
    QTimer::singleShot(0, this, [this] { Q_EMIT finished(); });
}

FakeProxy::FakeProxy(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::Proxy(parent)
    , JournalEntry(std::move(j), "Proxy")
{
}

bool FakeProxy::start(DivertDriver driver)
{
    startedWith = driver;
    journal().add(std::string("proxy start ") + packetDriverName(driver).toStdString());
    if (localServer)
        Q_EMIT local_server_is_about_to_start(localServer);
    if (!startResult && failedStartStops)
        stop();
    return startResult;
}

void FakeProxy::stop()
{
    ++stops;
    journal().add("proxy stop");
    if (stops > 1)
        return;
    switch (stopMode) {
    case StopMode::AtOnce: Q_EMIT stopped(); break;
    case StopMode::Later: QTimer::singleShot(0, this, [this] { Q_EMIT stopped(); }); break;
    case StopMode::Never: break;
    }
}

FakeServiceFactory::FakeServiceFactory()
    : journal(std::make_shared<ServiceJournal>())
    , packetDrivers(std::make_shared<FakePacketDrivers>(journal))
    , systemTweaks(std::make_shared<FakeSystemTweaks>(journal))
    , diagnostics(std::make_shared<FakeDiagnostics>(journal))
    , trackEvents(std::make_shared<FakeTrackEvents>(journal))
{
    journal->clear();
}

services::AppsModel* FakeServiceFactory::createAppsModel(BrevanoApp& app)
{
    return gives("AppsModel") ? (latest.appsModel = new FakeAppsModel(&app, journal)) : nullptr;
}

services::GameOverlay* FakeServiceFactory::createGameOverlay(BrevanoApp& app)
{
    return gives("GameOverlay") ? (latest.gameOverlay = new FakeGameOverlay(&app, journal)) : nullptr;
}

services::RecentApps* FakeServiceFactory::createRecentApps(BrevanoApp& app)
{
    return gives("RecentApps") ? (latest.recentApps = new FakeRecentApps(&app, journal)) : nullptr;
}

services::LastSessionData* FakeServiceFactory::createLastSessionData(BrevanoApp& app)
{
    return gives("LastSessionData") ? (latest.lastSessionData = new FakeLastSessionData(&app, journal)) : nullptr;
}

services::CommunityServersModel* FakeServiceFactory::createCommunityServersModel(BrevanoApp& app)
{
    return gives("CommunityServersModel")
        ? (latest.communityServersModel = new FakeCommunityServersModel(&app, journal))
        : nullptr;
}

services::NetworkInterfacesModel* FakeServiceFactory::createNetworkInterfacesModel(BrevanoApp& app)
{
    return gives("NetworkInterfacesModel") ? (latest.networkInterfaces = new FakeNetworkInterfacesModel(&app, journal))
                                           : nullptr;
}

services::GamePageNetworkInterfacesModel* FakeServiceFactory::createGamePageNetworkInterfacesModel(
    BrevanoApp& app, services::NetworkInterfacesModel&)
{
    return gives("GamePageNetworkInterfacesModel") ? new FakeGamePageNetworkInterfacesModel(&app, journal) : nullptr;
}

services::NetworkMapController* FakeServiceFactory::createNetworkMapController(BrevanoApp& app)
{
    if (!gives("NetworkMapController"))
        return nullptr;
    auto* controller = new FakeNetworkMapController(app, journal);
    if (configureController)
        configureController(*controller);
    return latest.networkMapController = controller;
}

std::shared_ptr<services::PacketDrivers> FakeServiceFactory::createPacketDrivers(BrevanoApp&)
{
    return gives("PacketDrivers") ? packetDrivers : nullptr;
}

std::shared_ptr<services::SystemTweaks> FakeServiceFactory::createSystemTweaks(BrevanoApp&)
{
    return gives("SystemTweaks") ? systemTweaks : nullptr;
}

std::shared_ptr<services::Diagnostics> FakeServiceFactory::createDiagnostics(BrevanoApp&)
{
    return gives("Diagnostics") ? diagnostics : nullptr;
}

std::shared_ptr<services::TrackEvents> FakeServiceFactory::createTrackEvents(BrevanoApp&)
{
    return gives("TrackEvents") ? trackEvents : nullptr;
}

services::AppUpdater* FakeServiceFactory::createAppUpdater(BrevanoApp& app)
{
    return gives("AppUpdater") ? (latest.appUpdater = new FakeAppUpdater(&app, journal)) : nullptr;
}

std::shared_ptr<services::FastKeys> FakeServiceFactory::createFastKeys(BrevanoApp&)
{
    if (!gives("FastKeys"))
        return nullptr;
    auto keys = std::make_shared<FakeFastKeys>(journal);
    latest.fastKeys = keys;
    return keys;
}

std::shared_ptr<services::TrafficShaper> FakeServiceFactory::createTrafficShaper(BrevanoApp&)
{
    if (!gives("TrafficShaper"))
        return nullptr;
    auto shaper = std::make_shared<FakeTrafficShaper>(journal, trafficShaperEnabled);
    latest.trafficShaper = shaper;
    return shaper;
}

services::PingMonitor* FakeServiceFactory::createPingMonitor(BrevanoApp& app)
{
    return gives("PingMonitor") ? (latest.pingMonitor = new FakePingMonitor(&app, journal)) : nullptr;
}

services::TunnelKick* FakeServiceFactory::createTunnelKick(BrevanoApp& app)
{
    return gives("TunnelKick") ? (latest.tunnelKick = new FakeTunnelKick(&app, journal, tunnelKickThrows)) : nullptr;
}

services::MetricEdge* FakeServiceFactory::createMetricEdge(BrevanoApp& app)
{
    return gives("MetricEdge") ? (latest.metricEdge = new FakeMetricEdge(&app, journal)) : nullptr;
}

services::EventService* FakeServiceFactory::createEventService(
    BrevanoApp& app, std::shared_ptr<Account>, const QString& sessionId)
{
    return gives("EventService") ? (latest.eventService = new FakeEventService(&app, journal, sessionId)) : nullptr;
}

services::UserMessagesReceiver* FakeServiceFactory::createUserMessagesReceiver(BrevanoApp& app)
{
    return gives("UserMessagesReceiver") ? (latest.userMessagesReceiver = new FakeUserMessagesReceiver(&app, journal))
                                         : nullptr;
}

services::RemoteConfig* FakeServiceFactory::createRemoteConfig(BrevanoApp& app)
{
    return gives("RemoteConfig") ? (latest.remoteConfig = new FakeRemoteConfig(&app, journal)) : nullptr;
}

services::RemoteBanners* FakeServiceFactory::createRemoteBanners(BrevanoApp& app)
{
    return gives("RemoteBanners") ? (latest.remoteBanners = new FakeRemoteBanners(&app, journal)) : nullptr;
}

services::RemoteSurveys* FakeServiceFactory::createRemoteSurveys(BrevanoApp& app)
{
    return gives("RemoteSurveys") ? (latest.remoteSurveys = new FakeRemoteSurveys(&app, journal)) : nullptr;
}

services::IconCache* FakeServiceFactory::createIconCache(BrevanoApp& app)
{
    if (!gives("IconCache"))
        return nullptr;
    auto* cache = new FakeIconCache(&app, journal);
    cache->duringLoad = iconCacheLoad;
    return latest.iconCache = cache;
}

services::DnsOverride* FakeServiceFactory::createDnsOverride(BrevanoApp& app)
{
    return gives("DnsOverride") ? (latest.dnsOverride = new FakeDnsOverride(&app, journal)) : nullptr;
}

services::Proxy* FakeServiceFactory::createProxy(BrevanoApp& app)
{
    if (!gives("Proxy"))
        return nullptr;
    auto* proxy = new FakeProxy(&app, journal);
    if (configureProxy)
        configureProxy(*proxy);
    return latest.proxy = proxy;
}

services::ZombieConnCloser* FakeServiceFactory::createZombieConnCloser(services::Proxy& proxy)
{
    return gives("ZombieConnCloser") ? (latest.zombieConnCloser = new FakeZombieConnCloser(&proxy, journal)) : nullptr;
}

services::ConnectionReport* FakeServiceFactory::createConnectionReport(
    BrevanoApp& app, services::EventService* sender, int kind)
{
    return gives("ConnectionReport") ? new FakeConnectionReport(&app, journal, reports, sender, kind) : nullptr;
}

} // namespace testsupport
