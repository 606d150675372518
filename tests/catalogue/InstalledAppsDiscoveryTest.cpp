// Discovered games reach their apps and the controller's model: the registry stores each
// discovery, the controller runs one discovery at a time on the thread pool with the signals in
// order, and the boosted-ping estimate of the discovered apps reaches the model's Ping role.
#include "AppsFixture.h"

#include "catalogue/DiscoveredAppsModel.h"
#include "catalogue/qml/AppController.h"
#include "catalogue/scanner/AppScanner.h"
#include "routes/network/Datacenter.h"
#include "support/InstalledGames.h"
#include "support/RouteAnswers.h"

#include <QSignalSpy>

#include <future>

namespace cataloguetest {
namespace {

using scanner_helper::DiscoveredApp;
using testsupport::LogKeeper;

// The name is built from the id, as in "found 102", and differs from the catalogue names the tests
// pass to addApp. A discovery that reaches its app here is therefore matched by something other
// than the name.
DiscoveredApp found(int id, int type, const char* uri)
{
    DiscoveredApp app;
    app.id = id;
    app.name = "found " + std::to_string(id);
    app.type = type;
    app.uri = uri;
    return app;
}

// The controller is a member, so it is built after the AppsTest base and destroyed before it. Each
// test gets a fresh one, with no discovery or model rows left from another test.
class InstalledAppsDiscoveryTest : public AppsTest {
protected:
    // Reads through the model at the moment of the call, so a test has to wait for the
    // controller's signal before asking. Rows count from 0 in the order in which the discovered
    // apps are shown.
    QVariant role(int row, int role) const
    {
        auto* model = controller->installedApps();
        return model->data(model->index(row, 0), role);
    }
    std::unique_ptr<AppController> controller = std::make_unique<AppController>();
};

} // namespace

TEST_F(InstalledAppsDiscoveryTest, RegistryStoresEachDiscoveryAnew)
{
    App* a = addApp(101, QStringLiteral("A"));
    App* b = addApp(102, QStringLiteral("B"));
    App* c = addApp(103, QStringLiteral("C"));
    // Set directly on the app, without a discovery run, so that the next applyDiscoveredApps has
    // an old entry to clear. App 103 is missing from the list below.
    c->m_discovered = found(103, scanner_helper::GenericProvider, "file:///old");

    // The order differs from that of the addApp calls, and 999 belongs to no app. From 102, 999,
    // 101 the result must be b, then a: discovery order is kept and the unknown id leaves no gap
    // or null entry.
    std::vector<DiscoveredApp> games { found(102, scanner_helper::EpicProvider, "epic"),
        found(999, scanner_helper::SteamProvider, "none"), found(101, scanner_helper::SteamProvider, "steam") };
    const auto apps = registry->applyDiscoveredApps(games);
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0], b);
    EXPECT_EQ(apps[1], a);
    EXPECT_EQ(b->m_discovered->uri, "epic");
    EXPECT_EQ(a->m_discovered->type, scanner_helper::SteamProvider);
    EXPECT_FALSE(c->is_installed()) << "an earlier discovery is cleared";

    // An empty list is still a complete discovery: it clears what the previous call stored on a
    // and b instead of leaving it in place.
    std::vector<DiscoveredApp> none;
    EXPECT_TRUE(registry->applyDiscoveredApps(none).empty());
    EXPECT_FALSE(a->is_installed());
    EXPECT_FALSE(b->is_installed());
}

