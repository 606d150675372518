// The physical network adapters as the management instrumentation stand-in reads them from a
// sysfs folder the test writes, and switching one off and on, which only the stand-in store
// keeps.
#include "tweaks/network/PhysicalNetworkAdapters.h"
#include "tweaks/WmiConnection.h"

#include "support/LogCapture.h"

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
