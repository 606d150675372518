// Bridges that go away under a session, and come back: a bridge that cannot be reached takes no
// route from the moment a pool finds it so until it answers again, and is asked meanwhile at a
// bounded pace; a session the service forgot is refused once, and the sign-in expires.
#include "BridgePoolFixture.h"

#include "support/SilentPingPort.h"

#include <libbrevano/callbacks.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace bridgepooltest {
namespace {

using namespace std::chrono_literals;
using testsupport::SilentPingPort;

// The whole service went (its bridges' ports closed under running pools), or one exit bridge,
// which the middle bridge of a new route reports. From the pool's end on, no route is offered to
// the final server, however often the game asks; the lost bridge is asked again no faster than the
// retry pause, and once it answers, pools through it run again.
TEST_F(BridgePoolTest, ABridgeThatWentAwayTakesNoRouteAndIsAskedAtABoundedPaceUntilItAnswers)
{
    struct Case {
        const char* name;
        std::int32_t protocol;
        libbrevano::FinalServerID finalServer;
        // The bridge that goes; all of them when none.
        std::optional<libbrevano::BridgeServerID> only;
        // The bridge asked again: the pool's own first bridge, or the exit the middle named.
        libbrevano::BridgeServerID lost;
    };
    const Case cases[] = {
        { "UDP, the service gone under the pool", UDP, 102, std::nullopt, 3 },
        { "TCP, the service gone under the pool", TCP, 102, std::nullopt, 3 },
        { "UDP, the exit gone behind the middle bridge", UDP, 101, 1, 1 },
        { "TCP, the exit gone behind the middle bridge", TCP, 101, 1, 1 },
    };
    auto timing = Harness::fastTiming();
    // Past the ping's time-out: a bridge asked again as each unanswered ping ends would be asked
    // closer than this.
    timing.unreachableRetry = 2 * timing.bridgePingTimeout;
    harness->api->set_relay_timing__threadsafe(timing);
    const std::string first = "x";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto firstOf = [&](std::int32_t protocol) { return protocol == UDP ? first : std::string(); };
        std::shared_ptr<libbrevano::BridgePool> pool;
        // Before the bridges go: the library marks the bridge when a route meets it gone, which
        // may come before this thread runs again.
        SilentPingPort::Clock::time_point closedAt;
        if (!c.only) {
            // Running first, then the bridges go: a UDP route meets the closed port with its next
            // datagram, a TCP route's connection ends.
            pool = harness->openPool(c.protocol, c.finalServer, firstOf(c.protocol));
            if (c.protocol == TCP)
                ASSERT_EQ(harness->send(pool, first), 0);
            ASSERT_TRUE(
                Journal::instance().waitFor(pool->id, [&](const PoolJournal& j) { return j.received == first; }));
            closedAt = SilentPingPort::Clock::now();
            harness->relays().closeBridges();
            if (c.protocol == UDP)
                harness->send(pool, "into the closed port"); // unless a ping of the route met it first
        } else {
            closedAt = SilentPingPort::Clock::now();
            harness->relays().closeBridges(c.only);
            pool = harness->openPool(c.protocol, c.finalServer, firstOf(c.protocol));
        }
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
        const std::string noRoute = "No route to FS #" + std::to_string(c.finalServer);
        EXPECT_EQ(harness->refusal(c.protocol, c.finalServer), noRoute) << pool->close_reason();
        for (int again = 0; again < 20; ++again) {
            auto result = harness->onIo(
                [&] { return harness->api->create_bridge_pool(harness->argsFor(c.protocol, c.finalServer)); });
            ASSERT_EQ(result.index(), 0u) << "no pool while the bridge is away";
            EXPECT_EQ(std::get<0>(result).message(), noRoute);
        }

        // Asked at the retry pause's pace at most, however long it stays away.
        auto& lost = harness->bridge(c.lost);
        {
            SilentPingPort away(lost.plan().ipv4, lost.relayPort());
            ASSERT_TRUE(away.bound);
            ASSERT_TRUE(away.waitForPings(3));
            EXPECT_GE(away.arrivals.front() - closedAt, timing.unreachableRetry) << "not before the pause";
            for (std::size_t i = 1; i < away.arrivals.size(); ++i)
                EXPECT_GE(away.arrivals[i] - away.arrivals[i - 1], timing.unreachableRetry) << "ping " << i;
            EXPECT_EQ(harness->refusal(c.protocol, c.finalServer), noRoute);
        }

        harness->relays().reopenBridges();
        ASSERT_TRUE(testsupport::waitUntil([&] { return harness->refusal(c.protocol, c.finalServer).empty(); }))
            << "routes again once it answers";
        auto back = harness->openPool(c.protocol, c.finalServer, firstOf(c.protocol));
        if (c.protocol == TCP)
            ASSERT_EQ(harness->send(back, first), 0);
        EXPECT_TRUE(Journal::instance().waitFor(back->id, [&](const PoolJournal& j) { return j.received == first; }));
        back->close("done");
        ASSERT_TRUE(Journal::instance().waitFor(back->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    }
}

// Bridges that drop what they are sent answer nothing, not even a refusal. Once a route finds its
// bridge gone, the final server's other bridges are asked at once, so that the server has no route
// within one ping time-out where they went too (games then go directly); the bridge the route
// found gone waits for the retry pause.
TEST_F(BridgePoolTest, TheFinalServersOtherBridgesAreAskedAtOnceWhenARouteFindsItsBridgeGone)
{
    auto timing = Harness::fastTiming();
    // Long past the test: a ping it sees came from asking the other bridges at once.
    timing.unreachableRetry = 10min;
    harness->api->set_relay_timing__threadsafe(timing);
    // FS 103 leaves at bridge 4 or bridge 5: both go, silent where a bridge gone is asked again.
    std::vector<std::unique_ptr<SilentPingPort>> silent;
    for (const libbrevano::BridgeServerID id : { 4, 5 }) {
        harness->relays().closeBridges(id);
        auto& bridge = harness->bridge(id);
        silent.push_back(std::make_unique<SilentPingPort>(bridge.plan().ipv4, bridge.relayPort()));
        ASSERT_TRUE(silent.back()->bound);
    }
    const auto pings = [&] {
        std::size_t count = 0;
        for (auto& port : silent) {
            port->take();
            count += port->arrivals.size();
        }
        return count;
    };
    EXPECT_EQ(harness->refusal(TCP, 103), "") << "no bridge known gone yet";
    auto pool = harness->openPool(TCP, 103);
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return pings() > 0; })) << "the other bridge asked";
    EXPECT_TRUE(testsupport::waitUntil([&] { return harness->refusal(TCP, 103) == "No route to FS #103"; }))
        << harness->refusal(TCP, 103);
    // Only the other one, judged once its ping has timed out (a ping sent beside it has arrived
    // by then): the bridge the route found gone waits for the retry pause.
    pings();
    EXPECT_NE(silent[0]->arrivals.empty(), silent[1]->arrivals.empty());
}

