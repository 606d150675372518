// The login's snapshot of the service's servers: the bridge table built from the sign-in's list,
// best routes checked against it, the datacenter records' address range and latency table, and
// the ping-protocol texts.
#include "account/InitialData.h"
#include "app/log/Log.h"
#include "catalogue/AppsRegistry.h"
#include "monitoring/PingProtocols.h"
#include "routes/network/Datacenter.h"
#include "routes/network/NetworkMap.h"
#include "support/LogKeeper.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/address.hpp>

#include <stdexcept>
#include <thread>

using testsupport::LogKeeper;
using boost::asio::ip::make_address;

namespace {

BridgeServerData bridgeEntry(libbrevano::BridgeServerID id, std::uint32_t v4Version, std::uint32_t v6Version)
{
    BridgeServerData entry;
    entry.id = id;
    entry.name = QStringLiteral("BS %1").arg(id);
    const auto v4 = libbrevano::IpAddressSlot::fromIpv4(make_address("10.0.0.1").to_v4().to_uint());
    entry.ipv4 = IpAddressSlot { v4Version, v4.bytes };
    entry.ipv6 = IpAddressSlot { v6Version, make_address("2001:db8::1").to_v6().to_bytes() };
    entry.flag = BREVANO_CONTINENT_EUROPE;
    return entry;
}

std::vector<std::string> addressesOf(const BridgeServer& bridge)
{
    std::vector<std::string> out;
    for (const auto& a : bridge.addresses)
        out.push_back(a.to_string());
    return out;
}

} // namespace

