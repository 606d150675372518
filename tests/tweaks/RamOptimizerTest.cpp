/*
 * Drives a RamOptimizer against a fake memory back-end, a settable clock and a real settings store
 * in a temporary folder. The fixture builds the optimizer lazily, so a test first sets the process
 * list, availability or stored settings and then asks for the optimizer. Later changes to
 * available memory, status error and time are seen at once, because the injected functions read
 * the fixture's fields at each call. Periodic work is played by hand with ticks, while runs and
 * measurements end in the event loop, so tests wait with a bound. Dropping the optimizer and
 * asking again acts as a restart on the same store.
 */
#include "tweaks/ram/RamOptimizer.h"
#include "app/storage/DiskStorage.h"
#include "support/FakeMemorySystem.h"
#include "support/LogCapture.h"
#include "support/SettingsStoreFixture.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using testsupport::FakeMemorySystem;
using testsupport::LogCapture;

namespace {

// The shift is done in int, where 1048576 fits, and the constant is 64 bits wide, so products such
// as 8192 * MiB do not overflow.
constexpr std::uint64_t MiB = 1 << 20;
constexpr std::uint64_t totalMemory = 8192 * MiB;

// Holds the fakes' state and at most one optimizer. The process list and `available` are copied
// when the back-end is made, so changing them later needs `made.reset()` and a new `optimizer()`
// call.
class RamOptimizerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion inside a helper leaves just that helper; the macro makes SetUp stop
        // too, and GoogleTest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(store, folder.path()));
        FakeMemorySystem::Process game;
        game.pid = 100;
        game.exeFile = "game";
        game.path = L"/games/game";
        game.workingSet = 1000 * MiB;
        processes.push_back(game);
    }

    // Builds on the first call, or the first after `made.reset()`, and otherwise hands back the
    // same object. References from an earlier call dangle once `made` is reset.
    RamOptimizer& optimizer()
    {
        if (!made) {
            RamOptimizer::Options options;
            options.storage = &store;
            options.makeCleanup = [this] {
                auto fake = std::make_unique<FakeMemorySystem>();
                fake->processes = processes;
                fake->hasEntry = available;
                // The plain pointer is taken before ownership moves into RamCleanup, as `fake` is
                // null afterwards. It owns nothing and must not be used once the optimizer holding
                // that back-end is gone.
                system = fake.get();
                return std::make_unique<RamCleanup>(std::move(fake));
            };
            // Zero in `statusError` means the reading works; another value is handed out as the
            // error code together with an empty result.
            options.memoryStatus = [this](int& error) -> std::optional<win::MemoryStatus> {
                if (statusError) {
                    error = statusError;
                    return std::nullopt;
                }
                return win::MemoryStatus { totalMemory, avail };
            };
            // Just one path has a product name, so tests can check both a named program and one
            // whose name comes back empty.
            options.productName = [](const std::wstring& path) {
                return path == L"/games/game" ? std::wstring(L"The Game") : std::wstring();
            };
            options.now = [this] { return now; };
            // No pause before a run is finalized, which keeps the waits in the tests short.
            options.finalizeDelay = std::chrono::milliseconds(0);
            made = std::make_unique<RamOptimizer>(std::move(options), nullptr);
        }
        return *made;
    }

    // One tick whose measurement, if it starts one, has ended afterwards.
    void tick()
    {
        // This call also makes sure that `made` is set before the wait below uses it.
        optimizer().updateStats();
        // Waiting runs the event loop, which lets the measurement's result land. A timeout here
        // leaves `tick()` alone; the calling test goes on, marked as failed.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !made->isMeasuring(); }, testsupport::walkStepBoundMs));
    }

    // Runs a cleaning to its end; false when `ramOptimizationDone` did not come.
    bool runToEnd()
    {
        QSignalSpy running(&optimizer(), &RamOptimizer::optimizationRunningChanged);
        if (!optimizer().optimizeRam())
            return false;
        return QTest::qWaitFor([&] { return !made->optimizationRunning(); }, testsupport::walkStepBoundMs);
    }

    // Declared before the store, so it is destroyed after it and the folder still exists while the
    // store closes.
    QTemporaryDir folder;
    DiskStorage store;
    std::vector<FakeMemorySystem::Process> processes;
    bool available = true;
    int statusError = 0;
    // Half of the 8192 MiB, so memory in use starts at 4096 MiB, or 50 percent.
    std::uint64_t avail = 4096 * MiB;
    // In seconds: adding 3600 moves the optimizer's clock by one hour.
    std::int64_t now = 1'700'000'000;
    FakeMemorySystem* system = nullptr;
    // Declared last and so destroyed first: the functions given to the optimizer capture `this`
    // and read the fields above.
    std::unique_ptr<RamOptimizer> made;
};

