// The priority tweaker over a fake process table (choices, failures, log lines) and over this
// machine's processes (children started from copies of `sleep`, found by their paths).
#include "tweaks/ProcessTweaker.h"
#include "account/InitialData.h"
#include "catalogue/App.h"
#include "support/FakeProcessAccess.h"
#include "support/LogKeeper.h"
#include "support/SleeperPrograms.h"
#include "support/StubBridgePool.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testsupport::FakeProcessAccess;
using testsupport::LogKeeper;

std::unique_ptr<App> makeApp(const QString& category)
{
    AppDescriptor descriptor;
    descriptor.record = std::make_shared<libbrevano::AppRecord>();
    descriptor.id = 7;
    descriptor.name = QStringLiteral("Some App");
    descriptor.category = category;
    return std::make_unique<App>(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, nullptr);
}

class ProcessTweakerTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
    ProcessTweaker::Options options(const FakeProcessAccess& processes)
    {
        ProcessTweaker::Options o;
        o.prioritizeGames = [this] { return prioritizeGames; };
        o.deprioritizeSystem = [this] { return deprioritizeSystem; };
        o.servicePaths = { L"/usr/libexec/indexer", L"/usr/sbin/scanner", L"/usr/sbin/locked", L"/usr/sbin/gone" };
        o.processes = &processes;
        return o;
    }
    bool prioritizeGames = true;
    bool deprioritizeSystem = true;
    FakeProcessAccess processes;
};

TEST_F(ProcessTweakerTest, ACycleLowersListedPathsOnlyAndSkipsProcessesThatRefusedAccess)
{
    processes.processes = {
        { 10, { L"/usr/libexec/indexer" } },
        // The listed name in another folder is another program.
        { 11, { L"/home/user/indexer" } },
        { 12, { L"/usr/sbin/scanner", priority::Idle } },
        { 13, { L"/usr/sbin/locked", priority::Normal, EPERM } },
        { 14, { L"/usr/sbin/gone", priority::Normal, ESRCH } },
    };
    ProcessTweaker tweaker(options(processes), nullptr);
    deprioritizeSystem = false;
    tweaker.decreaseSystemServicesPriority();
    EXPECT_EQ(processes.listings, 0) << "the option off takes no snapshot";

    deprioritizeSystem = true;
    tweaker.decreaseSystemServicesPriority();
    EXPECT_EQ(processes.processes[10].priorityClass, priority::Idle);
    EXPECT_EQ(processes.processes[11].priorityClass, priority::Normal);
    EXPECT_EQ(LogKeeper::count("Priority of process 10 (/usr/libexec/indexer) has been decreased to IDLE", 3), 1);
    EXPECT_EQ(LogKeeper::count("Priority of process 12"), 0) << "already idle: no line";
    EXPECT_EQ(LogKeeper::count("Access to process 13 (/usr/sbin/locked) is denied", 0), 1);
    EXPECT_EQ(
        LogKeeper::count("Failed to change priority of process 14 (/usr/sbin/gone): Cannot open process 14", 0), 1);

    processes.journal.clear();
    tweaker.decreaseSystemServicesPriority();
    std::sort(processes.journal.begin(), processes.journal.end());
    const std::vector<std::string> secondCycle = { "10:1536", "12:1536", "14:1536" };
    EXPECT_EQ(processes.journal, secondCycle) << "the denied process is not opened again; nothing lowered twice";
    EXPECT_EQ(LogKeeper::count("Access to process 13"), 1);

    processes.listingFails = true;
    tweaker.decreaseSystemServicesPriority();
    EXPECT_EQ(
        LogKeeper::count("Error on decreasing priorities of system services: Cannot list running processes", 0), 1);
}

TEST_F(ProcessTweakerTest, AGameProcessIsRaisedOnItsFirstConnectionAndRestoredAfterItsLast)
{
    struct Case {
        const char* what;
        QString category;
        bool option;
        FakeProcessAccess::Process process;
        std::uint32_t raised; // the class after the first connection
        std::uint32_t restored; // the class after the last one closed
        const char* line; // logged at the first connection, or empty for none
    };
    const std::uint32_t unknownClass = 0x1234;
    FakeProcessAccess::Process unreadable;
    unreadable.classUnreadable = true;
    FakeProcessAccess::Process refusing;
    refusing.setFails = true;
    const Case cases[] = {
        { "normal game", "Games", true, {}, priority::High, priority::Normal, "Priority of process 42 is set to high" },
        { "below-normal game", "game", true, { L"", priority::BelowNormal }, priority::High, priority::BelowNormal,
            "is set to high" },
        { "already high", "Games", true, { L"", priority::High }, priority::High, priority::High,
            "Priority of process 42 is already high" },
        { "real-time", "Games", true, { L"", priority::Realtime }, priority::Realtime, priority::Realtime,
            "is already high" },
        { "no standard class", "Games", true, { L"", unknownClass }, unknownClass, unknownClass, "" },
        { "option off", "Games", false, {}, priority::Normal, priority::Normal, "" },
        { "not a game", "Voice chat", true, {}, priority::Normal, priority::Normal,
            "Process 42 is not a game, so priority won't be changed" },
        { "class unreadable", "Games", true, unreadable, priority::Normal, priority::Normal,
            "Cannot get priority class of process 42" },
        { "class refused", "Games", true, refusing, priority::Normal, priority::Normal,
            "Cannot set priority class of process 42" },
    };
    for (const auto& c : cases) {
        LogKeeper::clear();
        processes.processes = { { 42, c.process } };
        prioritizeGames = c.option;
        ProcessTweaker tweaker(options(processes), nullptr);
        const auto app = makeApp(c.category);
        tweaker.prioritizeGameProcess(testsupport::stubConnection(1, app.get(), 42));
        EXPECT_EQ(processes.processes[42].priorityClass, c.raised) << c.what;
        if (*c.line)
            EXPECT_EQ(LogKeeper::count(c.line), 1) << c.what;
        else
            EXPECT_EQ(LogKeeper::count("rocess 42"), 0) << c.what;
        // The restore holds even when the option went off meanwhile.
        prioritizeGames = false;
        tweaker.revertPriority(42);
        EXPECT_EQ(processes.processes[42].priorityClass, c.restored) << c.what;
        EXPECT_EQ(LogKeeper::count("was reverted to original value"), c.raised != c.restored ? 1 : 0) << c.what;
    }
}

