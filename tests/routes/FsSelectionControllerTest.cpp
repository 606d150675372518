// The final-server selection: the list built from the network map, the continents it offers, the
// continent and name filters, and the ping worker, whose results reach only the list they were
// measured for and which never runs past a reset or the end of a session.
#include "routes/gamepage/FsSelectionController.h"
#include "account/InitialData.h"
#include "catalogue/App.h"
#include "proxy/rules/RuleTables.h"
#include "routes/gamepage/GamePageController.h"
#include "support/FakeGamePageContext.h"
#include "support/LogKeeper.h"
#include "support/ScriptedNetworkMap.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>

#include <thread>

using namespace routestest;
using testsupport::LogKeeper;

namespace {

class FsSelectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        script = std::make_shared<MapScript>();
        AppDescriptor descriptor;
        auto record = std::make_shared<libbrevano::AppRecord>();
        record->supports_tcp = true;
        descriptor.record = record;
        descriptor.id = 7;
        descriptor.name = QStringLiteral("Game");
        app = std::make_unique<App>(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, nullptr);
        EXPECT_TRUE(app->set_tcp_connection_routes(2, 0));
    }

    // Servers 1..n, each reached over one bridge (its id times 10) with the given client ping.
    void serversWithPings(
        const std::vector<std::pair<const char*, libbrevano::Ping>>& pings, BREVANO_CONTINENT continent = 4)
    {
        libbrevano::FinalServerID id = 0;
        for (const auto& [name, ping] : pings) {
            ++id;
            script->servers.push_back(finalServer(id, name, continent));
            script->routes[id] = { route({ id * 10 }) };
            script->client[{ 0, id * 10 }] = { ping, std::nullopt };
            script->bridgeToFinal[{ id * 10, id }] = 0;
        }
        context.map = scriptedMap(script);
    }

    std::vector<QString> shownNames(const FsSelectionController& controller) const
    {
        std::vector<QString> names;
        const auto* view = controller.filterModel();
        for (int row = 0; row < view->rowCount(); ++row)
            names.push_back(view->index(row, 0).data().toString());
        return names;
    }

    std::shared_ptr<MapScript> script;
    FakeGamePageContext context;
    std::unique_ptr<App> app;
};

} // namespace