TEST_F(RamOptimizerTest, StatisticsFollowMemoryAndTheMeasuredEstimate)
{
    RamOptimizer& ram = optimizer();
    ram.onStartPeriodicStatsUpdate();
    QSignalSpy used(&ram, &RamOptimizer::ramUsedChanged);
    // The first tick measures; until its result lands the estimate is 0.
    tick();
    EXPECT_EQ(ram.ramUsed(), 4096);
    EXPECT_EQ(ram.ramTotal(), 8192);
    EXPECT_EQ(ram.ramUsagePerc(), 50);
    EXPECT_EQ(ram.workingSetSize(), 0);
    EXPECT_FALSE(ram.ramOptimizationNeeded());
    // Counted from before the first tick: one change, from the initial value to 4096.
    EXPECT_EQ(used.count(), 1);

    // The estimate follows available memory; a move beyond 50 MiB asks for a measurement, which
    // runs once the spacing since the last has passed.
    struct Step {
        std::int64_t availDelta;
        int workingSetSize; // after the tick and a measurement it may have started
    };
    // The changes add up, each step starting from the memory the last one left: 1000, then 1000 +
    // 50, 1050 - 20 and 1030 + 50. The extra byte of the last step vanishes in whole MiB but takes
    // the move past the limit.
    const Step steps[] = {
        { 0, 1000 }, // measured result shown now
        { -50 * std::int64_t(MiB), 1050 }, // exactly 50 MiB less available: adjusted up
        { 20 * std::int64_t(MiB), 1030 }, { -50 * std::int64_t(MiB) - 1, 1080 }, // one byte more: followed for now
    };
    for (const auto& step : steps) {
        // The sum is made in signed numbers because the change may be negative, then turned back
        // for the unsigned field.
        avail = static_cast<std::uint64_t>(static_cast<std::int64_t>(avail) + step.availDelta);
        tick();
        EXPECT_EQ(ram.workingSetSize(), step.workingSetSize) << step.availDelta;
    }
    // Still the walk of the first tick: the last step asked for another, but the spacing has not
    // passed yet.
    EXPECT_EQ(system->walks, 1);
    for (int i = 0; i < RamOptimizer::measureSpacingTicks; ++i)
        tick();
    EXPECT_EQ(system->walks, 2);
    // The process itself never changed size, so the new walk replaces the adjusted 1080 with the
    // measured 1000.
    EXPECT_EQ(ram.workingSetSize(), 1000);
    // 1000 of 8192 MiB is 12.2 percent, shown as 12.
    EXPECT_EQ(ram.workingSetSizePerc(), 12);
}

// Other programs allocating and freeing 100 MiB at every tick: each tick asks for a measurement,
// the walk of every process runs once a spacing, and between walks the estimate follows the
// moves, so the screens show the processes' sum give or take the churn.
TEST_F(RamOptimizerTest, ChurnOfMemoryBoundsTheWalks)
{
    RamOptimizer& ram = optimizer();
    ram.onStartPeriodicStatsUpdate();
    tick();
    const int ticks = 10 * RamOptimizer::measureSpacingTicks;
    const std::uint64_t quiet = avail;
    for (int i = 0; i < ticks; ++i) {
        // Even ticks take 100 MiB away and odd ones give it back, so each tick sees a move of 100
        // MiB, twice the 50 MiB limit.
        avail = i % 2 ? quiet : quiet - 100 * MiB;
        tick();
        // One move is the largest error: a walk made while memory is low gives 1000, and the next
        // tick's returned 100 MiB takes the estimate to 900.
        EXPECT_NEAR(ram.workingSetSize(), 1000, 100) << "tick " << i;
    }
    // One walk from the tick before the loop and one for each of the 10 spacings in it, 11
    // together, although each of the ticks asked.
    EXPECT_EQ(system->walks, 1 + ticks / RamOptimizer::measureSpacingTicks);
}