// The machine has a Steam and a generic game of the mapping: three growing lists, each shown by
// the model with its provider and launch address, then the end of the discovery.
TEST_F(InstalledAppsDiscoveryTest, DiscoveryFillsTheModelAfterEachScannerThenEnds)
{
    addApp(101, QStringLiteral("Counter-Strike 2"));
    addApp(150, QStringLiteral("Demo"));
    addApp(151, QStringLiteral("Not installed"));
    testsupport::InstalledGames machine;
    machine.steam({ QStringLiteral("Library") });
    machine.steamGame(QStringLiteral("Library"), QStringLiteral("730"), QStringLiteral("Counter-Strike 2"));
    const QString demo = machine.file(QStringLiteral("Brevano Demo Game/demo.exe"));
    machine.compatibilityEntry(demo);
    auto registryStore = machine.registry;
    // Replaces the discovery with one over the prepared machine. The store is captured by value
    // because the run happens on a pool thread, apart from this function's locals.
    controller->setDiscoveryRun([registryStore](const auto& callback) {
        AppScanner(
            [] {
                // App 101 is tied to Steam id 730, app 150 to a path pattern, and app 151 to a
                // Steam id the machine does not have. The raw string leaves both backslashes for
                // the JSON parser, which turns them into one. The pattern is lower case while the
                // folder is "Brevano Demo Game", so the match has to ignore case.
                return scanner_helper::loadGamesMapping(R"([{ "app_id": 101, "steam_id": "730" },
                    { "app_id": 150, "other_paths": ["brevano demo game\\*.exe"] }, { "app_id": 151, "steam_id": "1" }])");
            },
            registryStore)
            .run(callback);
    });

    // Each signal is noted with the row count read inside the handler, which shows what a listener
    // finds in the model at that moment and not only at the end.
    std::vector<std::pair<std::string, int>> events;
    QObject::connect(controller.get(), &AppController::installedGamesDiscovered,
        [&] { events.emplace_back("discovered", controller->installedApps()->rowCount()); });
    QObject::connect(
        controller.get(), &AppController::gameDiscoveringFinished, [&] { events.emplace_back("finished", 0); });
    controller->discoverInstalledApps();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !events.empty() && events.back().first == "finished"; }));
    // The second list brings no new app, so the count stays at 1, yet the signal still comes: it
    // announces each list, not each change. The generic game then raises the count to 2.
    EXPECT_EQ(events,
        (std::vector<std::pair<std::string, int>> {
            { "discovered", 1 }, { "discovered", 1 }, { "discovered", 2 }, { "finished", 0 } }));

    EXPECT_EQ(role(0, DiscoveredAppsModel::Id).toInt(), 101);
    EXPECT_EQ(role(0, DiscoveredAppsModel::Provider).toUInt(), 1u);
    EXPECT_EQ(role(0, DiscoveredAppsModel::Uri).toString(), QStringLiteral("steam://rungameid/730"));
    EXPECT_EQ(role(1, DiscoveredAppsModel::Provider).toUInt(), 0u);
    // A game without a launcher is started by the file URL of its executable. Fully encoded, the
    // spaces in "Brevano Demo Game" become %20.
    EXPECT_EQ(role(1, DiscoveredAppsModel::Uri).toString(), QUrl::fromLocalFile(demo).toString(QUrl::FullyEncoded));
    EXPECT_EQ(role(1, DiscoveredAppsModel::Ping).toInt(), 0) << "never measured";
    EXPECT_TRUE(registry->findApp(150)->is_installed());
    EXPECT_FALSE(registry->findApp(151)->is_installed());
}

TEST_F(InstalledAppsDiscoveryTest, OneDiscoveryAtATimeAndNoneWithoutARegistry)
{
    addApp(101, QStringLiteral("A"));
    // This gate holds the first discovery on its pool thread until the test opens it, so the
    // second request surely arrives while the first is running. A shared_future can be copied into
    // the lambda, and once released it lets the later run pass without waiting.
    std::promise<void> release;
    auto released = release.get_future().share();
    controller->setDiscoveryRun([released](const auto& callback) {
        released.wait();
        callback({ found(101, scanner_helper::SteamProvider, "steam://rungameid/1") });
    });
    QSignalSpy discovered(controller.get(), &AppController::installedGamesDiscovered);
    QSignalSpy finished(controller.get(), &AppController::gameDiscoveringFinished);

    controller->discoverInstalledApps();
    LogKeeper::clear();
    controller->discoverInstalledApps();
    EXPECT_EQ(LogKeeper::count(
                  "[AppController] Already discovering installed apps, skipping new discovery request", Log::Warning),
        1);
    // The finished signal cannot come before this, so the release has to precede the wait.
    release.set_value();
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(discovered.count(), 1);
    EXPECT_EQ(finished.count(), 1) << "the skipped request started nothing";

    // With games shown, a new request announces them at once and discovers again.
    controller->discoverInstalledApps();
    // No event loop has run since the request, so this second signal was emitted inside the call
    // itself. The third comes with the new run's own list.
    EXPECT_EQ(discovered.count(), 2);
    EXPECT_EQ(LogKeeper::count("Installed apps are already discovered, inform the listeners", Log::Warning), 1);
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(discovered.count(), 3);

    // The fixture's pointer is cleared together with the release, so nothing afterwards reaches
    // the registry through it.
    AppsRegistry::releaseCurrent();
    registry = nullptr;
    controller->discoverInstalledApps();
    EXPECT_EQ(
        LogKeeper::count("[AppController] Apps registry is unavailable, cannot discover installed apps", Log::Warning),
        1);
    // Passing means no signal came, so this wait always takes its full 200 ms.
    EXPECT_FALSE(finished.wait(200)) << "no task without a registry";
}

