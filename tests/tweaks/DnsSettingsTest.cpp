#include "tweaks/processes/DnsSettings.h"
#include "support/FakeDnsSystem.h"
#include "support/LogCapture.h"

#include <win/StandInStore.h>
#include <win/ip_helper.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <net/if.h>

#include <fstream>

using testsupport::FakeDnsSystem;
using testsupport::LogCapture;

namespace {

win::Guid guidOf(std::uint64_t luid)
{
    win::Guid guid;
    guid.bytes[0] = static_cast<std::uint8_t>(luid);
    return guid;
}

TEST(DnsSettingsTest, ActiveAdaptersAreUpWithAGateway)
{
    FakeDnsSystem system;
    system.addAdapter(1); // up, gateway
    system.addAdapter(2, {}, true, false); // no gateway
    system.addAdapter(3, {}, false, true); // down
    system.addAdapter(4); // its GUID cannot be had
    system.addAdapter(5);
    system.unconvertibleLuids = { 4 };
    const auto active = activeAdapters(system);
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].guid, guidOf(1));
    EXPECT_EQ(active[0].adapterName, "{adapter-1}");
    EXPECT_EQ(active[1].guid, guidOf(5));
}

TEST(DnsSettingsTest, AdapterListIsAskedAtMostFiveTimes)
{
    struct Case {
        int overflows;
        std::uint32_t error;
        std::size_t adapters;
        int calls;
        bool logged;
    };
    const Case cases[] = {
        { 4, 0, 1, 5, false }, { 5, 0, 0, 5, true }, { 0, 8, 0, 1, false }, // another failure: empty, without a line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overflows);
        FakeDnsSystem system;
        system.addAdapter(1);
        system.overflowCalls = c.overflows;
        system.adaptersError = c.error;
        LogCapture log;
        EXPECT_EQ(activeAdapters(system).size(), c.adapters);
        EXPECT_EQ(system.adapterCalls, c.calls);
        EXPECT_EQ(log.contains("[DNS] Could not determine the active adapters"), c.logged);
    }
}

TEST(DnsSettingsTest, SplittingServerLists)
{
    struct Case {
        const wchar_t* servers;
        const wchar_t* primary;
        const wchar_t* secondary;
    };
    const Case cases[] = {
        { L"1.1.1.1,1.0.0.1,9.9.9.9", L"1.1.1.1", L"1.0.0.1,9.9.9.9" },
        { L"9.9.9.9", L"9.9.9.9", L"" },
        { L"", L"", L"" },
        { L",8.8.4.4", L"", L"8.8.4.4" },
    };
    for (const auto& c : cases) {
        InterfaceDnsConfig config;
        config.servers = c.servers;
        std::wstring primary = L"old", secondary = L"old";
        splitDnsServers(config, primary, secondary);
        EXPECT_EQ(primary, c.primary);
        EXPECT_EQ(secondary, c.secondary);
    }
}

TEST(DnsSettingsTest, ReadingAnInterfaceConfiguration)
{
    FakeDnsSystem system;
    system.addAdapter(1, L"8.8.8.8,8.8.4.4");
    system.addAdapter(2);
    system.unreadable = { 3 };
    const auto fixed = getInterfaceDnsConfig(guidOf(1), system);
    ASSERT_TRUE(fixed);
    EXPECT_FALSE(fixed->automatic);
    EXPECT_EQ(fixed->servers, L"8.8.8.8,8.8.4.4");
    const auto automatic = getInterfaceDnsConfig(guidOf(2), system);
    ASSERT_TRUE(automatic);
    EXPECT_TRUE(automatic->automatic);
    LogCapture log;
    EXPECT_FALSE(getInterfaceDnsConfig(guidOf(3), system));
    EXPECT_TRUE(log.contains("[DNS] Cannot get interface DNS config: 1168"));
}

TEST(DnsSettingsTest, WritingServers)
{
    FakeDnsSystem system;
    system.addAdapter(1);
    system.refusing = { 2 };
    LogCapture log;
    EXPECT_TRUE(setInterfaceDnsServers(guidOf(1), L"8.8.8.8", L"8.8.4.4", system));
    EXPECT_TRUE(setInterfaceDnsServers(guidOf(1), L"9.9.9.9", L"", system));
    EXPECT_FALSE(setInterfaceDnsServers(guidOf(1), L"", L"1.0.0.1", system));
    EXPECT_TRUE(log.contains("[DNS] No DNS servers provided"));
    EXPECT_FALSE(setInterfaceDnsServers(guidOf(2), L"9.9.9.9", L"", system));
    EXPECT_TRUE(log.contains("[DNS] Cannot set DNS config: 5"));

    // Automatic wins over any list; DoH entries are refused where the system has none.
    InterfaceDnsConfig automatic;
    automatic.automatic = true;
    automatic.servers = L"1.1.1.1";
    EXPECT_TRUE(setInterfaceDnsConfig(guidOf(1), automatic, system));
    InterfaceDnsConfig withDoh;
    withDoh.servers = L"1.1.1.1";
    withDoh.doh = { { L"https://resolver.invalid/dns-query", 1 } };
    EXPECT_FALSE(setInterfaceDnsConfig(guidOf(1), withDoh, system));
    EXPECT_TRUE(log.contains("[DNS] DoH is not supported in this Windows version"));
    system.doh = true;
    EXPECT_TRUE(setInterfaceDnsConfig(guidOf(1), withDoh, system));

    const std::vector<std::pair<std::uint64_t, std::wstring>> expected { { 1, L"8.8.8.8,8.8.4.4" }, { 1, L"9.9.9.9" },
        { 1, L"" }, { 1, L"1.1.1.1" } };
    EXPECT_EQ(system.written, expected);
}