TEST_F(RamOptimizerTest, CleaningAdvisedFromFortyFivePercentAndNeverAboveAHundred)
{
    struct Case {
        std::uint64_t workingSet;
        int perc;
        bool needed;
    };
    // Adding 99 before dividing rounds up to the first whole byte that reaches the percentage. For
    // 45 percent that is 3865470567 bytes; plain division would give 3865470566, just below the
    // limit. The last case has a sum of three times the memory, which shared pages could cause,
    // and must show as 100.
    const Case cases[] = {
        { (totalMemory * 44 + 99) / 100, 44, false },
        { (totalMemory * 45 + 99) / 100, 45, true },
        { totalMemory * 3, 100, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perc);
        // The back-end copies the process list when it is made, so each case needs a new optimizer
        // to see its working set.
        made.reset();
        processes[0].workingSet = c.workingSet;
        optimizer().onStartPeriodicStatsUpdate();
        tick();
        // The first tick measures and the second one shows the result.
        tick();
        EXPECT_EQ(made->workingSetSizePerc(), c.perc);
        EXPECT_EQ(made->ramOptimizationNeeded(), c.needed);
    }
}

// Available memory stays the same until the end, so the second walk is brought on by the number of
// adjustments and not by a move beyond 50 MiB.
TEST_F(RamOptimizerTest, EstimateNeverGoesBelowZeroAndIsMeasuredAfter120Adjustments)
{
    RamOptimizer& ram = optimizer();
    ram.onStartPeriodicStatsUpdate();
    tick();
    tick();
    ASSERT_EQ(ram.workingSetSize(), 1000);
    for (int i = 0; i < 119; ++i)
        tick();
    EXPECT_EQ(ram.workingSetSize(), 1000);
    processes.clear(); // not seen by the back-end, which has its own copy
    // Goes through `system` to the list the back-end really walks. The estimate cannot know of
    // this drop until the next measurement.
    system->processes[0].workingSet = 10 * MiB;
    tick(); // the 120th adjustment
    tick(); // measures anew
    tick();
    EXPECT_EQ(ram.workingSetSize(), 10);
    // A rise of available memory at least as large as the estimate leaves 0.
    avail += 30 * MiB;
    // Calls the update directly, since the adjustment is done before it returns. Taking 30 MiB
    // from an estimate of 10 must stop at 0 and not wrap around.
    optimizer().updateStats();
    EXPECT_EQ(ram.workingSetSize(), 0);
}

TEST_F(RamOptimizerTest, UnavailableBackEndChangesNothing)
{
    // Has to come before the first `optimizer()` call, which is where the back-end may take its
    // copy of the flag.
    available = false;
    LogCapture log;
    RamOptimizer& ram = optimizer();
    QSignalSpy used(&ram, &RamOptimizer::ramUsedChanged);
    ram.updateStats();
    EXPECT_EQ(used.count(), 0);
    EXPECT_TRUE(log.contains("[RamCleanup] Unavailable"));
    // Emptying the log here lets the check below prove that the later calls do not repeat the
    // message.
    log.clear();
    EXPECT_FALSE(ram.isAvailable());
    EXPECT_FALSE(ram.optimizeRam());
    EXPECT_FALSE(log.contains("[RamCleanup]"));

    // Read at each call, so the same optimizer meets the error at its next update. The code 5 has
    // to appear in the log line.
    statusError = 5;
    ram.updateStats();
    EXPECT_TRUE(log.contains("[RamCleanup] Could not get RAM usage: 5"));
}

