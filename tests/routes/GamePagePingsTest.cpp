// The game page's pings: the rate-limited routes ping, its periodic refresh and what stops it,
// and the region pings with their worker (estimates, published order, stops and stale passes).
#include "routes/PingTask.h"
#include "routes/gamepage/GamePageController.h"
#include "runtime/ClientBase.h"
#include "support/GamePageFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

using namespace routestest;
using testsupport::LogKeeper;
using testsupport::waitUntil;

namespace {

using namespace std::chrono_literals;

constexpr const char* rateLimited = "Request to update pings will be rejected because previous update was done";
constexpr const char* noRoutes = "No static routes available, request to update pings will be rejected";
// A route ping reached the routing library's start (here: no application, so it fails there).
constexpr const char* taskStarted = "Core application is not created";
constexpr const char* passApplied = "[GamePage] Custom regions pings update done";

class GamePagePingsTest : public GamePageFixture {
protected:
    void SetUp() override
    {
        GamePageFixture::SetUp();
        context.client = std::make_shared<ClientBase>();
    }

    // The page's route-ping tasks not deleted yet; the deletions pending before are done first.
    static std::vector<PingTask*> liveTasks(GamePageController& page)
    {
        const auto tasks = page.findChildren<PingTask*>();
        return { tasks.begin(), tasks.end() };
    }
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Loads a disabled app: the page waits for one network-map run first.
    void load(GamePageController& page, int id)
    {
        page.setAppId(id);
        Q_EMIT mapController.networkMapCompleted(true);
    }

    // A disabled app with regions and no final servers of its own: each region's final servers (ids of the map) and
    // datacenters (ids of `datacenters`).
    struct RegionSpec {
        std::int32_t id;
        const char* name;
        std::uint8_t continent;
        std::vector<libbrevano::FinalServerID> servers;
        std::vector<std::int32_t> datacenterIds;
    };
    App* addRegionApp(int id, const std::vector<RegionSpec>& regions)
    {
        auto record = std::make_shared<libbrevano::AppRecord>();
        record->supports_tcp = true;
        AppDescriptor descriptor;
        descriptor.record = record;
        descriptor.id = id;
        descriptor.name = QStringLiteral("Game %1").arg(id);
        descriptor.category = QStringLiteral("game");
        for (const auto& r : regions)
            descriptor.regions.push_back({ r.id, QString::fromLatin1(r.name), r.continent, {}, r.datacenterIds });
        auto* app = new App(descriptor, datacenters, std::nullopt, registry);
        EXPECT_TRUE(app->set_tcp_connection_routes(2, 0));
        // The catalogue fills the servers from its network map, which these tests do not install.
        for (std::size_t i = 0; i < regions.size(); ++i)
            for (const auto fs : regions[i].servers)
                app->m_regions[i]->final_servers.push_back(context.map->finalServer(fs));
        registry->apps.insert(id, app);
        return app;
    }
    void addDatacenter(std::int32_t id, Datacenter::Latencies latencies)
    {
        auto datacenter = std::make_shared<Datacenter>();
        datacenter->id = static_cast<libbrevano::DatacenterID>(id);
        datacenter->setLatencies(std::move(latencies));
        (*datacenters)[static_cast<std::uint32_t>(id)] = std::move(datacenter);
    }

    // Two final servers measured through their own bridges, with a datacenter each: server 1
    // (datacenter 100) estimated at 40 ms, server 2 (datacenter 200) at 25 ms.
    void scriptTwoMeasuredServers()
    {
        script->routes[1] = { route({ 10 }) };
        script->routes[2] = { route({ 20 }) };
        script->client = { { { 0, 10 }, { 25, std::nullopt } }, { { 0, 20 }, { 15, std::nullopt } } };
        script->bridgeToFinal = { { { 10, 1 }, 0 }, { { 20, 2 }, 5 } };
        addDatacenter(100, { { 1, 15 } });
        addDatacenter(200, { { 2, 5 } });
    }

    static std::vector<std::string> names(const QJsonArray& list)
    {
        std::vector<std::string> values;
        for (const auto& entry : list)
            values.push_back(entry.toObject().value("name").toString().toStdString());
        return values;
    }

    std::shared_ptr<DatacenterTable> datacenters = std::make_shared<DatacenterTable>();
};

} // namespace

