// The network map against the local service: measured pings, the service's pings, best routes
// and ping runs.
#include "RelayHarness.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/address_v4.hpp>

#include <algorithm>
#include <future>

using relaytest::Harness;
using namespace std::chrono_literals;

namespace {

// Writes down the callbacks of one ping run, in order.
struct RunRecord {
    std::mutex mutex;
    std::vector<std::string> order;
    std::size_t totalRoutes = 0, totalExperiments = 0, threads = 0;
    int measured = 0;
    int doneError = -1;
    BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC statistic;
    std::promise<void> done;

    void note(const std::string& name)
    {
        std::lock_guard lock(mutex);
        order.push_back(name);
    }
    int count(const std::string& name)
    {
        std::lock_guard lock(mutex);
        return static_cast<int>(std::count(order.begin(), order.end(), name));
    }

    static RunRecord& of(void* user) { return *static_cast<RunRecord*>(user); }

    libbrevano::PingRoutesOptions options()
    {
        libbrevano::PingRoutesOptions o;
        o.user_data = this;
        o.on_ranges_defined = [](std::size_t routes, std::size_t experiments, std::size_t threads, void* u) {
            auto& r = of(u);
            r.note("ranges");
            r.totalRoutes = routes;
            r.totalExperiments = experiments;
            r.threads = threads;
        };
        o.on_continents_defined = [](BREVANO_CONTINENT c, void* u) { of(u).note("continent:" + std::to_string(c)); };
        o.on_ping_measured
            = [](std::uint32_t, std::uint32_t protocol, std::uint8_t version, std::int32_t ping, void* u) {
                  auto& r = of(u);
                  EXPECT_EQ(protocol, 4u) << "the UDP bit";
                  EXPECT_EQ(version, 4);
                  EXPECT_GE(ping, 0);
                  std::lock_guard lock(r.mutex);
                  ++r.measured;
              };
        o.on_route_analyzed = [](BREVANO_CONTINENT, void* u) { of(u).note("route"); };
        o.on_ping_limit_reached = [](void* u) { of(u).note("limit"); };
        o.on_done = [](int error, const BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC* s, void* u) {
            auto& r = of(u);
            r.note("done");
            r.doneError = error;
            r.statistic = *s;
            r.done.set_value();
        };
        return o;
    }
};

libbrevano::BestInitialRoutesByInterface bestRoutes(
    Harness& h, libbrevano::FinalServerID fs, std::uint64_t count, libbrevano::GetBestInitialRoutesFlags flags = {})
{
    return h.onIo([&] {
        libbrevano::BestInitialRoutesByInterface result;
        auto error = h.api->get_nullable_network_map()->get_best_initial_routes(
            libbrevano::AppID(7), fs, 27015, flags, count, result);
        EXPECT_FALSE(error) << error.message();
        return result;
    });
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> routesOf(const libbrevano::BestInitialRoutes& r)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
    for (std::uint64_t i = 0; i < r.count; ++i)
        out.emplace_back(r.routes[i].first_bridge_id, r.routes[i].second_bridge_id);
    return out;
}

using Routes = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

} // namespace