// Only servers the map knows are listed; the continents are those of the listed servers, in the
// fixed order; a server of no known continent is listed but marks none (not North America).
TEST_F(FsSelectionTest, ListAndContinentsFromTheMap)
{
    script->servers = { finalServer(1, "Paris", 4), finalServer(2, "Sydney", 32), finalServer(3, "Berlin", 4),
        finalServer(4, "Nowhere", 7) };
    context.map = scriptedMap(script);
    FsSelectionController controller(context, nullptr);
    QSignalSpy continents(&controller, &FsSelectionController::continentsChanged);

    ASSERT_TRUE(controller.setServers(app.get(), { 1, 2, 3, 4, 99 }));
    QAbstractItemModelTester tester(controller.filterModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(controller.listModel()->rowCount(), 4);
    EXPECT_EQ(controller.continents(),
        (QJsonArray { QJsonObject { { "regionCode", "EU" } }, QJsonObject { { "regionCode", "OC" } } }));
    EXPECT_EQ(continents.size(), 1);
    EXPECT_EQ(LogKeeper::count("Invalid continent: 7", 0), 1);

    struct Case {
        const char* code;
        bool available;
    };
    for (const Case& c : { Case { "EU", true }, Case { "OC", true }, Case { "NA", false }, Case { "XX", false },
             Case { "eu", false }, Case { "", false } })
        EXPECT_EQ(controller.isContinentAvailable(QString::fromLatin1(c.code)), c.available) << c.code;
}

// Without an app or a map the earlier list stays; ids the map does not know give an empty list,
// no continents and no worker.
TEST_F(FsSelectionTest, NothingToListStartsNoWorker)
{
    serversWithPings({ { "Rome", 10 } });
    FsSelectionController controller(context, nullptr);
    ASSERT_TRUE(controller.setServers(app.get(), { 1 }));
    auto* first = controller.listModel();
    EXPECT_FALSE(controller.setServers(nullptr, { 1 }));
    context.map.reset();
    EXPECT_FALSE(controller.setServers(app.get(), { 1 }));
    EXPECT_EQ(controller.listModel(), first);

    context.map = scriptedMap(script);
    ASSERT_TRUE(controller.setServers(app.get(), { 50, 51 }));
    EXPECT_EQ(controller.listModel()->rowCount(), 0);
    EXPECT_TRUE(controller.continents().isEmpty());
    EXPECT_FALSE(controller.isPinging());
}

// The sample list with the two filters: the name case-insensitively, the continent by code; an
// unknown code removes the continent filter and says so through Qt's logger.
TEST_F(FsSelectionTest, FiltersOverTheSampleList)
{
    FsSelectionController controller(context, nullptr);
    controller.loadMockedData();
    QAbstractItemModelTester tester(controller.filterModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(controller.continents(),
        (QJsonArray { QJsonObject { { "regionCode", "SA" } }, QJsonObject { { "regionCode", "EU" } } }));
    EXPECT_FALSE(controller.isPinging());

    controller.setServersFilter(QStringLiteral("rom"));
    EXPECT_EQ(shownNames(controller), std::vector<QString> { "Rome 1" });
    controller.resetServersFilter();
    controller.setSelectedContinent(QStringLiteral("SA"));
    EXPECT_EQ(shownNames(controller), std::vector<QString> { "SaoPaulo 3" });

    QSignalSpy selected(&controller, &FsSelectionController::selectedContinentChanged);
    QString logged;
    const auto previous = qInstallMessageHandler(nullptr);
    static QString* sink = nullptr;
    sink = &logged;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) { *sink += message; });
    controller.setSelectedContinent(QStringLiteral("XX"));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.contains("Bad region code: XX"));
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).toString(), "");
    EXPECT_EQ(shownNames(controller).size(), 3u);
}

// The servers panels write both filters on every change of visibility and read the view's row
// count right after a text write: every write signals, the count is current when the write
// returns, and writing the text in force leaves the view alone.
TEST_F(FsSelectionTest, EveryFilterWriteSignalsAndAnEqualTextKeepsTheView)
{
    FsSelectionController controller(context, nullptr);
    controller.loadMockedData();
    QAbstractItemModelTester tester(controller.filterModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy texts(&controller, &FsSelectionController::serversFilterChanged);
    QSignalSpy continents(&controller, &FsSelectionController::selectedContinentChanged);

    controller.setProperty("serversFilter", QStringLiteral("MI"));
    EXPECT_EQ(controller.filterModel()->rowCount(), 1);
    controller.setProperty("serversFilter", QStringLiteral("zz"));
    EXPECT_EQ(controller.filterModel()->rowCount(), 0);

    QSignalSpy layouts(controller.filterModel(), &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(controller.filterModel(), &QAbstractItemModel::modelReset);
    controller.setProperty("serversFilter", QStringLiteral("zz"));
    controller.setProperty("selectedContinent", QString());
    controller.setProperty("selectedContinent", QString());
    EXPECT_EQ(layouts.size(), 0);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(texts.size(), 3);
    EXPECT_EQ(continents.size(), 2);
    EXPECT_EQ(texts.at(2).at(0).toString(), "zz");
}

// The worker estimates every server with the app's own route question, and the list is then
// shown sorted by ping.
TEST_F(FsSelectionTest, WorkerEstimatesAndSortsByPing)
{
    serversWithPings({ { "Slow", 80 }, { "Fast", 12 }, { "Middle", 40 } });
    EXPECT_TRUE(app->set_prefer_local_bridges(true));
    FsSelectionController controller(context, nullptr);
    QSignalSpy applied(&controller, &FsSelectionController::pingsApplied);

    ASSERT_TRUE(controller.setServers(app.get(), { 1, 2, 3 }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return applied.size() == 1; }));
    EXPECT_EQ(shownNames(controller), (std::vector<QString> { "Fast", "Middle", "Slow" }));
    EXPECT_EQ(controller.listModel()->data(controller.listModel()->index(0), FsListModel::RawPing).toInt(), 80);
    const auto asked = script->askedSoFar();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].port, 50000);
    EXPECT_TRUE(asked[0].preferLocal);
    EXPECT_EQ(asked[0].count, 2);
    EXPECT_EQ(asked[0].target, (std::pair<std::uint32_t, bool> { 7, false }));
    EXPECT_EQ(LogKeeper::count("Getting FSs pings took", 4), 1);
}

