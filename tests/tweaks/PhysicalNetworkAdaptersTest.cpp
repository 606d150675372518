// The physical network adapters as the management instrumentation stand-in reads them from a
// sysfs folder the test writes, and switching one off and on, which only the stand-in store
// keeps; Energy-Efficient Ethernet over those adapters and their driver keys.
#include "tweaks/network/PhysicalNetworkAdapters.h"
#include "tweaks/EnergyEfficientEthernet.h"
#include "tweaks/WmiConnection.h"

#include "support/LogCapture.h"

#include <win/RegistryKey.h>
#include <win/StandInStore.h>
#include <win/wmi.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <stdexcept>

namespace {

class PhysicalNetworkAdaptersTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        net = folder.filePath(QStringLiteral("net"));
        // Written out of order: the answer follows the interface index.
        addInterface("wlan0", 3, "00:00:00:00:00:00", true, nullptr);
        addInterface("eth0", 2, "aa:bb:cc:00:00:01", true, "e1000e");
        addInterface("veth0", 4, "aa:bb:cc:00:00:04", false, nullptr);
        win::WmiServices::setNetRoot(net.toStdString());
        win::StandInStore::setDefaultFolder(folder.filePath(QStringLiteral("store")).toStdString());
    }
    void TearDown() override
    {
        win::WmiServices::setNetRoot("/sys/class/net");
        win::StandInStore::setDefaultFolder({});
    }

    void addInterface(const char* name, int index, const char* mac, bool physical, const char* driver)
    {
        const QString dir = net + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(QDir().mkpath(dir));
        write(dir + "/ifindex", QByteArray::number(index));
        write(dir + "/address", mac);
        write(dir + "/operstate", "up");
        if (physical) {
            ASSERT_TRUE(QDir().mkpath(dir + "/device"));
        }
        if (driver) {
            const QString target = folder.filePath(QStringLiteral("drivers/") + QLatin1String(driver));
            ASSERT_TRUE(QDir().mkpath(target));
            std::filesystem::create_directory_symlink(target.toStdString(), (dir + "/device/driver").toStdString());
        }
    }
    static void write(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text + '\n');
    }
    // "?" when the adapter is unknown or the service cannot be reached.
    std::wstring netEnabled(const std::wstring& id)
    {
        try {
            auto wmi = connectWmi(L"ROOT\\CIMV2");
            for (const auto& row : wmi.select(L"Win32_NetworkAdapter", { L"DeviceID", L"NetEnabled" }))
                if (row[0] == id)
                    return row[1];
        } catch (const std::runtime_error&) {
        }
        return L"?";
    }
    // The driver key's "*EEE" of adapter `index`; "-" when the value is missing.
    static std::wstring eee(int index)
    {
        win::RegistryKey key;
        std::wstring value = L"-";
        if (openAdapterClassKey(index, false, key) && !key.readString(L"*EEE", value))
            value = L"-";
        return value;
    }
    // The driver key of adapter `index`, as the system has one for every adapter; `value` goes
    // into its "*EEE" unless null.
    static void setEee(int index, const wchar_t* value)
    {
        win::RegistryKey key;
        wchar_t path[128];
        std::swprintf(path, 128,
            L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-08002be10318}\\%04d", index);
        ASSERT_TRUE(key.create(win::RegistryKey::LocalMachine, path));
        ASSERT_TRUE(key.writeString(L"DriverDesc", L"Ethernet"));
        if (value)
            ASSERT_TRUE(key.writeString(L"*EEE", value));
    }
    void stopService()
    {
        win::StandInStore(folder.filePath(QStringLiteral("store")).toStdString())
            .put("wmi", "service", { { "running", "0" } });
    }

    QTemporaryDir folder;
    QString net;
};

} // namespace

TEST_F(PhysicalNetworkAdaptersTest, PhysicalAdaptersInTheSystemsOrderWithTheirNamesAndAddresses)
{
    const auto adapters = physicalNetworkAdapters();
    ASSERT_EQ(adapters.size(), 2u) << "the virtual interface is not listed";
    EXPECT_EQ(adapters[0].deviceId, L"2");
    EXPECT_EQ(adapters[0].productName, L"e1000e");
    EXPECT_EQ(adapters[0].macAddress, L"AA:BB:CC:00:00:01");
    EXPECT_EQ(adapters[1].deviceId, L"3");
    EXPECT_EQ(adapters[1].productName, L"wlan0") << "no driver: the interface's name";
    EXPECT_EQ(adapters[1].macAddress, L"") << "no hardware address: empty";
}

