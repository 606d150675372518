// The game page's routes ping on the routing library of a real sign-in to the local service: an
// accepted request pings the first bridges of the displayed routes and its end refreshes the
// diagram's latencies, whether the plain request or the diagram's refresh asked for it.
#include "account/InitialData.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "proxy/rules/RuleTables.h"
#include "routes/PingTask.h"
#include "routes/RoutesContext.h"
#include "routes/gamepage/GamePageController.h"
#include "support/FakeGamePageContext.h"
#include "support/RuntimeOnLocalService.h"
#include "support/ScriptedNetworkMap.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QSignalSpy>

using namespace routestest;
using testsupport::LogKeeper;

namespace {

class GamePageRoutesPingRun : public testsupport::RuntimeOnLocalService {
protected:
    void SetUp() override
    {
        RuntimeOnLocalService::SetUp();
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(storage, dir.path()));
        registry = new AppsRegistry(nullptr);
        context.registry = registry;
        context.store = &storage;
        context.client = client;
        context.rule = &rule;
    }
    void TearDown() override
    {
        delete registry;
        RuntimeOnLocalService::TearDown();
    }

    testsupport::TempDir dir;
    DiskStorage storage;
    AppsRegistry* registry = nullptr;
    std::optional<PingRule> rule;
    RoutesContext routes;
    RoutesContext::Scope installed { routes };
    FakeGamePageContext context;
};

} // namespace

TEST_F(GamePageRoutesPingRun, AcceptedRequestPingsTheFirstBridgesOfTheShownRoutes)
{
    signIn();
    // Bridges 1 and 3 of the shipped world; the page's own snapshot offers two routes over them.
    auto script = std::make_shared<MapScript>();
    script->servers = { finalServer(101, "Frankfurt game server 1", 4) };
    script->routes[101] = { route({ 1 }), route({ 3, 1 }) };
    script->client = { { { 0, 1 }, { 20, std::nullopt } }, { { 0, 3 }, { 30, std::nullopt } } };
    script->bridgeToBridge = { { { 3, 1 }, 2 } };
    script->bridgeToFinal = { { { 1, 101 }, 1 } };
    context.map = scriptedMap(script);

    auto record = std::make_shared<libbrevano::AppRecord>();
    record->supports_tcp = true;
    AppDescriptor descriptor;
    descriptor.record = record;
    descriptor.id = 5;
    descriptor.name = QStringLiteral("Game 5");
    descriptor.category = QStringLiteral("game");
    descriptor.finalServerIds = { 101 };
    auto* app = new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, registry);
    EXPECT_TRUE(app->set_tcp_connection_routes(2, 0));
    EXPECT_TRUE(app->switch_to_static_fs(101));
    EXPECT_TRUE(app->enable());
    registry->apps.insert(5, app);

    // Both ways in: the plain request (periodic ping) and the diagram's refresh, which says
    // "started" and learns the outcome from the end of the run.
    struct Entry {
        const char* name;
        bool refresh;
    };
    for (const Entry entry : { Entry { "plain request", false }, Entry { "refresh", true } }) {
        SCOPED_TRACE(entry.name);
        GamePageController page(context, nullptr);
        page.setAppId(5);
        ASSERT_EQ(page.displayed().size(), 2);
        LogKeeper::clear();

        QSignalSpy finished(&page, &GamePageController::routesPingFinished);
        if (entry.refresh)
            ASSERT_EQ(page.refreshRoutesPing(), QStringLiteral("started"));
        else
            ASSERT_TRUE(page.updateRoutesPing());
        EXPECT_TRUE(finished.isEmpty()) << "nothing is told before the run ends";
        QPointer<PingTask> task = page.findChild<PingTask*>();
        ASSERT_TRUE(task);
        EXPECT_EQ(task->target_ids, (std::vector<std::uint32_t> { 1, 3 }));
        QSignalSpy ranges(task, &PingTask::ranges_defined);
        QSignalSpy done(task, &PingTask::done);
        ASSERT_TRUE(done.wait(testsupport::walkStepBoundMs));
        ASSERT_EQ(done.size(), 1);
        EXPECT_TRUE(done.at(0).at(0).toBool());
        ASSERT_FALSE(ranges.isEmpty());
        EXPECT_EQ(ranges.at(0).at(0).toInt() % 2, 0) << "two bridges on every route interface";
        EXPECT_EQ(LogKeeper::count("[GamePage] Update latency", Log::Debug), 1);
        EXPECT_EQ(page.routes().size(), 2);
        ASSERT_EQ(finished.size(), 1) << "the end of the measurement is told once";
        EXPECT_TRUE(finished.at(0).at(0).toBool());
        EXPECT_TRUE(testsupport::waitUntil([&] { return task.isNull(); }));
    }
}

// A page that opens on routes whose first hops no ping run has measured yet (the game was set up
// before this session's runs, or away from the page) measures those hops by itself, as its
// refresh would, and rebuilds the diagram when the run ends; routes already measured are not
// pinged again on opening.
TEST_F(GamePageRoutesPingRun, UnmeasuredFirstHopsAreMeasuredWhenThePageOpens)
{
    signIn();
    struct Case {
        const char* name;
        std::map<std::pair<libbrevano::NetworkInterfaceID, libbrevano::BridgeServerID>, libbrevano::DualStackPing>
            client;
        bool measures;
    };
    const Case cases[] = {
        { "no hop measured", {}, true },
        { "one hop measured", { { { 0, 3 }, { 30, std::nullopt } } }, true },
        { "every hop measured", { { { 0, 1 }, { 20, std::nullopt } }, { { 0, 3 }, { 30, std::nullopt } } }, false },
    };
    int id = 20;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto script = std::make_shared<MapScript>();
        script->servers = { finalServer(101, "Frankfurt game server 1", 4) };
        script->routes[101] = { route({ 1 }), route({ 3, 1 }) };
        script->client = entry.client;
        script->bridgeToBridge = { { { 3, 1 }, 2 } };
        script->bridgeToFinal = { { { 1, 101 }, 1 } };
        context.map = scriptedMap(script);

        auto record = std::make_shared<libbrevano::AppRecord>();
        record->supports_tcp = true;
        AppDescriptor descriptor;
        descriptor.record = record;
        descriptor.id = ++id;
        descriptor.name = QStringLiteral("Game %1").arg(id);
        descriptor.category = QStringLiteral("game");
        descriptor.finalServerIds = { 101 };
        auto* app = new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, registry);
        EXPECT_TRUE(app->set_tcp_connection_routes(2, 0));
        EXPECT_TRUE(app->switch_to_static_fs(101));
        EXPECT_TRUE(app->enable());
        registry->apps.insert(id, app);

        LogKeeper::clear();
        GamePageController page(context, nullptr);
        QSignalSpy finished(&page, &GamePageController::routesPingFinished);
        page.setAppId(id);
        ASSERT_EQ(page.displayed().size(), 2);
        QPointer<PingTask> task = page.findChild<PingTask*>();
        if (!entry.measures) {
            EXPECT_FALSE(task);
            EXPECT_TRUE(page.updateRoutesPing()) << "the page's own refresh is still free to run";
            EXPECT_TRUE(page.findChild<PingTask*>());
            ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
            continue;
        }
        ASSERT_TRUE(task);
        EXPECT_EQ(task->target_ids, (std::vector<std::uint32_t> { 1, 3 }));
        ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(LogKeeper::count("[GamePage] Update latency", Log::Debug), 2) << "on opening, then after the run";
        EXPECT_EQ(page.routes().size(), 2);
    }
}