TEST_F(RamOptimizerTest, RunReportsFreedMemoryAndStoresItsTime)
{
    RamOptimizer& ram = optimizer();
    QSignalSpy done(&ram, &RamOptimizer::ramOptimizationDone);
    QSignalSpy running(&ram, &RamOptimizer::optimizationRunningChanged);
    QSignalSpy stamp(&ram, &RamOptimizer::lastRunTstampChanged);
    ASSERT_TRUE(ram.optimizeRam());
    EXPECT_TRUE(ram.optimizationRunning());
    // Set after `optimizeRam()` has returned, yet counted in full below: the reading from before
    // the run is taken inside that call, the one after it later, in the event loop.
    avail += 300 * MiB; // what the run gave back
    ASSERT_TRUE(done.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(done.at(0).at(0).toBool(), true);
    EXPECT_EQ(done.at(0).at(1).toInt(), 300);
    EXPECT_FALSE(ram.optimizationRunning());
    // One change when the run starts and one when it ends.
    EXPECT_EQ(running.count(), 2);
    EXPECT_EQ(stamp.count(), 1);
    EXPECT_EQ(ram.lastRunTstamp(), quint64(now));
    // The stored value must match the fake clock too, as a restarted optimizer takes its last run
    // time from here.
    EXPECT_EQ(store.ramOptimizer.lastOptimizationTstamp.read().toLongLong(), now);
    EXPECT_EQ(system->emptied, (std::vector<std::uint32_t> { 100 }));
    ASSERT_EQ(system->commands.size(), 3u);
}

TEST_F(RamOptimizerTest, RunOutcomes)
{
    struct Case {
        const char* name;
        std::int64_t availChange;
        bool excepted;
        bool success;
        int mbSaved;
    };
    // The two outcomes are independent: 100 MiB less available memory is reported as 0 saved, not
    // -100, and is still a success, while a run that spared the one process there is fails even
    // though memory did not change.
    const Case cases[] = {
        { "memory in use grew", -100 * std::int64_t(MiB), false, true, 0 },
        { "nothing emptied though the system steps worked", 0, true, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives the optimizer, so exceptions saved by one case are loaded by the
        // next. The case that adds one therefore comes last.
        made.reset();
        RamOptimizer& ram = optimizer();
        if (c.excepted)
            ram.addExceptions({ QStringLiteral("/games/game") });
        QSignalSpy done(&ram, &RamOptimizer::ramOptimizationDone);
        ASSERT_TRUE(ram.optimizeRam());
        avail = static_cast<std::uint64_t>(static_cast<std::int64_t>(avail) + c.availChange);
        ASSERT_TRUE(done.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(done.at(0).at(0).toBool(), c.success);
        EXPECT_EQ(done.at(0).at(1).toInt(), c.mbSaved);
        // The next case has to start from the same reading, or its saved amount would include this
        // one's change.
        avail = 4096 * MiB;
    }
}

TEST_F(RamOptimizerTest, SecondRunIsRefusedAndAStoppedRunReportsNothing)
{
    RamOptimizer& ram = optimizer();
    QSignalSpy done(&ram, &RamOptimizer::ramOptimizationDone);
    QSignalSpy stamp(&ram, &RamOptimizer::lastRunTstampChanged);
    LogCapture log;
    ASSERT_TRUE(ram.optimizeRam());
    // No event loop has run since the first call, so that run is certain to be still in progress.
    EXPECT_FALSE(ram.optimizeRam());
    EXPECT_TRUE(log.contains("[RamCleanup] Already in progress"));
    ram.abortOptimization();
    EXPECT_TRUE(log.contains("[RamCleanup] Stop the running optimization"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ram.optimizationRunning(); }, testsupport::walkStepBoundMs));
    // A signal that must not come cannot be waited for; this gives a late one time to arrive
    // before the counts are checked.
    QTest::qWait(50);
    EXPECT_EQ(done.count(), 0);
    // A stopped run still moves the last run time, although it reports no result.
    EXPECT_EQ(stamp.count(), 1);
    EXPECT_FALSE(log.contains("Completed"));
    // The next run starts afresh.
    ASSERT_TRUE(ram.optimizeRam());
    ASSERT_TRUE(done.wait(testsupport::walkStepBoundMs));
}

TEST_F(RamOptimizerTest, RoutinesStartRunsByThemselves)
{
    // Session starts clean with the AppSessionStarted routine only, and never twice at once.
    RamOptimizer& ram = optimizer();
    QSignalSpy running(&ram, &RamOptimizer::optimizationRunningChanged);
    // The store is empty here, so this shows that the default routine does not clean at session
    // start.
    ram.onAppSessionStarted();
    EXPECT_EQ(running.count(), 0);
    ram.setRoutineType(RamOptimizer::AppSessionStarted);
    ram.onAppSessionStarted();
    ram.onAppSessionStarted();
    // The second call met a run still in progress; another start or an end would have raised the
    // count.
    EXPECT_EQ(running.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ram.optimizationRunning(); }, testsupport::walkStepBoundMs));

    // Detection: cleaning needed and the cycle passed; a routine just chosen ignores the last run.
    made.reset();
    // Written while no optimizer exists, because the routine is read at construction. Value 0 is
    // neither of the two routines used here, so the ticks before the setter start nothing.
    EXPECT_TRUE(store.ramOptimizer.optimizeRoutineType.write(0));
    // 50 percent of the memory, above the 45 from which cleaning is advised.
    processes[0].workingSet = totalMemory / 2;
    RamOptimizer& detecting = optimizer();
    ASSERT_EQ(detecting.lastRunTstamp(), quint64(now));
    detecting.onStartPeriodicStatsUpdate();
    tick();
    tick();
    ASSERT_TRUE(detecting.ramOptimizationNeeded());
    QSignalSpy started(&detecting, &RamOptimizer::optimizationRunningChanged);
    // The last run was at `now`, so with the 12-hour cycle the next tick could not start one if
    // choosing a routine did not set that time aside.
    detecting.setRoutineType(RamOptimizer::NeedsCleaningDetection);
    tick();
    EXPECT_EQ(started.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detecting.optimizationRunning(); }, testsupport::walkStepBoundMs));

    // The run just now: the 12-hour cycle holds the next one back, and a cycle below 1 counts as
    // one hour, never as none.
    started.clear();
    tick();
    tick();
    EXPECT_EQ(started.count(), 0);
    detecting.setRoutineCycle(0);
    tick();
    EXPECT_EQ(started.count(), 0) << "no cleaning at every tick";
    // Exactly one hour after the last run: reaching the cycle is enough, it need not be exceeded.
    now += 3600;
    tick();
    EXPECT_EQ(started.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detecting.optimizationRunning(); }, testsupport::walkStepBoundMs));
}