TEST_F(ProcessTweakerTest, ARestoreIsTriedOnceAndAReturningProcessIsRaisedAgain)
{
    processes.processes = { { 42, { L"", priority::AboveNormal } } };
    ProcessTweaker tweaker(options(processes), nullptr);
    const auto app = makeApp(QStringLiteral("Games"));
    tweaker.prioritizeGameProcess(testsupport::stubConnection(1, app.get(), 42));
    tweaker.revertPriority(42);
    EXPECT_EQ(processes.processes[42].priorityClass, priority::AboveNormal);

    // Raised again from the class it has now; then the process ends before its restore.
    processes.processes[42].priorityClass = priority::BelowNormal;
    tweaker.prioritizeGameProcess(testsupport::stubConnection(2, app.get(), 42));
    EXPECT_EQ(processes.processes[42].priorityClass, priority::High);
    processes.processes.erase(42);
    processes.journal.clear();
    tweaker.revertPriority(42);
    tweaker.revertPriority(42);
    EXPECT_EQ(processes.journal, std::vector<std::string> { "42:512" }) << "one restore, with the setting right only";
    EXPECT_EQ(LogKeeper::count("Cannot open process 42 with access rights 512", 0), 1);
}

TEST_F(ProcessTweakerTest, CyclesRunOnTheTimerFromTheFirstStartOnly)
{
    processes.processes = { { 10, { L"/usr/libexec/indexer" } } };
    auto o = options(processes);
    o.servicesPeriod = 20ms;
    ProcessTweaker tweaker(o, nullptr);
    tweaker.start();
    tweaker.start();
    EXPECT_EQ(processes.listings, 0) << "the first cycle waits a period";
    ASSERT_TRUE(testsupport::waitUntil([&] { return processes.listings >= 2; }));
    EXPECT_EQ(tweaker.findChildren<QTimer*>().size(), 1);
    EXPECT_EQ(processes.processes[10].priorityClass, priority::Idle);
}

TEST_F(ProcessTweakerTest, ThisMachinesListedChildrenAreLoweredAndAGameChildRaisedAndRestored)
{
    QTemporaryDir folder;
    testsupport::SleeperPrograms sleepers(folder.path());
    const QString servicePath = sleepers.program(QStringLiteral("indexer-service"));
    const auto service = sleepers.start(servicePath);
    const auto unlisted = sleepers.startCopy(QStringLiteral("indexer-other"));
    const auto game = sleepers.startCopy(QStringLiteral("game"));

    ProcessTweaker::Options o;
    o.deprioritizeSystem = [] { return true; };
    o.prioritizeGames = [] { return true; };
    o.servicePaths = { servicePath.toStdWString() };
    ProcessTweaker tweaker(o, nullptr);
    tweaker.decreaseSystemServicesPriority();
    EXPECT_EQ(ProcessHandle(service, PROCESS_QUERY_INFORMATION).priorityClass(), priority::Idle);
    const auto unlistedClass = ProcessHandle(unlisted, PROCESS_QUERY_INFORMATION).priorityClass();
    EXPECT_NE(unlistedClass, priority::Idle);

    if (::geteuid() != 0)
        GTEST_SKIP() << "raising a process above normal needs the administrator's rights";
    ProcessHandle(game, PROCESS_SET_INFORMATION).setPriorityClass(priority::Normal);
    const auto app = makeApp(QStringLiteral("Games"));
    tweaker.prioritizeGameProcess(testsupport::stubConnection(1, app.get(), game));
    EXPECT_EQ(ProcessHandle(game, PROCESS_QUERY_INFORMATION).priorityClass(), priority::High);
    tweaker.revertPriority(game);
    EXPECT_EQ(ProcessHandle(game, PROCESS_QUERY_INFORMATION).priorityClass(), priority::Normal);
}

} // namespace
