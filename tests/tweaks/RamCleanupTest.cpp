#include "tweaks/ram/RamCleanup.h"
#include "support/FakeMemorySystem.h"
#include "support/LogCapture.h"

#include <win/StandInStore.h>
#include <win/memory.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>

using testsupport::FakeMemorySystem;
using testsupport::LogCapture;

namespace {

struct Cleanup {
    explicit Cleanup(std::vector<FakeMemorySystem::Process> processes)
    {
        auto fake = std::make_unique<FakeMemorySystem>();
        fake->processes = std::move(processes);
        system = fake.get();
        cleanup = std::make_unique<RamCleanup>(std::move(fake));
    }
    FakeMemorySystem* system = nullptr;
    std::unique_ptr<RamCleanup> cleanup;
};

FakeMemorySystem::Process process(std::uint32_t pid, std::string exe, std::wstring path, std::uint64_t ws = 0)
{
    FakeMemorySystem::Process p;
    p.pid = pid;
    p.exeFile = std::move(exe);
    p.path = std::move(path);
    p.workingSet = ws;
    return p;
}

} // namespace

TEST(RamCleanupTest, AvailableOnlyWithTheEntryAndBothPrivileges)
{
    struct Case {
        const char* name;
        bool entry;
        std::vector<std::wstring> refused;
        const char* warning; // nullptr: available
    };
    const Case cases[] = {
        { "all there", true, {}, nullptr },
        { "no entry", false, {}, "[RamCleanup] API unavailable" },
        { "no quota right", true, { L"SeIncreaseQuotaPrivilege" }, "[RamCleanup] Quota privilege unavailable" },
        { "no profiling right", true, { L"SeProfileSingleProcessPrivilege" },
            "[RamCleanup] Profiling privilege unavailable" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto fake = std::make_unique<FakeMemorySystem>();
        fake->hasEntry = c.entry;
        fake->refusedPrivileges = c.refused;
        RamCleanup cleanup(std::move(fake));
        EXPECT_EQ(cleanup.available(), c.warning == nullptr);
        if (c.warning)
            EXPECT_TRUE(log.contains(c.warning));
        // An unavailable back-end empties nothing.
        if (!cleanup.available()) {
            EXPECT_FALSE(cleanup.optimizeProcessesWorkingSet({}));
            EXPECT_FALSE(cleanup.optimizeSystemWorkingSet());
        }
    }
}

TEST(RamCleanupTest, ProcessPassSkipsWhitelistExceptionsIdleAndItself)
{
    Cleanup c({
        process(0, "idle", L""),
        process(4242, "brevano", L"/opt/brevano/brevano"), // this program
        process(10, "systemd", L"/usr/lib/systemd/systemd"), // whitelisted name
        process(11, "Systemd", L"/tmp/Systemd"), // same name, other case: not whitelisted
        process(12, "game", L"/games/Game"), // excepted
        process(13, "game", L"/games/game"), // differs from the exception in case only
        process(14, "locked", L"/x/locked"),
        process(15, "hidden", L"/x/hidden"),
        process(16, "stubborn", L"/x/stubborn"),
    });
    c.system->processes[6].openError = 1;
    c.system->processes[7].pathError = 13;
    c.system->processes[8].emptyError = 5;
    LogCapture log;
    EXPECT_TRUE(c.cleanup->optimizeProcessesWorkingSet({ L"/games/Game" }));
    EXPECT_EQ(c.system->emptied, (std::vector<std::uint32_t> { 11, 13 }));
    EXPECT_TRUE(log.contains("[RamCleanup] 2 optimized, 3 whitelisted, 1 exceptions"));
    EXPECT_TRUE(log.contains("[RamCleanup] Optimizing process locked (14) failed: 1"));
    EXPECT_TRUE(log.contains("[RamCleanup] GetModuleFileNameEx failed (13)"));
    EXPECT_TRUE(log.contains("[RamCleanup] Optimizing process hidden (15) failed: 13"));
    EXPECT_TRUE(log.contains("[RamCleanup] Optimizing process stubborn (16) failed: 5"));
    EXPECT_TRUE(log.contains("[RamCleanup] Whitelist: "));
}

TEST(RamCleanupTest, PassWithoutAnyEmptiedProcessFailsButStillReports)
{
    Cleanup c({ process(10, "systemd", L"/s"), process(12, "game", L"/games/game") });
    LogCapture log;
    EXPECT_FALSE(c.cleanup->optimizeProcessesWorkingSet({ L"/games/game" }));
    EXPECT_TRUE(log.contains("[RamCleanup] 0 optimized, 1 whitelisted, 1 exceptions"));
}

TEST(RamCleanupTest, StopFlagAlreadySetEndsThePassAtOnce)
{
    Cleanup c({ process(12, "game", L"/games/game") });
    LogCapture log;
    std::atomic<bool> stop { true };
    EXPECT_FALSE(c.cleanup->optimizeProcessesWorkingSet({}, &stop));
    EXPECT_TRUE(c.system->emptied.empty());
    EXPECT_FALSE(log.contains("optimized,"));
}

TEST(RamCleanupTest, MissingProcessListFailsPassAndMeasurement)
{
    Cleanup c({ process(12, "game", L"/games/game", 100) });
    c.system->snapshotError = 12;
    LogCapture log;
    EXPECT_FALSE(c.cleanup->optimizeProcessesWorkingSet({}));
    EXPECT_EQ(c.cleanup->totalProcessesWorkingSet(), 0u);
    EXPECT_EQ(log.matching("[RamCleanup] Getting processes list failed").size(), 2u);
}

TEST(RamCleanupTest, MeasurementCountsEveryProcessThatOpens)
{
    Cleanup c({ process(0, "idle", L"", 1), process(4242, "brevano", L"/b", 1000), process(10, "systemd", L"/s", 20000),
        process(12, "game", L"/g", 300000), process(14, "locked", L"/l", 5000000) });
    c.system->processes[4].openError = 1;
    EXPECT_EQ(c.cleanup->totalProcessesWorkingSet(), 1u + 1000 + 20000 + 300000);
}

TEST(RamCleanupTest, SystemStepsSendTheirRecordsAndLogRefusalsAsNegativeNumbers)
{
    Cleanup c({});
    c.system->statuses[80] = static_cast<std::int32_t>(0xC0000022u);
    LogCapture log;
    EXPECT_TRUE(c.cleanup->optimizeSystemWorkingSet());
    EXPECT_FALSE(c.cleanup->flushModifiedPagesList());
    EXPECT_TRUE(c.cleanup->combinePages());
    ASSERT_EQ(c.system->commands.size(), 3u);

    const auto& cache = c.system->commands[0];
    EXPECT_EQ(cache.infoClass, 21u);
    ASSERT_EQ(cache.bytes.size(), 64u);
    std::array<std::uint64_t, 8> fields {};
    std::memcpy(fields.data(), cache.bytes.data(), 64);
    EXPECT_EQ(fields, (std::array<std::uint64_t, 8> { 0, 0, 0, ~0ull, ~0ull, 0, 0, 0 }));

    const auto& lists = c.system->commands[1];
    EXPECT_EQ(lists.infoClass, 80u);
    ASSERT_EQ(lists.bytes.size(), 8u);
    std::uint32_t commands[2] {};
    std::memcpy(commands, lists.bytes.data(), 8);
    EXPECT_EQ(commands[0], 3u);
    EXPECT_EQ(commands[1], 4u);

    EXPECT_EQ(c.system->commands[2].infoClass, 130u);
    EXPECT_EQ(c.system->commands[2].bytes, std::vector<unsigned char>(16, 0));
    EXPECT_TRUE(log.contains("[RamCleanup] Error: -1073741790"));
}

// This machine's side: figures from /proc, changes recorded in the stand-in store only.
TEST(RamCleanupTest, MachineMemoryFiguresAndRecordedCommands)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string meminfo = folder.filePath("meminfo").toStdString();
    std::ofstream(meminfo) << "MemTotal:       16000000 kB\nMemFree:  100 kB\nMemAvailable:    4000000 kB\n";
    win::MemoryStatus status;
    ASSERT_EQ(win::globalMemoryStatus(status, meminfo), 0);
    EXPECT_EQ(status.totalPhys, 16000000ull * 1024);
    EXPECT_EQ(status.availPhys, 4000000ull * 1024);
    std::ofstream(meminfo) << "MemTotal:       16000000 kB\n";
    EXPECT_NE(win::globalMemoryStatus(status, meminfo), 0);
    ASSERT_EQ(win::globalMemoryStatus(status), 0);
    EXPECT_GT(status.totalPhys, 0u);
    // The resident set as the process's status gives it, not its virtual size; nothing for a
    // process that is gone.
    std::uint64_t statusRss = 0;
    std::ifstream ownStatus("/proc/self/status");
    for (std::string line; std::getline(ownStatus, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            statusRss = std::stoull(line.substr(6)) * 1024;
    const auto ownRss = win::processWorkingSetSize(::getpid()).value_or(0);
    EXPECT_GT(ownRss, 0u);
    EXPECT_LT(ownRss > statusRss ? ownRss - statusRss : statusRss - ownRss, 8u << 20);
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    EXPECT_EQ(win::processWorkingSetSize(static_cast<std::uint32_t>(gone)), std::nullopt);

    auto store = std::make_shared<win::StandInStore>(folder.filePath("store").toStdString());
    auto system = systemMemory(store);
    // A measurement lists the ids alone: this process among them, and its resident set in the total.
    std::vector<std::uint32_t> ids;
    ASSERT_EQ(system->processIds(ids), 0);
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), static_cast<std::uint32_t>(::getpid())));
    EXPECT_GE(RamCleanup(systemMemory(store)).totalProcessesWorkingSet(), ownRss / 2);
    const std::uint32_t lists[2] { 3, 4 };
    EXPECT_EQ(system->setSystemInformation(80, lists, 8), 0);
    EXPECT_EQ(system->setSystemInformation(80, lists, 8), 0);
    const auto record = store->get("memory-lists", "memory-list");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at("commands"), "3,4");
    EXPECT_EQ(record->at("requests"), "2");
    const std::uint32_t unknown = 9;
    EXPECT_EQ(system->setSystemInformation(80, &unknown, 4), win::StatusInvalidParameter);
    EXPECT_EQ(system->setSystemInformation(21, lists, 8), win::StatusInfoLengthMismatch);
    EXPECT_EQ(system->setSystemInformation(7, lists, 8), win::StatusInvalidInfoClass);

    // Emptying this process's working set is recorded, not done.
    EXPECT_EQ(system->emptyWorkingSet(::getpid()), 0);
    const auto emptied = store->get("working-sets", std::to_string(::getpid()));
    ASSERT_TRUE(emptied);
    EXPECT_EQ(emptied->at("requests"), "1");
    EXPECT_FALSE(emptied->at("image").empty());
    std::vector<MemorySystem::Process> processes;
    ASSERT_EQ(system->snapshot(processes), 0);
    EXPECT_TRUE(std::any_of(processes.begin(), processes.end(),
        [](const MemorySystem::Process& p) { return p.pid == std::uint32_t(::getpid()); }));
}