// The bridge table keeps the IPv4 address first, a later entry of an id replaces the earlier one,
// and an entry without any address is left out with an error line.
TEST(NetworkMapSnapshot, BridgeTableFromTheSignInList)
{
    LogKeeper::install();
    LogKeeper::clear();
    InitialData data;
    data.bridgeServers = { bridgeEntry(1, 4, 6), bridgeEntry(2, 0, 6), bridgeEntry(3, 6, 4), bridgeEntry(4, 4, 0) };
    auto replacement = bridgeEntry(4, 0, 6);
    replacement.name = QStringLiteral("second");
    data.bridgeServers.append(replacement);
    const auto map = networkMapOf(data);

    struct Case {
        libbrevano::BridgeServerID id;
        std::vector<std::string> addresses; // empty: not in the table
    };
    const Case cases[] = {
        { 1, { "10.0.0.1", "2001:db8::1" } },
        { 2, { "2001:db8::1" } },
        { 3, {} },
        { 4, { "2001:db8::1" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto bridge = map->bridgeServer(c.id);
        if (c.addresses.empty()) {
            EXPECT_FALSE(bridge);
            continue;
        }
        ASSERT_TRUE(bridge);
        EXPECT_EQ(addressesOf(*bridge), c.addresses);
        EXPECT_EQ(bridge->continent, BREVANO_CONTINENT_EUROPE);
    }
    EXPECT_EQ(map->bridgeServer(4)->name, QStringLiteral("second"));
    EXPECT_EQ(LogKeeper::count("Cannot parse BS #3: No valid IP address assigned", Log::Error), 1);
    EXPECT_THROW(BridgeServer(5, {}, {}, {}, 0, 0, {}, 0), std::invalid_argument);
}

// A best route through a bridge the login did not list is dropped with an error line; the others
// stay, and an interface whose routes all go keeps its empty list. A map made without a bridge
// list takes the library's routes as they are.
TEST(NetworkMapSnapshot, RoutesThroughUnknownBridgesAreDropped)
{
    LogKeeper::install();
    LogKeeper::clear();
    const auto query = [](auto...) {
        auto route = [](std::vector<libbrevano::BridgeServerID> bridges, int networkInterface) {
            InitialRoute r;
            r.bridges = std::move(bridges);
            r.networkInterface = networkInterface;
            return r;
        };
        return std::vector<std::vector<InitialRoute>> { { route({ 1 }, 0), route({ 1, 9 }, 0), route({}, 0) },
            { route({ 9 }, 7) } };
    };
    NetworkMap::Bridges bridges;
    bridges[1] = std::make_shared<const BridgeServer>(
        1, QString(), libbrevano::IpAddressSlot::fromIpv4(0x0a000001), libbrevano::IpAddressSlot {}, 0, 0, "", 4);
    const NetworkMap checked({}, query, {}, bridges);
    const auto routes = checked.bestInitialRoutes(101, 27015, false, false, 3, { 5, false });
    ASSERT_EQ(routes.size(), 2u);
    ASSERT_EQ(routes[0].size(), 2u);
    EXPECT_EQ(routes[0][0].bridges, std::vector<libbrevano::BridgeServerID> { 1 });
    EXPECT_TRUE(routes[0][1].bridges.empty());
    EXPECT_TRUE(routes[1].empty());
    EXPECT_EQ(LogKeeper::count("Bridge #9 not found", Log::Error), 2);

    const NetworkMap unchecked({}, query);
    const auto raw = unchecked.bestInitialRoutes(101, 27015, false, false, 3, { 5, false });
    EXPECT_EQ(raw[0].size(), 3u);
    EXPECT_EQ(raw[1].size(), 1u);
}

// The address range spans the subnets: from the lowest address to the highest last address; no
// subnets leave it empty; a subnet that matches every address opens it to the whole space.
TEST(NetworkMapSnapshot, DatacenterRangeSpansItsSubnets)
{
    const auto v4 = [](const char* text) { return make_address(text).to_v4().to_uint(); };
    struct Case {
        const char* name;
        std::vector<libbrevano::DatacenterSubnet> subnets; // {mask, address}
        std::uint32_t lowest;
        std::uint32_t highest;
    };
    const Case cases[] = {
        { "none", {}, 0xffffffffu, 0 },
        { "two blocks", { { v4("255.255.255.0"), v4("10.1.2.0") }, { v4("255.255.0.0"), v4("10.0.0.0") } },
            v4("10.0.0.0"), v4("10.1.2.255") },
        { "one address", { { 0xffffffffu, v4("10.0.0.9") } }, v4("10.0.0.9"), v4("10.0.0.9") },
        { "everything by mask 0", { { 0, 0 } }, 0, 0xffffffffu },
        { "everything by address 0 of an all-ones mask", { { 0xffffffffu, 0 }, { 0xffffffffu, v4("10.0.0.9") } }, 0,
            0xffffffffu },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Datacenters table;
        libbrevano::DatacenterRecord record;
        record.id = 3;
        record.subnet_count = c.subnets.size();
        record.subnets = c.subnets.data();
        insertDatacenter(table, record);
        ASSERT_EQ(table.count(3), 1u);
        EXPECT_EQ(table[3]->lowestAddress, c.lowest);
        EXPECT_EQ(table[3]->highestAddress, c.highest);
    }
}

// A reader keeps the latency table it took while deliveries replace it: it never sees a table
// half-replaced, and each table it reads is one that was delivered whole.
TEST(NetworkMapSnapshot, LatencyTableIsReplacedWhole)
{
    Datacenter datacenter;
    EXPECT_TRUE(datacenter.latencies().empty());
    std::atomic<bool> stop { false };
    std::thread writer([&] {
        for (int round = 1; !stop.load(); ++round) {
            Datacenter::Latencies table;
            for (int fs = 1; fs <= 50; ++fs)
                table.emplace_back(fs, round);
            datacenter.setLatencies(std::move(table));
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const auto table = datacenter.latencyTable();
        if (table->empty())
            continue;
        ASSERT_EQ(table->size(), 50u);
        for (const auto& [fs, latency] : *table)
            ASSERT_EQ(latency, table->front().second) << "a table mixed from two deliveries";
    }
    stop = true;
    writer.join();
}

TEST(PingProtocols, TextsAndLabels)
{
    EXPECT_EQ(upperPingProtocolToString(4), QStringLiteral("tcp_udp"));
    EXPECT_EQ(lowerPingProtocolToString(2), QStringLiteral("ipv4_and_ipv6"));
    for (const int code : { 0, 1, 2, 3, 4 })
        EXPECT_EQ(parseUpperPingProtocol(upperPingProtocolToString(code)), code);
    for (const auto* text : { "ICMP", "Icmp", " icmp", "" })
        EXPECT_EQ(parseUpperPingProtocol(QString::fromLatin1(text)), 0) << text;
    try {
        upperPingProtocolToString(5);
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot serialize unknown upper ping protocol");
    }
    try {
        lowerPingProtocolToString(3);
        ADD_FAILURE() << "no throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot serialize unknown lower ping protocol");
    }
    EXPECT_EQ(pingProtocolsLabel(4, 2), "TCP/UDP/IPv4/IPv6");
    EXPECT_EQ(pingProtocolsLabel(0, 1), "Automatic/IPv4");
    EXPECT_EQ(pingProtocolsLabel(5, 0), "/Automatic");
}
