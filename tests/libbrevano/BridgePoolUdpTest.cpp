// Bridge pools' UDP datagrams against the local service's bridges on loopback: bursts and the
// largest datagrams whole, copies over two routes, and the routes to one bridge that share one
// socket (their answers, suspensions, refusals and ends apart).
#include "BridgePoolFixture.h"

#include "support/ThreadFreezer.h"

#include <boost/asio/ip/udp.hpp>

#include <arpa/inet.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <numeric>
#include <set>

using namespace bridgepooltest;
using namespace std::chrono_literals;

namespace {

// Local ports of the pools' UDP sockets: this program's sockets connected to a bridge's relay port
// from an address of no bridge; `rows` gets them as "local -> peer". A bridge's own sockets to its
// next bridge are left out: which bridge a pool's route starts at follows the pings, and on a
// loaded machine FS 102's route through bridge 2 won now and then, its sessions' sockets to bridge
// 3 counted as the pools'. The sockets are asked one by one, not found in the kernel's table: read
// while the other tests side by side open and close theirs, that table listed a socket twice or
// left it out. `descriptors` gets the sockets' descriptors in this process.
std::vector<unsigned> poolUdpSockets(
    Harness& harness, std::vector<std::string>* rows = nullptr, std::vector<int>* descriptors = nullptr)
{
    using Endpoint = std::pair<std::uint32_t, std::uint16_t>; // address and port in host order
    std::set<Endpoint> relayPorts;
    std::set<std::uint32_t> bridgeAddresses;
    for (const auto& bridge : harness.relays().bridges()) {
        bridgeAddresses.insert(bridge->plan().ipv4);
        relayPorts.insert({ bridge->plan().ipv4, bridge->relayPort() });
    }
    auto text = [](const Endpoint& e) {
        return boost::asio::ip::address_v4(e.first).to_string() + ":" + std::to_string(e.second);
    };
    std::vector<unsigned> ports;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        int type = 0;
        socklen_t typeLength = sizeof type;
        sockaddr_in local {}, peer {};
        socklen_t localLength = sizeof local, peerLength = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 || type != SOCK_DGRAM
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 || local.sin_family != AF_INET
            || ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
            continue;
        const Endpoint from { ntohl(local.sin_addr.s_addr), ntohs(local.sin_port) };
        const Endpoint to { ntohl(peer.sin_addr.s_addr), ntohs(peer.sin_port) };
        if (!relayPorts.count(to) || bridgeAddresses.count(from.first))
            continue;
        ports.push_back(from.second);
        if (descriptors)
            descriptors->push_back(fd);
        if (rows)
            rows->push_back(text(from) + " -> " + text(to));
    }
    return ports;
}

// Bytes the kernel holds for the datagrams waiting in socket `fd`.
std::uint32_t queuedBytes(int fd)
{
    std::array<std::uint32_t, SK_MEMINFO_VARS> info {};
    socklen_t size = sizeof info;
    if (::getsockopt(fd, SOL_SOCKET, SO_MEMINFO, info.data(), &size) != 0)
        return 0;
    return info[SK_MEMINFO_RMEM_ALLOC];
}

// What one datagram of `size` bytes takes of a socket's receive buffer on loopback.
std::uint32_t queuedBytesOfOne(std::size_t size)
{
    namespace asio = boost::asio;
    using udp = asio::ip::udp;
    asio::io_context io;
    udp::socket receiver(io, udp::endpoint(asio::ip::address_v4::loopback(), 0));
    udp::socket sender(io, udp::endpoint(asio::ip::address_v4::loopback(), 0));
    sender.send_to(asio::buffer(std::string(size, 'q')), receiver.local_endpoint());
    std::uint32_t one = 0;
    testsupport::waitUntil([&] { return (one = queuedBytes(receiver.native_handle())) > 0; });
    return one;
}

// Opens two UDP pools to FS 102 that have each had their first datagram ("a", "b") answered and
// share one socket to bridge 3.
void openTwoOnOneSocket(
    Harness& harness, std::shared_ptr<libbrevano::BridgePool>& first, std::shared_ptr<libbrevano::BridgePool>& second)
{
    first = harness.openPool(UDP, 102, "a");
    second = harness.openPool(UDP, 102, "b");
    ASSERT_TRUE(Journal::instance().waitFor(first->id, [](const PoolJournal& j) { return j.received == "a"; }));
    ASSERT_TRUE(Journal::instance().waitFor(second->id, [](const PoolJournal& j) { return j.received == "b"; }));
    std::vector<std::string> rows;
    ASSERT_EQ(poolUdpSockets(harness, &rows).size(), 1u) << ::testing::PrintToString(rows);
}

} // namespace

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