// One accepted request a second: a request 999 ms after the last accepted one is refused with
// the warning and no ping; one 1000 ms after it pings the first bridge of every displayed route
// (repeats included). A request that finds no displayed routes still counts for the limit.
TEST_F(GamePagePingsTest, RoutesPingIsLimitedToOneASecond)
{
    script->routes[1] = { route({ 10 }), route({ 10, 30 }) };
    script->client = { { { 0, 10 }, { 20, std::nullopt } } };
    script->bridgeToBridge = { { { 10, 30 }, 4 } };
    script->bridgeToFinal = { { { 10, 1 }, 5 }, { { 30, 1 }, 5 } };
    addPageApp(5, 1);
    GamePageController page(context, nullptr);
    page.setAppId(5);
    ASSERT_EQ(page.displayed().size(), 2);
    const auto start = context.clock;

    struct Step {
        const char* name;
        std::chrono::milliseconds at;
        bool pings;
        std::optional<int> refusedAfter;
    };
    const Step steps[] = {
        { "first request", 0ms, true, std::nullopt },
        { "999 ms later", 999ms, false, 999 },
        { "1000 ms after the accepted one", 1000ms, true, std::nullopt },
        { "at once again", 1000ms, false, 0 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        LogKeeper::clear();
        flushDeletes();
        context.clock = start + step.at;
        const bool result = page.updateRoutesPing();
        const auto tasks = liveTasks(page);
        if (step.pings) {
            ASSERT_EQ(tasks.size(), 1);
            EXPECT_EQ(tasks[0]->target_ids, (std::vector<std::uint32_t> { 10, 10 }));
            EXPECT_FALSE(result); // the library's start failed here
            EXPECT_EQ(LogKeeper::count("[GamePage] Update latency", Log::Debug), 1); // its end refreshed the rows
            EXPECT_EQ(page.routes().size(), 2);
        } else {
            EXPECT_TRUE(tasks.empty());
            EXPECT_TRUE(result);
            EXPECT_EQ(LogKeeper::count(rateLimited + std::string(" ") + std::to_string(*step.refusedAfter) + " ms. ago",
                          Log::Warning),
                1);
        }
    }

    // Without displayed routes: the answer is the automatic flag, and the limit still moves.
    App* automatic = addPageApp(6);
    EXPECT_TRUE(automatic->switch_to_dynamic_fs_continent(4));
    EXPECT_TRUE(automatic->enable());
    page.setAppId(6);
    ASSERT_TRUE(page.automaticFs());
    ASSERT_TRUE(page.displayed().empty());
    LogKeeper::clear();
    context.clock = start + 5000ms;
    EXPECT_TRUE(page.updateRoutesPing());
    EXPECT_EQ(LogKeeper::count(noRoutes, Log::Debug), 1);
    context.clock = start + 5500ms;
    EXPECT_TRUE(page.updateRoutesPing());
    EXPECT_EQ(LogKeeper::count(rateLimited, Log::Warning), 1);
    EXPECT_EQ(LogKeeper::count(noRoutes, Log::Debug), 1);
    flushDeletes();
    EXPECT_TRUE(liveTasks(page).empty());

    // Without a client runtime there is nothing to ping with: false, and the periodic ping stops.
    ASSERT_TRUE(page.periodicRoutesPingActive());
    context.client.reset();
    context.clock = start + 9000ms;
    EXPECT_FALSE(page.updateRoutesPing());
    EXPECT_FALSE(page.periodicRoutesPingActive());
}

// The diagram's refresh tells its outcomes apart, where the plain request folds them into one
// flag: a run that could not start ends at once with "not measured", a request within a second
// is throttled, no displayed route leaves nothing to measure, and without a client runtime there
// is nothing to ping with.
TEST_F(GamePagePingsTest, RefreshTellsItsOutcomesApart)
{
    script->routes[1] = { route({ 10 }) };
    script->client = { { { 0, 10 }, { 20, std::nullopt } } };
    script->bridgeToFinal = { { { 10, 1 }, 5 } };
    addPageApp(5, 1);
    App* automatic = addPageApp(6);
    EXPECT_TRUE(automatic->switch_to_dynamic_fs_continent(4));
    EXPECT_TRUE(automatic->enable());
    GamePageController page(context, nullptr);
    QSignalSpy finished(&page, &GamePageController::routesPingFinished);
    const auto start = context.clock;

    struct Step {
        const char* name;
        int app;
        std::chrono::milliseconds at;
        bool withClient;
        const char* answer;
        int finishedAfter;
    };
    const Step steps[] = {
        { "a run the library does not start", 5, 0ms, true, "failed", 1 },
        { "again within a second", 5, 500ms, true, "throttled", 1 },
        { "automatic routes", 6, 2000ms, true, "nothingToMeasure", 1 },
        { "no client runtime", 5, 4000ms, false, "unavailable", 1 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        page.setAppId(step.app);
        if (!step.withClient)
            context.client.reset();
        context.clock = start + step.at;
        EXPECT_EQ(page.refreshRoutesPing(), QString::fromLatin1(step.answer));
        EXPECT_EQ(finished.size(), step.finishedAfter);
    }
    ASSERT_FALSE(finished.isEmpty());
    EXPECT_FALSE(finished.at(0).at(0).toBool()) << "a run that did not start measured nothing";
}

// The periodic ping runs from an app load on; each tick pings only while real-time optimization
// is on (read at every tick) and obeys the rate limit.
TEST_F(GamePagePingsTest, PeriodicRoutesPingFollowsTheSetting)
{
    context.pageTiming.periodicRoutesPing = 1ms;
    script->routes[1] = { route({ 10 }) };
    script->client = { { { 0, 10 }, { 20, std::nullopt } } };
    script->bridgeToFinal = { { { 10, 1 }, 5 } };
    addPageApp(5, 1);
    GamePageController page(context, nullptr);
    EXPECT_FALSE(page.periodicRoutesPingActive());
    page.setAppId(5);
    auto* timer = page.findChild<QTimer*>("periodicPingTimer");
    ASSERT_TRUE(timer);
    EXPECT_EQ(LogKeeper::count("[GamePage] Periodic routes ping update started", Log::Debug), 1);
    QSignalSpy ticks(timer, &QTimer::timeout);

    ASSERT_TRUE(waitUntil([&] { return ticks.size() >= 3; }));
    EXPECT_EQ(LogKeeper::count(taskStarted), 0);
    EXPECT_EQ(LogKeeper::count(rateLimited), 0);

    ASSERT_TRUE(storage.routes.realtimeOptimization.write(true));
    ASSERT_TRUE(waitUntil([&] { return LogKeeper::count(rateLimited) >= 1; }));
    // The clock stands still: one tick pinged, the later ones were refused.
    EXPECT_EQ(LogKeeper::count(taskStarted), 1);
    context.clock += 1000ms;
    ASSERT_TRUE(waitUntil([&] { return LogKeeper::count(taskStarted) == 2; }));
}

// The periodic ping stops at an app switch, at the start of a logout (also the way to quit) and
// when a tick finds no client runtime; a stopped ping is not restarted by anything but a load.
TEST_F(GamePagePingsTest, PeriodicRoutesPingStops)
{
    context.pageTiming.periodicRoutesPing = 1ms;
    ASSERT_TRUE(storage.routes.realtimeOptimization.write(true));
    App* app = addPageApp(5);
    EXPECT_TRUE(app->switch_to_dynamic_fs_continent(4));
    EXPECT_TRUE(app->enable());
    const std::vector<std::pair<const char*, std::function<void(GamePageController&)>>> stoppers = {
        { "app switch", [](GamePageController& page) { page.setAppId(-1); } },
        { "logout", [](GamePageController& page) { page.onSessionEnding(); } },
        { "no client runtime",
            [this](GamePageController&) {
                context.client.reset();
                ASSERT_TRUE(waitUntil([] {
                    return LogKeeper::count("[GamePage] Periodic routes ping update stopped", Log::Debug) == 1;
                }));
            } },
    };
    for (const auto& [name, stop] : stoppers) {
        SCOPED_TRACE(name);
        LogKeeper::clear();
        context.client = std::make_shared<ClientBase>();
        GamePageController page(context, nullptr);
        page.setAppId(5);
        ASSERT_TRUE(page.periodicRoutesPingActive());
        QPointer<QTimer> timer = page.findChild<QTimer*>("periodicPingTimer");
        stop(page);
        EXPECT_FALSE(page.periodicRoutesPingActive());
        EXPECT_EQ(LogKeeper::count("[GamePage] Periodic routes ping update stopped", Log::Debug), 1);
        flushDeletes();
        EXPECT_TRUE(timer.isNull());
    }
}

// A region's estimate: the lowest sum of a final server's best route ping and a datacenter's
// latency from that server; 0 when no sum exists although a server has an estimate; nothing
// when none has. 1000 ms is "not measured" on either side.
TEST_F(GamePagePingsTest, RegionEstimate)
{
    script->servers.push_back(finalServer(3, "Rome", 4));
    script->routes[1] = { route({ 10 }), route({ 20 }) };
    script->routes[3] = { route({ 30 }) };
    script->client = { { { 0, 10 }, { 30, std::nullopt } }, { { 0, 20 }, { 20, std::nullopt } },
        { { 0, 30 }, { 995, std::nullopt } } };
    script->bridgeToFinal = { { { 10, 1 }, 5 }, { { 20, 1 }, 5 }, { { 30, 3 }, 5 } };
    const auto map = scriptedMap(script, bridges);
    const auto datacenter = [](Datacenter::Latencies latencies) {
        auto d = std::make_shared<Datacenter>();
        d->setLatencies(std::move(latencies));
        return d;
    };
    struct Case {
        const char* name;
        std::vector<libbrevano::FinalServerID> servers;
        std::vector<Datacenter::Latencies> latencies;
        std::optional<int> ping;
    };
    const Case cases[] = {
        { "best route plus latency", { 1 }, { { { 1, 15 } } }, 40 },
        { "lowest over datacenters", { 1 }, { { { 1, 15 } }, { { 0, 1 }, { 1, 7 }, { 2, 1 } } }, 32 },
        { "lowest over servers", { 3, 1 }, { { { 1, 15 }, { 3, 1 } } }, 40 },
        { "no entry for the server", { 1 }, { { { 0, 1 }, { 2, 1 } } }, 0 },
        { "latency not measured", { 1 }, { { { 1, 1000 } } }, 0 },
        { "route estimate not measured", { 3 }, { { { 3, 1 } } }, 0 },
        { "no datacenters", { 1 }, {}, 0 },
        { "no route", { 2 }, { { { 2, 1 } } }, std::nullopt },
        { "no servers", {}, { { { 1, 15 } } }, std::nullopt },
    };
    const FsSelectionController::RouteQuery query { false, false, 2, { 5, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Region region;
        for (const auto fs : c.servers)
            region.final_servers.push_back(map->finalServer(fs));
        for (const auto& latencies : c.latencies)
            region.datacenters.push_back(datacenter(latencies));
        EXPECT_EQ(GamePageController::estimateRegionPing(*map, query, region), c.ping);
    }
}

// The page lists the regions at once without pings, then the worker's estimates: measured ones by
// ascending ping, the others by name. A new pass with the same outcome publishes nothing new; an
// app without regions has an empty list.
TEST_F(GamePagePingsTest, RegionListPublishedInOrder)
{
    scriptTwoMeasuredServers();
    const App* app = addRegionApp(7,
        { { 1, "North", 4, { 1 }, { 100 } }, { 2, "Bermuda", 8, {}, {} }, { 3, "South", 32, { 2 }, { 200 } },
            { 4, "Atlantis", 16, {}, { 100 } } });
    addPageApp(5, 1);
    GamePageController page(context, nullptr);
    QSignalSpy published(&page, &GamePageController::availableFsRegionsChanged);
    load(page, 7);
    ASSERT_GE(published.size(), 1);
    EXPECT_EQ(names(published.at(0).at(0).toJsonArray()),
        (std::vector<std::string> { "Atlantis", "Bermuda", "North", "South" }));

    ASSERT_TRUE(waitUntil([&] { return LogKeeper::count(passApplied) == 1; }));
    const QJsonArray expected {
        QJsonObject {
            { "id", 3 }, { "name", "South" }, { "continent", "OC" }, { "ping", 25 }, { "isUpdatePingButton", false } },
        QJsonObject {
            { "id", 1 }, { "name", "North" }, { "continent", "EU" }, { "ping", 40 }, { "isUpdatePingButton", false } },
        QJsonObject {
            { "id", 4 }, { "name", "Atlantis" }, { "continent", "AF" }, { "ping", 0 }, { "isUpdatePingButton", true } },
        QJsonObject {
            { "id", 2 }, { "name", "Bermuda" }, { "continent", "AS" }, { "ping", 0 }, { "isUpdatePingButton", true } },
    };
    EXPECT_EQ(page.availableFsRegions(), expected);
    for (const auto& question : script->askedSoFar()) {
        EXPECT_EQ(question.port, 50000);
        EXPECT_EQ(question.count, static_cast<std::uint64_t>(app->max_routes()));
        EXPECT_EQ(question.target, (std::pair<std::uint32_t, bool> { 7, false }));
    }

    // A completed network-map run starts a new pass; its equal outcome is not published again.
    const auto before = published.size();
    Q_EMIT mapController.networkMapCompleted(true);
    ASSERT_TRUE(waitUntil([&] { return LogKeeper::count(passApplied) == 2; }));
    EXPECT_EQ(published.size(), before);

    page.setAppId(5);
    EXPECT_TRUE(page.availableFsRegions().isEmpty());
    EXPECT_FALSE(page.regionPingsActive());
}

// A region chosen automatically has its estimated ping once the region pings measured it: the
// region's own; another region follows, and one not measured has none (the page read nothing while
// the server was chosen automatically).
TEST_F(GamePagePingsTest, AnAutomaticRegionsEstimateIsItsRegionsPing)
{
    scriptTwoMeasuredServers();
    addRegionApp(
        7, { { 1, "North", 4, { 1 }, { 100 } }, { 2, "Bermuda", 8, {}, {} }, { 3, "South", 32, { 2 }, { 200 } } });
    GamePageController page(context, nullptr);
    load(page, 7);
    ASSERT_TRUE(page.automaticFs());
    page.setAutoFsRegion(1);
    ASSERT_TRUE(waitUntil([&] { return LogKeeper::count(passApplied) >= 1; }));
    EXPECT_EQ(page.lastEstimatedPing(), 40);
    page.setAutoFsRegion(3);
    EXPECT_EQ(page.lastEstimatedPing(), 25);
    page.setAutoFsRegion(2);
    EXPECT_EQ(page.lastEstimatedPing(), 0);
}

// The region whose ping the list just measured (its "Update ping" chose it), picked again: no new
// measurement, so the page shows the figure the list showed (9 ms in the list, then 6 ms on the
// page a second later). Another region, or one not measured, is measured as before.
TEST_F(GamePagePingsTest, PickingTheRegionJustMeasuredMeasuresNothingMore)
{
    scriptTwoMeasuredServers();
    addRegionApp(7, { { 1, "North", 4, { 1 }, { 100 } }, { 3, "South", 32, { 2 }, { 200 } } });
    GamePageController page(context, nullptr);
    load(page, 7);
    page.setAutoFsRegion(1);
    ASSERT_TRUE(waitUntil([&] { return LogKeeper::count(passApplied) >= 1; }));
    const auto asked = mapController.selectionPings.size();
    page.setAutoFsRegion(1);
    EXPECT_EQ(mapController.selectionPings.size(), asked);
    EXPECT_EQ(page.lastEstimatedPing(), 40);
    page.setAutoFsRegion(3);
    EXPECT_EQ(mapController.selectionPings.size(), asked + 1);
}

// The start of a logout stops a pass held in the middle of a region and waits for it: nothing of
// it is applied afterwards, and the list keeps what it showed.
TEST_F(GamePagePingsTest, LogoutStopsTheRegionWorker)
{
    script->routes[1] = { route({ 10 }) };
    script->client = { { { 0, 10 }, { 25, std::nullopt } } };
    script->bridgeToFinal = { { { 10, 1 }, 0 } };
    addDatacenter(100, { { 1, 15 } });
    addRegionApp(7, { { 1, "North", 4, { 1 }, { 100 } }, { 2, "South", 4, { 1 }, { 100 } } });
    GamePageController page(context, nullptr);
    script->gate.close();
    load(page, 7);
    script->gate.awaitArrivals(1);
    const auto shown = page.availableFsRegions();
    std::thread opener([&] {
        while (page.regionPingsActive())
            std::this_thread::yield();
        script->gate.release();
    });
    page.onSessionEnding();
    opener.join();
    EXPECT_FALSE(page.regionPingsActive());
    EXPECT_EQ(LogKeeper::count("[GamePage] Stop custom regions pings update", Log::Debug), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(LogKeeper::count(passApplied), 0);
    EXPECT_EQ(page.availableFsRegions(), shown);
}

// A pass stopped after its last region still posts what it found; when the next app's pass has
// started by the time that arrives, it must not show up in the next app's list.
TEST_F(GamePagePingsTest, StoppedPassNeverFillsTheNextAppsList)
{
    script->routes[1] = { route({ 10 }) };
    script->client = { { { 0, 10 }, { 25, std::nullopt } } };
    script->bridgeToFinal = { { { 10, 1 }, 0 } };
    addDatacenter(100, { { 1, 15 } });
    addRegionApp(7, { { 1, "Old", 4, { 1 }, { 100 } } });
    addRegionApp(8, { { 2, "New", 4, { 1 }, { 100 } } });
    GamePageController page(context, nullptr);
    script->gate.close();
    load(page, 7);
    script->gate.awaitArrivals(1); // held at its only region: nothing checks the stop after it
    QSignalSpy published(&page, &GamePageController::availableFsRegionsChanged);
    std::thread opener([&] {
        while (page.regionPingsActive())
            std::this_thread::yield();
        script->gate.release();
    });
    load(page, 8);
    opener.join();
    ASSERT_TRUE(waitUntil([&] { return LogKeeper::count(passApplied) == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(LogKeeper::count(passApplied), 1);
    for (const auto& list : published)
        EXPECT_EQ(names(list.at(0).toJsonArray()), (std::vector<std::string> { "New" }));
    EXPECT_EQ(page.availableFsRegions().at(0).toObject().value("ping").toInt(), 40);
}
