// A UDP game's switches between the bridges of its final server: a route that stops carrying is
// left as soon as another bridge answers, and within the carry time-out where none does, however
// many of them went silent; once the faults are over the game is on the route the choice gives;
// and a route that loses what it carries says so while it lasts.
#include "BridgePoolFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace bridgepooltest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A game sending to its pool at 100 Hz while it lives, as the program's datagrams reach it.
class Pace {
public:
    Pace(Harness& harness, std::shared_ptr<libbrevano::BridgePool> pool)
        : sender([this, &harness, pool] {
            while (!stopping.load()) {
                harness.send(pool, "tick");
                std::this_thread::sleep_for(10ms);
            }
        })
    {
    }
    ~Pace()
    {
        stopping = true;
        sender.join();
    }

private:
    std::atomic<bool> stopping { false };
    std::thread sender;
};

// FS 103 leaves at bridge 4 or at bridge 5, each a route of its own. The route's bridge stops
// relaying (its relay port drops what it gets) while the game sends: where bridge 5 answers, the
// route is given up at half the carry time-out; where it went silent too, at the time-out, and the
// server has no route left from that moment on (its other bridge was asked meanwhile), so the game
// goes directly at once rather than into another silent bridge.
TEST(BridgePoolSwitch, ARouteThatStopsCarryingIsLeftWithinTheCarryTimeOutWhateverTheOtherBridgesDo)
{
    struct Case {
        const char* name;
        bool otherSilent;
        // The other bridge's ping is still unanswered when the route is given up: the game's next
        // pool goes there, and ends as soon as that ping times out.
        bool askedLong = false;
    };
    const Case cases[] = {
        { "the other bridge answers", false },
        { "the other bridge went silent too", true },
        { "the other bridge went silent too, its ping not timed out yet", true, true },
    };
    auto timing = Harness::fastTiming();
    // Long against a loaded machine's delays, so that half of it and the whole of it tell apart.
    timing.carryTimeout = 4s;
    timing.openTimeout = 1min; // a route not yet accepted is judged by what comes back, as any other
    timing.missedPongs = 1000;
    timing.unreachableRetry = 10min; // a bridge found silent stays so for the case
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        timing.bridgePingTimeout = c.askedLong ? timing.carryTimeout : Harness::fastTiming().bridgePingTimeout;
        Harness harness(relaytest::relayWorld(), timing);
        harness.pingEverything();
        auto pool = harness.openPool(UDP, 103, "x");
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "x"; }));
        const auto carrying = Journal::instance().of(pool->id).created.front().route.first_bridge_id;
        const auto other = carrying == 4 ? 5u : 4u;
        Pace game(harness, pool);
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received.size() > 20; }));
        const auto stopped = Clock::now();
        harness.bridge(carrying).faults().dropRelay = true;
        if (c.otherSilent)
            harness.bridge(other).faults().dropRelay = true;
        ASSERT_TRUE(Journal::instance().waitFor(
            pool->id, [](const PoolJournal& j) { return has(j, "closed"); }, 30s));
        const auto left = Clock::now() - stopped;
        const auto noRoute = harness.refusal(UDP, 103);
        EXPECT_EQ(pool->close_reason(), "BS #" + std::to_string(carrying) + " does not answer");
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (c.askedLong) {
            ASSERT_EQ(noRoute, "") << "the other bridge's ping has not timed out";
            auto next = harness.openPool(UDP, 103, "y");
            EXPECT_EQ(Journal::instance().of(next->id).created.front().route.first_bridge_id, other);
            const auto made = Clock::now();
            Pace again(harness, next);
            ASSERT_TRUE(Journal::instance().waitFor(
                next->id, [](const PoolJournal& j) { return has(j, "closed"); }, 30s));
            const auto lasted = Clock::now() - made;
            EXPECT_EQ(next->close_reason(), "BS #" + std::to_string(other) + " does not answer");
            EXPECT_LT(lasted, timing.carryTimeout * 3 / 4)
                << "ended when the ping timed out, after "
                << std::chrono::duration_cast<std::chrono::milliseconds>(lasted).count() << " ms";
            EXPECT_EQ(harness.refusal(UDP, 103), "No route to FS #103");
        } else if (c.otherSilent) {
            EXPECT_GE(left, timing.carryTimeout) << ms << " ms";
            EXPECT_EQ(noRoute, "No route to FS #103") << "the other bridge was asked before the time-out";
        } else {
            EXPECT_LT(left, timing.carryTimeout * 3 / 4) << "left after " << ms << " ms";
            EXPECT_EQ(noRoute, "");
        }
    }
}

