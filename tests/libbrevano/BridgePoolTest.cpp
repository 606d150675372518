// Bridge pools against the local service's bridges and game servers on loopback: streams,
// pings, delays, suspensions and refusals (the UDP datagrams' own cases: BridgePoolUdpTest.cpp).
#include "BridgePoolFixture.h"
#include "support/TestSupport.h"

#include <boost/asio/ip/address_v6.hpp>

#include <algorithm>

using namespace bridgepooltest;
using namespace std::chrono_literals;

TEST_F(BridgePoolTest, EchoThroughOneAndTwoBridges)
{
    struct Case {
        std::int32_t protocol;
        libbrevano::FinalServerID finalServer;
        std::array<libbrevano::BridgeServerID, 2> route;
    };
    const Case cases[] = {
        { TCP, 102, { 3, 0 } },
        { TCP, 101, { 2, 1 } },
        { UDP, 102, { 3, 0 } },
        { UDP, 101, { 2, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.protocol == TCP ? "TCP" : "UDP") + " to FS #" + std::to_string(c.finalServer));
        const std::string first = c.protocol == UDP ? "first datagram" : "";
        auto pool = harness->openPool(c.protocol, c.finalServer, first);
        const auto id = pool->id;
        EXPECT_EQ(pool->get_fs()->id, c.finalServer);
        ASSERT_EQ(pool->get_sockets().size(), 1u);
        EXPECT_EQ(pool->get_sockets()[0]->bridges, c.route);
        EXPECT_EQ(pool->get_sockets()[0]->network_interface, nullptr);

        std::string expected = first;
        // Among them the largest payload a relay datagram carries, which must pass whole.
        const std::string largest(libbrevano::relay::maxDatagramPayload, 'L');
        for (const std::string& message :
            { std::string("hello"), std::string("through"), largest, std::string("the bridges") }) {
            ASSERT_EQ(harness->send(pool, message), 0);
            expected += message;
            // Datagrams one at a time, so that none is lost to a full socket.
            ASSERT_TRUE(Journal::instance().waitFor(id, [&](const PoolJournal& j) { return j.received == expected; }))
                << Journal::instance().of(id).received;
        }
        EXPECT_EQ(sent(pool), expected.size());
        EXPECT_EQ(received(pool), expected.size());

        const auto created = Journal::instance().of(id).created;
        ASSERT_EQ(created.size(), 1u);
        EXPECT_EQ(created[0].route.first_bridge_id, static_cast<std::uint32_t>(c.route[0]));
        EXPECT_EQ(created[0].route.second_bridge_id, static_cast<std::uint32_t>(c.route[1]));
        EXPECT_EQ(created[0].protocol, c.protocol);

        if (c.protocol == TCP) {
            // Our end of stream reaches the game server, whose end comes back; then the pool ends.
            harness->onIo([&] {
                pool->send_tcp_fin();
                return 0;
            });
            ASSERT_TRUE(Journal::instance().waitFor(id, [](const PoolJournal& j) { return has(j, "closed"); }));
            EXPECT_LT(at(Journal::instance().of(id), "fin"), at(Journal::instance().of(id), "close_initiated"));
            EXPECT_EQ(pool->close_reason(), "Connection finished");
        } else {
            pool->close("app socket closed");
            ASSERT_TRUE(Journal::instance().waitFor(id, [](const PoolJournal& j) { return has(j, "closed"); }));
            EXPECT_EQ(pool->close_reason(), "app socket closed");
        }
        const auto journal = Journal::instance().of(id);
        expectLifecycle(journal, 1);
        EXPECT_EQ(journal.count("rejected"), 0);
        EXPECT_LT(at(journal, "payload"), at(journal, "close_initiated"));
        // A second close changes nothing.
        pool->close("again");
        EXPECT_FALSE(Journal::instance().waitFor(
            id, [](const PoolJournal& j) { return j.count("closed") > 1; }, 200ms));
        EXPECT_EQ(pool->close_reason(), c.protocol == TCP ? "Connection finished" : "app socket closed");
        EXPECT_EQ(harness->onIo([&] { return pool->send_payload("x", 1); }), BREVANO_ERROR_POOL_CLOSED);

        // Each bridge of the route logs what it relayed of the flow at its end: the exit the
        // payload to and from the game server, a middle bridge what it passed on.
        const bool twoBridges = c.route[1] != 0;
        const auto exit = twoBridges ? c.route[1] : c.route[0];
        const auto& server = harness->gameServer(c.finalServer);
        const std::string destination
            = boost::asio::ip::address_v4(server.plan().ipv4).to_string() + ":" + std::to_string(server.port());
        const auto size = std::to_string(expected.size());
        const std::string counts = c.protocol == UDP
            ? "up 5 datagrams (" + size + " bytes), down 5 datagrams (" + size + " bytes)"
            : "up " + size + " bytes, down " + size + " bytes";
        std::vector<std::string> lines;
        const auto logged = [&](libbrevano::BridgeServerID bridge, const std::string& part) {
            const std::string head
                = "[Bridge #" + std::to_string(bridge) + "] " + (c.protocol == UDP ? "UDP" : "TCP") + " flow ";
            return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
                return line.rfind(head, 0) == 0 && line.find(part) != std::string::npos
                    && (line.find(" via ") == std::string::npos) == (bridge == exit);
            });
        };
        const std::string atExit = "to " + destination + " ended: " + counts;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            lines = harness->service.logLines();
            return logged(exit, atExit) == 1 && (!twoBridges || logged(c.route[0], " ended: up ") == 1);
        })) << atExit
            << "\n"
            << ::testing::PrintToString(lines);
        if (twoBridges && c.protocol == UDP)
            EXPECT_EQ(logged(c.route[0], " ended: " + counts), 1) << "the middle passes the same data frames on";
    }
    EXPECT_EQ(harness->gameServer(101).counters().endsOfStream.load(), 1u);
    EXPECT_EQ(harness->gameServer(102).counters().endsOfStream.load(), 1u);
}

