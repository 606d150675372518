// A login's life against the local service: the status sequence up to "running", the services
// made after login and released at logout, a second sign-in in the same process, and logouts
// that come while the network-map start is still under way.
#include "support/LifecycleFixture.h"

#include "analytics/AlertsReceiver.h"
#include "app/QuitLeavingWork.h"
#include "app/SignedInSession.h"
#include "app/core/Version.h"
#include "app/services/DnsOverride.h"
#include "app/services/EventService.h"
#include "app/services/IconCache.h"
#include "app/services/MetricEdge.h"
#include "app/services/RemoteBanners.h"
#include "app/services/RemoteConfig.h"
#include "app/services/RemoteSurveys.h"
#include "app/services/TunnelKick.h"
#include "app/services/UserMessagesReceiver.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CatalogueContext.h"
#include "catalogue/CatalogueSessionQmlContext.h"
#include "diagnostics/dns/DomainNameServer.h"
#include "diagnostics/pingers/IcmpPinger.h"
#include "monitoring/PingRuleMonitor.h"
#include "monitoring/pingmonitor/PingMonitor.h"
#include "routes/network/NetworkMap.h"
#include "support/StubBridgePool.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>

#include <algorithm>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace lifecycletest {
namespace {

enum class RemoteConfigAnswer { Early, Late, Failing };

struct StatusCase {
    const char* name;
    bool multiInternet;
    bool interfacesApplied;
    RemoteConfigAnswer remote;
    std::vector<std::string> expected;
};

TEST_F(LifecycleTest, SignInDrivesTheStatusThroughTheSpecifiedSequence)
{
    const std::vector<std::string> early { "login", "loading_apps", "network_map", "running" };
    const std::vector<std::string> waiting { "login", "loading_apps", "waiting_remote_config", "network_map",
        "running" };
    const StatusCase cases[] = {
        { "multi-internet off, configuration early", false, false, RemoteConfigAnswer::Early, early },
        { "multi-internet off, configuration late", false, false, RemoteConfigAnswer::Late, waiting },
        { "multi-internet off, configuration failing", false, false, RemoteConfigAnswer::Failing, waiting },
        { "multi-internet on, interfaces applied", true, true, RemoteConfigAnswer::Early,
            { "login", "loading_apps", "discover_network_interfaces", "network_map", "running" } },
        { "multi-internet on, interfaces pending", true, false, RemoteConfigAnswer::Late,
            { "login", "loading_apps", "discover_network_interfaces", "waiting_remote_config", "network_map",
                "running" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        factory = std::make_shared<FakeServiceFactory>();
        makeApp(
            { "--skip-update" }, [&](DiskStorage& s) { EXPECT_TRUE(s.replication.isEnabled.write(c.multiInternet)); });
        ASSERT_EQ(app->enableMultiInternet(), c.multiInternet);
        auto* interfaces = factory->latest.networkInterfaces.data();
        interfaces->applied = c.interfacesApplied;
        takeStatuses();

        const auto data = signIn();
        ASSERT_TRUE(data);
        auto* config = factory->latest.remoteConfig.data();
        ASSERT_TRUE(config) << "made once the sign-in measured the web services";
        EXPECT_EQ(config->fetches, 1);
        if (c.remote == RemoteConfigAnswer::Early)
            config->end(true);
        ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
        EXPECT_FALSE(app->getNetworkMapController()->startNetworkMap(false, data)) << "one map per login";

        if (c.multiInternet && !c.interfacesApplied) {
            ASSERT_TRUE(waitForStatus(AppStatus::DiscoverNetworkInterfaces));
            EXPECT_TRUE(interfaces->monitoring);
            EXPECT_FALSE(interfaces->routePingAllowed);
            interfaces->apply();
        }
        if (c.remote != RemoteConfigAnswer::Early) {
            ASSERT_TRUE(waitForStatus(AppStatus::WaitingRemoteConfig));
            config->end(c.remote == RemoteConfigAnswer::Late);
        }
        ASSERT_TRUE(waitForStatus(AppStatus::Running));
        EXPECT_EQ(takeStatuses(), c.expected);
        EXPECT_TRUE(interfaces->routePingAllowed) << "allowed again once the first map is done";
        EXPECT_EQ(factory->latest.appsModel->loads, 1);
        EXPECT_EQ(factory->latest.recentApps->loads, 1);
        EXPECT_TRUE(factory->latest.dnsOverride) << "made by the configuration's first answer";
        const bool failing = c.remote == RemoteConfigAnswer::Failing;
        EXPECT_EQ(factory->latest.gameOverlay->supportedAppLoads, failing ? 0 : 1);
        EXPECT_EQ(
            LogKeeper::count("Getting the remote config failed, the overlay will be unvailable", 1), failing ? 1 : 0);
        closeApp();
    }
}

TEST_F(LifecycleTest, AfterLoginServicesComeAndGoInOrderAndASecondSignInWorks)
{
    makeApp({ "--skip-update", "--enable-ping-monitoring" });
    QSignalSpy loggedIn(app.get(), &BrevanoApp::loggedIn);
    QSignalSpy restarted(app.get(), &BrevanoApp::restarted);
    QSignalSpy loggedOut(app.get(), &BrevanoApp::loggedOut);
    auto& journal = *factory->journal;

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        journal.clear();
        const auto data = signIn();
        ASSERT_TRUE(data);
        ASSERT_EQ(loggedIn.count(), round);
        factory->latest.remoteConfig->end(true);
        ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
        ASSERT_TRUE(waitForStatus(AppStatus::Running));
        ASSERT_TRUE(AppsRegistry::current());
        EXPECT_EQ(app->findChildren<AppsRegistry*>().size(), 1u) << "one registry, also after a logout";

        std::vector<std::string> made;
        for (const auto& entry : journal.matching("create ")) {
            if (entry != "create RemoteConfig")
                made.push_back(entry);
        }
        EXPECT_EQ(made,
            (std::vector<std::string> { "create PingMonitor", "create TunnelKick", "create MetricEdge",
                "create EventService", "create UserMessagesReceiver", "create IconCache", "create DnsOverride",
                "create RemoteBanners", "create RemoteSurveys" }));
        EXPECT_EQ(factory->latest.metricEdge->context.at(2), build::version);
        EXPECT_EQ(factory->latest.metricEdge->context.at(4), "desktop");

        journal.clear();
        controller->logout(false);
        ASSERT_TRUE(waitUntil([&] { return journal.count("release MetricEdge") == 1; }));
        EXPECT_EQ(loggedOut.count(), round);
        EXPECT_EQ(restarted.count(), round);
        EXPECT_EQ(app->getStatus(), AppStatus::Started);
        EXPECT_FALSE(app->account);
        EXPECT_TRUE(app->clientBase) << "a fresh client runtime";
        EXPECT_EQ(AppsRegistry::current(), nullptr);
        // The client run's shaper and filter keys first; then the signed-in user's services in
        // reverse order of their making, the sign-in's remote configuration last.
        EXPECT_EQ(journal.matching("release "),
            (std::vector<std::string> { "release TrafficShaper", "release FastKeys", "release DnsOverride",
                "release RemoteSurveys", "release RemoteBanners", "release IconCache", "release UserMessagesReceiver",
                "release EventService", "release MetricEdge", "release TunnelKick", "release PingMonitor",
                "release RemoteConfig" }));
        const auto entries = journal.entries();
        const auto releasedKeys = std::find(entries.begin(), entries.end(), "release FastKeys");
        const auto newKeys = std::find(entries.begin(), entries.end(), "create FastKeys");
        EXPECT_LT(releasedKeys, newKeys) << "the old filter keys are restored before the new ones apply";
        EXPECT_EQ(factory->latest.gameOverlay->clears, round);
        EXPECT_FALSE(factory->latest.networkInterfaces->monitoring);
    }
}

TEST_F(LifecycleTest, TheSignInsAppsAreFoundByIdUntilTheLogout)
{
    makeApp();
    EXPECT_FALSE(app->findAppData(1)) << "before any sign-in";
    const auto data = signIn();
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->apps.isEmpty());
    for (const auto& descriptor : data->apps) {
        const auto found = app->findAppData(static_cast<std::uint32_t>(descriptor.id));
        ASSERT_TRUE(found) << descriptor.id;
        EXPECT_EQ(found->name, descriptor.name);
        EXPECT_EQ(found->rules, descriptor.rules);
    }
    EXPECT_FALSE(app->findAppData(0xfffffff0u)) << "an id the service did not list";

    controller->logout(false);
    ASSERT_TRUE(waitForStatus(AppStatus::Started));
    EXPECT_FALSE(app->findAppData(static_cast<std::uint32_t>(data->apps.front().id))) << "released at logout";
}

// With multi-internet on, an interface discovery that never applies its interfaces holds the
// login only for its bound; a discovery that ends later starts nothing twice.
TEST_F(LifecycleTest, InterfacesThatAreNeverAppliedHoldTheLoginOnlyForTheirBound)
{
    makeApp({ "--skip-update" }, [](DiskStorage& s) { EXPECT_TRUE(s.replication.isEnabled.write(true)); });
    app->timing.interfacesWait = 20ms;
    auto* interfaces = factory->latest.networkInterfaces.data();
    interfaces->applied = false;
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));
    EXPECT_EQ(LogKeeper::count("Multi-internet interfaces were not applied in time", Log::Warning), 1);
    takeStatuses();
    interfaces->apply();
    QCoreApplication::processEvents();
    EXPECT_TRUE(takeStatuses().empty()) << "a late discovery starts no second map";
}

