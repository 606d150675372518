// Bridge pools against the local service's bridges and game servers on loopback.
#include "RelayHarness.h"

#include <libbrevano/relay.h>

#include <boost/asio/ip/address_v6.hpp>
#include <boost/asio/ip/udp.hpp>
#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <sstream>

using relaytest::Harness;
using relaytest::Journal;
using relaytest::PoolJournal;
using namespace std::chrono_literals;

namespace {

constexpr auto TCP = libbrevano::CONNECTION_PROTOCOL_TCP;
constexpr auto UDP = libbrevano::CONNECTION_PROTOCOL_UDP;

bool has(const PoolJournal& j, const std::string& name)
{
    return j.count(name) > 0;
}

std::ptrdiff_t at(const PoolJournal& j, const std::string& name)
{
    return std::find(j.order.begin(), j.order.end(), name) - j.order.begin();
}

// The order every pool keeps: sockets first; nothing but socket closes between close initiated
// and closed; closed once and last.
void expectLifecycle(const PoolJournal& j, int sockets)
{
    ASSERT_FALSE(j.order.empty());
    EXPECT_EQ(j.count("socket_created"), sockets);
    for (int i = 0; i < sockets; ++i)
        EXPECT_EQ(j.order[static_cast<std::size_t>(i)], "socket_created");
    EXPECT_EQ(j.count("close_initiated"), 1);
    EXPECT_EQ(j.count("socket_closed"), sockets);
    EXPECT_EQ(j.count("closed"), 1);
    EXPECT_EQ(j.order.back(), "closed");
    for (auto i = static_cast<std::size_t>(at(j, "close_initiated")) + 1; i + 1 < j.order.size(); ++i)
        EXPECT_EQ(j.order[i], "socket_closed") << "after close initiated: " << j.order[i];
}

std::uint64_t sent(const std::shared_ptr<libbrevano::BridgePool>& pool)
{
    std::uint64_t total = 0;
    for (const auto& s : pool->get_sockets())
        total += s->bytes_sent.load();
    return total;
}

std::uint64_t received(const std::shared_ptr<libbrevano::BridgePool>& pool)
{
    std::uint64_t total = 0;
    for (const auto& s : pool->get_sockets())
        total += s->bytes_received.load();
    return total;
}

// Local ports of the UDP sockets connected to `bridge`'s relay port, from the kernel's table.
std::vector<unsigned> udpSocketsTo(service::Bridge& bridge)
{
    char remote[16];
    std::snprintf(remote, sizeof remote, "%08X:%04X", __builtin_bswap32(bridge.plan().ipv4), bridge.relayPort());
    std::ifstream table("/proc/net/udp");
    std::string line;
    std::getline(table, line);
    std::vector<unsigned> ports;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, peer;
        fields >> slot >> local >> peer;
        if (peer == remote)
            ports.push_back(static_cast<unsigned>(std::stoul(local.substr(local.find(':') + 1), nullptr, 16)));
    }
    return ports;
}

class BridgePoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        harness = std::make_unique<Harness>(relaytest::relayWorld(50));
        // Bridge 1 adds 50 ms: after measuring, FS 101 is best reached through bridge 2 and then
        // bridge 1 (two bridges); FS 102 through bridge 3 alone.
        harness->pingEverything();
    }

    // Sends `count` chunks of 70 KiB, each of its own letter with one '#' at its own place (so a
    // lost, doubled or reordered stretch shows), after `accepted`, which grows by what was taken.
    void sendMarkedChunks(const std::shared_ptr<libbrevano::BridgePool>& pool, int count, std::string& accepted)
    {
        for (int i = 0; i < count; ++i) {
            std::string chunk(70 * 1024, static_cast<char>('a' + i));
            chunk[static_cast<std::size_t>(i) * 997] = '#';
            ASSERT_EQ(harness->send(pool, chunk), 0);
            accepted += chunk;
        }
    }

    std::unique_ptr<Harness> harness;
};

} // namespace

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
    }
    EXPECT_EQ(harness->gameServer(101).counters().endsOfStream.load(), 1u);
    EXPECT_EQ(harness->gameServer(102).counters().endsOfStream.load(), 1u);
}

