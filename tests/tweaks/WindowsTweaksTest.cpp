// The registry, file-system and service tweaks over a stand-in store of the test's own: what each
// switch leaves in the system, what the state reads make of it, and the tools' answers the reads
// must not be fooled by.
#include "tweaks/WindowsTweaks.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"
#include "tweaks/ServiceTweaks.h"

#include <win/RegistryKey.h>
#include <win/StandInStore.h>

#include <gtest/gtest.h>

#include <QFile>

#include <unistd.h>

namespace {

using testsupport::LogKeeper;
using win::RegistryKey;

class WindowsTweaksTest : public testing::Test {
protected:
    void SetUp() override
    {
        win::StandInStore::setDefaultFolder(dir.path().toStdString());
        LogKeeper::install();
        LogKeeper::clear();
    }
    void TearDown() override { win::StandInStore::setDefaultFolder({}); }

    static void putDword(int hive, const std::wstring& path, const std::wstring& name, std::uint32_t value)
    {
        RegistryKey key;
        ASSERT_TRUE(key.create(hive, path));
        ASSERT_TRUE(key.writeDword(name, value));
    }
    // Nothing when the key or value is missing.
    static std::optional<std::uint32_t> dword(int hive, const std::wstring& path, const std::wstring& name)
    {
        RegistryKey key;
        std::uint32_t value = 0;
        if (!key.open(hive, path, false, RegistryKey::View64) || !key.readDword(name, value))
            return std::nullopt;
        return value;
    }
    void breakKind(const char* kind)
    {
        QFile file(dir.path() + "/" + kind + ".records");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a field without\ta value\n");
    }
    std::map<std::string, std::string> service(const char* name)
    {
        return win::StandInStore(dir.path().toStdString()).get("services", name).value_or(win::StandInStore::Fields {});
    }
    // A tool that prints `output`, or that never finishes when there is none.
    static SystemToolRunner printing(std::optional<std::string> output)
    {
        return [output](const std::string&, const std::vector<std::string>&) -> std::optional<win::ToolResult> {
            if (!output)
                return std::nullopt;
            return win::ToolResult { 0, *output };
        };
    }

