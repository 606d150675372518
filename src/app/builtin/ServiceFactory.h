#pragma once

#include "app/services/ServicesForward.h"

#include <QString>

#include <memory>

class Account;
class QObject;
class RoutesContext;

namespace services {

// The one place where the application object gets the services of other subsystems. Each
// create call makes a new service; a QObject service gets the parent it is given (the
// application object; the proxy for the zombie-connection closer), the others are shared. A
// service that needs the application gets its area's context as an argument, never the
// application object.
//
// A service this build does not have yet comes back null (these defaults); the application then
// goes the way it goes without that service and logs once what is missing. Called on the GUI
// thread, at the moments the comments name.
class ServiceFactory {
public:
    virtual ~ServiceFactory() = default;

    // --- Once per process, by BrevanoApp::init ---
    virtual AppsModel* createAppsModel(QObject* parent);
    virtual GameOverlay* createGameOverlay(QObject* parent);
    virtual RecentApps* createRecentApps(QObject* parent);
    virtual LastSessionData* createLastSessionData(QObject* parent);
    virtual CommunityServersModel* createCommunityServersModel(QObject* parent);
    virtual NetworkInterfacesModel* createNetworkInterfacesModel(QObject* parent);
    virtual GamePageNetworkInterfacesModel* createGamePageNetworkInterfacesModel(
        QObject* parent, NetworkInterfacesModel& source);
    virtual NetworkMapController* createNetworkMapController(QObject* parent, RoutesContext& routes);
    virtual std::shared_ptr<PacketDrivers> createPacketDrivers();
    virtual std::shared_ptr<SystemTweaks> createSystemTweaks();
    virtual std::shared_ptr<Diagnostics> createDiagnostics();
    virtual std::shared_ptr<TrackEvents> createTrackEvents();
    // By the start-up update check, at most once.
    virtual AppUpdater* createAppUpdater(QObject* parent);

    // --- At every client start ---
    virtual std::shared_ptr<FastKeys> createFastKeys();
    virtual std::shared_ptr<ShaperService> createTrafficShaper();

    // --- Per login: after login, and at the network-map start ---
    virtual PingMonitor* createPingMonitor(QObject* parent);
    virtual TunnelKick* createTunnelKick(QObject* parent);
    virtual MetricEdge* createMetricEdge(QObject* parent);
    virtual EventService* createEventService(
        QObject* parent, std::shared_ptr<Account> account, const QString& sessionId);
    virtual UserMessagesReceiver* createUserMessagesReceiver(QObject* parent);
    virtual RemoteConfig* createRemoteConfig(QObject* parent);
    virtual RemoteBanners* createRemoteBanners(QObject* parent);
    virtual RemoteSurveys* createRemoteSurveys(QObject* parent);
    virtual IconCache* createIconCache(QObject* parent);
    virtual DnsOverride* createDnsOverride(QObject* parent);

    // --- Per proxy start ---
    virtual ProxyService* createProxy(QObject* parent);
    virtual ZombieConnCloser* createZombieConnCloser(ProxyService& proxy);

    // --- Per connection report: start (kind 0) and end (kind 1), with the login's event service ---
    virtual ConnectionReport* createConnectionReport(QObject* parent, EventService* sender, int kind);
};

} // namespace services