// The remote configuration's redirect-login list reaches the catalogue (which decides an app's
// launcher default from it, also on the packet threads) once it is answered, and goes with the
// logout.
TEST_F(LifecycleTest, TheRemoteConfigurationsRedirectLoginAppsReachTheCatalogue)
{
    makeApp();
    const auto data = signIn();
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->apps.isEmpty());
    const auto listed = data->apps.front().id;
    auto* config = factory->latest.remoteConfig.data();
    ASSERT_TRUE(config);
    EXPECT_FALSE(CatalogueContext::current().isRedirectLoginApp(listed)) << "no answer yet";
    config->redirectLogin = { listed };
    config->end(true);
    EXPECT_TRUE(CatalogueContext::current().isRedirectLoginApp(listed));
    EXPECT_FALSE(CatalogueContext::current().isRedirectLoginApp(listed + 1));

    controller->logout(false);
    ASSERT_TRUE(waitForStatus(AppStatus::Started));
    EXPECT_FALSE(CatalogueContext::current().isRedirectLoginApp(listed)) << "released at logout";
}

TEST_F(LifecycleTest, ALogoutDuringTheAppsTaskWaitsAndTheTaskLeavesNothingBehind)
{
    std::promise<void> go;
    auto released = go.get_future().share();
    factory->iconCacheLoad = [released] { released.wait(); };
    makeApp();
    QSignalSpy appsLoaded(app.get(), &BrevanoApp::appsLoaded);
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    EXPECT_EQ(app->getStatus(), AppStatus::LoadingApps);

    std::thread releaser([&] {
        std::this_thread::sleep_for(100ms);
        go.set_value();
    });
    app->logout(false);
    releaser.join();
    EXPECT_EQ(LogKeeper::count("Waiting for network map task to finish...", 4), 1);
    EXPECT_EQ(app->getStatus(), AppStatus::Started);

    // The posted apps-loaded step of the ended login arrives now: it must not load anything into
    // the restarted client.
    waitUntil([] { return false; }, 200ms);
    EXPECT_EQ(appsLoaded.count(), 0);
    EXPECT_EQ(factory->latest.appsModel->loads, 0);
    EXPECT_EQ(AppsRegistry::current(), nullptr);
    EXPECT_EQ(app->getStatus(), AppStatus::Started);
    EXPECT_EQ(factory->journal->count("initial ping requested"), 0);

    // The chain ended during that logout; the next login's logout through a proxy stop must not
    // wait for it.
    QSignalSpy loggedOut(app.get(), &BrevanoApp::loggedOut);
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(app->startProxy());
    controller->logout(false);
    EXPECT_EQ(loggedOut.count(), 1);
    EXPECT_EQ(app->getStatus(), AppStatus::Started);
}

