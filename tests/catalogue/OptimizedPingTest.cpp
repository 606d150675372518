// The estimate of an app's boosted ping on a network map whose library questions the test
// answers: the route-ping estimate, the per-final-server measurement with its skips and
// tie-breaks, and the continent and parameters an app hands to it.
#include "support/CatalogueFixture.h"
#include "support/RouteAnswers.h"

#include "app/log/Log.h"
#include "routes/network/Datacenter.h"

#include <map>

namespace cataloguetest {
namespace {

using testsupport::LogKeeper;

std::shared_ptr<const FinalServer> finalServer(int id, BREVANO_CONTINENT continent)
{
    auto s = std::make_shared<FinalServer>();
    s->id = id;
    s->continent = continent;
    return s;
}

// A library that answers from tables: every final server is reached through the one bridge of
// the same id, whose measured ping (if any) is its estimate; every question is counted.
struct FakeLibrary {
    std::map<int, libbrevano::Ping> pingTo; // final server -> ping of its best route
    std::optional<BREVANO_CONTINENT> analysed = BREVANO_CONTINENT_EUROPE | BREVANO_CONTINENT_NORTH_AMERICA;
    std::map<int, int> routeQuestions;
    struct Asked {
        bool preferLocal, preferIpv6;
        int count;
        std::pair<std::uint32_t, bool> target;
    };
    std::vector<Asked> asked;