// A reset while the worker is in the middle of a server waits for it, and its results never
// reach a list: neither the one it measured for nor the next one.
TEST_F(FsSelectionTest, ResultsOfAStoppedRunAreNeverApplied)
{
    serversWithPings({ { "A", 10 }, { "B", 20 } });
    FsSelectionController controller(context, nullptr);
    QSignalSpy applied(&controller, &FsSelectionController::pingsApplied);

    // A run that posted its results before the reset joined it.
    ASSERT_TRUE(controller.setServers(app.get(), { 1, 2 }));
    // Waited for without running the event loop, which would apply the posted results first.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (LogKeeper::count("Getting FSs pings took") == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(LogKeeper::count("Getting FSs pings took"), 1);
    script->gate.close();
    ASSERT_TRUE(controller.setServers(app.get(), { 1, 2 })); // resets, joins, starts a held run
    script->gate.awaitArrivals(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(applied.size(), 0);
    EXPECT_EQ(controller.listModel()->data(controller.listModel()->index(0), FsListModel::RawPing).toInt(), 0);

    // A run held in the middle of a server: the reset waits for it and drops what it found.
    std::thread opener([&] {
        while (controller.isPinging())
            std::this_thread::yield();
        script->gate.release();
    });
    controller.reset();
    opener.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(applied.size(), 0);
    EXPECT_EQ(controller.listModel(), nullptr);
}

// The end of a session stops the page's worker, so nothing of it runs after the apps are gone.
TEST_F(FsSelectionTest, SessionEndStopsTheWorker)
{
    serversWithPings({ { "A", 10 } });
    FsSelectionController* controller = nullptr;
    GamePageController page(context, nullptr);
    controller = page.fsSelectionController();
    script->gate.close();
    ASSERT_TRUE(controller->setServers(app.get(), { 1 }));
    script->gate.awaitArrivals(1);
    std::thread opener([&] {
        while (controller->isPinging())
            std::this_thread::yield();
        script->gate.release();
    });
    page.onSessionEnding();
    opener.join();
    EXPECT_FALSE(controller->isPinging());
    QSignalSpy applied(controller, &FsSelectionController::pingsApplied);
    QCoreApplication::processEvents();
    EXPECT_EQ(applied.size(), 0);
}

// After a network-map run, only rows still without a ping are estimated again.
TEST_F(FsSelectionTest, RefreshEstimatesOnlyUnmeasuredRows)
{
    serversWithPings({ { "A", 10 }, { "B", 20 } });
    script->client.erase({ 0, 20 }); // B cannot be estimated at first
    context.map = scriptedMap(script);
    FsSelectionController controller(context, nullptr);
    QSignalSpy applied(&controller, &FsSelectionController::pingsApplied);
    ASSERT_TRUE(controller.setServers(app.get(), { 1, 2 }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return applied.size() == 1; }));

    script->client[{ 0, 20 }] = { 20, std::nullopt };
    script->client[{ 0, 10 }] = { 99, std::nullopt };
    const auto before = script->askedSoFar().size();
    controller.refreshEstimates(app.get());
    ASSERT_TRUE(testsupport::waitUntil([&] { return applied.size() == 2; }));
    const auto asked = script->askedSoFar();
    ASSERT_EQ(asked.size(), before + 1);
    EXPECT_EQ(asked.back().fs, 2u);
    const auto* list = controller.listModel();
    EXPECT_EQ(list->data(list->index(0), FsListModel::RawPing).toInt(), 10);
    EXPECT_EQ(list->data(list->index(1), FsListModel::RawPing).toInt(), 20);
}