TEST_F(LifecycleTest, AStuckAppsTaskHoldsTheLogoutOnlyForItsBound)
{
    std::promise<void> go;
    auto released = go.get_future().share();
    factory->iconCacheLoad = [released] { released.wait(); };
    makeApp();
    app->timing.networkMapWait = 100ms;
    QSignalSpy appsLoaded(app.get(), &BrevanoApp::appsLoaded);
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));

    app->logout(false);
    EXPECT_EQ(LogKeeper::count("The network map task did not finish within 100 ms; going on without it", 1), 1);
    EXPECT_EQ(app->getStatus(), AppStatus::Started);

    go.set_value();
    // The cache goes once the task has let go of it; the ended login's steps, posted before,
    // then load nothing.
    EXPECT_TRUE(waitUntil([&] { return factory->journal->count("release IconCache") > 0; }))
        << "released once the task had let go of it";
    EXPECT_EQ(factory->journal->count("release IconCache"), 1);
    QCoreApplication::processEvents(); // what the task posted before it let go
    EXPECT_EQ(appsLoaded.count(), 0);
    EXPECT_EQ(app->getStatus(), AppStatus::Started);
}

TEST_F(LifecycleTest, AQuitWhileTheAppsTaskIsStuckEndsTheApplicationWithinTheBound)
{
    std::promise<void> go;
    auto released = go.get_future().share();
    factory->iconCacheLoad = [released] { released.wait(); };
    makeApp();
    app->timing.networkMapWait = 100ms;
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));

    // Should the exit wait for the task, this frees it after a while, so the test ends anyway.
    std::promise<void> exited;
    auto exitedFuture = exited.get_future();
    bool freedByWatchdog = false;
    std::thread watchdog([&] {
        if (exitedFuture.wait_for(20s) == std::future_status::timeout) {
            freedByWatchdog = true;
            go.set_value();
        }
    });
    closeApp(); // the quit, then the application object goes
    exited.set_value();
    watchdog.join();
    EXPECT_FALSE(freedByWatchdog) << "the exit waited for the stuck task";
    EXPECT_EQ(LogKeeper::count("The network map task did not finish within 100 ms; going on without it", 1), 2)
        << "once for the quit's logout, once for the application's end";
    // Until it ends the program could only end without its statics, which the task still reads.
    EXPECT_TRUE(BrevanoApp::stuckTaskStillRunning());
    EXPECT_EQ(quitleavingwork::stillRunning(), std::vector<std::string> { "an apps task" });
    if (!freedByWatchdog)
        go.set_value(); // the task ends now and touches nothing of the application
    EXPECT_TRUE(waitUntil([] { return !BrevanoApp::stuckTaskStillRunning(); }));
    EXPECT_TRUE(quitleavingwork::stillRunning().empty()) << "the program's end is an ordinary one again";
}