TEST_F(BridgePoolTest, UdpAnswersThatArriveWhileTheLastOnesAreHandedOnAreNeitherLostNorStuck)
{
    // The handler of each round's last answer, on the I/O thread after the socket's read and
    // before its next wait, sends the next round and waits until its answers are in the socket:
    // the wait armed after it must see them all. A round alone, more than one read takes, and
    // more than one turn of the I/O thread hands on (the rest waits with no datagram to come).
    auto timing = Harness::fastTiming();
    timing.socketPingPeriod = 1h; // no pong comes to wake the socket
    harness->api->set_relay_timing__threadsafe(timing);
    constexpr int rounds = 8;
    // The answers' frames are as long as "<0>" .. "<559>" with the relay's header.
    const auto answerBytes = queuedBytesOfOne(libbrevano::relay::headerSize + 4);
    ASSERT_GT(answerBytes, 0u);
    for (const int perRound : { 1, 20, 70 }) {
        SCOPED_TRACE(std::to_string(perRound) + " per round");
        auto pool = harness->openPool(UDP, 102, "warm");
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "warm"; }));
        std::vector<int> descriptors;
        poolUdpSockets(*harness, nullptr, &descriptors);
        ASSERT_EQ(descriptors.size(), 1u);
        std::string expected = "warm";
        for (int i = 0; i < rounds * perRound; ++i)
            expected += "<" + std::to_string(i) + ">";
        // Written on the I/O thread only.
        int sent = 0, seen = 0, refused = 0, notInTheSocket = 0;
        auto sendRound = [&](const std::shared_ptr<libbrevano::BridgePool>& p) {
            for (int i = 0; i < perRound; ++i, ++sent) {
                const auto payload = "<" + std::to_string(sent) + ">";
                // Each leaves at once: the turn's end does not come while the handler waits.
                refused += p->send_datagram_now(payload.data(), payload.size()) != 0;
            }
        };
        harness->onIo([&] {
            Journal::instance().payloadSeen = [&](const std::shared_ptr<libbrevano::BridgePool>& p,
                                                  const std::string&) {
                if (++seen % perRound || sent == rounds * perRound)
                    return;
                sendRound(p);
                notInTheSocket += !testsupport::waitUntil(
                    [&] { return queuedBytes(descriptors[0]) >= static_cast<std::uint32_t>(perRound) * answerBytes; });
            };
            sendRound(pool);
            return 0;
        });
        EXPECT_TRUE(Journal::instance().waitFor(pool->id, [&](const PoolJournal& j) {
            return j.received.size() >= expected.size();
        })) << Journal::instance().of(pool->id).received;
        harness->onIo([&] {
            Journal::instance().payloadSeen = nullptr;
            return 0;
        });
        EXPECT_EQ(Journal::instance().of(pool->id).received, expected);
        EXPECT_EQ(refused, 0);
        EXPECT_EQ(notInTheSocket, 0);
        pool->close("app socket closed");
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
        ASSERT_TRUE(testsupport::waitUntil([&] { return poolUdpSockets(*harness).empty(); }));
    }
}

// A bridge that was stopped (its service frozen) reads what waited for it late: a game's datagram
// older than the stale age goes no further, since a game server takes stale input as real, and a
// fresh one passes as before.
TEST_F(BridgePoolTest, DatagramsThatWaitedPastTheStaleAgeInAStoppedBridgeNeverReachTheGameServer)
{
    auto timing = Harness::fastTiming();
    // The route outlives the stop, so that only the bridge's own rule keeps the backlog back.
    timing.missedPongs = 1000;
    timing.carryTimeout = 60s;
    harness->api->set_relay_timing__threadsafe(timing);
    constexpr auto staleAge = 100ms;
    for (const auto& bridge : harness->relays().bridges())
        bridge->setStaleAfter(staleAge);
    const auto stale = [&] {
        std::uint64_t total = 0;
        for (const auto& bridge : harness->relays().bridges())
            total += bridge->counters().stale.load();
        return total;
    };
    auto pool = harness->openPool(UDP, 102, "warm");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "warm"; }));
    const auto reached = harness->gameServer(102).counters().datagrams.load();

    constexpr int backlog = 20;
    {
        testsupport::ThreadFreezer freezer({ "relay-bridges" });
        ASSERT_TRUE(freezer.freeze());
        for (int i = 0; i < backlog; ++i)
            EXPECT_EQ(harness->send(pool, "old;"), 0);
        // Stopped for longer than the stale age, as a service that was stopped is.
        std::this_thread::sleep_for(3 * staleAge);
    }
    // Sent after the backlog, so answered after whatever of it the bridge passed on.
    EXPECT_EQ(harness->send(pool, "new;"), 0);
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) {
        return j.received.size() >= 8 && j.received.compare(j.received.size() - 4, 4, "new;") == 0;
    }));
    EXPECT_EQ(Journal::instance().of(pool->id).received, "warmnew;") << "none of the backlog reached it";
    EXPECT_EQ(harness->gameServer(102).counters().datagrams.load(), reached + 1);
    EXPECT_EQ(stale(), static_cast<std::uint64_t>(backlog));
    pool->close("app socket closed");
}

