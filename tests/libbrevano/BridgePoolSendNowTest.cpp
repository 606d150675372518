// A UDP pool's datagrams sent at once from threads other than the I/O thread: over every route
// and in order with the I/O thread's own, refused (nothing sent) wherever the I/O thread must send,
// and from two threads at once beside the I/O thread's sends on the same socket.
#include "BridgePoolFixture.h"

#include <map>
#include <numeric>
#include <thread>

using namespace bridgepooltest;
using namespace std::chrono_literals;

namespace {

int sendNow(const std::shared_ptr<libbrevano::BridgePool>& pool, const std::string& payload)
{
    return pool->send_datagram_now(payload.data(), payload.size());
}

class BridgePoolSendNowTest : public BridgePoolTest { };

} // namespace

TEST_F(BridgePoolSendNowTest, DatagramsSentAtOnceGoOverEveryRouteInOrderWithTheIoThreadsOwn)
{
    // Two routes to FS 101 (through bridge 2, and directly to bridge 1), on two sockets.
    auto pool = harness->openPool(UDP, 101, "<0>", 2);
    std::string expected = "<0>";
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [&](const PoolJournal& j) { return j.received == expected; }));
    // Turn by turn: one from the I/O thread, one from this thread, each numbered after the last.
    for (int i = 1; i <= 12; ++i) {
        const auto payload = "<" + std::to_string(i) + ">";
        ASSERT_EQ(i % 2 ? harness->send(pool, payload) : sendNow(pool, payload), 0) << payload;
        expected += payload;
    }
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [&](const PoolJournal& j) { return j.received == expected; }))
        << Journal::instance().of(pool->id).received;
    // Counted on each route; the game server had each datagram once (the second copy is dropped
    // at the exit as a repeated number).
    for (const auto& socket : pool->get_sockets())
        EXPECT_EQ(socket->bytes_sent.load(), expected.size());
    EXPECT_EQ(harness->gameServer(101).counters().datagrams.load(), 13u);
    pool->close("app socket closed");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    expectLifecycle(Journal::instance().of(pool->id), 2);
}

TEST_F(BridgePoolSendNowTest, ADatagramIsNotSentAtOnceWhereTheIoThreadMustSendIt)
{
    const std::string tooLarge(libbrevano::relay::maxDatagramPayload + 1, 'x');
    struct Case {
        std::string name;
        // Returns what send_datagram_now answered in the situation.
        std::function<int()> attempt;
    };
    const Case cases[] = {
        { "not started", [&] { return sendNow(harness->createPool(UDP, 102), "n"); } },
        { "a TCP pool", [&] { return sendNow(harness->openPool(TCP, 102), "n"); } },
        { "too large for a datagram",
            [&] {
                auto pool = harness->openPool(UDP, 102, "a");
                const int result = sendNow(pool, tooLarge);
                pool->close("app socket closed");
                return result;
            } },
        { "closed",
            [&] {
                auto pool = harness->openPool(UDP, 102, "a");
                pool->close("app socket closed");
                EXPECT_TRUE(Journal::instance().waitFor(
                    pool->id, [](const PoolJournal& j) { return has(j, "close_initiated"); }));
                return sendNow(pool, "n");
            } },
        { "frames of the I/O thread's turn wait on the socket",
            [&] {
                auto pool = harness->openPool(UDP, 102, "a");
                EXPECT_TRUE(
                    Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "a"; }));
                // The turn's first call sends at once, the second waits for the turn's end: one
                // sent now would overtake it.
                const int result = harness->onIo([&] {
                    pool->send_payload("b", 1);
                    pool->send_payload("c", 1);
                    return sendNow(pool, "n");
                });
                EXPECT_TRUE(
                    Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "abc"; }));
                EXPECT_FALSE(Journal::instance().waitFor(
                    pool->id, [](const PoolJournal& j) { return j.received.size() > 3; }, 200ms));
                pool->close("app socket closed");
                return result;
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.attempt(), BREVANO_ERROR_NOT_NOW);
    }
}

TEST_F(BridgePoolSendNowTest, DatagramsSentAtOnceFromTwoThreadsOnOnePoolArriveEachOnceInEachThreadsOrder)
{
    // Two pools on one socket to bridge 3: two threads send on the first while the I/O thread
    // sends on the second, so every send state of the socket is contended. Those handed to the I/O
    // thread meanwhile must not fall behind the exit's window of numbers.
    auto pool = harness->openPool(UDP, 102, "a");
    auto neighbour = harness->openPool(UDP, 102, "b");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "a"; }));
    ASSERT_TRUE(Journal::instance().waitFor(neighbour->id, [](const PoolJournal& j) { return j.received == "b"; }));
    constexpr int perThread = 150;
    std::atomic<int> handedToIo { 0 };
    auto sender = [&](char name) {
        for (int k = 0; k < perThread; ++k) {
            const auto payload = std::string(1, name) + std::to_string(1000 + k).substr(1) + ";";
            // Where it may not leave at once it takes the I/O thread, as the program does it.
            if (sendNow(pool, payload) != 0) {
                ++handedToIo;
                EXPECT_EQ(harness->send(pool, payload), 0);
            }
        }
    };
    // Bounded, so that the bridge's and the game server's sockets (default buffers) lose none.
    std::atomic<int> neighbourSent { 0 };
    std::thread ioSends([&] {
        for (int k = 0; k < perThread; ++k)
            neighbourSent += harness->onIo([&] { return neighbour->send_payload("s", 1) == 0; });
    });
    std::thread x(sender, 'x');
    std::thread y(sender, 'y');
    x.join();
    y.join();
    ioSends.join();
    const std::size_t total = 1 + 2 * perThread * 5;
    ASSERT_TRUE(Journal::instance().waitFor(
        pool->id, [&](const PoolJournal& j) { return j.received.size() == total; }, 30s))
        << Journal::instance().of(pool->id).received.size() << " of " << total;
    const auto received = Journal::instance().of(pool->id).received.substr(1);
    std::map<char, std::vector<int>> order;
    for (std::size_t at = 0; at + 5 <= received.size(); at += 5)
        order[received[at]].push_back(std::stoi(received.substr(at + 1, 3)));
    std::vector<int> each(perThread);
    std::iota(each.begin(), each.end(), 0);
    EXPECT_EQ(order['x'], each);
    EXPECT_EQ(order['y'], each);
    EXPECT_EQ(sent(pool), total);
    ASSERT_TRUE(Journal::instance().waitFor(neighbour->id,
        [&](const PoolJournal& j) { return j.received.size() == 1 + static_cast<std::size_t>(neighbourSent.load()); }));
    // Most leave at once; the I/O thread's turns make some wait.
    EXPECT_LT(handedToIo.load(), perThread);
    for (const auto& p : { pool, neighbour })
        p->close("app socket closed");
}
