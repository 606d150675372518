#pragma once

// Fakes of the services the application object gets from its ServiceFactory, one per service
// (each in a header of its own here), and the factory that makes them. Every fake writes
// "create <Name>" when it is made and "release <Name>" when it goes into one journal, so tests
// read the order of a whole lifecycle. Each fake answers the way the test sets it up; what it was
// asked is kept for the test to read.
#include "app/builtin/ServiceFactory.h"
#include "support/services/FakeAppUpdater.h"
#include "support/services/FakeAppsModel.h"
#include "support/services/FakeCommunityServersModel.h"
#include "support/services/FakeConnectionReport.h"
#include "support/services/FakeDiagnostics.h"
#include "support/services/FakeDnsOverride.h"
#include "support/services/FakeEventService.h"
#include "support/services/FakeFastKeys.h"
#include "support/services/FakeGameOverlay.h"
#include "support/services/FakeGamePageNetworkInterfacesModel.h"
#include "support/services/FakeIconCache.h"
#include "support/services/FakeLastSessionData.h"
#include "support/services/FakeMetricEdge.h"
#include "support/services/FakeNetworkInterfacesModel.h"
#include "support/services/FakeNetworkMapController.h"
#include "support/services/FakePacketDrivers.h"
#include "support/services/FakePingMonitor.h"
#include "support/services/FakeProxy.h"
#include "support/services/FakeRecentApps.h"
#include "support/services/FakeRemoteBanners.h"
#include "support/services/FakeRemoteConfig.h"
#include "support/services/FakeRemoteSurveys.h"
#include "support/services/FakeSystemTweaks.h"
#include "support/services/FakeTrackEvents.h"
#include "support/services/FakeTrafficShaper.h"
#include "support/services/FakeTunnelKick.h"
#include "support/services/FakeUserMessagesReceiver.h"
#include "support/services/FakeZombieConnCloser.h"
#include "support/services/ServiceJournal.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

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
    std::shared_ptr<services::ShaperService> createTrafficShaper() override;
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
    services::ProxyService* createProxy(QObject* parent) override;
    services::ZombieConnCloser* createZombieConnCloser(services::ProxyService& proxy) override;
    services::ConnectionReport* createConnectionReport(
        QObject* parent, services::EventService* sender, int kind) override;

private:
    bool gives(const char* name) const { return missing.count(name) == 0; }
};

} // namespace testsupport
