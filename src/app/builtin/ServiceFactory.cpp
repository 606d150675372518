#include "app/builtin/ServiceFactory.h"

namespace services {

AppsModel* ServiceFactory::createAppsModel(QObject*)
{
    return nullptr;
}
GameOverlay* ServiceFactory::createGameOverlay(QObject*)
{
    return nullptr;
}
RecentApps* ServiceFactory::createRecentApps(QObject*)
{
    return nullptr;
}
LastSessionData* ServiceFactory::createLastSessionData(QObject*)
{
    return nullptr;
}
CommunityServersModel* ServiceFactory::createCommunityServersModel(QObject*)
{
    return nullptr;
}
NetworkInterfacesModel* ServiceFactory::createNetworkInterfacesModel(QObject*)
{
    return nullptr;
}
GamePageNetworkInterfacesModel* ServiceFactory::createGamePageNetworkInterfacesModel(QObject*, NetworkInterfacesModel&)
{
    return nullptr;
}
NetworkMapController* ServiceFactory::createNetworkMapController(QObject*, RoutesContext&)
{
    return nullptr;
}
std::shared_ptr<PacketDrivers> ServiceFactory::createPacketDrivers()
{
    return nullptr;
}
std::shared_ptr<SystemTweaks> ServiceFactory::createSystemTweaks()
{
    return nullptr;
}
std::shared_ptr<Diagnostics> ServiceFactory::createDiagnostics()
{
    return nullptr;
}
std::shared_ptr<TrackEvents> ServiceFactory::createTrackEvents()
{
    return nullptr;
}
AppUpdater* ServiceFactory::createAppUpdater(QObject*)
{
    return nullptr;
}
std::shared_ptr<FastKeys> ServiceFactory::createFastKeys()
{
    return nullptr;
}
std::shared_ptr<ShaperService> ServiceFactory::createTrafficShaper()
{
    return nullptr;
}
PingMonitor* ServiceFactory::createPingMonitor(QObject*)
{
    return nullptr;
}
TunnelKick* ServiceFactory::createTunnelKick(QObject*)
{
    return nullptr;
}
MetricEdge* ServiceFactory::createMetricEdge(QObject*)
{
    return nullptr;
}
EventService* ServiceFactory::createEventService(QObject*, std::shared_ptr<Account>, const QString&)
{
    return nullptr;
}
UserMessagesReceiver* ServiceFactory::createUserMessagesReceiver(QObject*)
{
    return nullptr;
}
RemoteConfig* ServiceFactory::createRemoteConfig(QObject*)
{
    return nullptr;
}
RemoteBanners* ServiceFactory::createRemoteBanners(QObject*)
{
    return nullptr;
}
RemoteSurveys* ServiceFactory::createRemoteSurveys(QObject*)
{
    return nullptr;
}
IconCache* ServiceFactory::createIconCache(QObject*)
{
    return nullptr;
}
DnsOverride* ServiceFactory::createDnsOverride(QObject*)
{
    return nullptr;
}
ProxyService* ServiceFactory::createProxy(QObject*)
{
    return nullptr;
}
ZombieConnCloser* ServiceFactory::createZombieConnCloser(ProxyService&)
{
    return nullptr;
}
ConnectionReport* ServiceFactory::createConnectionReport(QObject*, EventService*, int)
{
    return nullptr;
}

} // namespace services