TEST_F(BridgePoolTest, ResetsPassBothWays)
{
    // The game resets: the game server sees a reset and the pool ends.
    auto pool = harness->openPool(TCP, 102);
    ASSERT_EQ(harness->send(pool, "ping"), 0);
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "ping"; }));
    harness->onIo([&] {
        pool->send_tcp_rst();
        return 0;
    });
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    EXPECT_EQ(pool->close_reason(), "The app reset the connection");
    expectLifecycle(Journal::instance().of(pool->id), 1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return harness->gameServer(102).counters().resets.load() == 1; }));

    // The game server resets: the pool ends with that reason.
    auto second = harness->openPool(TCP, 102);
    ASSERT_EQ(harness->send(second, "pong"), 0);
    ASSERT_TRUE(Journal::instance().waitFor(second->id, [](const PoolJournal& j) { return j.received == "pong"; }));
    harness->gameServer(102).resetConnections();
    ASSERT_TRUE(Journal::instance().waitFor(second->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    EXPECT_EQ(second->close_reason(), "The game server reset the connection");
    expectLifecycle(Journal::instance().of(second->id), 1);
}

TEST_F(BridgePoolTest, PingsArriveOncePerPeriod)
{
    // A UDP route is pinged through its relay session, a TCP route beside its stream.
    for (const auto protocol : { UDP, TCP }) {
        SCOPED_TRACE(protocol == TCP ? "TCP" : "UDP");
        auto pool = harness->openPool(protocol, 102, protocol == UDP ? "x" : "");
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.pings.size() >= 5; }));
        const auto j = Journal::instance().of(pool->id);
        // One report per period of 100 ms: timers may run late, never early, and a busy machine
        // does not make them run three times late.
        for (std::size_t i = 1; i < j.pingTimes.size(); ++i)
            EXPECT_GE(j.pingTimes[i] - j.pingTimes[i - 1], 90ms);
        const auto span = j.pingTimes.back() - j.pingTimes.front();
        EXPECT_LE(span, 300ms * static_cast<int>(j.pingTimes.size() - 1));
        EXPECT_GE(j.socketRtts, static_cast<int>(j.pings.size()) - 1);
        for (const auto ping : j.pings)
            EXPECT_GE(ping, 0);
    }
}

