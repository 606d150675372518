// The network reset: its 13 commands in order through a command runner, progress, success, the
// first failure, and a stop that leaves the reset ready to run again.
#include "tweaks/network/ResetNetworkConfig.h"
#include "support/FakeCommandRunner.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "tweaks/network/ProcessCommandRunner.h"
#include "tweaks/network/StandInCommandRunner.h"

#include <win/StandInStore.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using testsupport::FakeCommandRunner;

// One reset with its fake runner and a spy on each signal. Members are initialized in the order
// they are declared, so the runner must stay above the reset that takes it, and the reset above
// the spies.
struct Reset {
    FakeCommandRunner* runner = new FakeCommandRunner;
    // The folder given here is put in front of the program names, which is why the expected
    // commands begin with C:\Sys.
    ResetNetworkConfig reset { runner, nullptr, QStringLiteral("C:\\Sys") };
    QSignalSpy steps { &reset, &ResetNetworkConfig::step_changed };
    QSignalSpy successes { &reset, &ResetNetworkConfig::success };
    QSignalSpy errors { &reset, &ResetNetworkConfig::error };

    // Runs the event loop until the reset has ended, by success or by failure; false means that
    // the time ran out.
    bool waitForEnd()
    {
        return QTest::qWaitFor([&] { return !reset.isRunning(); }, testsupport::walkStepBoundMs);
    }
    // Flattens the recorded signals into their first arguments, so a whole run can be compared
    // with `range()`.
    QList<int> stepValues() const
    {
        QList<int> values;
        for (const auto& step : steps)
            values << step.at(0).toInt();
        return values;
    }
};

// Counts from zero: `range(4)` is 0, 1, 2, 3, the steps of a run that ends at its fourth command.
QList<int> range(int count)
{
    QList<int> values;
    for (int i = 0; i < count; ++i)
        values << i;
    return values;
}

TEST(ResetNetworkConfig, runsTheThirteenCommandsInOrderAndAPositiveExitCodeDoesNotEndTheRun)
{
    testsupport::LogCapture log;
    Reset r;
    // The index counts from zero, so 12 is the last command. The outcome holds the exit code,
    // whether it crashed and the start error: here code 1 without a crash.
    r.runner->script(12, { 1, false, {} });
    r.reset.start();
    ASSERT_TRUE(r.waitForEnd());

    EXPECT_EQ(r.runner->started,
        (QStringList { "C:\\Sys\\ipconfig.exe /release", "C:\\Sys\\ipconfig.exe /renew",
            "C:\\Sys\\ipconfig.exe /flushdns", "C:\\Sys\\netsh.exe winsock reset", "C:\\Sys\\netsh.exe int 6to4 reset",
            "C:\\Sys\\netsh.exe int ip reset", "C:\\Sys\\netsh.exe int ipv4 reset", "C:\\Sys\\netsh.exe int ipv6 reset",
            "C:\\Sys\\netsh.exe int httpstunnel reset", "C:\\Sys\\netsh.exe int isatap reset",
            "C:\\Sys\\netsh.exe int portproxy reset", "C:\\Sys\\netsh.exe int tcp reset",
            "C:\\Sys\\netsh.exe int teredo reset" }));
    // Each command announces its index once, from 0 to 12.
    EXPECT_EQ(r.stepValues(), range(13));
    EXPECT_EQ(r.successes.count(), 1);
    EXPECT_EQ(r.errors.count(), 0);
    // The exit code does not turn the run into a failure, but it must leave a trace in the log.
    EXPECT_TRUE(log.contains("[ResetNetworkConfig] C:\\Sys\\netsh.exe int teredo reset ended with exit code 1"));
    EXPECT_TRUE(log.contains("[ResetNetworkConfig] done"));
}