TEST_F(LifecycleTest, AProxyStopThatEndsDuringTheAppsTaskLetsTheLogoutFinishWhenTheTaskEnds)
{
    std::promise<void> go;
    auto released = go.get_future().share();
    factory->iconCacheLoad = [released] { released.wait(); };
    factory->configureProxy = [](testsupport::FakeProxy& p) { p.stopMode = testsupport::FakeProxy::StopMode::Later; };
    makeApp();
    QSignalSpy loggedOut(app.get(), &BrevanoApp::loggedOut);
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(app->startProxy());
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));

    app->logout(false);
    ASSERT_TRUE(waitUntil([&] { return !app->hasProxy(); }));
    waitUntil([] { return false; }, 50ms);
    EXPECT_EQ(loggedOut.count(), 0) << "postponed while the apps task runs";
    EXPECT_EQ(app->getStatus(), AppStatus::LoadingApps);

    go.set_value();
    ASSERT_TRUE(waitUntil([&] { return loggedOut.count() == 1; }));
    waitUntil([] { return false; }, 50ms);
    EXPECT_EQ(loggedOut.count(), 1) << "once";
    EXPECT_EQ(app->getStatus(), AppStatus::Started);

    // The next login ends normally: nothing of the postponed logout is left behind.
    factory->iconCacheLoad = {};
    const auto again = signIn();
    ASSERT_TRUE(again);
    factory->latest.remoteConfig->end(true);
    controller->logout(false);
    EXPECT_EQ(loggedOut.count(), 2);
}