TEST_F(BridgePoolTest, ATcpRouteWhosePingDatagramsGoUnansweredIsTimedInItsStream)
{
    // A network that blocks the bridge ping datagram: the TCP route still has a ping, from its
    // in-stream Pong, and stays up.
    harness->bridge(3).faults().ignorePingDatagrams = true;
    auto pool = harness->openPool(TCP, 102);
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.pings.size() >= 3; }));
    const auto j = Journal::instance().of(pool->id);
    EXPECT_GE(j.socketRtts, 3);
    EXPECT_FALSE(has(j, "closed"));
}

TEST_F(BridgePoolTest, AGamesRoundTripThroughABridgeIsWhatItsPingShows)
{
    // A bridge's delay is the round trip it adds: a game's message and its answer pass it once
    // each way, a ping goes in and its pong comes out, so the game and the ping see the same.
    // A delay far above what a busy machine adds to the quickest of several round trips, so that
    // a share of it missing or doubled (one way held, or the whole delay each way) shows; pings a
    // second apart, so that each is answered before the next goes.
    constexpr int delayMs = 300;
    auto timing = Harness::fastTiming();
    timing.socketPingPeriod = std::chrono::seconds(1);
    harness->api->set_relay_timing__threadsafe(timing);
    harness->bridge(3).faults().extraDelayMs = delayMs;
    for (const auto protocol : { TCP, UDP }) {
        SCOPED_TRACE(protocol == TCP ? "TCP" : "UDP");
        auto pool = harness->openPool(protocol, 102, protocol == UDP ? "x" : "");
        if (protocol == UDP)
            ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "x"; }));
        // The shortest of a few round trips: a busy machine only ever adds.
        auto echo = std::chrono::steady_clock::duration::max();
        for (int i = 0; i < 5; ++i) {
            const auto before = Journal::instance().of(pool->id).received.size();
            const auto start = std::chrono::steady_clock::now();
            ASSERT_EQ(harness->send(pool, "y"), 0);
            ASSERT_TRUE(Journal::instance().waitFor(
                pool->id, [&](const PoolJournal& j) { return j.received.size() > before; }));
            echo = std::min(echo, std::chrono::steady_clock::now() - start);
        }
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.pings.size() >= 3; }));
        const auto pings = Journal::instance().of(pool->id).pings;
        const auto ping = *std::min_element(pings.begin(), pings.end());
        const auto echoMs = std::chrono::duration_cast<std::chrono::milliseconds>(echo).count();
        EXPECT_GE(echoMs, delayMs);
        EXPECT_GE(ping, delayMs);
        EXPECT_LT(std::abs(echoMs - ping), delayMs / 2) << "game " << echoMs << " ms, ping " << ping << " ms";
    }
}

TEST_F(BridgePoolTest, SlowBridgeFlipsTheUpstreamState)
{
    auto timing = Harness::fastTiming();
    timing.upstreamHighWater = 64 * 1024;
    timing.upstreamLowWater = 16 * 1024;
    timing.missedPongs = 1000; // the stalled bridge answers no pings meanwhile
    harness->api->set_relay_timing__threadsafe(timing);
    auto pool = harness->openPool(TCP, 102);
    ASSERT_EQ(harness->send(pool, "warm"), 0);
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "warm"; }));

    harness->bridge(3).faults().stall = true;
    std::string accepted = "warm";
    bool flipped = false;
    // The kernel's buffers fill first; the library's buffer then passes its high mark. Chunks
    // differ, and are larger than a frame, so that a lost, doubled or misplaced piece shows.
    for (int i = 0; i < 4096 && !flipped; ++i) {
        std::string chunk(70 * 1024, static_cast<char>('a' + i % 26));
        chunk[static_cast<std::size_t>(i) % chunk.size()] = '#';
        ASSERT_EQ(harness->send(pool, chunk), 0);
        accepted += chunk;
        flipped = Journal::instance().of(pool->id).count("writable:0") == 1;
    }
    ASSERT_TRUE(flipped);
    harness->bridge(3).faults().stall = false;
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "writable:1"); }));
    ASSERT_TRUE(Journal::instance().waitFor(
        pool->id, [&](const PoolJournal& j) { return j.received.size() == accepted.size(); }, 30s));
    EXPECT_TRUE(Journal::instance().of(pool->id).received == accepted);
    EXPECT_EQ(sent(pool), accepted.size());
    EXPECT_EQ(received(pool), accepted.size());
}

