// The network-map controller without a client runtime: its runs fail to start, so the tests drive
// the run's signals themselves (progress, status, continents, the ping-limit chain) and read
// what the controller makes of them.
#include "routes/NetworkMapController.h"

#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "routes/PingTask.h"
#include "routes/RoutesContext.h"
#include "support/LogKeeper.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <libbrevano/network_map.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>

using testsupport::LogKeeper;
using testsupport::TempDir;
using testsupport::waitUntil;

namespace {

struct Routes : RoutesContext {
    DiskStorage* store = nullptr;
    DiskStorage* storage() const override { return store; }
};

class NetworkMapControllerTest : public testsupport::SettingsStoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SettingsStoreFixture::SetUp());
        routes.store = &storage;
        libbrevano::UpperPingProtocols::m_user_protocols = 0;
        libbrevano::UpperPingProtocols::m_remote_protocols = 0;
    }
    void TearDown() override
    {
        while (ErrorInterface::instance()->isShowing())
            ErrorInterface::instance()->dismissed();
        libbrevano::UpperPingProtocols::m_user_protocols = 0;
    }

    // Schedules a run (which cannot start here) and returns its task, still alive until the
    // event loop deletes it.
    PingTask* schedule(std::size_t attempt = 1)
    {
        ContinentFlags europe;
        europe.add(BREVANO_CONTINENT_EUROPE);
        controller.schedule_ping_for_explicit_optimization(NetworkMapController::OptimizeRoutes, europe, attempt);
        const auto tasks = controller.findChildren<PingTask*>();
        return tasks.isEmpty() ? nullptr : tasks.back();
    }

    Routes routes;
    RoutesContext::Scope installed { routes };
    NetworkMapController controller { routes, nullptr };
};

} // namespace