TEST(ResetNetworkConfig, theFirstFailedCommandEndsTheRunWithItsNumber)
{
    struct Case {
        const char* name;
        FakeCommandRunner::Outcome fourth;
    };
    // Three ways to fail, each filling one field of the outcome. A negative exit code counts as a
    // failure, unlike the positive one in the test above.
    const Case cases[] = {
        { "crashed", { 0, true, {} } },
        { "negative exit code", { -1, false, {} } },
        { "cannot be started", { 0, false, QStringLiteral("No such file") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset r;
        r.runner->script(3, c.fourth);
        r.reset.start();
        ASSERT_TRUE(r.waitForEnd());
        // The failing command's own step, 3, is announced as well, and no later command is
        // started.
        EXPECT_EQ(r.stepValues(), range(4));
        EXPECT_EQ(r.runner->started.size(), 4);
        ASSERT_EQ(r.errors.count(), 1);
        // The message counts from one, so index 3 becomes #4.
        EXPECT_EQ(r.errors.at(0).at(0).toString(), QStringLiteral("command #4 failed"));
        EXPECT_EQ(r.successes.count(), 0);

        // The failed run is over: a new one starts from the first command.
        r.runner->script(3, {});
        // The fourth command has just been given an ordinary outcome again; with the old one this
        // run would stop at the same place.
        r.reset.start();
        ASSERT_TRUE(r.waitForEnd());
        EXPECT_EQ(r.successes.count(), 1);
        // The fake keeps its list across runs: 4 commands from the failed run and 13 from the full
        // one make 17.
        EXPECT_EQ(r.runner->started.size(), 4 + 13);
    }
}

TEST(ResetNetworkConfig, aStopKillsTheCommandReportsNothingAndLetsANewRunStart)
{
    testsupport::LogCapture log;
    Reset r;
    // Held commands stay running until `finishRunning()`, which lets the test stop the reset at a
    // known command.
    r.runner->holdCommands(true);
    r.reset.start();
    // Each finish starts the next command, so after two of them the third is running.
    r.runner->finishRunning();
    r.runner->finishRunning();
    // A start during the run changes nothing.
    r.reset.start();
    EXPECT_EQ(r.runner->started.size(), 3);

    r.reset.stop();
    EXPECT_EQ(r.runner->kills, 1);
    // Checked before the event loop runs again: the reset counts as stopped as soon as `stop()`
    // returns.
    EXPECT_FALSE(r.reset.isRunning());
    // The killed command's end arrives late. It must not be taken for progress, or a fourth
    // command would start.
    r.runner->finishRunning();
    ASSERT_TRUE(testsupport::passTimers(0ms)); // what the late finish queued
    EXPECT_EQ(r.runner->started.size(), 3);
    EXPECT_EQ(r.successes.count() + r.errors.count(), 0);
    EXPECT_TRUE(log.contains("[ResetNetworkConfig] stop called"));

    r.runner->holdCommands(false);
    r.reset.start();
    ASSERT_TRUE(r.waitForEnd());
    EXPECT_EQ(r.successes.count(), 1);
    // The stopped run announced 0, 1 and 2; the new one starts over at 0 instead of going on from
    // 3.
    EXPECT_EQ(r.stepValues(), range(3) + range(13));

    // A stop after the run has ended does nothing.
    log.clear();
    r.reset.stop();
    // The count is still the one from the earlier stop, so no second kill was sent.
    EXPECT_EQ(r.runner->kills, 1);
    EXPECT_FALSE(log.contains("stop called"));
}

// The records are read back through a store of their own opened on the same folder, so the test
// sees what was really written there.
TEST(StandInCommandRunner, recordsTheCommandInTheStoreInsteadOfRunningIt)
{
    QTemporaryDir folder;
    StandInCommandRunner runner(folder.path().toStdString());
    QSignalSpy finished(&runner, &CommandRunner::finished);
    // The same program twice, then another: one record each, in the order they came.
    const std::pair<const char*, QStringList> commands[] = {
        { "C:\\Sys\\netsh.exe", { QStringLiteral("int"), QStringLiteral("ip"), QStringLiteral("reset") } },
        { "C:\\Sys\\netsh.exe", { QStringLiteral("winsock"), QStringLiteral("reset") } },
        { "C:\\Sys\\ipconfig.exe", { QStringLiteral("/flushdns") } },
    };
    for (const auto& [program, arguments] : commands) {
        runner.start(QString::fromLatin1(program), arguments);
        // The end is reported through the event loop, so each command is waited for before the
        // next one starts.
        ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    }
    ASSERT_EQ(finished.count(), 3);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(finished.at(0).at(1).toBool());
    const win::StandInStore store(folder.path().toStdString());
    const auto names = store.names("commands");
    // Stops the test on another size, because the loop below uses the same index for `commands`.
    ASSERT_EQ(names.size(), 3u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto record = store.get("commands", names[i]);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->at("program"), commands[i].first);
        // The arguments are kept as one text joined with spaces, for example "int ip reset".
        EXPECT_EQ(record->at("arguments"), commands[i].second.join(' ').toStdString());
    }

    // A killed command reports nothing: the next command's end, the fence, is the only one.
    runner.start(QStringLiteral("C:\\Sys\\ipconfig.exe"), { QStringLiteral("/renew") });
    runner.kill();
    runner.start(QStringLiteral("C:\\Sys\\ipconfig.exe"), { QStringLiteral("/flushdns") });
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    // Three ends from the loop and one from the last command; a fifth would come from the killed
    // one.
    EXPECT_EQ(finished.count(), 4);
}

TEST(ProcessCommandRunner, reportsTheEndTheOutputAStartFailureAndNothingAfterAKill)
{
    ProcessCommandRunner runner;
    QSignalSpy finished(&runner, &CommandRunner::finished);
    QSignalSpy failed(&runner, &CommandRunner::failedToStart);

    // Writes to both output channels and ends with 3, so one command checks the exit code and the
    // collected output together.
    runner.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; exit 3") });
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(finished.at(0).at(0).toInt(), 3);
    EXPECT_FALSE(finished.at(0).at(1).toBool());
    // Standard output and standard error end up in one text, in the order they were written.
    EXPECT_EQ(runner.output(), QStringLiteral("out\nerr\n"));

    // A program that is not there ends with a start failure instead of leaving the caller waiting.
    runner.start(QStringLiteral("/nonexistent/snetcfg.exe"), { QStringLiteral("-v") });
    ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    // Still the shell's end alone: a start failure is sent through its own signal and not as a
    // finished command too.
    EXPECT_EQ(finished.count(), 1);

    // A killed command reports nothing: the next command's end, the fence, is the only one.
    runner.start(QStringLiteral("/bin/sleep"), { QStringLiteral("5") });
    // The sleep would last 5 seconds, so it is certainly unfinished when the kill comes.
    runner.kill();
    runner.start(QStringLiteral("/bin/true"), {});
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    // The ends of the shell and of /bin/true; the size is asserted first because index 1 is read
    // next.
    ASSERT_EQ(finished.count(), 2);
    EXPECT_EQ(finished.at(1).at(0).toInt(), 0);
    EXPECT_FALSE(finished.at(1).at(1).toBool());
    // The killed command must not show up as a start failure either; the one counted is the
    // missing program.
    EXPECT_EQ(failed.count(), 1);
}

} // namespace