TEST(NetworkMap, ServiceDataAndMeasuredPings)
{
    // Far longer than a loopback ping measured on a loaded machine, so that the delayed bridge's
    // ping stands above the others whatever the measurement's noise.
    constexpr int delayMs = 100;
    // A late answer on a loaded machine still counts: the product's ping time-out, not the harness's.
    auto timing = Harness::fastTiming();
    timing.bridgePingTimeout = libbrevano::RelayTiming {}.bridgePingTimeout;
    Harness h(relaytest::relayWorld(delayMs), timing);
    auto map = h.api->get_nullable_network_map();
    ASSERT_NE(map, nullptr);
    auto value = [&](auto call) { return h.onIo(call); };

    EXPECT_EQ(std::get<1>(value([&] { return map->get_ping_from_bridge_to_bridge(2, 1); })), 5);
    EXPECT_EQ(std::get<1>(value([&] { return map->get_ping_from_bridge_to_bridge(1, 2); })), 5);
    EXPECT_EQ(std::get<0>(value([&] { return map->get_ping_from_bridge_to_bridge(1, 3); })).message(),
        "The service has no ping from BS #1 to BS #3");
    EXPECT_EQ(std::get<1>(value([&] { return map->get_ping_from_bridge_to_final(4, 103); })), 3);
    EXPECT_EQ(
        std::get<0>(value([&] { return map->get_ping_from_bridge_to_final(9, 103); })).message(), "Unknown BS #9");

    // Nothing measured yet.
    auto before = std::get<1>(value([&] { return map->get_ping_from_client_to_bridge(0, 1); }));
    EXPECT_FALSE(before.ipv4);
    EXPECT_FALSE(before.ipv6);
    h.pingEverything();
    const auto slow = std::get<1>(value([&] { return map->get_ping_from_client_to_bridge(0, 1); }));
    const auto fast = std::get<1>(value([&] { return map->get_ping_from_client_to_bridge(0, 3); }));
    ASSERT_TRUE(slow.ipv4 && fast.ipv4);
    // Bridge 1 holds every datagram; bridge 3 answers at once.
    EXPECT_GE(*slow.ipv4, delayMs);
    EXPECT_LT(*fast.ipv4, *slow.ipv4);
    EXPECT_FALSE(slow.ipv6);
    EXPECT_GT(h.bridge(1).counters().pongs.load(), 0u);
}

TEST(NetworkMap, BestRoutesFollowTheWorldsDelays)
{
    Harness h(relaytest::relayWorld(0));
    h.bridge(1).faults().extraDelayMs = 40;
    // Unmeasured: routes by what the service measured, one bridge before two.
    EXPECT_EQ(routesOf(bestRoutes(h, 101, 4).at(0)), (Routes { { 1, 0 }, { 2, 1 } }));
    h.pingEverything();
    // Bridge 1's delay makes entering at bridge 2 faster.
    auto measured = bestRoutes(h, 101, 4);
    ASSERT_EQ(measured.size(), 1u);
    EXPECT_EQ(routesOf(measured.at(0)), (Routes { { 2, 1 }, { 1, 0 } }));
    EXPECT_GE(measured.at(0).routes[1].estimated_ping, 40);
    EXPECT_EQ(routesOf(bestRoutes(h, 102, 4).at(0)), (Routes { { 3, 0 }, { 2, 3 } }));
    EXPECT_EQ(routesOf(bestRoutes(h, 101, 1).at(0)), (Routes { { 2, 1 } }));
    // No count (an app without a default rule) is one route, as a pool made with no counts has.
    EXPECT_EQ(routesOf(bestRoutes(h, 101, 0).at(0)), (Routes { { 2, 1 } }));

    h.onIo([&] {
        h.api->set_multibridge_routes(false);
        return 0;
    });
    EXPECT_EQ(routesOf(bestRoutes(h, 101, 4).at(0)), (Routes { { 1, 0 } }));
    h.onIo([&] {
        h.api->set_multibridge_routes(true);
        return 0;
    });

    // A new run's pings replace the old ones: with the delay moved to bridge 2, entering at
    // bridge 1 is the faster again (by the delay, not by the few milliseconds between the two
    // loopback pings, which a loaded machine's noise outweighs).
    h.bridge(1).faults().extraDelayMs = 0;
    h.bridge(2).faults().extraDelayMs = 40;
    h.pingEverything();
    EXPECT_EQ(routesOf(bestRoutes(h, 101, 4).at(0)), (Routes { { 1, 0 }, { 2, 1 } }));

    auto unknown = h.onIo([&] {
        libbrevano::BestInitialRoutesByInterface result;
        return h.api->get_nullable_network_map()->get_best_initial_routes(libbrevano::AppID(7), 999, 0, {}, 2, result);
    });
    EXPECT_EQ(unknown.message(), "Unknown FS #999");
}