TEST_F(RamOptimizerTest, SettingsAreReadAtConstructionAndWrittenBySetters)
{
    // These writes must precede the first `optimizer()` call, since settings are read when it is
    // built.
    EXPECT_TRUE(store.ramOptimizer.lastOptimizationTstamp.write(qint64(1234)));
    EXPECT_TRUE(store.ramOptimizer.optimizeRoutineType.write(2));
    EXPECT_TRUE(store.ramOptimizer.optimizeRoutineCycleH.write(6));
    RamOptimizer& ram = optimizer();
    EXPECT_EQ(ram.lastRunTstamp(), 1234u);
    EXPECT_EQ(ram.routineType(), RamOptimizer::NeedsCleaningDetection);
    EXPECT_EQ(ram.routineCycle(), 6);

    QSignalSpy type(&ram, &RamOptimizer::routineTypeChanged);
    QSignalSpy cycle(&ram, &RamOptimizer::routineCycleChanged);
    // Setting the value already held sends no signal.
    ram.setRoutineType(RamOptimizer::NeedsCleaningDetection);
    ram.setRoutineCycle(6);
    EXPECT_EQ(type.count() + cycle.count(), 0);
    ram.setRoutineType(RamOptimizer::AppSessionStarted);
    // A negative cycle is stored as given; the lower bound of one hour applies when the cycle is
    // used.
    ram.setRoutineCycle(-3);
    EXPECT_EQ(store.ramOptimizer.optimizeRoutineType.read().toInt(), 1);
    EXPECT_EQ(store.ramOptimizer.optimizeRoutineCycleH.read().toInt(), -3);
    // Choosing a routine lets detection ignore the last run, but the time shown stays the same.
    EXPECT_EQ(ram.lastRunTstamp(), 1234u);

    made.reset();
    ASSERT_TRUE(store.ramOptimizer.optimizeRoutineCycleH.erase());
    // With the stored value erased, construction falls back to 12 hours.
    EXPECT_EQ(optimizer().routineCycle(), 12);

    // A routine the store refuses stays as it was, here and after a restart; the screen is told
    // to read it again.
    for (const char* name : { "optimize_routine_type", "optimize_routine_cycle_h" })
        ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(folder.path(), "ram_optimizer__integer", name));
    QSignalSpy refusedType(&optimizer(), &RamOptimizer::routineTypeChanged);
    QSignalSpy refusedCycle(&optimizer(), &RamOptimizer::routineCycleChanged);
    optimizer().setRoutineType(RamOptimizer::NeedsCleaningDetection);
    optimizer().setRoutineCycle(24);
    EXPECT_EQ(optimizer().routineType(), RamOptimizer::AppSessionStarted);
    EXPECT_EQ(optimizer().routineCycle(), 12);
    // One signal from each refused setter, although neither value differs from before.
    EXPECT_EQ(refusedType.count() + refusedCycle.count(), 2);
    made.reset();
    EXPECT_EQ(optimizer().routineType(), RamOptimizer::AppSessionStarted);
}