TEST_F(PhysicalNetworkAdaptersTest, SwitchingAnAdapterOffAndOnIsKeptAsTheSystemWouldShowIt)
{
    ASSERT_EQ(netEnabled(L"2"), L"1");
    setNetworkAdapterEnabled(L"2", true);
    EXPECT_EQ(netEnabled(L"2"), L"0");
    setNetworkAdapterEnabled(L"2", false);
    EXPECT_EQ(netEnabled(L"2"), L"1");
    setNetworkAdapterEnabled(L"2", false); // already on: runs and returns
    EXPECT_EQ(netEnabled(L"3"), L"1") << "other adapters are untouched";
}

TEST_F(PhysicalNetworkAdaptersTest, FailuresAreReportedWithTheSystemsCode)
{
    const struct {
        const char* name;
        std::wstring deviceId;
        bool stopped;
        std::string error;
    } cases[] = {
        { "unknown adapter", L"99", false, "Cannot execute method: 0x80041002" },
        { "identifier that breaks the path", L"2\" OR 1=1", false, "Cannot execute method: 0x80041002" },
        { "service stopped", L"2", true, "IWbemLocator::ConnectServer() returned error 0x800706BA" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stopped)
            stopService();
        try {
            setNetworkAdapterEnabled(c.deviceId, true);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
    EXPECT_EQ(netEnabled(L"2"), L"?") << "the service is stopped";

    try {
        physicalNetworkAdapters();
        ADD_FAILURE() << "a failed listing is no empty machine";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "IWbemLocator::ConnectServer() returned error 0x800706BA");
    }
}

TEST_F(PhysicalNetworkAdaptersTest, EnergyEfficientEthernetIsOnOnlyWhereARealAdaptersKeywordSaysSo)
{
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(isEeeEnabled()) << "an adapter without driver key is passed over";
        EXPECT_TRUE(log.contains("[EEE] Cannot process network adapter: Cannot open registry branch for device 2"));
    }
    struct Case {
        const char* name;
        const wchar_t* value; // null: no value
        bool enabled;
    };
    const Case cases[] = {
        { "no keyword", nullptr, false },
        { "0", L"0", false },
        { "00", L"00", false },
        { "1", L"1", true },
        { "2", L"2", true },
        { "empty", L"", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        win::StandInStore(folder.filePath(QStringLiteral("store")).toStdString())
            .remove("registry",
                "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-08002be10318}"
                "\\0002");
        setEee(2, c.value);
        EXPECT_EQ(isEeeEnabled(), c.enabled);
    }
    // wlan0 (no address) is virtual and not looked at; eth0 says off.
    setEee(2, L"0");
    testsupport::LogCapture log;
    EXPECT_FALSE(isEeeEnabled());
    EXPECT_TRUE(log.contains("[EEE] Found physical network adapter: DeviceID: 2 | ProductName: e1000e"));
    EXPECT_FALSE(log.contains("DeviceID: 3"));

    for (const auto& [mac, product, isVirtual] : std::vector<std::tuple<std::string, std::string, bool>> {
             { "", "Intel Ethernet", true }, { "AA", "TAP-Windows Adapter", true }, { "AA", "Cisco VPN", true },
             { "AA", "Hyper-V Switch", true }, { "AA", "tap adapter", false }, { "AA", "Realtek PCIe GbE", false } })
        EXPECT_EQ(isVirtualAdapter(mac, product), isVirtual) << product;
}

TEST_F(PhysicalNetworkAdaptersTest, EnergyEfficientEthernetSwitchWritesTheAdaptersWithTheKeywordAndRestartsThem)
{
    setEee(2, L"1");
    setEee(3, L"1");
    std::vector<std::wstring> restarts;
    ASSERT_TRUE(setEeeEnabled(false, [&](std::wstring id) { restarts.push_back(id); }));
    EXPECT_EQ(eee(2), L"0");
    EXPECT_EQ(eee(3), L"0") << "the virtual-looking adapter is switched too";
    EXPECT_EQ(eee(4), L"-") << "not a physical adapter";
    EXPECT_EQ(restarts, (std::vector<std::wstring> { L"2", L"3" }));
    EXPECT_FALSE(isEeeEnabled());

    setNetworkAdapterEnabled(L"2", true);
    restartNetworkAdapter(L"2");
    EXPECT_EQ(netEnabled(L"2"), L"1") << "a restart ends with the adapter on";

    // An adapter whose driver lacks the keyword is neither written nor restarted.
    win::StandInStore(folder.filePath(QStringLiteral("store")).toStdString())
        .remove("registry",
            "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-08002be10318}"
            "\\0003");
    setEee(3, nullptr);
    restarts.clear();
    ASSERT_TRUE(setEeeEnabled(true, [&](std::wstring id) { restarts.push_back(id); }));
    EXPECT_EQ(eee(2), L"1");
    EXPECT_EQ(eee(3), L"-");
    EXPECT_EQ(restarts, std::vector<std::wstring> { L"2" });
    EXPECT_TRUE(isEeeEnabled());

    // Nothing to switch, or one adapter failing, is no success.
    win::StandInStore(folder.filePath(QStringLiteral("store")).toStdString())
        .remove("registry",
            "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-08002be10318}"
            "\\0003");
    {
        testsupport::LogCapture log;
        EXPECT_FALSE(setEeeEnabled(false, [](std::wstring) {})) << "device 3 has no driver key";
        EXPECT_TRUE(log.contains("[EEE] Cannot process network adapter: Cannot open registry branch for device 3"));
        EXPECT_EQ(eee(2), L"0") << "the other adapter is still switched";
    }
    win::StandInStore(folder.filePath(QStringLiteral("store")).toStdString())
        .remove("registry",
            "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-08002be10318}"
            "\\0002");
    setEee(2, nullptr);
    setEee(3, nullptr);
    EXPECT_FALSE(setEeeEnabled(true, [](std::wstring) { ADD_FAILURE() << "restarted"; }));

    setEee(2, L"1");
    stopService();
    EXPECT_THROW(setEeeEnabled(false, [](std::wstring) {}), std::runtime_error);
    EXPECT_THROW(isEeeEnabled(), std::runtime_error);
    EXPECT_EQ(eee(2), L"1") << "nothing written";
}

TEST_F(PhysicalNetworkAdaptersTest, ARestartTriesTheEnableAgainBeforeGivingUp)
{
    struct Case {
        const char* name;
        int failingEnables;
        std::vector<std::string> calls;
        bool restarted;
    };
    const Case cases[] = {
        { "first enable works", 0, { "off", "on" }, true },
        { "second enable works", 1, { "off", "on", "on" }, true },
        { "every enable fails", 5, { "off", "on", "on", "on" }, false },
        { "the disable fails: nothing more", -1, { "off" }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        int failures = c.failingEnables;
        const AdapterSwitch fake = [&](const std::wstring& id, bool disable) {
            EXPECT_EQ(id, L"7");
            calls.push_back(disable ? "off" : "on");
            if (disable && failures < 0)
                throw std::runtime_error("Cannot execute method: 0x80041002");
            if (!disable && failures-- > 0)
                throw std::runtime_error("Cannot execute method: 0x80041001");
        };
        testsupport::LogCapture log;
        restartNetworkAdapter(L"7", fake, RestartRetries { 3, std::chrono::milliseconds(0) });
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(log.contains("[EEE] Restarted network adapter 7"), c.restarted);
    }
}

TEST_F(PhysicalNetworkAdaptersTest, EnergyEfficientEthernetIsSupportedWhenAnyAdapterOffersTheKeyword)
{
    setEee(2, nullptr);
    EXPECT_FALSE(isEeeSupported());
    setEee(4, L"0");
    EXPECT_TRUE(isEeeSupported()) << "only the virtual veth0 offers it, switched off: still offered";
    stopService();
    EXPECT_THROW(isEeeSupported(), std::runtime_error);
}

TEST_F(PhysicalNetworkAdaptersTest, NoPhysicalAdapterHasNothingToSwitch)
{
    QDir(net).removeRecursively();
    QDir().mkpath(net);
    EXPECT_FALSE(setEeeEnabled(false, [](std::wstring) { ADD_FAILURE() << "restarted"; }));
    EXPECT_FALSE(isEeeEnabled());
}