TEST(NetworkMap, RoutesPerMultiInternetInterface)
{
    Harness h;
    auto first = std::make_shared<libbrevano::NetworkInterface>();
    first->id = 11;
    first->ipv4 = boost::asio::ip::make_address_v4("127.0.0.1").to_bytes();
    auto second = std::make_shared<libbrevano::NetworkInterface>();
    second->id = 12;
    second->ipv4 = boost::asio::ip::make_address_v4("127.0.0.2").to_bytes();
    h.onIo([&] {
        h.api->get_nullable_network_map()->set_multi_internet_interfaces({ first, second });
        return 0;
    });
    h.pingEverything(1);
    auto routes = bestRoutes(h, 102, 2);
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes.begin()->first, 11);
    EXPECT_EQ(routes.rbegin()->first, 12);
    auto map = h.api->get_nullable_network_map();
    for (const int id : { 11, 12 })
        EXPECT_TRUE(std::get<1>(h.onIo([&] { return map->get_ping_from_client_to_bridge(id, 3); })).ipv4);
    EXPECT_FALSE(std::get<1>(h.onIo([&] { return map->get_ping_from_client_to_bridge(0, 3); })).ipv4);

    // A UDP flow over two routes takes one through each interface.
    auto pool = h.openPool(libbrevano::CONNECTION_PROTOCOL_UDP, 102, "hi", 2);
    const auto sockets = pool->get_sockets();
    ASSERT_EQ(sockets.size(), 2u);
    ASSERT_TRUE(sockets[0]->network_interface && sockets[1]->network_interface);
    EXPECT_NE(sockets[0]->network_interface->id, sockets[1]->network_interface->id);
    ASSERT_TRUE(relaytest::Journal::instance().waitFor(
        pool->id, [](const relaytest::PoolJournal& j) { return j.received == "hi"; }));
}

// A run in which a bridge answers none of its pings takes the routes that start there away, from
// the best routes, from new pools and from the refusal asked beforehand, until a later run hears
// it again: an older measurement says nothing of a bridge that has gone.
TEST(NetworkMap, ABridgeThatAnswersNoPingStartsNoRouteUntilItAnswers)
{
    Harness h;
    h.pingEverything(1);
    ASSERT_EQ(routesOf(bestRoutes(h, 102, 4).at(0)), (Routes { { 3, 0 }, { 2, 3 } }));
    libbrevano::CreateConnectionArgs args;
    args.app.id = 7;
    args.protocol = libbrevano::CONNECTION_PROTOCOL_UDP;
    args.final_server = { 102, libbrevano::FINAL_SERVER_CHOICE_STATIC };
    args.destination = libbrevano::IpAddressSlot::fromIpv4(0x7F00012A); // 127.0.1.42, FS 102's
    args.destination_port = 27015;
    ASSERT_EQ(h.api->get_relay_refusal__threadsafe(args).message(), "");

    // Bridge 3 silent: the route through 2 is left. Bridges 2 and 3 silent: none to FS 102.
    h.bridge(3).faults().drop = true;
    h.pingEverything(1);
    EXPECT_EQ(routesOf(bestRoutes(h, 102, 4).at(0)), (Routes { { 2, 3 } }));
    EXPECT_EQ(h.api->get_relay_refusal__threadsafe(args).message(), "");
    h.bridge(2).faults().drop = true;
    h.pingEverything(1);
    EXPECT_TRUE(routesOf(bestRoutes(h, 102, 4).at(0)).empty());
    EXPECT_EQ(h.api->get_relay_refusal__threadsafe(args).message(), "No route to FS #102");
    EXPECT_THROW(h.createPool(libbrevano::CONNECTION_PROTOCOL_UDP, 102), std::runtime_error);
    EXPECT_EQ(routesOf(bestRoutes(h, 101, 1).at(0)), (Routes { { 1, 0 } })) << "the others' routes stay";

    h.bridge(2).faults().drop = false;
    h.bridge(3).faults().drop = false;
    h.pingEverything(1);
    EXPECT_EQ(routesOf(bestRoutes(h, 102, 4).at(0)), (Routes { { 3, 0 }, { 2, 3 } }));
    EXPECT_EQ(h.api->get_relay_refusal__threadsafe(args).message(), "");
}