    testsupport::TempDir dir;
};

const std::wstring gameDvr = L"Software\\Microsoft\\Windows\\CurrentVersion\\GameDVR";

TEST_F(WindowsTweaksTest, CoreParkingWalksTheControlSetsUntilTheFirstMissingOne)
{
    EXPECT_EQ(controlSetName(0), L"CurrentControlSet");
    EXPECT_EQ(controlSetName(7), L"ControlSet007");
    EXPECT_EQ(controlSetName(999), L"ControlSet999");
    EXPECT_TRUE(coreParkingDisabled()) << "a machine without the setting counts as parking off";
    EXPECT_TRUE(setCoreParkingEnabled(true)) << "nothing to write is no failure";
    EXPECT_EQ(LogKeeper::count("Found Core Parking key"), 0);

    for (const auto* set : { L"CurrentControlSet", L"ControlSet001", L"ControlSet002", L"ControlSet004" })
        putDword(RegistryKey::LocalMachine, corePowerSettingPath(set), L"ValueMax", 0);
    putDword(RegistryKey::LocalMachine, corePowerSettingPath(L"ControlSet002"), L"ValueMax", 100);
    LogKeeper::clear();
    EXPECT_FALSE(coreParkingDisabled()) << "ControlSet002 still parks cores";
    EXPECT_EQ(LogKeeper::count("Found Core Parking key: SYSTEM\\"), 3);

    ASSERT_TRUE(setCoreParkingEnabled(false));
    EXPECT_TRUE(coreParkingDisabled());
    EXPECT_EQ(dword(RegistryKey::LocalMachine, corePowerSettingPath(L"ControlSet004"), L"ValueMax"), 0u)
        << "ControlSet003 is missing, so the walk never reached 004";
    ASSERT_TRUE(setCoreParkingEnabled(true));
    EXPECT_EQ(dword(RegistryKey::LocalMachine, corePowerSettingPath(L"ControlSet001"), L"ValueMax"), 100u);
    EXPECT_FALSE(coreParkingDisabled());

    breakKind(RegistryKey::storeKind);
    EXPECT_TRUE(setCoreParkingEnabled(false)) << "an unreadable registry has no key to write";
}

TEST_F(WindowsTweaksTest, GameBarIsOffOnlyWhenBothCaptureValuesAreZero)
{
    EXPECT_TRUE(gameBarEnabled()) << "no key";
    putDword(RegistryKey::CurrentUser, gameDvr, L"AppCaptureEnabled", 0);
    EXPECT_TRUE(gameBarEnabled()) << "background recording is still unset";

    setGameBarEnabled(false);
    EXPECT_FALSE(gameBarEnabled());
    EXPECT_EQ(dword(RegistryKey::CurrentUser, gameDvr, L"HistoricalCaptureEnabled"), 0u);
    EXPECT_EQ(LogKeeper::count("Changed status of Game Bar: Disabled"), 1);
    EXPECT_EQ(LogKeeper::count("Changed status of Game DVR: Disabled"), 1);

    setGameBarEnabled(true);
    EXPECT_TRUE(gameBarEnabled());
    EXPECT_EQ(dword(RegistryKey::CurrentUser, gameDvr, L"AppCaptureEnabled"), 1u);

    breakKind(RegistryKey::storeKind);
    setGameBarEnabled(false);
    EXPECT_EQ(LogKeeper::count("[GameDVR] Cannot enable GameBar", 0), 1);
    EXPECT_EQ(LogKeeper::count("[GameDVR] Cannot enable GameDVR", 0), 1);
}

TEST_F(WindowsTweaksTest, PerformanceCountersAndDeliveryOptimizationLeaveTheirValuesAndReadThemBack)
{
    EXPECT_FALSE(windowsPerfCountersDisabled());
    ASSERT_TRUE(setWindowsPerfCountersDisabled(true));
    EXPECT_TRUE(windowsPerfCountersDisabled());
    ASSERT_TRUE(setWindowsPerfCountersDisabled(false));
    EXPECT_FALSE(windowsPerfCountersDisabled());
    EXPECT_EQ(LogKeeper::count("Windows Performance Counters: Disabled"), 2) << "the switch and the read";

    const std::wstring settings = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\DeliveryOptimization\\Settings";
    const std::wstring config = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\DeliveryOptimization\\Config";
    EXPECT_FALSE(deliveryOptimizationEnabled()) << "no value";
    putDword(RegistryKey::LocalMachine, settings, L"DownloadMode", 0);
    putDword(RegistryKey::LocalMachine, config, L"DODownloadMode", 3);
    EXPECT_TRUE(deliveryOptimizationEnabled());
    ASSERT_TRUE(disableDeliveryOptimization());
    EXPECT_EQ(dword(RegistryKey::LocalMachine, config, L"DODownloadMode"), 0u);
    EXPECT_FALSE(deliveryOptimizationEnabled());

    breakKind(RegistryKey::storeKind);
    LogKeeper::clear();
    EXPECT_FALSE(setWindowsPerfCountersDisabled(true));
    EXPECT_EQ(LogKeeper::count("Failed to open registry key to disable Windows Performance Counters", 0), 1);
    EXPECT_FALSE(disableDeliveryOptimization());
    EXPECT_EQ(LogKeeper::count("Failed to open registry key to disable Windows Update Delivery Optimization", 0), 2);
}

TEST_F(WindowsTweaksTest, NtfsLastAccessFollowsWhatTheToolPrints)
{
    EXPECT_FALSE(ntfsLastAccessDisabled()) << "the system-managed default (2) is not the tweak";
    ASSERT_TRUE(setNtfsLastAccessDisabled(true));
    EXPECT_TRUE(ntfsLastAccessDisabled());
    EXPECT_EQ(LogKeeper::count("NTFS Last Access Update: Disabled"), 1);
    ASSERT_TRUE(setNtfsLastAccessDisabled(false));
    EXPECT_FALSE(ntfsLastAccessDisabled());

    struct Case {
        const char* name;
        std::optional<std::string> output;
        bool disabled;
    };
    const Case cases[] = {
        { "user managed, disabled", "DisableLastAccess = 1  (User Managed, Disabled)\n", true },
        { "system managed, disabled", "DisableLastAccess = 2  (System Managed, Disabled)\n", false },
        { "both values printed", "DisableLastAccess = 1\nDisableLastAccess = 0\n", false },
        { "never finishes", std::nullopt, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ntfsLastAccessDisabled(printing(c.output)), c.disabled);
    }
    EXPECT_FALSE(setNtfsLastAccessDisabled(true, printing(std::nullopt)));
    EXPECT_FALSE(setNtfsLastAccessDisabled(true, printing("DisableLastAccess = 0\n"))) << "the tool did not confirm";
}

TEST_F(WindowsTweaksTest, ServiceStateReadsTheServiceControlToolsAnswer)
{
    struct Case {
        const char* name;
        std::optional<std::string> output;
        bool running;
    };
    const Case cases[] = {
        { "running", "        STATE              : 4  RUNNING \n", true },
        { "starting", "        STATE              : 2  START_PENDING \n", true },
        { "stopping", "        STATE              : 3  STOP_PENDING \n", false },
        { "stopped", "        STATE              : 1  STOPPED \n", false },
        { "no such service", "[SC] EnumQueryServicesStatus:OpenService FAILED 1060:\n", false },
        { "never finishes", std::nullopt, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sysMainRunning(printing(c.output)), c.running);
        EXPECT_EQ(windowsSearchRunning(printing(c.output)), c.running);
    }
}

TEST_F(WindowsTweaksTest, ServiceSwitchesStopBeforeDisablingAndConfigureBeforeStarting)
{
    EXPECT_TRUE(sysMainRunning()) << "the system's services run from the start";
    EXPECT_TRUE(windowsSearchRunning());

    setSysMainDisabled(true);
    EXPECT_FALSE(sysMainRunning());
    EXPECT_EQ(service("SysMain").at("start"), "disabled");
    EXPECT_EQ(LogKeeper::count("Command to disabled SuperFetch returned 0"), 1);

    // Already stopped: the stop fails, and the start type is set all the same.
    win::StandInStore(dir.path().toStdString())
        .put("services", "SysMain", { { "state", "STOPPED" }, { "start", "demand" } });
    setSysMainDisabled(true);
    EXPECT_EQ(service("SysMain").at("start"), "disabled");
    EXPECT_EQ(LogKeeper::count("Command to disabled SuperFetch returned 0"), 2);

    setSysMainDisabled(false);
    EXPECT_TRUE(sysMainRunning());
    EXPECT_EQ(service("SysMain").at("start"), "auto");

    setWindowsSearchDisabled(true);
    EXPECT_FALSE(windowsSearchRunning());
    setWindowsSearchDisabled(false);
    EXPECT_TRUE(windowsSearchRunning());
    EXPECT_EQ(service("WSearch").at("start"), "delayed-auto") << "Windows Search starts delayed";

    // A service that refuses to stop runs on, but does not start again with the system.
    win::StandInStore(dir.path().toStdString())
        .put("services", "WSearch", { { "state", "RUNNING" }, { "start", "auto" }, { "stop", "refuse" } });
    setWindowsSearchDisabled(true);
    EXPECT_TRUE(windowsSearchRunning());
    EXPECT_EQ(service("WSearch").at("start"), "disabled");

    setSysMainDisabled(true, printing(std::nullopt));
    EXPECT_EQ(LogKeeper::count("Command to disabled SuperFetch returned -2"), 1) << "the interpreter did not start";
}

TEST_F(WindowsTweaksTest, SystemChecksAnswerForThisMachineAndTheRestartIsOnlyRecorded)
{
    // This machine is not the system these switches exist on.
    EXPECT_FALSE(gameBarTweakSupported());
    EXPECT_FALSE(sysMainTweakSupported());
    EXPECT_FALSE(isWindows10OrLater());

    auto store = std::make_shared<win::StandInStore>(dir.path().toStdString());
    const bool privileged = ::geteuid() == 0;
    EXPECT_EQ(rebootComputer(store), privileged);
    EXPECT_EQ(store->get("shutdown", "restart").has_value(), privileged) << "nothing is asked without the right";
    if (privileged) {
        breakKind("shutdown");
        EXPECT_FALSE(rebootComputer(store)) << "a request that cannot be made is no restart";
    }
}

} // namespace