// The estimate runs on the pool over the registry's network map: the model's Ping role shows it
// once boostedPingResultReady has come the second time.
TEST_F(InstalledAppsDiscoveryTest, BoostedPingsReachThePingRole)
{
    // The id 101 ties the pieces together: it is the app's final server and also the key of the
    // datacenter's latency below.
    auto server = std::make_shared<FinalServer>();
    server->id = 101;
    server->continent = BREVANO_CONTINENT_EUROPE;
    NetworkMap::PingQuestions pings;
    pings.clientToBridge = [](auto, libbrevano::BridgeServerID) {
        libbrevano::DualStackPing ping;
        ping.ipv4 = 20;
        return ping;
    };
    // With 0 ms on this leg, the route costs just the 20 ms from client to bridge, which keeps the
    // expected sum easy to follow.
    pings.bridgeToFinal = [](auto, auto) { return libbrevano::Ping(0); };
    pings.analysedContinents = [] { return std::optional<BREVANO_CONTINENT>(BREVANO_CONTINENT_EUROPE); };
    registry->network_map = std::make_shared<NetworkMap>(
        std::vector<std::shared_ptr<const FinalServer>> { server },
        [](auto, auto, auto, auto, auto, auto) {
            return testsupport::routeAnswer({ { 0, 1 } });
        },
        pings, testsupport::bridgeTable({ 1 }));

    auto dc = std::make_shared<Datacenter>();
    dc->id = 4;
    dc->setLatencies({ { 101, 7 } });
    AppDescriptor descriptor;
    descriptor.record = std::make_shared<libbrevano::AppRecord>();
    descriptor.id = 34;
    descriptor.name = QStringLiteral("Measured");
    descriptor.finalServerIds = { 101 };
    descriptor.datacenters = { dc };
    auto* measured = new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, registry);
    // The key must equal the descriptor's id, since the discovery below reports the app as 34.
    registry->apps.insert(34, measured);
    addApp(35, QStringLiteral("Without datacenters"));
    controller->setDiscoveryRun([](const auto& callback) {
        callback({ found(34, scanner_helper::SteamProvider, "a"), found(35, scanner_helper::SteamProvider, "b") });
    });
    QSignalSpy finished(controller.get(), &AppController::gameDiscoveringFinished);
    controller->discoverInstalledApps();
    // The estimate covers discovered apps, so the discovery has to be over before it is launched;
    // otherwise the model would have no rows to fill.
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));

    QSignalSpy ready(controller.get(), &AppController::boostedPingResultReady);
    LogKeeper::clear();
    controller->measureBoostedPingOnDiscoveredApps();
    EXPECT_EQ(ready.count(), 1) << "announced when launched";
    ASSERT_TRUE(testsupport::waitUntil([&] { return ready.count() == 2; }));
    // 20 ms to the bridge, 0 ms on to server 101 and 7 ms from there to the datacenter give 27.
    EXPECT_EQ(role(0, DiscoveredAppsModel::Ping).toInt(), 27) << "route 20 ms plus the datacenter's 7 ms";
    EXPECT_EQ(measured->m_boosted_ping.fs, 101);
    EXPECT_EQ(role(1, DiscoveredAppsModel::Ping).toInt(), 0);
    EXPECT_EQ(
        LogKeeper::count("[AppController] Boosted ping for app Measured: best FS = 101, ping = 27", Log::Debug), 1);
    EXPECT_EQ(LogKeeper::count(
                  "[AppController] Boosted ping for app Without datacenters: best FS = none, ping = 0", Log::Debug),
        1);
}

} // namespace cataloguetest