TEST(NetworkMap, PingRunReportsInTheSpecifiedOrder)
{
    Harness h;
    RunRecord run;
    auto options = run.options();
    options.pings_per_bridge = 3;
    options.threads = 2;
    options.continents.north_america = true;
    auto started = h.onIo([&] { return h.api->get_nullable_network_map()->ping_routes(options); });
    ASSERT_FALSE(started) << started.message();
    ASSERT_EQ(run.done.get_future().wait_for(testsupport::walkStepBound), std::future_status::ready);

    // Bridges 4 and 5 are North America's; three experiments each.
    EXPECT_EQ(run.totalRoutes, 2u);
    EXPECT_EQ(run.totalExperiments, 3u);
    EXPECT_EQ(run.threads, 2u);
    const std::vector<std::string> head { "ranges", "continent:1" };
    ASSERT_GE(run.order.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(run.order.begin(), run.order.begin() + 2), head);
    EXPECT_EQ(run.count("route"), 6);
    EXPECT_EQ(run.count("done"), 1);
    EXPECT_EQ(run.order.back(), "done");
    EXPECT_EQ(run.doneError, 0);
    EXPECT_EQ(run.measured, 6);
    EXPECT_EQ(run.statistic.total_attempts, 6);
    EXPECT_EQ(run.statistic.success_attempts, 6);
    EXPECT_FALSE(run.statistic.ratelimit_at.has_value);

    // Listed bridges only, unknown ones left out.
    RunRecord listed;
    const std::uint32_t targets[] = { 3, 77 };
    auto only = listed.options();
    only.target_ids = targets;
    only.target_count = 2;
    only.pings_per_bridge = 1;
    ASSERT_FALSE(h.onIo([&] { return h.api->get_nullable_network_map()->ping_routes(only); }));
    ASSERT_EQ(listed.done.get_future().wait_for(testsupport::walkStepBound), std::future_status::ready);
    EXPECT_EQ(listed.totalRoutes, 1u);
    EXPECT_EQ(listed.count("continent:4"), 1);
    EXPECT_EQ(listed.count("route"), 1);

    // A run over several continents names them together, once: the loading screen lights what
    // it is given last.
    RunRecord two;
    auto both = two.options();
    both.pings_per_bridge = 1;
    both.continents.north_america = true;
    both.continents.europe = true;
    ASSERT_FALSE(h.onIo([&] { return h.api->get_nullable_network_map()->ping_routes(both); }));
    ASSERT_EQ(two.done.get_future().wait_for(testsupport::walkStepBound), std::future_status::ready);
    const auto named = std::count_if(
        two.order.begin(), two.order.end(), [](const std::string& entry) { return entry.rfind("continent:", 0) == 0; });
    EXPECT_EQ(named, 1);
    EXPECT_EQ(two.count("continent:5"), 1);
}

TEST(NetworkMap, PingRunStoppedMidwayStillEndsOnce)
{
    auto timing = Harness::fastTiming();
    timing.bridgePingTimeout = 5s;
    Harness h(relaytest::relayWorld(), timing);
    // Nothing answers: every ping waits its time-out.
    for (const int id : { 1, 2, 3, 4, 5 })
        h.bridge(id).faults().drop = true;
    RunRecord run;
    auto options = run.options();
    options.pings_per_bridge = 3;
    options.threads = 1;
    ASSERT_FALSE(h.onIo([&] { return h.api->get_nullable_network_map()->ping_routes(options); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return run.count("ranges") == 1; }));
    h.api->stop();
    ASSERT_EQ(run.done.get_future().wait_for(testsupport::walkStepBound), std::future_status::ready);
    EXPECT_EQ(run.doneError, 1);
    EXPECT_EQ(run.count("done"), 1);
    EXPECT_EQ(run.order.back(), "done");
    EXPECT_LT(run.count("route"), 15);
    EXPECT_STREQ(brevano_error_to_string(run.doneError), "Operation aborted");
    // A stopped library starts no run.
    auto again = run.options();
    EXPECT_EQ(
        h.onIo([&] { return h.api->get_nullable_network_map()->ping_routes(again); }).message(), "Operation aborted");
}