TEST_F(BridgePoolTest, UdpBurstsPassTheBridgesWhole)
{
    // A burst waits in the bridges' sockets and is taken in batches there and at the pool. Sent
    // one by one, or in runs of one system call (runs longer than one call's slots among them),
    // with a datagram too large in a run refused alone.
    const std::vector<std::size_t> oneByOne;
    const std::vector<std::size_t> runs { 1, 16, 33, 50 };
    const std::string tooLarge(libbrevano::relay::maxDatagramPayload + 1, 'x');
    struct Case {
        libbrevano::FinalServerID finalServer;
        std::vector<std::size_t> runLengths; // empty: one by one
    };
    for (const Case& c : { Case { 102, oneByOne }, Case { 101, oneByOne }, Case { 102, runs }, Case { 101, runs } }) {
        const auto finalServer = c.finalServer;
        const auto& runLengths = c.runLengths;
        SCOPED_TRACE("FS #" + std::to_string(finalServer) + (runLengths.empty() ? ", one by one" : ", in runs"));
        auto pool = harness->openPool(UDP, finalServer, "warm");
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "warm"; }));
        constexpr int burst = 100;
        std::vector<std::string> sentPayloads;
        for (int i = 0; i < burst; ++i)
            sentPayloads.push_back(std::to_string(1000 + i).substr(1) + ";");
        ASSERT_EQ(harness->onIo([&] {
            int failed = 0;
            if (runLengths.empty()) {
                for (const auto& payload : sentPayloads)
                    failed += pool->send_payload(payload.data(), payload.size()) != 0;
                return failed;
            }
            std::size_t next = 0;
            for (const auto length : runLengths) {
                std::vector<libbrevano::BridgePool::Datagram> run;
                for (std::size_t i = next; i < next + length; ++i) {
                    run.push_back({ sentPayloads[i].data(), sentPayloads[i].size() });
                    if (i == next + length / 2 && length > 1)
                        run.push_back({ tooLarge.data(), tooLarge.size() });
                }
                std::vector<int> results(run.size(), -1);
                pool->send_datagrams(run.data(), run.size(), results.data());
                for (std::size_t k = 0; k < run.size(); ++k)
                    failed += results[k] != (run[k].length == tooLarge.size() ? BREVANO_ERROR_PAYLOAD_TOO_LARGE : 0);
                next += length;
            }
            return failed;
        }),
            0);
        ASSERT_TRUE(Journal::instance().waitFor(
            pool->id, [&](const PoolJournal& j) { return j.received.size() == 4 + 4 * burst; }, 30s))
            << Journal::instance().of(pool->id).received;
        const auto received = Journal::instance().of(pool->id).received.substr(4);
        std::vector<std::string> receivedPayloads;
        for (std::size_t at = 0; at < received.size(); at += 4)
            receivedPayloads.push_back(received.substr(at, 4));
        // In the order sent: a batch held over a pause or a yield must not overtake the rest.
        EXPECT_EQ(receivedPayloads, sentPayloads);
        pool->close("app socket closed");
    }
}

TEST_F(BridgePoolTest, TheLargestDatagramsPassTheBridgesWhole)
{
    // The largest datagram the relay carries, alone and in a burst that the bridges take from
    // their sockets in one batch, through a middle bridge (FS 101) and straight to the exit (102).
    const std::string largest(libbrevano::relay::maxDatagramPayload, 'L');
    for (const libbrevano::FinalServerID finalServer : { 102, 101 }) {
        SCOPED_TRACE("FS #" + std::to_string(finalServer));
        auto pool = harness->openPool(UDP, finalServer, "warm");
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "warm"; }));
        for (const int burst : { 1, 3 }) {
            SCOPED_TRACE(std::to_string(burst) + " at once");
            const auto before = Journal::instance().of(pool->id).received.size();
            ASSERT_EQ(harness->onIo([&] {
                int failed = 0;
                for (int i = 0; i < burst; ++i)
                    failed += pool->send_payload(largest.data(), largest.size()) != 0;
                return failed;
            }),
                0);
            ASSERT_TRUE(Journal::instance().waitFor(pool->id,
                [&](const PoolJournal& j) { return j.received.size() >= before + burst * largest.size(); }));
            const auto received = Journal::instance().of(pool->id).received.substr(before);
            EXPECT_EQ(received.size(), burst * largest.size());
            EXPECT_EQ(received.find_first_not_of('L'), std::string::npos);
        }
        pool->close("app socket closed");
    }
}