TEST_F(LifecycleTest, AnInterfaceWaitOfAnEndedLoginNeverFiresIntoTheNextOne)
{
    makeApp({ "--skip-update" }, [](DiskStorage& s) { EXPECT_TRUE(s.replication.isEnabled.write(true)); });
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::DiscoverNetworkInterfaces));

    controller->logout(false);
    ASSERT_TRUE(waitForStatus(AppStatus::Started));
    takeStatuses();
    factory->latest.networkInterfaces->apply();
    waitUntil([] { return false; }, 100ms);
    EXPECT_TRUE(takeStatuses().empty());
    EXPECT_EQ(factory->journal->count("initial ping requested"), 0);

    // The next login goes its own way.
    const auto again = signIn();
    ASSERT_TRUE(again);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, again));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));
    EXPECT_EQ(factory->journal->count("initial ping requested"), 1);
}

TEST_F(LifecycleTest, AnInitialMapThatEndsBeforeTheSignalReturnsStillReachesRunning)
{
    // A ping that cannot start reports at once, from inside startNetworkMapAfterLogin.
    factory->configureController = [](testsupport::FakeNetworkMapController& c) {
        c.answer = false;
        c.answerAtOnce = true;
    };
    makeApp();
    const auto data = signIn();
    ASSERT_TRUE(data);
    factory->latest.remoteConfig->end(true);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));
    waitUntil([] { return false; }, 50ms);
    EXPECT_EQ(app->getStatus(), AppStatus::Running);
    // A second report of the same map changes nothing.
    factory->latest.networkMapController->finish(true);
    EXPECT_EQ(app->getStatus(), AppStatus::Running);
}

struct ProductionCase {
    const char* name;
    bool smartOptimization;
    const char* logged;
};

TEST_F(LifecycleTest, TheBuiltInServicesReachRunningThroughARealRoutePing)
{
    const ProductionCase cases[] = {
        { "smart optimisation with no enabled app", true, "NetworkMap: nothing to ping" },
        { "every continent pinged", false, "NetworkMap task started" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useFakes = false;
        makeApp({ "--skip-update" },
            [&](DiskStorage& s) { EXPECT_TRUE(s.routes.smartOptimization2.write(c.smartOptimization)); });
        takeStatuses();
        const auto data = signIn();
        ASSERT_TRUE(data);
        ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
        ASSERT_TRUE(waitForStatus(AppStatus::Running));
        // The configuration may come before the apps are loaded, or be waited for after them.
        auto statuses = takeStatuses();
        std::erase(statuses, "waiting_remote_config");
        EXPECT_EQ(statuses, (std::vector<std::string> { "login", "loading_apps", "network_map", "running" }));
        // The interface model's details resolve during the map; they must not ask for a second one.
        std::string mapLines;
        for (const auto& line : LogKeeper::lines())
            if (line.find("NetworkMap") != std::string::npos || line.find("[NetworkInterfaces]") != std::string::npos)
                mapLines += line + '\n';
        EXPECT_EQ(LogKeeper::count(c.logged, 4), 1) << mapLines;
        EXPECT_EQ(LogKeeper::count("NetworkMap completed: success = 1", 4), 1) << mapLines;
        // The remote configuration comes from the local service before the network map runs.
        EXPECT_EQ(LogKeeper::count("[RemoteConfig] Configuration received", 4), 1);
        EXPECT_EQ(LogKeeper::count("RemoteConfig not in this build", -1), 0);
        ASSERT_TRUE(AppsRegistry::current());
        EXPECT_EQ(AppsRegistry::current()->apps.size(), data->apps.size() - 1);
        // The snapshot asks the routing library for routes: a reachable pinned server is available,
        // to the browser and to a game whose one route comes from its rules' default counts.
        struct Pin {
            int app;
            int server;
            bool unavailable;
        };
        for (const Pin pin : { Pin { 140, 101, false }, Pin { 101, 101, false }, Pin { 140, 99999, true } }) {
            auto* pinned = AppsRegistry::current()->findApp(pin.app);
            ASSERT_TRUE(pinned);
            EXPECT_TRUE(pinned->switch_to_static_fs(pin.server));
            EXPECT_EQ(pinned->is_static_fs_unavailable(), pin.unavailable) << pin.app << " at FS #" << pin.server;
        }
        EXPECT_EQ(AppsRegistry::current()->findApp(101)->max_routes(), 1) << "Counter-Strike 2: one UDP route";
        closeApp();
        controller.reset();
    }
}

TEST_F(LifecycleTest, TheBuiltInInterfaceModelEndsTheDiscoveryStepWithMultiInternetOn)
{
    useFakes = false;
    makeApp({ "--skip-update" }, [](DiskStorage& s) { EXPECT_TRUE(s.replication.isEnabled.write(true)); });
    ASSERT_TRUE(app->enableMultiInternet()) << "multi-internet needs the WFP driver's stand-in";
    takeStatuses();
    const auto data = signIn();
    ASSERT_TRUE(data);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running));
    auto statuses = takeStatuses();
    std::erase(statuses, "waiting_remote_config");
    EXPECT_EQ(statuses,
        (std::vector<std::string> {
            "login", "loading_apps", "discover_network_interfaces", "network_map", "running" }));
    EXPECT_EQ(LogKeeper::count("[NetworkInterfaces] Monitoring started", 3), 1);
    controller->logout(false);
    ASSERT_TRUE(waitForStatus(AppStatus::Started));
    EXPECT_EQ(LogKeeper::count("[NetworkInterfaces] Stop monitoring", 3), 1);
}