// ---- Exceptions ----

QString storedExceptions(DiskStorage& store)
{
    // Returns the raw text, so key order and spacing count when tests compare it.
    return store.ramOptimizer.exceptionsJson.read().toString();
}

TEST_F(RamOptimizerTest, AddingAndRemovingExceptions)
{
    RamOptimizer& ram = optimizer();
    QSignalSpy changed(&ram, &RamOptimizer::exceptionsChanged);
    // The result is the number of entries really added: 2 here, then 0 for a path already listed,
    // then 1 of 2.
    EXPECT_EQ(ram.addExceptions({ QStringLiteral("/games/game"), QStringLiteral("/opt/x#1/tool") }), 2);
    EXPECT_EQ(ram.addExceptions({ QStringLiteral("/games/game") }), 0);
    // A second path that differs in case only is another entry; only the new one counts.
    EXPECT_EQ(ram.addExceptions({ QStringLiteral("/games/game"), QStringLiteral("/games/Game") }), 1);
    // Three calls but two signals, as the second call added nothing.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(storedExceptions(store),
        QStringLiteral(R"([{"name":"The Game","path":"/games/game"},{"name":"","path":"/opt/x#1/tool"},)"
                       R"({"name":"","path":"/games/Game"}])"));
    const QJsonArray view = ram.exceptions();
    ASSERT_EQ(view.size(), 3);
    EXPECT_EQ(view[0].toObject().value("name").toString(), "The Game");
    // The store keeps the empty product name, while the view falls back to the last part of the
    // path.
    EXPECT_EQ(view[1].toObject().value("name").toString(), "tool");
    // A bare # would begin a URL's fragment and cut the path short, so it is escaped as %231 with
    // the digit that follows it.
    EXPECT_EQ(view[1].toObject().value("icon").toString(), "image://icon//opt/x%231/tool");

    // Only the exact path excepts its process.
    ASSERT_TRUE(ram.removeExceptions({ QStringLiteral("/games/game") }));
    QSignalSpy done(&ram, &RamOptimizer::ramOptimizationDone);
    ASSERT_TRUE(ram.optimizeRam());
    ASSERT_TRUE(done.wait(testsupport::walkStepBoundMs));
    // The entry /games/Game is still listed, yet process 100 is emptied because its path differs
    // in case.
    EXPECT_EQ(system->emptied, (std::vector<std::uint32_t> { 100 }));

    const QString before = storedExceptions(store);
    EXPECT_FALSE(ram.removeExceptions({ QStringLiteral("/not/listed") }));
    EXPECT_EQ(storedExceptions(store), before);
}