TEST_F(BridgePoolTest, ABridgesAnswersTakenTogetherReachEachSenderInOrder)
{
    // Pings of several senders at once on a bridge's relay port: the bridge takes them in batches
    // and answers a batch together, each answer to its own sender, none lost, doubled or moved.
    namespace asio = boost::asio;
    using udp = asio::ip::udp;
    auto& bridge = harness->bridge(3);
    const udp::endpoint to(asio::ip::address_v4(bridge.plan().ipv4), bridge.relayPort());
    asio::io_context io;
    constexpr int senders = 4;
    constexpr int pings = 150;
    std::vector<std::unique_ptr<udp::socket>> sockets;
    for (int s = 0; s < senders; ++s) {
        sockets.push_back(std::make_unique<udp::socket>(io, udp::endpoint(asio::ip::address_v4::loopback(), 0)));
        sockets.back()->set_option(asio::socket_base::receive_buffer_size(1 << 20));
    }
    for (int i = 0; i < pings; ++i)
        for (auto& socket : sockets)
            socket->send_to(asio::buffer(libbrevano::relay::makePing(static_cast<std::uint8_t>(i))), to);
    for (int s = 0; s < senders; ++s) {
        SCOPED_TRACE("sender " + std::to_string(s));
        std::vector<int> answered;
        for (;;) {
            pollfd fd { sockets[s]->native_handle(), POLLIN, 0 };
            if (::poll(&fd, 1, answered.size() < pings ? 5000 : 200) != 1)
                break;
            std::array<std::uint8_t, 64> pong {};
            udp::endpoint from;
            const auto size = sockets[s]->receive_from(asio::buffer(pong), from);
            EXPECT_EQ(from, to);
            const auto sequence = libbrevano::relay::pongSequence(pong.data(), size);
            ASSERT_TRUE(sequence);
            answered.push_back(*sequence);
        }
        std::vector<int> expected(pings);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(answered, expected);
    }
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

TEST_F(BridgePoolTest, UdpCopiesOverTwoRoutesArriveOnce)
{
    // Two routes to FS 101 leave at bridge 1: through bridge 2, and directly.
    auto pool = harness->openPool(UDP, 101, "one", 2);
    const auto sockets = pool->get_sockets();
    ASSERT_EQ(sockets.size(), 2u);
    EXPECT_EQ(sockets[0]->bridges, (std::array<libbrevano::BridgeServerID, 2> { 2, 1 }));
    EXPECT_EQ(sockets[1]->bridges, (std::array<libbrevano::BridgeServerID, 2> { 1, 0 }));
    std::string expected = "one";
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [&](const PoolJournal& j) { return j.received == expected; }));
    for (const std::string message : { "two", "three" }) {
        ASSERT_EQ(harness->send(pool, message), 0);
        expected += message;
        ASSERT_TRUE(
            Journal::instance().waitFor(pool->id, [&](const PoolJournal& j) { return j.received == expected; }));
    }
    // A run sent together goes over both routes too, in order, each datagram numbered once.
    const std::array<libbrevano::BridgePool::Datagram, 2> run { { { "four", 4 }, { "five", 4 } } };
    std::array<int, 2> results { -1, -1 };
    harness->onIo([&] {
        pool->send_datagrams(run.data(), run.size(), results.data());
        return 0;
    });
    EXPECT_EQ(results, (std::array<int, 2> { 0, 0 }));
    expected += "fourfive";
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [&](const PoolJournal& j) { return j.received == expected; }));
    // Each copy of an answer arrives over its route; the second one is dropped.
    for (const auto& s : sockets) {
        EXPECT_TRUE(testsupport::waitUntil([&] { return s->bytes_received.load() == expected.size(); }));
        EXPECT_EQ(s->bytes_sent.load(), expected.size());
    }
    EXPECT_FALSE(Journal::instance().waitFor(
        pool->id, [&](const PoolJournal& j) { return j.received.size() > expected.size(); }, 300ms));
    // The game server got each datagram once.
    EXPECT_EQ(harness->gameServer(101).counters().datagrams.load(), 5u);
    pool->close("app socket closed");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    expectLifecycle(Journal::instance().of(pool->id), 2);
}

