// The process utilities over this machine's real processes: children the test starts from copies
// of `sleep` under names of their own.
#include "tweaks/processes/ProcessUtilities.h"
#include "app/log/WinApiError.h"
#include "support/LogKeeper.h"
#include "support/SleeperPrograms.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <win/process.h>

#include <unistd.h>

namespace {

using testsupport::LogKeeper;

class ProcessUtilitiesTest : public testing::Test {
protected:
    void SetUp() override { LogKeeper::install(); }
    QTemporaryDir folder;
    testsupport::SleeperPrograms sleepers { folder.path() };
};

TEST_F(ProcessUtilitiesTest, RunningProcessesNameChildrenAndTheirParent)
{
    // A name past the 15 characters the kernel keeps as a short name, and one outside ASCII.
    const QString longName = QStringLiteral("a-long-sleeper-name-of-its-own");
    const QString otherName = QStringLiteral("schläfer");
    const auto first = sleepers.startCopy(longName);
    const auto second = sleepers.startCopy(otherName);

    const auto processes = runningProcesses();
    ASSERT_TRUE(processes.count(first));
    ASSERT_TRUE(processes.count(second));
    EXPECT_EQ(processes.at(first).pid, first);
    EXPECT_EQ(processes.at(first).parentPid, currentProcessId());
    EXPECT_EQ(processes.at(first).name, longName);
    EXPECT_EQ(processes.at(second).name, otherName);
    EXPECT_EQ(QString::fromStdWString(processImageNameFast(second)), otherName);
    EXPECT_EQ(processImagePath(0), L"");
    // The kernel's short name, where the image path cannot be read: its first 15 bytes, no newline.
    EXPECT_EQ(win::processListName(first), longName.left(15).toStdString());
    EXPECT_EQ(win::processListName(0), "");
    EXPECT_EQ(systemProcessAccess().imagePath(second), (folder.path() + "/" + otherName).toStdWString());
}

TEST_F(ProcessUtilitiesTest, PriorityClassesRoundTripThroughNiceLevels)
{
    const auto pid = sleepers.startCopy(QStringLiteral("prioritised"));
    ProcessHandle process(pid, PROCESS_QUERY_INFORMATION | PROCESS_SET_INFORMATION);
    EXPECT_EQ(process.processId(), pid);
    // Children start at this process's level; the table holds from the lowest class up, and the
    // classes above normal need the administrator's rights.
    std::vector<std::uint32_t> classes { priority::Idle, priority::BelowNormal, priority::Normal };
    if (::geteuid() == 0)
        classes.insert(classes.end(), { priority::AboveNormal, priority::High, priority::Realtime });
    for (const auto cls : classes) {
        ASSERT_TRUE(process.setPriorityClass(cls)) << cls;
        EXPECT_EQ(process.priorityClass(), cls) << cls;
    }
    EXPECT_FALSE(process.setPriorityClass(0x1234)) << "no class";
}

TEST(ProcessPriorityClasses, NiceLevelsReadBackAsTheClassOfTheirBand)
{
    struct Case {
        int level;
        std::uint32_t expected;
    };
    for (const Case c : { Case { 19, priority::Idle }, Case { 15, priority::Idle }, Case { 14, priority::BelowNormal },
             Case { 1, priority::BelowNormal }, Case { 0, priority::Normal }, Case { -1, priority::AboveNormal },
             Case { -7, priority::AboveNormal }, Case { -8, priority::High }, Case { -15, priority::High },
             Case { -16, priority::Realtime }, Case { -20, priority::Realtime } })
        EXPECT_EQ(priorityClassOfNiceLevel(c.level), c.expected) << c.level;
}

TEST_F(ProcessUtilitiesTest, OpeningAGoneProcessThrowsWithItsErrorAndAccess)
{
    const auto pid = sleepers.startCopy(QStringLiteral("short-lived"));
    sleepers.stop(pid);
    try {
        ProcessHandle gone(pid, PROCESS_QUERY_INFORMATION | PROCESS_SET_INFORMATION);
        FAIL() << "opened a process that ended";
    } catch (const WinApiError& e) {
        EXPECT_EQ(e.code, static_cast<std::uint32_t>(ESRCH));
        EXPECT_FALSE(isAccessDenied(e));
        EXPECT_EQ(
            std::string(e.what()).rfind("Cannot open process " + std::to_string(pid) + " with access rights 1536", 0),
            0u)
            << e.what();
    }
}

TEST_F(ProcessUtilitiesTest, ProgramsStartOnlyByAbsolutePathWithTheirArguments)
{
    const QString marker = folder.path() + "/started by touch";
    EXPECT_FALSE(shellExecute(QStringLiteral("touch"), { marker }, false));
    EXPECT_EQ(LogKeeper::count("not an absolute path", 0), 1);
    // The argument's blanks and quote stay one argument: no command interpreter reads it.
    const QString quoted = marker + "\"; rm -rf x";
    ASSERT_TRUE(shellExecute(QStandardPaths::findExecutable(QStringLiteral("touch")), { quoted }, false));
    EXPECT_TRUE(testsupport::waitUntil([&] { return QFile::exists(quoted); }));
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(ProcessPrivileges, KnownRightsComeWithTheAdministratorsAccount)
{
    LogKeeper::install();
    LogKeeper::clear();
    EXPECT_EQ(setPrivilege(L"SeShutdownPrivilege", true), ::geteuid() == 0);
    EXPECT_FALSE(setPrivilege(L"SeNoSuchPrivilege", true));
    EXPECT_EQ(LogKeeper::count("LookupPrivilegeValue SeNoSuchPrivilege failed", 0), 1);
    EXPECT_EQ(foregroundProcessId(), 0u);
    EXPECT_EQ(processWindowTitle(currentProcessId()), L"");
}

} // namespace