std::atomic<int> expiries { 0 };

// A service started again has forgotten the session: the first bridge that refuses it ends the
// sign-in (the program hears the authentication expired, once), and no further route is asked
// for with it: what the library would make is refused beforehand as without a session.
TEST_F(BridgePoolTest, ASessionTheServiceForgotIsRefusedOnceAndEndsTheSignIn)
{
    brevano_webservice_on_authentication_expired = [] { ++expiries; };
    const std::shared_ptr<void> restore(nullptr, [](void*) { brevano_webservice_on_authentication_expired = nullptr; });
    expiries = 0;
    harness->service.service().webService().forgetSessions();

    // Three pools asked for in one turn of the I/O thread, before any refusal can come back: each
    // is refused, and only the first refusal ends the sign-in.
    const auto pools = harness->onIo([&] {
        std::vector<std::shared_ptr<libbrevano::BridgePool>> made;
        for (int i = 0; i < 3; ++i) {
            auto result = harness->api->create_bridge_pool(harness->argsFor(UDP, 102));
            if (auto* pool = std::get_if<1>(&result); pool && (*pool)->start("x", 1) == 0)
                made.push_back(*pool);
        }
        return made;
    });
    ASSERT_EQ(pools.size(), 3u);
    for (const auto& pool : pools) {
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
        EXPECT_EQ(Journal::instance().of(pool->id).rejectReason, libbrevano::relay::notSignedIn);
    }
    EXPECT_EQ(expiries.load(), 1);
    // The route's Open may have been repeated before the refusal came back; nothing after it.
    const auto refusedOnce = harness->bridge(3).counters().refused.load();
    const std::string notSignedIn = "Not signed in: the service refused the session";
    for (const auto protocol : { UDP, TCP }) {
        EXPECT_EQ(harness->refusal(protocol, 102), notSignedIn);
        auto result = harness->onIo([&] { return harness->api->create_bridge_pool(harness->argsFor(protocol, 102)); });
        ASSERT_EQ(result.index(), 0u);
        EXPECT_EQ(std::get<0>(result).message(), notSignedIn);
    }
    EXPECT_EQ(harness->bridge(3).counters().refused.load(), refusedOnce) << "no route asked for since";
    EXPECT_EQ(expiries.load(), 1);
}

} // namespace
} // namespace bridgepooltest
