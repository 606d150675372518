#pragma once

#include "app/builtin/ServiceFactory.h"

namespace services {

// The services of this build. Everything the factory's defaults leave null is not built yet;
// these exist because the client must reach "running" and boost games when run for real: the
// apps model that the games lists show, the recent apps, the network-map controller that runs
// the initial route ping, the packet-driver availability, the traffic shaper, and the local proxy with the capture
// engine as its packet filter, the icon cache of the apps' icons, the login's event service and remote configuration,
// the analytics events and their sender, the update check, the connection reports and the ping monitor.
class BuiltInServices : public ServiceFactory {
public:
    AppsModel* createAppsModel(QObject* parent) override;
    RecentApps* createRecentApps(QObject* parent) override;
    CommunityServersModel* createCommunityServersModel(QObject* parent) override;
    LastSessionData* createLastSessionData(QObject* parent) override;
    NetworkMapController* createNetworkMapController(QObject* parent, RoutesContext& routes) override;
    NetworkInterfacesModel* createNetworkInterfacesModel(QObject* parent) override;
    GamePageNetworkInterfacesModel* createGamePageNetworkInterfacesModel(
        QObject* parent, NetworkInterfacesModel& source) override;
    std::shared_ptr<PacketDrivers> createPacketDrivers() override;
    // The diagnostics collector client that start-up connected, when the option asked for one.
    std::shared_ptr<Diagnostics> createDiagnostics() override;
    std::shared_ptr<FastKeys> createFastKeys() override;
    // Over the driver's flow control and this machine's processes, its timer on the client
    // runtime that the application has just made (none without one).
    std::shared_ptr<ShaperService> createTrafficShaper() override;
    // The system tweaks the application reports and makes (src/tweaks), over the stand-in store.
    std::shared_ptr<SystemTweaks> createSystemTweaks() override;
    ProxyService* createProxy(QObject* parent) override;
    IconCache* createIconCache(QObject* parent) override;
    EventService* createEventService(
        QObject* parent, std::shared_ptr<Account> account, const QString& sessionId) override;
    // The in-app messages of the sign-in, fetched at each showing of the main screen of the
    // application object `parent`.
    UserMessagesReceiver* createUserMessagesReceiver(QObject* parent) override;
    RemoteConfig* createRemoteConfig(QObject* parent) override;
    RemoteBanners* createRemoteBanners(QObject* parent) override;
    RemoteSurveys* createRemoteSurveys(QObject* parent) override;
    // Analytics: events validated against their schemas, batched by the sign-in's sender.
    std::shared_ptr<TrackEvents> createTrackEvents() override;
    MetricEdge* createMetricEdge(QObject* parent) override;
    AppUpdater* createAppUpdater(QObject* parent) override;
    // From the remote configuration of the application object `parent`.
    DnsOverride* createDnsOverride(QObject* parent) override;
    // Pings each proxied connection's probe and the gateway beside the route, reporting to the
    // web service of the application object `parent`, with the system's pingers.
    PingMonitor* createPingMonitor(QObject* parent) override;
    // Over the X server's global hot keys (reported unavailable without a display).
    TunnelKick* createTunnelKick(QObject* parent) override;
    // Follows the X server's window in front (never a game without a display).
    GameOverlay* createGameOverlay(QObject* parent) override;
    // Over the system TCP tables, posting its closes to the client runtime of the proxy's
    // application object.
    ZombieConnCloser* createZombieConnCloser(ProxyService& proxy) override;
    // Over the application's client runtime, account and tracked sockets, with the system's pingers.
    ConnectionReport* createConnectionReport(QObject* parent, EventService* sender, int kind) override;
};

// Whether the NetFilter stand-in (platform/nfapi) is part of this build; the build decides.
bool netFilterStandInBuilt();

// Sends the capture driver's lines (platform/nfapi: why nf_init failed, programs refused or
// gone on directly, channels lost) into the process-wide log, each at its level after "[nfapi] ",
// as the routing library's are; its warnings and errors also reach stderr as without a log
// ("brevano: warning: ...", without the log's tags), unless the log itself writes to the console.
// Start-up calls it once the log has its writers; without it the driver writes its warnings and
// errors to stderr.
void installCaptureLogSink(bool logReachesConsole);

} // namespace services