TEST(DnsSettingsTest, SystemServerPair)
{
    struct Case {
        std::vector<std::string> list;
        std::optional<std::pair<std::string, std::string>> pair;
    };
    const Case cases[] = {
        { { "192.168.1.1", "8.8.8.8", "1.1.1.1" }, std::pair<std::string, std::string> { "192.168.1.1", "8.8.8.8" } },
        { { "", "9.9.9.9", "1.1.1.1" }, std::pair<std::string, std::string> { "9.9.9.9", "1.1.1.1" } },
        { { "9.9.9.9" }, std::pair<std::string, std::string> { "9.9.9.9", "" } },
        { {}, std::nullopt },
    };
    for (const auto& c : cases) {
        FakeDnsSystem system;
        system.networkServers = c.list;
        EXPECT_EQ(systemDnsServers(system), c.pair);
    }
    FakeDnsSystem failing;
    failing.networkError = 2;
    LogCapture log;
    EXPECT_FALSE(systemDnsServers(failing));
    EXPECT_TRUE(log.contains("[DNS] Cannot get network info: 2"));
}

TEST(DnsSettingsTest, ConfigurationAsJson)
{
    InterfaceDnsConfig config;
    config.servers = L"1.1.1.1,1.0.0.1";
    config.doh = { { L"https://a.invalid/q", 7 }, { L"https://b.invalid/q", 0 } };
    const QJsonObject json = config.toJson();
    EXPECT_EQ(QJsonDocument(json).toJson(QJsonDocument::Compact),
        R"({"auto":false,"doh":[{"flags":7,"server":"https://a.invalid/q"},{"flags":0,"server":"https://b.invalid/q"}],)"
        R"("servers":"1.1.1.1,1.0.0.1"})");
    const auto back = InterfaceDnsConfig::fromJson(json);
    EXPECT_EQ(back.servers, config.servers);
    ASSERT_EQ(back.doh.size(), 2u);
    EXPECT_EQ(back.doh[0].uriTemplate, L"https://a.invalid/q");
    EXPECT_EQ(back.doh[0].flags, 7u);

    const auto defaults = InterfaceDnsConfig::fromJson(QJsonObject { { "doh", QJsonArray { QJsonObject {} } } });
    EXPECT_FALSE(defaults.automatic);
    EXPECT_TRUE(defaults.servers.empty());
    ASSERT_EQ(defaults.doh.size(), 1u);
    EXPECT_TRUE(defaults.doh[0].uriTemplate.empty());
    EXPECT_EQ(defaults.doh[0].flags, 0u);
}

// This machine's side: a real interface, its settings kept in a stand-in store of the test's own.
TEST(DnsSettingsTest, MachineKeepsInterfaceServersInTheStandInStore)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto store = std::make_shared<win::StandInStore>(folder.filePath("store").toStdString());
    const std::string resolvConf = folder.filePath("resolv.conf").toStdString();
    std::ofstream(resolvConf) << "# comment\nsearch example\nnameserver 127.0.0.53\nnameserver ::1\n";
    auto system = machineDns(store, resolvConf);

    win::Guid guid;
    ASSERT_EQ(system->luidToGuid(::if_nametoindex("lo"), guid), 0u);
    EXPECT_NE(system->luidToGuid(0, guid), 0u);
    ASSERT_EQ(system->luidToGuid(::if_nametoindex("lo"), guid), 0u);
    const auto initial = getInterfaceDnsConfig(guid, *system);
    ASSERT_TRUE(initial);
    EXPECT_TRUE(initial->automatic);

    ASSERT_TRUE(setInterfaceDnsServers(guid, L"1.1.1.1", L"1.0.0.1", *system));
    const auto fixed = getInterfaceDnsConfig(guid, *system);
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->servers, L"1.1.1.1,1.0.0.1");
    EXPECT_TRUE(store->get("interface-dns", guid.text()));

    LogCapture log;
    EXPECT_FALSE(setInterfaceDnsServers(guid, L"not-an-address", L"", *system));
    EXPECT_TRUE(log.contains("[DNS] Cannot set DNS config: 87"));
    EXPECT_EQ(getInterfaceDnsConfig(guid, *system)->servers, L"1.1.1.1,1.0.0.1");

    InterfaceDnsConfig automatic;
    automatic.automatic = true;
    ASSERT_TRUE(setInterfaceDnsConfig(guid, automatic, *system));
    EXPECT_TRUE(getInterfaceDnsConfig(guid, *system)->automatic);
    EXPECT_FALSE(store->get("interface-dns", guid.text()));

    // The loopback interface has no gateway, so the system's list is the resolver file's.
    EXPECT_EQ(systemDnsServers(*system), (std::pair<std::string, std::string> { "127.0.0.53", "::1" }));
    win::Guid unknown;
    unknown.bytes.fill(0xab);
    EXPECT_FALSE(getInterfaceDnsConfig(unknown, *system));
    EXPECT_FALSE(isDohSupported(*system));

    ASSERT_TRUE(win::dnsFlushResolverCache(store));
    EXPECT_EQ(store->get("dns-cache", "flush")->at("requests"), "1");
}

} // namespace