TEST_F(BridgePoolTest, PingsArriveOncePerPeriod)
{
    auto pool = harness->openPool(UDP, 102, "x");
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
    exit.faults().extraDelayMs = 1000;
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
        ASSERT_TRUE(testsupport::waitUntil([&] { return sent(pool) == accepted.size(); }, 30s));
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
            ASSERT_TRUE(testsupport::waitUntil([&] { return game.counters().resets.load() > resetsBefore; }, 30s));
        } else {
            ASSERT_TRUE(testsupport::waitUntil([&] { return game.counters().endsOfStream.load() > endsBefore; }, 30s));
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

TEST_F(BridgePoolTest, UdpDatagramsAlreadyTakenWaitOutASuspensionAskedAmongThem)
{
    auto timing = Harness::fastTiming();
    timing.downstreamSuspendStep = 40ms;
    timing.downstreamSuspendLongest = 1s;
    harness->api->set_relay_timing__threadsafe(timing);
    auto pool = harness->openPool(UDP, 102, "a");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "a"; }));
    // The answers queue up in the route's socket during the first pause, so that "c" .. "f" are
    // taken together after "b"; the game then asks for a pause on "c".
    std::map<std::string, std::chrono::steady_clock::time_point> seen;
    harness->onIo([&] {
        Journal::instance().payloadSeen = [&](const std::shared_ptr<libbrevano::BridgePool>& p, const std::string& s) {
            seen[s] = std::chrono::steady_clock::now();
            if (s == "c")
                p->suspend_downstream(1);
        };
        pool->suspend_downstream(3);
        for (const char* payload : { "b", "c", "d", "e", "f" })
            pool->send_payload(payload, 1);
        return 0;
    });
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received.size() == 6; }));
    harness->onIo([&] {
        Journal::instance().payloadSeen = nullptr;
        return 0;
    });
    EXPECT_EQ(Journal::instance().of(pool->id).received, "abcdef");
    EXPECT_GE(seen.at("d") - seen.at("c"), 35ms);
    pool->close("app socket closed");
}

TEST_F(BridgePoolTest, UdpRoutesShareASocketOnlyWhereTheirOwnWouldBeAlike)
{
    struct Case {
        std::string name;
        void (libbrevano::API::*change)(bool); // switched on between the two pools; null: none
        std::size_t sockets;
    };
    const Case cases[] = {
        { "same switches", nullptr, 1 },
        { "traffic class", &libbrevano::API::set_qualitative_socket_qos, 2 },
        { "high ports", &libbrevano::API::set_high_udp_ports, 2 },
    };
    auto& bridge = harness->bridge(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = harness->openPool(UDP, 102, "a");
        if (c.change)
            harness->onIo([&] {
                ((*harness->api).*c.change)(true);
                return 0;
            });
        auto second = harness->openPool(UDP, 102, "b");
        ASSERT_TRUE(Journal::instance().waitFor(first->id, [](const PoolJournal& j) { return j.received == "a"; }));
        ASSERT_TRUE(Journal::instance().waitFor(second->id, [](const PoolJournal& j) { return j.received == "b"; }));
        const auto ports = udpSocketsTo(bridge);
        EXPECT_EQ(ports.size(), c.sockets);
        if (c.change == &libbrevano::API::set_high_udp_ports)
            EXPECT_TRUE(std::any_of(ports.begin(), ports.end(), [](unsigned p) { return p >= 49152; }));
        for (const auto& pool : { first, second }) {
            pool->close("app socket closed");
            ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
        }
        if (c.change)
            harness->onIo([&] {
                ((*harness->api).*c.change)(false);
                return 0;
            });
        // The socket goes with the last route on it.
        EXPECT_TRUE(testsupport::waitUntil([&] { return udpSocketsTo(bridge).empty(); }));
    }
}

