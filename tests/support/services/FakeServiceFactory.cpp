#include "support/services/FakeServiceFactory.h"

namespace testsupport {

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

std::shared_ptr<services::ShaperService> FakeServiceFactory::createTrafficShaper()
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

services::ProxyService* FakeServiceFactory::createProxy(QObject* parent)
{
    if (!gives("Proxy"))
        return nullptr;
    auto* proxy = new FakeProxy(parent, journal);
    if (configureProxy)
        configureProxy(*proxy);
    return latest.proxy = proxy;
}

services::ZombieConnCloser* FakeServiceFactory::createZombieConnCloser(services::ProxyService& proxy)
{
    return gives("ZombieConnCloser") ? (latest.zombieConnCloser = new FakeZombieConnCloser(&proxy, journal)) : nullptr;
}

services::ConnectionReport* FakeServiceFactory::createConnectionReport(
    QObject* parent, services::EventService* sender, int kind)
{
    return gives("ConnectionReport") ? new FakeConnectionReport(parent, journal, reports, sender, kind) : nullptr;
}

} // namespace testsupport
