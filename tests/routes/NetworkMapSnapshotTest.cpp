// The login's snapshot of the service's servers: the bridge table built from the sign-in's list,
// best routes checked against it, the datacenter records' address range and latency table, and
// the ping-protocol texts.
#include "account/InitialData.h"
#include "app/log/Log.h"
#include "catalogue/AppsRegistry.h"
#include "monitoring/pingrule/PingProtocols.h"
#include "routes/network/Datacenter.h"
#include "routes/network/NetworkMap.h"
#include "support/LogKeeper.h"
#include "support/RouteAnswers.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/address.hpp>

#include <array>
#include <cstring>
#include <stdexcept>
#include <thread>

using boost::asio::ip::make_address;
using testsupport::LogKeeper;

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

// A later final server of an id replaces the earlier one, in the earlier one's place.
TEST(NetworkMapSnapshot, ALaterFinalServerOfAnIdReplacesTheEarlier)
{
    InitialData data;
    for (const auto& [id, name] : { std::pair { 7, "first" }, { 8, "other" }, { 7, "second" } }) {
        FinalServerData entry;
        entry.id = id;
        entry.name = QString::fromLatin1(name);
        data.finalServers.append(entry);
    }
    const auto map = networkMapOf(data);
    ASSERT_TRUE(map->finalServer(7));
    EXPECT_EQ(map->finalServer(7)->name, "second");
    ASSERT_EQ(map->finalServers().size(), 2u);
    EXPECT_EQ(map->finalServers()[0]->id, 7);
    EXPECT_EQ(map->finalServers()[1]->id, 8);
}

// Best routes take their bridges from the snapshot's table in hop order: a second id of 0 gives a
// one-bridge route, a first id of 0 a route without bridges (no estimate), a route naming a bridge
// the login did not list is dropped with an error line while the others stay, and an interface
// whose routes all go keeps its empty list under its id.
TEST(NetworkMapSnapshot, BestRoutesHoldTheTablesBridges)
{
    LogKeeper::install();
    LogKeeper::clear();
    std::uint64_t askedCount = 0;
    const auto query = [&](auto, auto, auto, auto, std::uint64_t count, auto) {
        askedCount = count;
        return testsupport::routeAnswer({ { 0, 1, 0 }, { 0, 1, 9 }, { 0, 0, 2 }, { 0, 2, 1, true }, { 7, 9 } });
    };
    NetworkMap::PingQuestions pings;
    pings.clientToBridge = [](auto, libbrevano::BridgeServerID bridge) {
        libbrevano::DualStackPing ping;
        ping.ipv4 = static_cast<libbrevano::Ping>(bridge * 10);
        return ping;
    };
    pings.bridgeToBridge = [](auto, auto) { return libbrevano::Ping(3); };
    pings.bridgeToFinal = [](auto, auto) { return libbrevano::Ping(1); };
    const auto bridges = testsupport::bridgeTable({ 1, 2 });
    const NetworkMap map({}, query, pings, bridges);
    const auto routes = map.get_best_routes(101, 27015, false, false, 3, { 5, false });
    EXPECT_EQ(askedCount, 3u);
    ASSERT_EQ(routes.size(), 2u);
    const auto& first = routes.at(0);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(first[0].bridges.size(), 1u);
    EXPECT_EQ(first[0].bridges[0], bridges.at(1)) << "the table's own record, not a copy";
    EXPECT_TRUE(first[1].bridges.empty());
    ASSERT_EQ(first[2].bridges.size(), 2u);
    EXPECT_EQ(first[2].bridges[0]->id, 2u);
    EXPECT_EQ(first[2].bridges[1]->id, 1u);
    EXPECT_TRUE(first[2].ipv6);
    EXPECT_FALSE(first[0].ipv6);
    EXPECT_FALSE(first[0].ping);
    EXPECT_TRUE(routes.at(7).empty());
    EXPECT_EQ(LogKeeper::count("Bridge #9 not found", Log::Error), 2);

    EXPECT_EQ(map.estimate_route_ping(0, first[0], 101), 11);
    EXPECT_EQ(map.estimate_route_ping(0, first[1], 101), std::nullopt);
    EXPECT_EQ(map.estimate_route_ping(0, first[2], 101), 24);
}

// The address range spans the subnets: from the lowest address to the highest last address; no
// subnets leave it empty; a mask of 0 opens it to the whole space.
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
        // Address 0 of an all-ones mask matches every address of the range, which the other
        // entries bound.
        { "address 0 of an all-ones mask", { { 0xffffffffu, 0 }, { 0xffffffffu, v4("10.0.0.9") } }, 0, v4("10.0.0.9") },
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

    // The latency address arrives in host order and is kept in network order.
    Datacenters table;
    libbrevano::DatacenterRecord record;
    record.id = 4;
    record.latency_address = v4("10.1.2.3");
    insertDatacenter(table, record);
    std::array<std::uint8_t, 4> bytes {};
    std::memcpy(bytes.data(), &table[4]->latencyAddress, 4);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4> { 10, 1, 2, 3 }));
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