// Bridge 1, FS 101's exit, holds what it passes on for its delay (half of its 50 ms): a datagram
// it holds when the game's flow ends still reaches the game server, as one already on its way
// over a network would. (Dropped with the flow, a stopped service's backlog never reached the game
// server whether or not the bridge judged it stale.)
TEST_F(BridgePoolTest, WhatABridgeHoldsForItsDelayReachesTheGameServerThoughTheFlowEnds)
{
    auto pool = harness->openPool(UDP, 101, "warm");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.received == "warm"; }));
    const auto reached = harness->gameServer(101).counters().datagrams.load();
    harness->onIo([&] {
        pool->send_payload("last", 4);
        pool->close("app socket closed");
        return 0;
    });
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return harness->gameServer(101).counters().datagrams.load() > reached; }))
        << "the held datagram reached the game server";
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
            ASSERT_TRUE(Journal::instance().waitFor(
                pool->id, [&](const PoolJournal& j) { return j.received.size() >= before + burst * largest.size(); }));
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

TEST_F(BridgePoolTest, UdpCopiesOverTwoRoutesArriveOnce)
{
    // Two routes to FS 101 leave at bridge 1: through bridge 2, and directly.
    auto pool = harness->openPool(UDP, 101, "one", 2);
    const auto sockets = pool->get_sockets();
    ASSERT_EQ(sockets.size(), 2u);
    // Which of the two ranks first is the measurement's, which a loaded machine's noise can turn.
    std::set<std::array<libbrevano::BridgeServerID, 2>> routes { sockets[0]->bridges, sockets[1]->bridges };
    EXPECT_EQ(routes, (std::set<std::array<libbrevano::BridgeServerID, 2>> { { 2, 1 }, { 1, 0 } }));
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

// An empty datagram is a datagram: one that opens the flow reaches the game server and its echo
// comes back, as does the next one, empty too.
TEST_F(BridgePoolTest, AnEmptyFirstDatagramIsRelayedAsAnyOther)
{
    const auto before = harness->gameServer(102).counters().datagrams.load();
    auto pool = harness->openPool(UDP, 102, "");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.count("payload") == 1; }));
    ASSERT_EQ(harness->send(pool, ""), 0);
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return j.count("payload") == 2; }));
    EXPECT_EQ(Journal::instance().of(pool->id).received, "");
    EXPECT_EQ(harness->gameServer(102).counters().datagrams.load(), before + 2);
    pool->close("app socket closed");
    ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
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
        std::vector<std::string> rows;
        const auto ports = poolUdpSockets(*harness, &rows);
        EXPECT_EQ(ports.size(), c.sockets) << ::testing::PrintToString(rows);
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
        EXPECT_TRUE(testsupport::waitUntil([&] { return poolUdpSockets(*harness).empty(); }));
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
    std::vector<std::string> rows;
    EXPECT_EQ(poolUdpSockets(*harness, &rows).size(), 1u) << ::testing::PrintToString(rows);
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
    EXPECT_EQ(poolUdpSockets(*harness).size(), 1u);
}

TEST_F(BridgePoolTest, ASuspendedUdpRouteHoldsOnlyItsOwnAnswers)
{
    auto timing = Harness::fastTiming();
    timing.downstreamSuspendStep = 100ms;
    timing.downstreamSuspendLongest = 1s;
    timing.missedPongs = 1000; // the held route's pongs wait too
    harness->api->set_relay_timing__threadsafe(timing);
    std::shared_ptr<libbrevano::BridgePool> held, other;
    ASSERT_NO_FATAL_FAILURE(openTwoOnOneSocket(*harness, held, other));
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
    std::shared_ptr<libbrevano::BridgePool> first, second;
    ASSERT_NO_FATAL_FAILURE(openTwoOnOneSocket(*harness, first, second));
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
    std::shared_ptr<libbrevano::BridgePool> first, second;
    ASSERT_NO_FATAL_FAILURE(openTwoOnOneSocket(*harness, first, second));
    // One socket, so one bridge whose port refuses, whichever the measurement ranked first.
    const auto refusing = entryBridge(first);
    ASSERT_EQ(entryBridge(second), refusing);
    harness->relays().stop();
    ASSERT_EQ(harness->send(first, "x"), 0);
    for (const auto& pool : { first, second }) {
        ASSERT_TRUE(Journal::instance().waitFor(pool->id, [](const PoolJournal& j) { return has(j, "closed"); }));
        EXPECT_EQ(pool->close_reason(), bridgeName(refusing) + " does not relay on its port");
        expectLifecycle(Journal::instance().of(pool->id), 1);
    }
}