TEST(NetworkMap, LimitedPingsEndTheRun)
{
    auto timing = Harness::fastTiming();
    timing.rateLimitFailures = 3;
    timing.bridgePingTimeout = 100ms;
    Harness h(relaytest::relayWorld(), timing);
    for (const int id : { 2, 3, 4, 5 })
        h.bridge(id).faults().drop = true;
    RunRecord run;
    auto options = run.options();
    const std::uint32_t targets[] = { 1, 2, 3, 4, 5 };
    options.target_ids = targets;
    options.target_count = 5;
    options.pings_per_bridge = 1;
    options.threads = 1;
    ASSERT_FALSE(h.onIo([&] { return h.api->get_nullable_network_map()->ping_routes(options); }));
    ASSERT_EQ(run.done.get_future().wait_for(testsupport::walkStepBound), std::future_status::ready);
    // One answer, then three failures in a row.
    EXPECT_EQ(run.count("limit"), 1);
    EXPECT_EQ(run.count("route"), 4);
    EXPECT_EQ(run.order.back(), "done");
    EXPECT_EQ(run.order[run.order.size() - 2], "limit");
    EXPECT_TRUE(run.statistic.ratelimit_at.has_value);
    EXPECT_EQ(run.statistic.ratelimit_at.value, 4);
    EXPECT_EQ(run.statistic.success_attempts, 1);
}

TEST(NetworkMap, RouteSettersAndProtocolAtomics)
{
    Harness h;
    auto filter = h.api->get_background_ping_smart_optimization_filter__threadsafe();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter, h.api->get_background_ping_smart_optimization_filter__threadsafe());
    filter->m_enabled = true;
    filter->m_continent_use_counts[2] += 1;
    libbrevano::UpperPingProtocols::m_user_protocols.exchange(3);
    libbrevano::LowerPingProtocols::m_user_protocols.exchange(1);
    EXPECT_EQ(libbrevano::UpperPingProtocols::m_user_protocols.load(), 3);

    // Background updates re-ping the bridges of the continents in use (Europe: 1, 2, 3).
    auto timing = Harness::fastTiming();
    timing.backgroundPingPeriod = 50ms;
    h.api->set_relay_timing__threadsafe(timing);
    EXPECT_FALSE(h.onIo([&] {
        h.api->set_high_udp_ports(true);
        h.api->set_qualitative_socket_qos(true);
        return h.api->set_background_routes_update(true);
    }));
    auto map = h.api->get_nullable_network_map();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return std::get<1>(h.onIo([&] { return map->get_ping_from_client_to_bridge(0, 3); })).ipv4.has_value();
    }));
    EXPECT_FALSE(std::get<1>(h.onIo([&] { return map->get_ping_from_client_to_bridge(0, 4); })).ipv4);

    // Routes still work with high ports and marked traffic.
    auto pool = h.openPool(libbrevano::CONNECTION_PROTOCOL_UDP, 102, "marked");
    ASSERT_TRUE(relaytest::Journal::instance().waitFor(
        pool->id, [](const relaytest::PoolJournal& j) { return j.received == "marked"; }));
    libbrevano::UpperPingProtocols::m_user_protocols.exchange(0);
    libbrevano::LowerPingProtocols::m_user_protocols.exchange(0);
}