TEST_F(BridgePoolTest, UdpRoutesOnOneSocketEachGetTheirOwnAnswers)
{
    std::vector<std::shared_ptr<libbrevano::BridgePool>> pools;
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
        expected.push_back(std::to_string(i));
        pools.push_back(harness->openPool(UDP, 102, expected.back()));
    }
    auto arrived = [&](std::size_t i) {
        return Journal::instance().waitFor(
            pools[i]->id, [&](const PoolJournal& j) { return j.received == expected[i]; });
    };
    for (std::size_t i = 0; i < pools.size(); ++i)
        ASSERT_TRUE(arrived(i)) << Journal::instance().of(pools[i]->id).received;
    EXPECT_EQ(udpSocketsTo(harness->bridge(3)).size(), 1u);
    // The pools' datagrams leave interleaved in one turn, and their answers come back so.
    harness->onIo([&] {
        for (int k = 0; k < 8; ++k)
            for (std::size_t i = 0; i < pools.size(); ++i) {
                const auto payload = "<" + std::to_string(i) + "." + std::to_string(k) + ">";
                if (pools[i]->send_payload(payload.data(), payload.size()) == 0)
                    expected[i] += payload;
            }
        return 0;
    });
    for (std::size_t i = 0; i < pools.size(); ++i) {
        ASSERT_TRUE(arrived(i)) << Journal::instance().of(pools[i]->id).received;
        EXPECT_EQ(expected[i].size(), 1 + 8 * 5u);
        EXPECT_EQ(sent(pools[i]), expected[i].size());
        EXPECT_EQ(received(pools[i]), expected[i].size());
    }
    // One route's end leaves the others on the socket.
    pools[0]->close("app socket closed");
    ASSERT_TRUE(Journal::instance().waitFor(pools[0]->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    ASSERT_EQ(harness->send(pools[1], "more"), 0);
    expected[1] += "more";
    ASSERT_TRUE(arrived(1));
    EXPECT_EQ(udpSocketsTo(harness->bridge(3)).size(), 1u);
}

TEST_F(BridgePoolTest, ASuspendedUdpRouteHoldsOnlyItsOwnAnswers)
{
    auto timing = Harness::fastTiming();
    timing.downstreamSuspendStep = 100ms;
    timing.downstreamSuspendLongest = 1s;
    timing.missedPongs = 1000; // the held route's pongs wait too
    harness->api->set_relay_timing__threadsafe(timing);
    auto held = harness->openPool(UDP, 102, "a");
    auto other = harness->openPool(UDP, 102, "b");
    ASSERT_TRUE(Journal::instance().waitFor(held->id, [](const PoolJournal& j) { return j.received == "a"; }));
    ASSERT_TRUE(Journal::instance().waitFor(other->id, [](const PoolJournal& j) { return j.received == "b"; }));
    ASSERT_EQ(udpSocketsTo(harness->bridge(3)).size(), 1u);
    std::map<std::uint32_t, std::chrono::steady_clock::time_point> seen;
    const auto asked = harness->onIo([&] {
        Journal::instance().payloadSeen = [&](const std::shared_ptr<libbrevano::BridgePool>& p, const std::string&) {
            seen[p->id] = std::chrono::steady_clock::now();
        };
        // Three payloads wait on the game's side: 3 x 100 ms, doubled once.
        held->suspend_downstream(3);
        held->send_payload("x", 1);
        other->send_payload("y", 1);
        return std::chrono::steady_clock::now();
    });
    ASSERT_TRUE(Journal::instance().waitFor(held->id, [](const PoolJournal& j) { return j.received == "ax"; }));
    ASSERT_TRUE(Journal::instance().waitFor(other->id, [](const PoolJournal& j) { return j.received == "by"; }));
    harness->onIo([&] {
        Journal::instance().payloadSeen = nullptr;
        return 0;
    });
    EXPECT_GE(seen.at(held->id) - asked, 550ms);
    EXPECT_LT(seen.at(other->id), seen.at(held->id));
}

TEST_F(BridgePoolTest, UdpDatagramsPastTheHighMarkOfATurnAreRefusedUntilTheSocketTookTheRest)
{
    auto timing = Harness::fastTiming();
    timing.upstreamHighWater = 4096;
    harness->api->set_relay_timing__threadsafe(timing);
    auto first = harness->openPool(UDP, 102, "a");
    auto second = harness->openPool(UDP, 102, "b");
    ASSERT_TRUE(Journal::instance().waitFor(first->id, [](const PoolJournal& j) { return j.received == "a"; }));
    ASSERT_TRUE(Journal::instance().waitFor(second->id, [](const PoolJournal& j) { return j.received == "b"; }));
    ASSERT_EQ(udpSocketsTo(harness->bridge(3)).size(), 1u);
    // In one turn: frames of 1016 bytes, the first sent at once and four more under the mark; the
    // next is refused, and so is the other pool's on the same socket.
    const std::string datagram(1000, 'd');
    struct Turn {
        int accepted = 0;
        int refused = 0;
        int other = 0;
    };
    const auto turn = harness->onIo([&] {
        Turn t;
        while (t.accepted < 100 && (t.refused = first->send_payload(datagram.data(), datagram.size())) == 0)
            ++t.accepted;
        t.other = second->send_payload(datagram.data(), datagram.size());
        return t;
    });
    EXPECT_EQ(turn.accepted, 5);
    EXPECT_EQ(turn.refused, BREVANO_ERROR_UPSTREAM_FULL);
    EXPECT_EQ(turn.other, BREVANO_ERROR_UPSTREAM_FULL);
    for (const auto& pool : { first, second }) {
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "writable:1"); }));
        const auto j = Journal::instance().of(pool->id);
        EXPECT_EQ(j.count("writable:0"), 1);
        EXPECT_LT(at(j, "writable:0"), at(j, "writable:1"));
    }
    // What was taken reaches the game server and comes back; sends pass again.
    std::string expected = "a";
    for (int i = 0; i < turn.accepted; ++i)
        expected += datagram;
    ASSERT_TRUE(Journal::instance().waitFor(first->id, [&](const PoolJournal& j) { return j.received == expected; }));
    EXPECT_EQ(sent(first), expected.size());
    ASSERT_EQ(harness->send(second, "c"), 0);
    ASSERT_TRUE(Journal::instance().waitFor(second->id, [](const PoolJournal& j) { return j.received == "bc"; }));
}