// Bridge 5 is 30 ms slower than bridge 4. While bridge 4 is away the game goes through bridge 5;
// once bridge 4 answers again, the game is back on it within a ping period, as a new pool would
// be, not left on the slower route for the rest of the match.
TEST(BridgePoolBestRoute, OnceTheBetterBridgeAnswersAgainThePoolMakesWayForIt)
{
    Harness harness(relaytest::relayWorld(0, 30));
    auto timing = Harness::fastTiming();
    timing.unreachableRetry = 300ms;
    harness.api->set_relay_timing__threadsafe(timing);
    harness.pingEverything();
    const auto firstBridge = [&](const std::shared_ptr<libbrevano::BridgePool>& pool) {
        return Journal::instance().of(pool->id).created.front().route.first_bridge_id;
    };
    auto best = harness.openPool(UDP, 103, "x");
    ASSERT_EQ(firstBridge(best), 4u);

    harness.relays().closeBridges(4);
    harness.send(best, "into the closed port");
    ASSERT_TRUE(Journal::instance().waitFor(best->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    auto slower = harness.openPool(UDP, 103, "y");
    ASSERT_EQ(firstBridge(slower), 5u);
    ASSERT_TRUE(Journal::instance().waitFor(slower->id, [](const PoolJournal& j) { return j.received == "y"; }));
    // Not while bridge 4 is away: the pool keeps the route it has.
    EXPECT_FALSE(Journal::instance().waitFor(
        slower->id, [](const PoolJournal& j) { return has(j, "closed"); }, 1s));

    harness.relays().reopenBridges();
    ASSERT_TRUE(Journal::instance().waitFor(slower->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    EXPECT_EQ(slower->close_reason().rfind("A better route answers again: through BS #4", 0), 0u)
        << slower->close_reason();
    auto back = harness.openPool(UDP, 103, "z");
    EXPECT_EQ(firstBridge(back), 4u);
    EXPECT_TRUE(Journal::instance().waitFor(back->id, [](const PoolJournal& j) { return j.received == "z"; }));
    // And it stays there: the best route does not make way for anything.
    EXPECT_FALSE(Journal::instance().waitFor(
        back->id, [](const PoolJournal& j) { return has(j, "closed"); }, 1s));
    back->close("done");
}

// Bridge 3 loses 30 % of what its relay port receives and of what it sends: each route through it
// shows the share of its pings lost while it lasts, and none once it is over.
TEST_F(BridgePoolTest, ARouteThatLosesWhatItCarriesShowsItsLossWhileItLasts)
{
    auto timing = Harness::fastTiming();
    timing.missedPongs = 1000;
    timing.carryTimeout = 1h; // the game below sends nothing: its route is judged by its pings alone
    harness->api->set_relay_timing__threadsafe(timing);
    auto pool = harness->openPool(UDP, 102, "x");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "x"; }));
    const auto& route = *pool->get_sockets().front();
    ASSERT_TRUE(testsupport::waitUntil([&] { return route.packet_loss.load() == 0; })) << route.packet_loss.load();

    harness->bridge(3).faults().loseRelayPercent = 30;
    EXPECT_TRUE(testsupport::waitUntil([&] { return route.packet_loss.load() >= timing.lossyPercent; }))
        << route.packet_loss.load();
    harness->bridge(3).faults().loseRelayPercent = 0;
    EXPECT_TRUE(testsupport::waitUntil([&] { return route.packet_loss.load() == 0; })) << route.packet_loss.load();
    pool->close("done");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
}

} // namespace
} // namespace bridgepooltest