TEST_F(LifecycleTest, TheBuiltInPingMonitorComesOnlyWithItsOptionAndReportsToTheLocalService)
{
    // The gateway search reaches only loopback here: a port nobody listens on.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    closed.close();
    struct LoopbackGatewaySearch {
        explicit LoopbackGatewaySearch(quint16 port)
        {
            ::PingMonitor::defaultGatewaySearchHost = QStringLiteral("127.0.0.1");
            ::PingMonitor::defaultGatewaySearchPort = port;
        }
        ~LoopbackGatewaySearch()
        {
            ::PingMonitor::defaultGatewaySearchHost = QStringLiteral("www.example.com");
            ::PingMonitor::defaultGatewaySearchPort = 443;
        }
    } search(closedPort);
    useFakes = false;

    makeApp({ "--skip-update" });
    ASSERT_TRUE(signIn());
    EXPECT_TRUE(app->findChildren<::PingMonitor*>().empty());
    EXPECT_EQ(LogKeeper::count("[PingMonitor]", -1), 0);
    EXPECT_EQ(LogKeeper::count("PingMonitor not in this build", -1), 0);
    closeApp();

    makeApp({ "--skip-update", "--enable-ping-monitoring" });
    ASSERT_TRUE(signIn());
    const auto monitors = app->findChildren<::PingMonitor*>();
    ASSERT_EQ(monitors.size(), 1);
    QPointer<::PingMonitor> monitor = monitors.front();
    EXPECT_TRUE(monitor->lookup_url().toString().startsWith(app->webServiceAddress()));
    EXPECT_TRUE(waitUntil([] { return LogKeeper::count("[PingMonitor] Detecting gateway failed: ", 4) == 1; }));

    // A connection to a Frankfurt game server: the service names its datacenter's probe, pinged
    // by ICMP over loopback, and takes the record of each result.
    if (IcmpPinger::available(false)) {
        auto connection = testsupport::stubConnection(41);
        connection->remote_address = boost::asio::ip::make_address("127.0.1.2");
        monitor->start_detection(connection, 0);
        ASSERT_TRUE(waitUntil([] { return LogKeeper::count("[PingMonitor #41] Report upload success", 4) >= 1; }));
        EXPECT_EQ(LogKeeper::count("[PingMonitor #41] Start monitoring", 4), 1);
        ASSERT_EQ(monitor->connections().count(41), 1u);
        EXPECT_EQ(monitor->connections().at(41).target_address, QHostAddress("127.0.1.1"));
        const auto samples = service->service().pingMonitor().samples();
        ASSERT_FALSE(samples.empty());
        const auto first = QJsonDocument::fromJson(QByteArray::fromStdString(samples.front())).object();
        EXPECT_TRUE(first.contains("direct_avg"));
    }

    controller->logout(false);
    EXPECT_TRUE(waitUntil([&] { return monitor.isNull(); }));
}