TEST_F(BridgePoolTest, ABridgesPortRefusalEndsEveryUdpRouteOnItsSocket)
{
    auto timing = Harness::fastTiming();
    timing.socketPingPeriod = 10s; // only the datagram below meets the closed port
    harness->api->set_relay_timing__threadsafe(timing);
    auto first = harness->openPool(UDP, 102, "a");
    auto second = harness->openPool(UDP, 102, "b");
    ASSERT_TRUE(Journal::instance().waitFor(first->id, [](const PoolJournal& j) { return j.received == "a"; }));
    ASSERT_TRUE(Journal::instance().waitFor(second->id, [](const PoolJournal& j) { return j.received == "b"; }));
    ASSERT_EQ(udpSocketsTo(harness->bridge(3)).size(), 1u);
    harness->relays().stop();
    ASSERT_EQ(harness->send(first, "x"), 0);
    for (const auto& pool : { first, second }) {
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
        EXPECT_EQ(pool->close_reason(), "BS #3 does not relay on its port");
        expectLifecycle(Journal::instance().of(pool->id), 1);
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
        std::string reason;
    };
    const Case cases[] = {
        { UDP, false, "Malformed relay datagram from BS #3" },
        { TCP, false, "Malformed relay frame from BS #3" },
        { TCP, true, "BS #3 closed the connection in the middle of a frame" },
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

        auto& faults = harness->bridge(3).faults();
        (c.cut ? faults.cutNext : faults.garbleNext) = 1;
        ASSERT_EQ(harness->send(victim, "broken"), 0);
        ASSERT_TRUE(Journal::instance().waitFor(victim->id, [](const PoolJournal& j) { return has(j, "closed"); }));
        EXPECT_EQ(victim->close_reason().rfind(c.reason, 0), 0u) << victim->close_reason();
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
    harness->bridge(3).faults().drop = true;
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    EXPECT_EQ(pool->close_reason(), "BS #3 does not answer");
    expectLifecycle(Journal::instance().of(pool->id), 1);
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