TEST_F(BridgePoolTest, ADelayedBridgeReadsOnWhileItHoldsAStream)
{
    // The exit bridge delays a TCP stream by a second each way. It goes on reading what it holds
    // for the delay (a delay is latency, not a pause after every read), and the stream still
    // arrives whole and in order, both ends of stream after the data.
    auto timing = Harness::fastTiming();
    timing.missedPongs = 1000; // pongs take the delay too
    harness->api->set_relay_timing__threadsafe(timing);
    auto pool = harness->openPool(TCP, 102);
    ASSERT_EQ(harness->send(pool, "warm"), 0);
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "warm"; }));
    auto& exit = harness->bridge(3);
    // The bridge's round trip: half of it each way.
    exit.faults().extraDelayMs = 2000;
    const auto start = std::chrono::steady_clock::now();
    std::string accepted = "warm";
    ASSERT_NO_FATAL_FAILURE(sendMarkedChunks(pool, 8, accepted));
    harness->onIo([&] {
        pool->send_tcp_fin();
        return 0;
    });
    ASSERT_TRUE(Journal::instance().waitFor(
        pool->id, [](const PoolJournal& j) { return has(j, "closed"); }, 30s));
    // Longer than one frame (64 KiB) was held at once: reads went on during the delay.
    EXPECT_GT(exit.counters().tcpHeldMost.load(), 2u * 64 * 1024);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2s);
    const auto journal = Journal::instance().of(pool->id);
    EXPECT_TRUE(journal.received == accepted) << journal.received.size() << " of " << accepted.size() << " bytes";
    EXPECT_EQ(pool->close_reason(), "Connection finished");
    const auto lastPayload
        = journal.order.rend() - std::find(journal.order.rbegin(), journal.order.rend(), "payload") - 1;
    ASSERT_TRUE(has(journal, "fin"));
    EXPECT_GT(at(journal, "fin"), lastPayload) << "the game server's end of stream comes after its data";
    EXPECT_EQ(harness->gameServer(102).counters().endsOfStream.load(), 1u);
    EXPECT_EQ(harness->gameServer(102).counters().bytes.load(), accepted.size());
}

