#include "app/services/ServiceFactory.h"

namespace services {

AppsModel* ServiceFactory::createAppsModel(BrevanoApp&)
{
    return nullptr;
}
GameOverlay* ServiceFactory::createGameOverlay(BrevanoApp&)
{
    return nullptr;
}
RecentApps* ServiceFactory::createRecentApps(BrevanoApp&)
{
    return nullptr;
}
LastSessionData* ServiceFactory::createLastSessionData(BrevanoApp&)
{
    return nullptr;
}
CommunityServersModel* ServiceFactory::createCommunityServersModel(BrevanoApp&)
{
    return nullptr;
}
NetworkInterfacesModel* ServiceFactory::createNetworkInterfacesModel(BrevanoApp&)
{
    return nullptr;
}
GamePageNetworkInterfacesModel* ServiceFactory::createGamePageNetworkInterfacesModel(
    BrevanoApp&, NetworkInterfacesModel&)
{
    return nullptr;
}
NetworkMapController* ServiceFactory::createNetworkMapController(BrevanoApp&)
{
    return nullptr;
}
std::shared_ptr<PacketDrivers> ServiceFactory::createPacketDrivers(BrevanoApp&)
{
    return nullptr;
}
std::shared_ptr<SystemTweaks> ServiceFactory::createSystemTweaks(BrevanoApp&)
{
    return nullptr;
}
std::shared_ptr<Diagnostics> ServiceFactory::createDiagnostics(BrevanoApp&)
{
    return nullptr;
}
std::shared_ptr<TrackEvents> ServiceFactory::createTrackEvents(BrevanoApp&)
{
    return nullptr;
}
AppUpdater* ServiceFactory::createAppUpdater(BrevanoApp&)
{
    return nullptr;
}
std::shared_ptr<FastKeys> ServiceFactory::createFastKeys(BrevanoApp&)
{
    return nullptr;
}
std::shared_ptr<TrafficShaper> ServiceFactory::createTrafficShaper(BrevanoApp&)
{
    return nullptr;
}
PingMonitor* ServiceFactory::createPingMonitor(BrevanoApp&)
{
    return nullptr;
}
TunnelKick* ServiceFactory::createTunnelKick(BrevanoApp&)
{
    return nullptr;
}
MetricEdge* ServiceFactory::createMetricEdge(BrevanoApp&)
{
    return nullptr;
}
EventService* ServiceFactory::createEventService(BrevanoApp&, std::shared_ptr<Account>, const QString&)
{
    return nullptr;
}
UserMessagesReceiver* ServiceFactory::createUserMessagesReceiver(BrevanoApp&)
{
    return nullptr;
}
RemoteConfig* ServiceFactory::createRemoteConfig(BrevanoApp&)
{
    return nullptr;
}
RemoteBanners* ServiceFactory::createRemoteBanners(BrevanoApp&)
{
    return nullptr;
}
RemoteSurveys* ServiceFactory::createRemoteSurveys(BrevanoApp&)
{
    return nullptr;
}
IconCache* ServiceFactory::createIconCache(BrevanoApp&)
{
    return nullptr;
}
DnsOverride* ServiceFactory::createDnsOverride(BrevanoApp&)
{
    return nullptr;
}
Proxy* ServiceFactory::createProxy(BrevanoApp&)
{
    return nullptr;
}
ZombieConnCloser* ServiceFactory::createZombieConnCloser(Proxy&)
{
    return nullptr;
}
ConnectionReport* ServiceFactory::createConnectionReport(BrevanoApp&, EventService*, int)
{
    return nullptr;
}

} // namespace services