// What one signed-in user leaves behind, taken while the session lasts: its QObject services by
// guarded pointer, with their class names, and the shared ones by weak reference.
struct SessionTraces {
    explicit SessionTraces(const SignedInSession& session)
    {
        const QObject* services[] = { session.ruleMonitor.get(), session.remoteConfig.get(), session.tunnelKick.get(),
            session.alertsReceiver.get(), session.metricEdge.get(), session.eventService.get(),
            session.userMessagesReceiver.get(), session.appsRegistry.get(), session.iconCache.get(),
            session.remoteBanners.get(), session.remoteSurveys.get(), session.dnsOverride.get() };
        for (const QObject* service : services) {
            if (!service)
                continue;
            objects.emplace_back(const_cast<QObject*>(service));
            classNames.insert(service->metaObject()->className());
        }
        domainNameServer = session.domainNameServer.server;
        networkMap = session.networkMap;
    }
    bool allGone() const
    {
        return std::all_of(objects.begin(), objects.end(), [](const auto& object) { return object.isNull(); })
            && domainNameServer.expired() && networkMap.expired();
    }

    std::vector<QPointer<QObject>> objects;
    std::set<std::string> classNames;
    std::weak_ptr<DomainNameServer> domainNameServer;
    std::weak_ptr<const NetworkMap> networkMap;
};

// With the built-in services (the sanitizer build runs this one too): a logout takes every
// service of the first user with it, nothing of that kind stays among the application's objects,
// and the second sign-in of the process gets services of its own that run up to "running".
TEST_F(LifecycleTest, ALogoutLeavesNothingOfTheFirstUserForTheNextSignIn)
{
    useFakes = false;
    makeApp({ "--skip-update" });
    std::optional<SessionTraces> first;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_FALSE(app->signedIn());
        EXPECT_FALSE(CatalogueSessionQmlContext::isInstalled());
        const auto data = signIn();
        ASSERT_TRUE(data);
        ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
        ASSERT_TRUE(waitForStatus(AppStatus::Running));
        const SignedInSession* session = app->signedIn();
        ASSERT_TRUE(session);
        EXPECT_EQ(session->id, data->sessionId);
        EXPECT_EQ(CatalogueSessionQmlContext::current().eventService(), session->eventService.get());
        SessionTraces traces(*session);
        // Every service of this build is made: none may escape the check.
        EXPECT_EQ(traces.objects.size(), 12u);
        EXPECT_FALSE(traces.domainNameServer.expired());
        EXPECT_FALSE(traces.networkMap.expired());
        if (first) {
            EXPECT_TRUE(first->allGone()) << "still gone during the second session";
            EXPECT_EQ(AppsRegistry::current(), session->appsRegistry.get());
        }

        controller->logout(false);
        ASSERT_TRUE(waitForStatus(AppStatus::Started));
        EXPECT_FALSE(app->signedIn());
        EXPECT_FALSE(CatalogueSessionQmlContext::isInstalled());
        EXPECT_EQ(CatalogueSessionQmlContext::current().remoteSurveys(), nullptr);
        EXPECT_EQ(AppsRegistry::current(), nullptr);
        EXPECT_FALSE(app->sessionRemoteConfig());
        EXPECT_FALSE(app->pingRuleMonitor());
        EXPECT_TRUE(waitUntil([&] { return traces.allGone(); }));
        for (const QObject* left : app->findChildren<QObject*>())
            EXPECT_EQ(traces.classNames.count(left->metaObject()->className()), 0u) << left->metaObject()->className();
        first.emplace(std::move(traces));
    }
}

} // namespace
} // namespace lifecycletest