TEST_F(BridgePoolTest, HeldDataReachesTheGameServerBeforeTheClientsEnd)
{
    // A delayed bridge, exit or middle of the route, holds more than it may hold at once when the
    // client ends its stream, resets or closes: everything read before reaches the game server
    // ahead of that end, and the bridge never holds more than its bound. A game server still
    // echoing when the close arrives gets an end of stream too, not a reset.
    enum class End { Fin, Rst, Close };
    struct Case {
        const char* name;
        libbrevano::FinalServerID finalServer;
        libbrevano::BridgeServerID delayed;
        End end;
        std::chrono::milliseconds gameReadPause { 0 };
    };
    const Case cases[] = {
        { "exit, end of stream", 102, 3, End::Fin },
        { "exit, reset", 102, 3, End::Rst },
        { "exit, close", 102, 3, End::Close },
        { "exit, close, slow game server", 102, 3, End::Close, 50ms },
        { "middle, end of stream", 101, 2, End::Fin },
        { "middle, reset", 101, 2, End::Rst },
        { "middle, close", 101, 2, End::Close },
        { "middle, close, slow game server", 101, 2, End::Close, 50ms },
    };
    auto timing = Harness::fastTiming();
    timing.missedPongs = 1000; // pongs take the delay too
    // A close waits this long for the route's end of stream, which comes back through the delayed
    // bridge after the held data: given up sooner, the socket closes with a pong unread, and the
    // reset takes the Close frame still waiting in the bridge with it.
    timing.openTimeout = std::chrono::seconds(20);
    harness->api->set_relay_timing__threadsafe(timing);
    constexpr std::uint64_t heldBound = 1024 * 1024;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& game = harness->gameServer(c.finalServer);
        const auto bytesBefore = game.counters().bytes.load();
        const auto endsBefore = game.counters().endsOfStream.load();
        const auto resetsBefore = game.counters().resets.load();
        auto pool = harness->openPool(TCP, c.finalServer);
        ASSERT_EQ(harness->send(pool, "warm"), 0);
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "warm"; }));
        auto& delayed = harness->bridge(c.delayed);
        delayed.faults().extraDelayMs = 1000;
        game.setReadPause(c.gameReadPause);
        std::string accepted = "warm";
        ASSERT_NO_FATAL_FAILURE(sendMarkedChunks(pool, 20, accepted));
        // Everything left the pool before its end (what it had not sent is the pool's to drop).
        ASSERT_TRUE(testsupport::waitUntil([&] { return sent(pool) == accepted.size(); }));
        harness->onIo([&] {
            if (c.end == End::Fin)
                pool->send_tcp_fin();
            else if (c.end == End::Rst)
                pool->send_tcp_rst();
            else
                pool->close("app socket closed");
            return 0;
        });
        if (c.end == End::Rst) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return game.counters().resets.load() > resetsBefore; }));
        } else {
            ASSERT_TRUE(testsupport::waitUntil([&] { return game.counters().endsOfStream.load() > endsBefore; }));
        }
        EXPECT_EQ(game.counters().bytes.load() - bytesBefore, accepted.size());
        ASSERT_TRUE(Journal::instance().waitFor(
            pool->id, [](const PoolJournal& j) { return has(j, "closed"); }, 30s));
        if (c.end == End::Fin) {
            const auto journal = Journal::instance().of(pool->id);
            EXPECT_TRUE(journal.received == accepted) << journal.received.size() << " of " << accepted.size();
            EXPECT_EQ(pool->close_reason(), "Connection finished");
        }
        EXPECT_LE(delayed.counters().tcpHeldMost.load(), heldBound);
        delayed.faults().extraDelayMs = 0;
        game.setReadPause(0ms);
    }
}

TEST_F(BridgePoolTest, SuspendedDownstreamResumesByItself)
{
    auto timing = Harness::fastTiming();
    timing.downstreamSuspendStep = 40ms;
    timing.downstreamSuspendLongest = 1s;
    harness->api->set_relay_timing__threadsafe(timing);
    for (const auto protocol : { TCP, UDP }) {
        auto pool = harness->openPool(protocol, 102, protocol == UDP ? "a" : "");
        if (protocol == TCP) {
            ASSERT_EQ(harness->send(pool, "a"), 0);
        }
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "a"; }));
        // Three payloads wait on the game's side: downstream pauses 3 x 40 ms, doubled once.
        const auto asked = std::chrono::steady_clock::now();
        ASSERT_EQ(harness->onIo([&] {
            pool->suspend_downstream(3);
            return pool->send_payload("b", 1);
        }),
            0);
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "ab"; }));
        EXPECT_GE(std::chrono::steady_clock::now() - asked, 100ms);
        pool->close("app socket closed");
    }
}