    std::shared_ptr<NetworkMap> map()
    {
        NetworkMap::PingQuestions pings;
        pings.clientToBridge = [this](libbrevano::NetworkInterfaceID, libbrevano::BridgeServerID bridge) {
            libbrevano::DualStackPing ping;
            if (const auto it = pingTo.find(static_cast<int>(bridge)); it != pingTo.end())
                ping.ipv4 = it->second;
            return ping;
        };
        pings.bridgeToFinal = [](libbrevano::BridgeServerID, libbrevano::FinalServerID) { return libbrevano::Ping(0); };
        pings.analysedContinents = [this] { return analysed; };
        return std::make_shared<NetworkMap>(
            std::vector { finalServer(101, BREVANO_CONTINENT_EUROPE), finalServer(102, BREVANO_CONTINENT_EUROPE),
                finalServer(301, BREVANO_CONTINENT_NORTH_AMERICA) },
            [this](libbrevano::FinalServerID fs, std::uint16_t port, bool local, bool ipv6, std::uint64_t count,
                std::pair<std::uint32_t, bool> target) {
                EXPECT_EQ(port, OptimizedPingParams::probePort);
                ++routeQuestions[fs];
                asked.push_back({ local, ipv6, static_cast<int>(count), target });
                return testsupport::routeAnswer({ { 0, static_cast<libbrevano::BridgeServerID>(fs) } });
            },
            pings, testsupport::bridgeTable({ 101, 102, 301 }));
    }
};

using Pairs = OptimizedPingParams::Latencies;

OptimizedPingParams paramsOf(std::vector<std::int32_t> allowed, std::vector<std::pair<int, Pairs>> datacenters,
    std::optional<BREVANO_CONTINENT> continent = std::nullopt)
{
    OptimizedPingParams params;
    params.final_server_ids = std::move(allowed);
    for (auto& [id, pairs] : datacenters)
        params.datacenter_latencies[id] = pairs;
    params.continent = continent;
    params.udp_routes = 2;
    params.target = 34;
    return params;
}

class OptimizedPingTest : public CatalogueTest { };

} // namespace

// Each case runs one calculation: its result, how often each final server was measured and the
// line it leaves. A datacenter holds its pairs in order, so ties are decided within one list.
TEST_F(OptimizedPingTest, CalculationMeasuresOnceSkipsAndKeepsTheFirstBest)
{
    struct Case {
        const char* name;
        std::map<int, libbrevano::Ping> pings;
        OptimizedPingParams params;
        std::optional<int> fs;
        libbrevano::Ping ping;
        std::map<int, int> measured;
        const char* line;
        int level;
    };
    const Case cases[] = {
        { "two datacenters share a server: measured once, the lower latency wins", { { 101, 40 } },
            paramsOf({ 101 }, { { 1, { { 101, 5 } } }, { 2, { { 101, 3 } } } }), 101, 43, { { 101, 1 } },
            "[OptimizedPingParams] Best optimized ping is #43 ms via FS #101", Log::Info },
        { "equal candidates: the first met stays", { { 101, 40 }, { 102, 30 } },
            paramsOf({ 101, 102 }, { { 1, { { 102, 13 }, { 101, 3 } } } }), 102, 43, { { 101, 1 }, { 102, 1 } },
            "[OptimizedPingParams] Optimized ping to FS #101 in DC #1: #43 ms", Log::Debug },
        { "a server of another continent is skipped unmeasured", { { 301, 1 }, { 101, 40 } },
            paramsOf({ 101, 301 }, { { 1, { { 301, 1 }, { 101, 50 } } } }, BREVANO_CONTINENT_EUROPE), 101, 90,
            { { 101, 1 } }, "Best optimized ping is #90 ms via FS #101", Log::Info },
        { "continent 0 (no region chosen) skips every known server", { { 101, 40 } },
            paramsOf({ 101 }, { { 1, { { 101, 1 } } } }, BREVANO_CONTINENT(0)), std::nullopt, 0, {},
            "[OptimizedPingParams] Could not determine any optimized ping because no allowed FS has ping information",
            Log::Info },
        { "a server the map lacks is not skipped for the continent; its measurement fails", {},
            paramsOf({ 999 }, { { 1, { { 999, 1 } } } }, BREVANO_CONTINENT_EUROPE), std::nullopt, 0, { { 999, 1 } },
            "[OptimizedPingParams] Cannot get ping to FS #999", Log::Debug },
        { "a server not allowed is skipped", { { 102, 1 } }, paramsOf({ 101 }, { { 1, { { 102, 1 } } } }), std::nullopt,
            0, {}, "Could not determine any optimized ping", Log::Info },
        { "a failed measurement is tried again for the next pair", {},
            paramsOf({ 102 }, { { 1, { { 102, 1 }, { 102, 2 } } } }), std::nullopt, 0, { { 102, 2 } },
            "Cannot get ping to FS #102", Log::Debug },
        { "no allowed server, even with datacenters", { { 101, 1 } }, paramsOf({}, { { 1, { { 101, 1 } } } }),
            std::nullopt, 0, {}, "[OptimizedPingParams] Cannot get optimized ping because no FS is allowed for the app",
            Log::Error },
        { "no datacenters", { { 101, 1 } }, paramsOf({ 101 }, {}), std::nullopt, 0, {},
            "[OptimizedPingParams] Cannot get optimized ping because no datacenters are associated with the app",
            Log::Error },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        FakeLibrary library;
        library.pingTo = c.pings;
        const auto result = c.params.calculate(library.map());
        EXPECT_EQ(result.fs, c.fs);
        EXPECT_EQ(result.ping, c.ping);
        EXPECT_EQ(library.routeQuestions, c.measured);
        EXPECT_GE(LogKeeper::count(c.line, c.level), 1);
    }

    LogKeeper::clear();
    const auto none = paramsOf({ 101 }, { { 1, { { 101, 1 } } } }).calculate(nullptr);
    EXPECT_FALSE(none.fs);
    EXPECT_EQ(LogKeeper::count(
                  "[OptimizedPingParams] Cannot get optimized ping because network map is unavailable", Log::Error),
        1);
}

// The estimate asks for as many routes as the larger total, with the app's preferences and its
// own id; and a continent whose routes are not analysed gives no estimate at all.
TEST_F(OptimizedPingTest, RouteQuestionCarriesTheAppsParametersAndNeedsAnAnalysedContinent)
{
    FakeLibrary library;
    library.pingTo = { { 101, 20 }, { 301, 10 } };
    auto params = paramsOf({ 101, 301 }, { { 1, { { 101, 1 }, { 301, 1 } } } });
    params.tcp_routes = 3;
    params.udp_routes = 2;
    params.prefer_local_bridges = true;
    auto map = library.map();
    EXPECT_EQ(params.calculate(map).fs, 301);
    ASSERT_EQ(library.asked.size(), 2u);
    EXPECT_TRUE(library.asked[0].preferLocal);
    EXPECT_FALSE(library.asked[0].preferIpv6);
    EXPECT_EQ(library.asked[0].count, 3);
    EXPECT_EQ(library.asked[0].target, (std::pair<std::uint32_t, bool>(34, false)));

    library.analysed = BREVANO_CONTINENT_EUROPE;
    EXPECT_EQ(params.calculate(map).fs, 101);
    library.analysed = std::nullopt;
    EXPECT_FALSE(params.calculate(map).fs);
}

// One route's estimate: the better of the IPv4 and IPv6 pings to the first bridge (IPv6 on a
// tie), plus each bridge-to-bridge leg and the last bridge's ping to the final server.
TEST_F(OptimizedPingTest, RouteEstimateAddsItsLegs)
{
    struct Case {
        const char* name;
        std::vector<libbrevano::BridgeServerID> bridges;
        libbrevano::DualStackPing first;
        std::optional<libbrevano::Ping> between;
        std::optional<libbrevano::Ping> toFinal;
        std::optional<libbrevano::Ping> expected;
    };
    const Case cases[] = {
        { "IPv4 lower", { 1 }, { 10, 12 }, 0, 5, 15 },
        { "equal: IPv6", { 1 }, { 10, 10 }, 0, 5, 15 },
        { "IPv6 lower", { 1 }, { 12, 7 }, 0, 5, 12 },
        { "IPv6 only", { 1 }, { std::nullopt, 9 }, 0, 5, 14 },
        { "nothing measured", { 1 }, {}, 0, 5, std::nullopt },
        { "two bridges", { 1, 2 }, { 10, std::nullopt }, 4, 5, 19 },
        { "two bridges, no ping between", { 1, 2 }, { 10, std::nullopt }, std::nullopt, 5, std::nullopt },
        { "no ping to the final server", { 1 }, { 10, std::nullopt }, 0, std::nullopt, std::nullopt },
        { "no bridges", {}, { 10, std::nullopt }, 0, 5, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<libbrevano::BridgeServerID> firstAsked;
        NetworkMap::PingQuestions pings;
        pings.clientToBridge = [&](libbrevano::NetworkInterfaceID networkInterface, libbrevano::BridgeServerID bridge) {
            EXPECT_EQ(networkInterface, 7);
            firstAsked.push_back(bridge);
            return c.first;
        };
        pings.bridgeToBridge = [&](libbrevano::BridgeServerID from, libbrevano::BridgeServerID to) {
            EXPECT_EQ(from, 1u);
            EXPECT_EQ(to, 2u);
            return c.between;
        };
        pings.bridgeToFinal = [&](auto bridge, auto fs) {
            EXPECT_EQ(bridge, c.bridges.back());
            return c.toFinal;
        };
        const auto table = testsupport::bridgeTable({ 1, 2 });
        const NetworkMap map({ finalServer(101, BREVANO_CONTINENT_EUROPE) }, {}, pings, table);
        Route route;
        for (const auto id : c.bridges)
            route.bridges.push_back(table.at(id));
        EXPECT_EQ(map.estimate_route_ping(7, route, 101), c.expected);
    }
}

// The best over every interface's routes; the first of equal estimates stays.
TEST_F(OptimizedPingTest, BestRoutePingIsTheLowestOverInterfaces)
{
    const std::map<libbrevano::BridgeServerID, libbrevano::Ping> first { { 1, 30 }, { 2, 20 }, { 3, 20 }, { 4, 50 } };
    NetworkMap::PingQuestions pings;
    pings.clientToBridge = [&](auto, libbrevano::BridgeServerID bridge) {
        libbrevano::DualStackPing ping;
        if (first.count(bridge))
            ping.ipv4 = first.at(bridge);
        return ping;
    };
    pings.bridgeToFinal = [](libbrevano::BridgeServerID bridge, auto) { return libbrevano::Ping(bridge); };
    pings.analysedContinents = [] { return std::optional<BREVANO_CONTINENT>(BREVANO_CONTINENT_EUROPE); };
    const auto table = testsupport::bridgeTable({ 1, 2, 3, 4, 9 });
    const NetworkMap map({ finalServer(101, BREVANO_CONTINENT_EUROPE) }, {}, pings, table);
    auto route = [&](libbrevano::BridgeServerID bridge) {
        Route r;
        r.bridges = { table.at(bridge) };
        return r;
    };
    // 31, (no ping), 22 | 23, 54
    RoutesByInterface routes;
    routes[0] = { route(1), route(9), route(2) };
    routes[5] = { route(3), route(4) };
    EXPECT_EQ(map.best_route_ping(routes, 101), 22);
    EXPECT_EQ(map.best_route_ping(routes, 999), std::nullopt);
    EXPECT_EQ(map.best_route_ping(RoutesByInterface {}, 101), std::nullopt);
}

// The continent an app's estimate keeps to, case by case, and the parameters it hands over.
TEST_F(OptimizedPingTest, AppContinentAndParameters)
{
    auto record = std::make_shared<libbrevano::AppRecord>();
    record->supports_tcp = false;
    record->supports_udp = true;
    record->routes_configurable = true;
    auto worldwide = std::make_shared<libbrevano::AppRecord>(*record);
    worldwide->worldwide_selection = true;

    auto dc = std::make_shared<Datacenter>();
    dc->id = 4;
    dc->setLatencies({ { 101, 7 }, { 102, 9 } });

    QObject owner;
    auto make = [&](std::shared_ptr<libbrevano::AppRecord> entry, bool regions, std::optional<bool> semi) {
        AppDescriptor descriptor;
        descriptor.record = entry;
        descriptor.id = 34;
        descriptor.finalServerIds = { 101, 102 };
        descriptor.datacenters = { dc };
        if (regions)
            descriptor.regions = { { 1, QStringLiteral("Europe"), BREVANO_CONTINENT_EUROPE, { 101 }, {} } };
        std::optional<ProxyRuleSet> rules;
        if (semi) {
            rules.emplace();
            rules->semi_automatic_fs = semi;
        }
        return new App(descriptor, std::make_shared<DatacenterTable>(), rules, &owner);
    };
    context.map = FakeLibrary().map();
    const std::optional<BREVANO_CONTINENT> account = BREVANO_CONTINENT_NORTH_AMERICA;

    auto* withRegions = make(record, true, std::nullopt);
    EXPECT_EQ(withRegions->optimized_ping_continent(account), BREVANO_CONTINENT(0));
    ASSERT_TRUE(withRegions->select_region(1));
    EXPECT_EQ(withRegions->optimized_ping_continent(account), BREVANO_CONTINENT_EUROPE);

    auto* worldwideApp = make(worldwide, false, std::nullopt);
    LogKeeper::clear();
    EXPECT_EQ(worldwideApp->optimized_ping_continent(account), std::nullopt);
    EXPECT_EQ(LogKeeper::count("continent is not found", Log::Debug), 1);
    EXPECT_TRUE(worldwideApp->switch_to_dynamic_fs_continent(BREVANO_CONTINENT_EUROPE));
    EXPECT_EQ(worldwideApp->optimized_ping_continent(account), BREVANO_CONTINENT_EUROPE);

    // Without a semi-automatic choice there is no continent to keep to; with one the account's.
    EXPECT_EQ(make(record, false, std::nullopt)->optimized_ping_continent(account), std::nullopt);
    EXPECT_EQ(make(record, false, false)->optimized_ping_continent(account), std::nullopt);
    auto* semi = make(record, false, true);
    EXPECT_EQ(semi->optimized_ping_continent(account), account);
    LogKeeper::clear();
    EXPECT_EQ(semi->optimized_ping_continent(std::nullopt), std::nullopt);
    EXPECT_EQ(LogKeeper::count("continent is not defined", Log::Debug), 1);

    ASSERT_TRUE(semi->set_udp_connection_routes(1, 2));
    EXPECT_TRUE(semi->set_prefer_ipv6_routes(true));
    const auto params = semi->boosted_ping_targets(account);
    EXPECT_EQ(params.final_server_ids, (std::vector<std::int32_t> { 101, 102 }));
    ASSERT_EQ(params.datacenter_latencies.count(4), 1u);
    EXPECT_EQ(params.datacenter_latencies.at(4), (Pairs { { 101, 7 }, { 102, 9 } }));
    EXPECT_TRUE(params.prefer_ipv6_routes);
    EXPECT_FALSE(params.prefer_local_bridges);
    EXPECT_EQ(params.tcp_routes, 0); // the app carries no TCP
    EXPECT_EQ(params.udp_routes, 3);
    EXPECT_EQ(params.continent, account);
    EXPECT_EQ(params.target, 34u);

    context.map = nullptr;
    LogKeeper::clear();
    EXPECT_EQ(semi->optimized_ping_continent(account), std::nullopt);
    EXPECT_EQ(
        LogKeeper::count("[App] Cannot calculate optimized ping because network map is unavailable", Log::Error), 1);
}

} // namespace cataloguetest