// Progress is the share of analysed routes of all experiments, capped at 100; the status names
// the experiment under way and the routes of it. Without ranges, or with a range of zero, the
// progress stays where it is instead of dividing by zero.
TEST_F(NetworkMapControllerTest, ProgressAndStatusFollowTheRun)
{
    struct Case {
        const char* name;
        std::optional<std::pair<int, int>> ranges; // routes, experiments
        int analysed;
        int progress;
        const char* status;
    };
    const Case cases[] = {
        { "second of three experiments", std::pair { 120, 3 }, 130, 36, "2 / 3  (Routes:  10 / 120)" },
        { "every route analysed", std::pair { 2, 2 }, 4, 100, "2 / 2  (Routes:  0 / 2)" },
        { "more routes than announced", std::pair { 2, 1 }, 5, 100, "1 / 1  (Routes:  1 / 2)" },
        { "zero routes", std::pair { 0, 3 }, 2, 0, "3 / 3  (Routes:  0 / 0)" },
        { "zero experiments", std::pair { 5, 0 }, 1, 0, "0 / 0  (Routes:  1 / 5)" },
        { "route before any ranges", std::nullopt, 1, 0, "0 / 0  (Routes:  0 / 0)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkMapController fresh(routes, nullptr);
        ContinentFlags europe;
        europe.add(BREVANO_CONTINENT_EUROPE);
        fresh.schedule_ping_for_explicit_optimization(NetworkMapController::OptimizeRoutes, europe, 1);
        auto* task = fresh.findChild<PingTask*>();
        ASSERT_TRUE(task);
        QSignalSpy progress(&fresh, &NetworkMapController::progressChanged);
        if (c.ranges)
            Q_EMIT task->ranges_defined(c.ranges->first, c.ranges->second);
        for (int i = 0; i < c.analysed; ++i)
            Q_EMIT task->route_analyzed(BREVANO_CONTINENT_EUROPE);
        EXPECT_EQ(fresh.progress(), c.progress);
        EXPECT_EQ(fresh.status(), QString::fromLatin1(c.status));
        for (const auto& args : progress)
            EXPECT_LE(args.at(0).toInt(), 100);
        EXPECT_EQ(fresh.analyzedContinents(), BREVANO_CONTINENT_EUROPE);
    }
}

// A run that cannot start ends once, unsuccessfully, after networkMapStarted; continents the run
// defines are passed on.
TEST_F(NetworkMapControllerTest, RefusedStartEndsOnceWithoutSuccess)
{
    QSignalSpy started(&controller, &NetworkMapController::networkMapStarted);
    QSignalSpy completed(&controller, &services::NetworkMapController::networkMapCompleted);
    QSignalSpy continents(&controller, &NetworkMapController::continentDefined);
    auto* task = schedule();
    ASSERT_TRUE(task);
    EXPECT_EQ(started.count(), 1);
    ASSERT_EQ(completed.count(), 1);
    EXPECT_FALSE(completed.at(0).at(0).toBool());
    EXPECT_EQ(LogKeeper::count("Cannot start ping task", Log::Error), 1);
    Q_EMIT task->continent_defined(BREVANO_CONTINENT_ASIA);
    ASSERT_EQ(continents.count(), 1);
    EXPECT_EQ(continents.at(0).at(0).value<BREVANO_CONTINENT>(), BREVANO_CONTINENT_ASIA);
}

// With smart optimization on, a request without continents has nothing to ping: it still starts
// and completes successfully, from the event loop; with it off, a run goes to the library with no
// continent set (all of them).
TEST_F(NetworkMapControllerTest, SmartOptimizationDecidesWhatIsPinged)
{
    for (const bool smart : { true, false }) {
        SCOPED_TRACE(smart ? "smart optimization on" : "off");
        LogKeeper::clear();
        ASSERT_TRUE(storage.routes.smartOptimization2.write(smart));
        NetworkMapController fresh(routes, nullptr);
        QSignalSpy started(&fresh, &NetworkMapController::networkMapStarted);
        QSignalSpy completed(&fresh, &services::NetworkMapController::networkMapCompleted);
        fresh.schedule_ping_for_explicit_optimization(NetworkMapController::AppSelection, {}, 1);
        EXPECT_EQ(started.count(), 1);
        EXPECT_EQ(LogKeeper::count("NetworkMap: nothing to ping", Log::Debug), smart ? 1 : 0);
        EXPECT_EQ(fresh.findChildren<PingTask*>().size(), smart ? 0 : 1);
        if (smart) {
            EXPECT_EQ(completed.count(), 0) << "posted, not at once";
            ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
        }
        ASSERT_EQ(completed.count(), 1);
        EXPECT_EQ(completed.at(0).at(0).toBool(), smart);
    }
}

// A ping asked for an app without continents (smart optimization on) has nothing to ping.
TEST_F(NetworkMapControllerTest, APingForAnAppReportsItsCompletion)
{
    QSignalSpy completed(&controller, &services::NetworkMapController::networkMapCompleted);
    AppDescriptor descriptor;
    descriptor.record = std::make_shared<libbrevano::AppRecord>();
    descriptor.id = 34;
    App app(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, nullptr);
    controller.schedule_ping_for_app(2, &app);
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    EXPECT_TRUE(completed.at(0).at(0).toBool());
    EXPECT_EQ(LogKeeper::count("NetworkMap: ping for app #34 (reason 2)", Log::Debug), 1);
    controller.schedule_ping_for_app(2, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(completed.count(), 1);
}

// A request during a run starts its own run; the counters follow the newest one while each run
// adds its analysed continents.
TEST_F(NetworkMapControllerTest, OverlappingRunsFeedTheNewestCounters)
{
    auto* first = schedule();
    Q_EMIT first->ranges_defined(10, 1);
    Q_EMIT first->route_analyzed(BREVANO_CONTINENT_EUROPE);
    auto* second = schedule();
    ASSERT_NE(first, second);
    Q_EMIT second->ranges_defined(4, 1);
    Q_EMIT first->route_analyzed(BREVANO_CONTINENT_ASIA);
    Q_EMIT first->route_analyzed(BREVANO_CONTINENT_ASIA);
    EXPECT_EQ(controller.progress(), 0) << "the older run moves nothing";
    Q_EMIT second->route_analyzed(BREVANO_CONTINENT_EUROPE);
    EXPECT_EQ(controller.progress(), 25);
    EXPECT_EQ(controller.analyzedContinents(), BREVANO_CONTINENT_EUROPE | BREVANO_CONTINENT_ASIA);
}

// The ping limit offers the next protocol: yes stores it in the settings and the library and runs
// again with the next attempt; no, or closing the question, ends the chain with rateLimitError; a
// fourth limit in a chain asks nothing.
TEST_F(NetworkMapControllerTest, PingLimitOffersTheNextProtocol)
{
    struct Case {
        const char* name;
        int user; // the library's user protocol before
        int remote;
        std::optional<bool> answer; // yes / no; empty: closed without an answer
        int protocolAfter;
        const char* stored;
        bool rateLimitError;
        bool newRun;
    };
    const Case cases[] = {
        { "automatic is ICMP, yes", 0, 0, true, 2, "tcp", false, true },
        { "service's TCP, yes", 0, 2, true, 3, "udp", false, true },
        { "user's TCP/UDP wraps to ICMP", 4, 3, true, 1, "icmp", false, true },
        { "no", 3, 0, false, 3, "", true, false },
        { "closed without an answer", 1, 0, std::nullopt, 1, "", true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(storage.routes.upperPingProtocols.write(QString()));
        libbrevano::UpperPingProtocols::m_user_protocols = c.user;
        libbrevano::UpperPingProtocols::m_remote_protocols = c.remote;
        NetworkMapController fresh(routes, nullptr);
        ContinentFlags europe;
        europe.add(BREVANO_CONTINENT_EUROPE);
        fresh.schedule_ping_for_explicit_optimization(NetworkMapController::OptimizeRoutes, europe, 1);
        auto* task = fresh.findChild<PingTask*>();
        ASSERT_TRUE(task);
        QSignalSpy limit(&fresh, &NetworkMapController::rateLimitError);
        QSignalSpy started(&fresh, &NetworkMapController::networkMapStarted);
        Q_EMIT task->ping_limit_reached();
        auto* dialogs = ErrorInterface::instance();
        ASSERT_TRUE(dialogs->isShowing());
        if (c.answer && *c.answer)
            dialogs->leftButtonClicked();
        else if (c.answer)
            dialogs->rightButtonClicked();
        dialogs->dismissed();
        EXPECT_EQ(libbrevano::UpperPingProtocols::m_user_protocols.load(), c.protocolAfter);
        EXPECT_EQ(storage.routes.upperPingProtocols.read().toString(), QString::fromLatin1(c.stored));
        EXPECT_EQ(limit.count(), c.rateLimitError ? 1 : 0);
        EXPECT_EQ(started.count(), c.newRun ? 1 : 0);
    }

    // The fourth limit of a chain.
    NetworkMapController fresh(routes, nullptr);
    ContinentFlags europe;
    europe.add(BREVANO_CONTINENT_EUROPE);
    fresh.schedule_ping_for_explicit_optimization(NetworkMapController::OptimizeRoutes, europe, 4);
    auto* task = fresh.findChild<PingTask*>();
    ASSERT_TRUE(task);
    QSignalSpy limit(&fresh, &NetworkMapController::rateLimitError);
    Q_EMIT task->ping_limit_reached();
    EXPECT_EQ(limit.count(), 1);
    EXPECT_FALSE(ErrorInterface::instance()->isShowing());
}