TEST_F(BridgePoolTest, RefusedRoutesRejectTheConnection)
{
    struct Case {
        std::int32_t protocol;
        libbrevano::FinalServerID finalServer;
        bool refuse; // else: nothing listens at the port asked for
        std::string reason;
    };
    const Case cases[] = {
        { TCP, 102, true, "Maintenance" },
        { UDP, 101, true, "Maintenance" },
        { TCP, 102, false, "{DEA74309-7A32-4EAA-B3CB-1FC1883C0C30}" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // On the route to FS 101 the exit refuses, behind the middle bridge.
        const libbrevano::BridgeServerID refusing = c.finalServer == 101 ? 1 : 3;
        harness->bridge(refusing).faults().refuse(c.refuse ? std::optional<std::string>(c.reason) : std::nullopt);
        auto pool = harness->createPool(c.protocol, c.finalServer, 1, c.refuse ? 0 : 9);
        ASSERT_EQ(harness->onIo([&] { return pool->start("x", c.protocol == UDP ? 1 : 0); }), 0);
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
        const auto j = Journal::instance().of(pool->id);
        EXPECT_EQ(j.rejectReason, c.reason);
        EXPECT_EQ(j.count("rejected"), 1);
        EXPECT_LT(at(j, "rejected"), at(j, "close_initiated"));
        expectLifecycle(j, 1);
        harness->bridge(refusing).faults().refuse(std::nullopt);
    }
}

TEST_F(BridgePoolTest, BadFramesEndOnlyTheirPool)
{
    struct Case {
        std::int32_t protocol;
        bool cut; // else garbled
        std::string reason; // after the name of the bridge that sent it, or before: "{}"
    };
    const Case cases[] = {
        { UDP, false, "Malformed relay datagram from {}" },
        { TCP, false, "Malformed relay frame from {}" },
        { TCP, true, "{} closed the connection in the middle of a frame" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        auto bystander = harness->openPool(c.protocol, 102, c.protocol == UDP ? "a" : "");
        auto victim = harness->openPool(c.protocol, 102, c.protocol == UDP ? "b" : "");
        if (c.protocol == TCP) {
            ASSERT_EQ(harness->send(bystander, "a"), 0);
            ASSERT_EQ(harness->send(victim, "b"), 0);
        }
        ASSERT_TRUE(Journal::instance().waitFor(bystander->id, [](const PoolJournal& j) { return j.received == "a"; }));
        ASSERT_TRUE(Journal::instance().waitFor(victim->id, [](const PoolJournal& j) { return j.received == "b"; }));

        // The bridge the client reads from breaks the frame.
        const auto breaking = entryBridge(victim);
        auto& faults = harness->bridge(breaking).faults();
        (c.cut ? faults.cutNext : faults.garbleNext) = 1;
        ASSERT_EQ(harness->send(victim, "broken"), 0);
        ASSERT_TRUE(Journal::instance().waitFor(victim->id, [](const PoolJournal& j) { return has(j, "closed"); }));
        std::string reason = c.reason;
        reason.replace(reason.find("{}"), 2, bridgeName(breaking));
        EXPECT_EQ(victim->close_reason().rfind(reason, 0), 0u) << victim->close_reason();
        expectLifecycle(Journal::instance().of(victim->id), 1);

        ASSERT_EQ(harness->send(bystander, "still here"), 0);
        ASSERT_TRUE(Journal::instance().waitFor(
            bystander->id, [](const PoolJournal& j) { return j.received == "astill here"; }));
        bystander->close("app socket closed");
        ASSERT_TRUE(Journal::instance().waitFor(bystander->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    }
}

TEST_F(BridgePoolTest, SilentBridgeEndsThePool)
{
    auto pool = harness->openPool(UDP, 102, "x");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "x"; }));
    const auto silent = entryBridge(pool);
    harness->bridge(silent).faults().drop = true;
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    EXPECT_EQ(pool->close_reason(), bridgeName(silent) + " does not answer");
    expectLifecycle(Journal::instance().of(pool->id), 1);
}

// A bridge that drops what it gets for a while: its periods pass without a ping reported, and
// the pool counts them, so that the program can tell the share of the time it was cut off.
TEST_F(BridgePoolTest, PeriodsWithoutAnAnswerAreCountedBesideThePings)
{
    auto timing = Harness::fastTiming();
    timing.missedPongs = 1000; // the silent bridge keeps its route meanwhile
    harness->api->set_relay_timing__threadsafe(timing);
    auto pool = harness->openPool(UDP, 102, "x");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.pings.size() >= 2; }));
    EXPECT_GE(pool->ping_periods(), Journal::instance().of(pool->id).pings.size());

    harness->bridge(3).faults().drop = true;
    // One ping already answered may still be reported after the drop began.
    const auto answered = Journal::instance().of(pool->id).pings.size() + 1;
    const auto periods = pool->ping_periods();
    // Nothing is reported meanwhile to wake a wait on the journal.
    ASSERT_TRUE(testsupport::waitUntil([&] { return pool->ping_periods() >= periods + 4; }));
    EXPECT_LE(Journal::instance().of(pool->id).pings.size(), answered);

    harness->bridge(3).faults().drop = false;
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [&](const PoolJournal& j) { return j.pings.size() > answered; }));
    const auto reported = Journal::instance().of(pool->id).pings.size();
    EXPECT_GE(pool->ping_periods(), reported + 3) << "the silent periods stay counted";
    EXPECT_FALSE(has(Journal::instance().of(pool->id), "closed"));
}