// A store that refuses the write: each change is undone and reported as failed, so the list on
// screen, the one a run uses and the one a restart reads stay the stored one.
TEST_F(RamOptimizerTest, AChangeTheStoreRefusesIsUndone)
{
    RamOptimizer& ram = optimizer();
    ASSERT_EQ(ram.addExceptions({ QStringLiteral("/games/game") }), 1);
    const QString stored = storedExceptions(store);
    // Refusal starts after one entry has been saved, so there is a stored state to fall back to.
    ASSERT_NO_FATAL_FAILURE(testsupport::refuseSettingWrites(folder.path(), "ram_optimizer__text", "exceptions_json"));
    QSignalSpy changed(&ram, &RamOptimizer::exceptionsChanged);
    LogCapture log;

    EXPECT_EQ(ram.addExceptions({ QStringLiteral("/opt/tool") }), -1) << "told apart from nothing new";
    EXPECT_FALSE(ram.removeExceptions({ QStringLiteral("/games/game") }));
    EXPECT_FALSE(ram.clearExceptions());
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(ram.exceptions().size(), 1);
    EXPECT_EQ(ram.exceptions()[0].toObject().value("path").toString(), "/games/game");
    EXPECT_EQ(storedExceptions(store), stored);
    EXPECT_TRUE(log.contains("[RamCleanup] the allow list could not be stored; the change is undone"));

    // The run still spares the listed program, and not the refused one.
    QSignalSpy done(&ram, &RamOptimizer::ramOptimizationDone);
    ASSERT_TRUE(ram.optimizeRam());
    ASSERT_TRUE(done.wait(testsupport::walkStepBoundMs));
    // The sole process is the listed one; had the refused removal or clearing taken hold, 100
    // would be here.
    EXPECT_TRUE(system->emptied.empty());
}

TEST_F(RamOptimizerTest, ClearingExceptions)
{
    RamOptimizer& ram = optimizer();
    QSignalSpy changed(&ram, &RamOptimizer::exceptionsChanged);
    ram.clearExceptions();
    EXPECT_EQ(changed.count(), 0);
    // Clearing an empty list writes nothing, so the key still does not exist. After a real
    // clearing it holds an empty array instead.
    EXPECT_FALSE(store.ramOptimizer.exceptionsJson.read().isValid());
    ram.addExceptions({ QStringLiteral("/games/game") });
    ram.clearExceptions();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(storedExceptions(store), QStringLiteral("[]"));
    EXPECT_TRUE(ram.exceptions().isEmpty());
}

TEST_F(RamOptimizerTest, LoadingStoredExceptions)
{
    struct Case {
        const char* stored;
        QStringList paths;
        bool warned;
    };
    // Elements count only if they are objects with a non-empty text path, so 7, the entry without
    // a path, the empty one and the number 5 are dropped without a warning. The warning is for
    // valid JSON that is not an array; text that does not parse gives an empty list quietly.
    const Case cases[] = {
        { R"([{"path":"/a","name":"A"},7,{"name":"no path"},{"path":""},{"path":5},{"path":"/b"}])", { "/a", "/b" },
            false },
        { R"({"path":"/a"})", {}, true },
        { "not json", {}, false },
        { "", {}, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        made.reset();
        EXPECT_TRUE(store.ramOptimizer.exceptionsJson.write(QString::fromUtf8(c.stored)));
        // Has to exist before `optimizer()` below, because the warning is logged while the list
        // loads.
        LogCapture log;
        QStringList paths;
        for (const auto& entry : optimizer().exceptions())
            paths << entry.toObject().value("path").toString();
        EXPECT_EQ(paths, c.paths);
        EXPECT_EQ(log.contains("[RamCleanup] invalid exceptions data"), c.warned);
        // Nothing is written back by loading.
        EXPECT_EQ(storedExceptions(store), QString::fromUtf8(c.stored));
    }
    // Dropped elements disappear at the next save.
    made.reset();
    EXPECT_TRUE(store.ramOptimizer.exceptionsJson.write(QStringLiteral(R"([{"path":"/a","name":"A"},7])")));
    optimizer().addExceptions({ QStringLiteral("/c") });
    // The 7 is gone, the stored name A is kept, and the keys come out in sorted order, name before
    // path.
    EXPECT_EQ(storedExceptions(store), QStringLiteral(R"([{"name":"A","path":"/a"},{"name":"","path":"/c"}])"));
}

} // namespace
