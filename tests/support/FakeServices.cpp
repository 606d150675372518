#include "support/FakeServices.h"

#include "monitoring/connection/Connection.h"
#include "routes/RoutesContext.h"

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

FakeNetworkMapController::FakeNetworkMapController(
    QObject* parent, RoutesContext& routes, std::shared_ptr<ServiceJournal> j)
    : services::NetworkMapController(parent)
    , JournalEntry(std::move(j), "NetworkMapController")
    , routes(routes)
{
}

bool FakeNetworkMapController::startNetworkMap(bool, QSharedPointer<InitialData> initialData)
{
    return routes.startNetworkMap(std::move(initialData));
}

void FakeNetworkMapController::runInitialPing()
{
    ++pingRequests;
    journal().add("initial ping requested");
    if (!answer)
        return;
    if (answerAtOnce)
        finish(*answer);
    else
        QTimer::singleShot(0, this, [this, success = *answer] { finish(success); });
}

void FakeNetworkMapController::finish(bool success)
{
    routes.initialNetworkMapDone(success);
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

services::AppsModel* FakeServiceFactory::createAppsModel(QObject* parent)
{
    return gives("AppsModel") ? (latest.appsModel = new FakeAppsModel(parent, journal)) : nullptr;
}

services::GameOverlay* FakeServiceFactory::createGameOverlay(QObject* parent)
{
    return gives("GameOverlay") ? (latest.gameOverlay = new FakeGameOverlay(parent, journal)) : nullptr;
}

services::RecentApps* FakeServiceFactory::createRecentApps(QObject* parent)
{
    return gives("RecentApps") ? (latest.recentApps = new FakeRecentApps(parent, journal)) : nullptr;
}

services::LastSessionData* FakeServiceFactory::createLastSessionData(QObject* parent)
{
    return gives("LastSessionData") ? (latest.lastSessionData = new FakeLastSessionData(parent, journal)) : nullptr;
}

services::CommunityServersModel* FakeServiceFactory::createCommunityServersModel(QObject* parent)
{
    return gives("CommunityServersModel")
        ? (latest.communityServersModel = new FakeCommunityServersModel(parent, journal))
        : nullptr;
}

services::NetworkInterfacesModel* FakeServiceFactory::createNetworkInterfacesModel(QObject* parent)
{
    return gives("NetworkInterfacesModel")
        ? (latest.networkInterfaces = new FakeNetworkInterfacesModel(parent, journal))
        : nullptr;
}

services::GamePageNetworkInterfacesModel* FakeServiceFactory::createGamePageNetworkInterfacesModel(
    QObject* parent, services::NetworkInterfacesModel&)
{
    return gives("GamePageNetworkInterfacesModel") ? new FakeGamePageNetworkInterfacesModel(parent, journal) : nullptr;
}

services::NetworkMapController* FakeServiceFactory::createNetworkMapController(QObject* parent, RoutesContext& routes)
{
    if (!gives("NetworkMapController"))
        return nullptr;
    auto* controller = new FakeNetworkMapController(parent, routes, journal);
    if (configureController)
        configureController(*controller);
    return latest.networkMapController = controller;
}

std::shared_ptr<services::PacketDrivers> FakeServiceFactory::createPacketDrivers()
{
    return gives("PacketDrivers") ? packetDrivers : nullptr;
}

std::shared_ptr<services::SystemTweaks> FakeServiceFactory::createSystemTweaks()
{
    return gives("SystemTweaks") ? systemTweaks : nullptr;
}

std::shared_ptr<services::Diagnostics> FakeServiceFactory::createDiagnostics()
{
    return gives("Diagnostics") ? diagnostics : nullptr;
}

std::shared_ptr<services::TrackEvents> FakeServiceFactory::createTrackEvents()
{
    return gives("TrackEvents") ? trackEvents : nullptr;
}

services::AppUpdater* FakeServiceFactory::createAppUpdater(QObject* parent)
{
    return gives("AppUpdater") ? (latest.appUpdater = new FakeAppUpdater(parent, journal)) : nullptr;
}

std::shared_ptr<services::FastKeys> FakeServiceFactory::createFastKeys()
{
    if (!gives("FastKeys"))
        return nullptr;
    auto keys = std::make_shared<FakeFastKeys>(journal);
    latest.fastKeys = keys;
    return keys;
}

std::shared_ptr<services::TrafficShaper> FakeServiceFactory::createTrafficShaper()
{
    if (!gives("TrafficShaper"))
        return nullptr;
    auto shaper = std::make_shared<FakeTrafficShaper>(journal, trafficShaperEnabled);
    latest.trafficShaper = shaper;
    return shaper;
}

services::PingMonitor* FakeServiceFactory::createPingMonitor(QObject* parent)
{
    return gives("PingMonitor") ? (latest.pingMonitor = new FakePingMonitor(parent, journal)) : nullptr;
}

services::TunnelKick* FakeServiceFactory::createTunnelKick(QObject* parent)
{
    return gives("TunnelKick") ? (latest.tunnelKick = new FakeTunnelKick(parent, journal, tunnelKickThrows)) : nullptr;
}

services::MetricEdge* FakeServiceFactory::createMetricEdge(QObject* parent)
{
    return gives("MetricEdge") ? (latest.metricEdge = new FakeMetricEdge(parent, journal)) : nullptr;
}

services::EventService* FakeServiceFactory::createEventService(
    QObject* parent, std::shared_ptr<Account>, const QString& sessionId)
{
    return gives("EventService") ? (latest.eventService = new FakeEventService(parent, journal, sessionId)) : nullptr;
}

services::UserMessagesReceiver* FakeServiceFactory::createUserMessagesReceiver(QObject* parent)
{
    return gives("UserMessagesReceiver") ? (latest.userMessagesReceiver = new FakeUserMessagesReceiver(parent, journal))
                                         : nullptr;
}

services::RemoteConfig* FakeServiceFactory::createRemoteConfig(QObject* parent)
{
    return gives("RemoteConfig") ? (latest.remoteConfig = new FakeRemoteConfig(parent, journal)) : nullptr;
}

services::RemoteBanners* FakeServiceFactory::createRemoteBanners(QObject* parent)
{
    return gives("RemoteBanners") ? (latest.remoteBanners = new FakeRemoteBanners(parent, journal)) : nullptr;
}

services::RemoteSurveys* FakeServiceFactory::createRemoteSurveys(QObject* parent)
{
    return gives("RemoteSurveys") ? (latest.remoteSurveys = new FakeRemoteSurveys(parent, journal)) : nullptr;
}

services::IconCache* FakeServiceFactory::createIconCache(QObject* parent)
{
    if (!gives("IconCache"))
        return nullptr;
    auto* cache = new FakeIconCache(parent, journal);
    cache->duringLoad = iconCacheLoad;
    return latest.iconCache = cache;
}

services::DnsOverride* FakeServiceFactory::createDnsOverride(QObject* parent)
{
    return gives("DnsOverride") ? (latest.dnsOverride = new FakeDnsOverride(parent, journal)) : nullptr;
}

services::Proxy* FakeServiceFactory::createProxy(QObject* parent)
{
    if (!gives("Proxy"))
        return nullptr;
    auto* proxy = new FakeProxy(parent, journal);
    if (configureProxy)
        configureProxy(*proxy);
    return latest.proxy = proxy;
}

services::ZombieConnCloser* FakeServiceFactory::createZombieConnCloser(services::Proxy& proxy)
{
    return gives("ZombieConnCloser") ? (latest.zombieConnCloser = new FakeZombieConnCloser(&proxy, journal)) : nullptr;
}

services::ConnectionReport* FakeServiceFactory::createConnectionReport(
    QObject* parent, services::EventService* sender, int kind)
{
    return gives("ConnectionReport") ? new FakeConnectionReport(parent, journal, reports, sender, kind) : nullptr;
}

} // namespace testsupport
