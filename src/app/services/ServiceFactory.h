#pragma once

#include "app/services/ServicesForward.h"

#include <QString>

#include <memory>

class Account;
class BrevanoApp;

namespace services {

// The one place where the application object gets the services of other subsystems. Each
// create call makes a new service; a QObject service gets the application object (the proxy,
// for the zombie-connection closer) as parent, the others are shared.
//
// A service this build does not have yet comes back null (these defaults); the application then
// goes the way it goes without that service and logs once what is missing. Called on the GUI
// thread, at the moments the comments name.
class ServiceFactory {
public:
    virtual ~ServiceFactory() = default;

    // --- Once per process, by BrevanoApp::init ---
    virtual AppsModel* createAppsModel(BrevanoApp& app);
    virtual GameOverlay* createGameOverlay(BrevanoApp& app);
    virtual RecentApps* createRecentApps(BrevanoApp& app);
    virtual LastSessionData* createLastSessionData(BrevanoApp& app);
    virtual CommunityServersModel* createCommunityServersModel(BrevanoApp& app);
    virtual NetworkInterfacesModel* createNetworkInterfacesModel(BrevanoApp& app);
    virtual GamePageNetworkInterfacesModel* createGamePageNetworkInterfacesModel(
        BrevanoApp& app, NetworkInterfacesModel& source);
    virtual NetworkMapController* createNetworkMapController(BrevanoApp& app);
    virtual std::shared_ptr<PacketDrivers> createPacketDrivers(BrevanoApp& app);
    virtual std::shared_ptr<SystemTweaks> createSystemTweaks(BrevanoApp& app);
    virtual std::shared_ptr<Diagnostics> createDiagnostics(BrevanoApp& app);
    virtual std::shared_ptr<TrackEvents> createTrackEvents(BrevanoApp& app);
    // By the start-up update check, at most once.
    virtual AppUpdater* createAppUpdater(BrevanoApp& app);

    // --- At every client start ---
    virtual std::shared_ptr<FastKeys> createFastKeys(BrevanoApp& app);
    virtual std::shared_ptr<TrafficShaper> createTrafficShaper(BrevanoApp& app);

    // --- Per login: after login, and at the network-map start ---
    virtual PingMonitor* createPingMonitor(BrevanoApp& app);
    virtual TunnelKick* createTunnelKick(BrevanoApp& app);
    virtual MetricEdge* createMetricEdge(BrevanoApp& app);
    virtual EventService* createEventService(
        BrevanoApp& app, std::shared_ptr<Account> account, const QString& sessionId);
    virtual UserMessagesReceiver* createUserMessagesReceiver(BrevanoApp& app);
    virtual RemoteConfig* createRemoteConfig(BrevanoApp& app);
    virtual RemoteBanners* createRemoteBanners(BrevanoApp& app);
    virtual RemoteSurveys* createRemoteSurveys(BrevanoApp& app);
    virtual IconCache* createIconCache(BrevanoApp& app);
    virtual DnsOverride* createDnsOverride(BrevanoApp& app);

    // --- Per proxy start ---
    virtual Proxy* createProxy(BrevanoApp& app);
    virtual ZombieConnCloser* createZombieConnCloser(Proxy& proxy);

    // --- Per connection report: start (kind 0) and end (kind 1), with the login's event service ---
    virtual ConnectionReport* createConnectionReport(BrevanoApp& app, EventService* sender, int kind);
};

} // namespace services