// The program may let go of a closed pool after the library and its I/O context are gone (a
// connection record that outlives the session); the pool must not reach back into the context.

TEST_F(BridgePoolTest, AClosedPoolOutlivesTheIoContext)
{
    auto pool = harness->openPool(UDP, 102, "x");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "x"; }));
    pool->close("test");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    std::weak_ptr<boost::asio::io_context> io = harness->io;
    harness.reset();
    EXPECT_TRUE(io.expired());
    pool.reset(); // a use after free here, in sanitizer builds
}

TEST_F(BridgePoolTest, CallsOutOfTurnAreRefused)
{
    auto pool = harness->createPool(TCP, 102);
    EXPECT_EQ(harness->send(pool, "early"), BREVANO_ERROR_NOT_STARTED);
    EXPECT_EQ(harness->onIo([&] { return pool->start(nullptr, 0); }), 0);
    EXPECT_EQ(harness->onIo([&] { return pool->start(nullptr, 0); }), BREVANO_ERROR_ALREADY_STARTED);
    const std::string huge(70'000, 'u');
    auto udp = harness->createPool(UDP, 102);
    EXPECT_EQ(harness->onIo([&] { return udp->start(huge.data(), huge.size()); }), BREVANO_ERROR_PAYLOAD_TOO_LARGE);
    EXPECT_STREQ(brevano_get_error_string(BREVANO_ERROR_NOT_STARTED), "The bridge pool is not started");
}

// IPv6 game servers are reached through a final server that carries IPv6, whatever else the
// choice holds; the exit bridge talks to them over IPv6.

TEST_F(BridgePoolTest, IpV6GameServersAreRelayed)
{
    for (const auto protocol : { TCP, UDP }) {
        SCOPED_TRACE(protocol == TCP ? "TCP" : "UDP");
        libbrevano::CreateConnectionArgs args;
        args.app.id = 7;
        args.protocol = protocol;
        args.final_server.index = libbrevano::FINAL_SERVER_CHOICE_NONE; // 101, 102 and 103
        args.destination = libbrevano::IpAddressSlot::fromIpv6(boost::asio::ip::address_v6::loopback().to_bytes());
        args.destination_port = harness->gameServer(102).port();
        EXPECT_EQ(harness->api->get_relay_refusal__threadsafe(args).message(), "");
        auto result = harness->onIo([&] { return harness->api->create_bridge_pool(args); });
        ASSERT_EQ(result.index(), 1u) << std::get<0>(result).message();
        auto pool = std::get<1>(result);
        EXPECT_EQ(pool->get_fs()->id, 102);
        const std::string first = protocol == UDP ? "first" : "";
        ASSERT_EQ(harness->onIo([&] { return pool->start(first.data(), first.size()); }), 0);
        ASSERT_EQ(harness->send(pool, "over IPv6"), 0);
        const auto expected = first + "over IPv6";
        EXPECT_TRUE(Journal::instance().waitFor(pool->id, [&](const PoolJournal& j) { return j.received == expected; }))
            << Journal::instance().of(pool->id).received;
        pool->close("done");
    }
    EXPECT_EQ(harness->gameServer(102).counters().connections.load(), 1u);
    EXPECT_EQ(harness->gameServer(102).counters().datagrams.load(), 2u);
}

// What a pool would be refused for is known before it is made, from any thread, with the same
// reason the pool's creation gives.

TEST_F(BridgePoolTest, RefusalsAreKnownBeforehand)
{
    const auto ipv6 = libbrevano::IpAddressSlot::fromIpv6(boost::asio::ip::address_v6::loopback().to_bytes());
    const auto ipv4 = libbrevano::IpAddressSlot::fromIpv4(0x7F010129);
    struct Case {
        std::int32_t protocol;
        libbrevano::IpAddressSlot destination;
        libbrevano::CreateConnectionArgs::FinalServerChoice choice;
        const char* reason;
    };
    const Case cases[] = {
        { 3, ipv4, {}, "Unsupported connection protocol 3" },
        { UDP, ipv4, { 999, libbrevano::FINAL_SERVER_CHOICE_STATIC }, "Unknown FS #999" },
        { UDP, {}, {}, "The destination has no address" },
        { TCP, ipv6, { 101, libbrevano::FINAL_SERVER_CHOICE_STATIC }, "No final server of the choice carries IPv6" },
        { UDP, ipv6, { BREVANO_CONTINENT_NORTH_AMERICA, libbrevano::FINAL_SERVER_CHOICE_CONTINENTS },
            "No final server of the choice carries IPv6" },
        { TCP, libbrevano::IpAddressSlot::fromIpv4(0x7F00032C), { 104, libbrevano::FINAL_SERVER_CHOICE_STATIC },
            "No route to FS #104" },
        { UDP, ipv6, { 104, libbrevano::FINAL_SERVER_CHOICE_STATIC }, "No route to any final server of the choice" },
        { TCP, ipv6, { 102, libbrevano::FINAL_SERVER_CHOICE_STATIC }, "" },
        { TCP, ipv4, { 101, libbrevano::FINAL_SERVER_CHOICE_STATIC }, "" },
    };
    for (const auto& c : cases) {
        libbrevano::CreateConnectionArgs args;
        args.app.id = 7;
        args.protocol = c.protocol;
        args.destination = c.destination;
        args.destination_port = 27015;
        args.final_server = c.choice;
        SCOPED_TRACE(std::string("wanted: ") + c.reason);
        EXPECT_EQ(harness->api->get_relay_refusal__threadsafe(args).message(), c.reason);
        auto result = harness->onIo([&] { return harness->api->create_bridge_pool(args); });
        if (*c.reason) {
            ASSERT_EQ(result.index(), 0u);
            EXPECT_EQ(std::get<0>(result).message(), c.reason);
        } else {
            ASSERT_EQ(result.index(), 1u) << std::get<0>(result).message();
            std::get<1>(result)->close("not started");
        }
    }
}

TEST(BridgePoolWithoutSignIn, IsRefused)
{
    auto io = std::make_shared<boost::asio::io_context>();
    auto api = std::make_shared<libbrevano::API>(io);
    EXPECT_EQ(api->get_nullable_network_map(), nullptr);
    libbrevano::CreateConnectionArgs args;
    args.protocol = UDP;
    auto result = api->create_bridge_pool(args);
    ASSERT_EQ(result.index(), 0u);
    EXPECT_EQ(std::get<0>(result).message(), "Not signed in: the library has no network map");
    EXPECT_EQ(api->get_relay_refusal__threadsafe(args).message(), "Not signed in: the library has no network map");
}
