// The capture library in real processes: connects, sends and their verdicts, fork, its ring (a
// client that stops or is missing: PreloadCaptureStoppedClientTest.cpp; what the client delivers:
// PreloadCaptureDeliveryTest.cpp).

#include "PreloadCaptureFixture.h"

#include <gtest/gtest.h>

#include <sys/un.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace capturetest;
using nfapi::preload::TcpConnectEvent;
using nfapi::preload::TcpConnectReply;
using nfapi::preload::UdpDatagramEvent;
using nfapi::preload::UdpSendReply;

namespace {

struct TcpCase {
    std::string host;
    bool nonblocking;
};

void PrintTo(const TcpCase& c, std::ostream* os)
{
    *os << c.host << (c.nonblocking ? " non-blocking" : "");
}

// The game's arguments for a connect to `port` of `host`. A non-blocking call does not wait for
// the client's welcome (it goes on uncaptured while the channel opens): a game that connects so
// talks to the client first.
QStringList tcpArguments(const std::string& host, std::uint16_t port, bool nonblocking)
{
    QStringList args { "tcp", q(host), q(port), "hello" };
    if (nonblocking)
        args << "--nonblocking"
             << "--datagram-first";
    return args;
}

class TcpRedirect : public CaptureTest, public ::testing::WithParamInterface<TcpCase> { };

TEST_P(TcpRedirect, GoesToTheAnswerFromTheReportedPortAndShowsTheAskedPeer)
{
    EchoServer echo(GetParam().host);
    DeadPort asked(GetParam().host);
    const Address target = *Address::parse(GetParam().host, echo.port());
    broker.answerTcp([&](const TcpConnectEvent&, TcpConnectReply& reply) { reply.redirect(target); });

    Game game(folder.path(), tcpArguments(GetParam().host, asked.port, GetParam().nonblocking));
    ASSERT_TRUE(game.finish()) << game.errors();

    EXPECT_EQ(game.value("echo"), "hello");
    EXPECT_EQ(game.value("peer"), Address::parse(GetParam().host, asked.port)->toString());

    const auto connect = broker.waitFor<TcpConnectReported>();
    ASSERT_TRUE(connect);
    EXPECT_EQ(connect->event.pid, game.pid());
    EXPECT_EQ(connect->event.remote, *Address::parse(GetParam().host, asked.port));
    // The local server finds the connection by the port the game reported.
    ASSERT_EQ(echo.clientPorts().size(), 1u);
    EXPECT_EQ(connect->event.local.port, echo.clientPorts()[0]);
    EXPECT_EQ(connect->event.local, *Address::parse(GetParam().host, echo.clientPorts()[0]));

    const auto attached = broker.waitFor<Attached>();
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->pid, game.pid());
    EXPECT_EQ(attached->path, std::filesystem::canonical(gameProgram()).string());
    EXPECT_TRUE(broker.waitFor<TcpCloseReported>(
        [&](const TcpCloseReported& c) { return c.socketId == connect->event.socketId; }));
    EXPECT_TRUE(broker.waitFor<Detached>());
    EXPECT_EQ(game.errors(), "");
}

INSTANTIATE_TEST_SUITE_P(Families, TcpRedirect,
    ::testing::Values(TcpCase { "127.0.0.1", false }, TcpCase { "127.0.0.1", true }, TcpCase { "::1", false },
        TcpCase { "::1", true }));

struct FailureCase {
    bool block; // else allowed towards a port that refuses
    bool nonblocking;
    const char* error;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << (c.block ? "blocked" : "refused") << (c.nonblocking ? " non-blocking" : "");
}

class TcpFailure : public CaptureTest, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(TcpFailure, FailsWithItsErrnoAndIsReportedClosed)
{
    EchoServer echo("127.0.0.1");
    DeadPort dead("127.0.0.1");
    broker.answerTcp([&](const TcpConnectEvent&, TcpConnectReply& reply) {
        if (GetParam().block)
            reply.block();
        else
            reply.redirect(loopback4(dead.port));
    });
    Game game(folder.path(), tcpArguments("127.0.0.1", echo.port(), GetParam().nonblocking));
    ASSERT_TRUE(game.finish());
    EXPECT_EQ(game.value("connect-error"), GetParam().error);
    EXPECT_TRUE(echo.clientPorts().empty());
    const auto connect = broker.waitFor<TcpConnectReported>();
    ASSERT_TRUE(connect);
    EXPECT_TRUE(broker.waitFor<TcpCloseReported>(
        [&](const TcpCloseReported& c) { return c.socketId == connect->event.socketId; }));
}

INSTANTIATE_TEST_SUITE_P(Verdicts, TcpFailure,
    ::testing::Values(FailureCase { true, false, "EACCES" }, FailureCase { true, true, "EACCES" },
        FailureCase { false, false, "ECONNREFUSED" }, FailureCase { false, true, "ECONNREFUSED" }));

// A program whose first call that needs the client is a non-blocking connect, with the client
// running: the client's welcome comes at once, and the connect is the client's to redirect as a
// blocking one is (the game's connection lives on: one that escapes the client is never its).
TEST_F(CaptureTest, AProgramsFirstConnectIsTheClientsAlsoWhenItDoesNotBlock)
{
    EchoServer echo("127.0.0.1");
    DeadPort asked("127.0.0.1");
    broker.answerTcp([&](const TcpConnectEvent&, TcpConnectReply& reply) { reply.redirect(loopback4(echo.port())); });
    Game game(folder.path(), { "tcp", "127.0.0.1", q(asked.port), "hello", "--nonblocking" });
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_EQ(game.value("echo"), "hello") << ::testing::PrintToString(game.lines());
    EXPECT_EQ(broker.all<TcpConnectReported>().size(), 1u);
    EXPECT_EQ(game.errors(), "");
}

struct SendCase {
    std::string host;
    std::string send; // the game's send call
    bool connected;
    std::string receive; // the game's receive call for the peer's answer
};

void PrintTo(const SendCase& c, std::ostream* os)
{
    *os << c.host << ' ' << c.send << '/' << c.receive << (c.connected ? " connected" : "");
}

class UdpHeld : public CaptureTest, public ::testing::WithParamInterface<SendCase> { };

TEST_P(UdpHeld, LeavesOnlyWhenPostedAndFromTheGamesOwnPort)
{
    UdpPeer peer(GetParam().host);
    broker.holdReplies();
    QStringList args { "udp", q(GetParam().host), q(peer.address().port), "hello", "--send", q(GetParam().send),
        "--receive", q(GetParam().receive), "--replies", "1" };
    if (GetParam().connected)
        args << "--connected";
    Game game(folder.path(), args);

    const auto created = broker.waitFor<UdpCreateReported>();
    ASSERT_TRUE(created);
    const auto sent = broker.waitFor<UdpSendReported>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->event.socketId, created->event.socketId);
    EXPECT_EQ(sent->event.remote, peer.address());
    EXPECT_EQ(std::string(sent->event.payload.begin(), sent->event.payload.end()), "hello");
    if (GetParam().connected) {
        const auto connected = broker.waitFor<UdpConnectReported>(
            [&](const UdpConnectReported& c) { return c.remote.sameEndpoint(peer.address()); });
        ASSERT_TRUE(connected);
        EXPECT_EQ(connected->remote, peer.address());
    }

    // Held: the game is still inside its send call.
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(0)));
    auto reply = broker.nextUdpReply();
    ASSERT_TRUE(reply);
    reply->post(peer.address());

    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->data, "hello");
    EXPECT_EQ(datagram->source.port, created->event.local.port);

    // The peer's real answer reaches the game.
    ASSERT_TRUE(peer.sendTo(datagram->source, "pong"));
    ASSERT_TRUE(game.finish()) << game.errors();
    const std::string from
        = GetParam().receive == "recvfrom" || GetParam().receive == "recvmsg" ? peer.address().toString() : "-";
    EXPECT_EQ(game.value("reply from"), from + " data=pong");
    EXPECT_TRUE(broker.waitFor<UdpCloseReported>(
        [&](const UdpCloseReported& c) { return c.socketId == created->event.socketId; }));
}

INSTANTIATE_TEST_SUITE_P(Calls, UdpHeld,
    ::testing::Values(SendCase { "127.0.0.1", "sendto", false, "recvfrom" },
        SendCase { "127.0.0.1", "sendmsg", false, "recvmsg" }, SendCase { "127.0.0.1", "send", true, "recv" },
        SendCase { "127.0.0.1", "write", true, "read" }, SendCase { "::1", "sendto", false, "recvfrom" },
        SendCase { "::1", "send", true, "recvfrom" }));

TEST_F(CaptureTest, PostGoesWhereTheAnswerSays)
{
    UdpPeer asked("127.0.0.1");
    UdpPeer other("127.0.0.1");
    broker.answerUdp([&](const UdpDatagramEvent&, UdpSendReply& reply) { reply.post(other.address()); });
    Game game(folder.path(), { "udp", "127.0.0.1", q(asked.address().port), "hello" });
    ASSERT_TRUE(game.finish());
    const auto datagram = other.receive();
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->data, "hello");
    EXPECT_FALSE(asked.receive(std::chrono::milliseconds(0)));
}

TEST_F(CaptureTest, KeptDatagramNeverLeaves)
{
    UdpPeer peer("127.0.0.1");
    broker.answerUdp([](const UdpDatagramEvent& event, UdpSendReply& reply) {
        if (std::string(event.payload.begin(), event.payload.end()) == "one")
            reply.keep();
        else
            reply.post(event.remote);
    });
    Game game(folder.path(), { "udp", "127.0.0.1", q(peer.address().port), "one", "two" });
    ASSERT_TRUE(game.finish());
    // The game was told both were sent.
    EXPECT_EQ(game.value("sent"), "one");
    // Datagrams of one socket arrive in order: "two" first means "one" never left.
    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->data, "two");
    EXPECT_EQ(broker.all<UdpSendReported>().size(), 2u);
}

// Once the client kept a datagram to a destination, the game's further sends there return at
// once; their answers, in any order, are carried out as they come, from the game's own port.
TEST_F(CaptureTest, DatagramsToAKeptDestinationStreamWithoutWaiting)
{
    UdpPeer peer("127.0.0.1");
    broker.holdReplies();
    Game game(folder.path(), { "udp", "127.0.0.1", q(peer.address().port), "one", "two", "three", "--replies", "1" });
    const auto created = broker.waitFor<UdpCreateReported>();
    ASSERT_TRUE(created);
    auto first = broker.nextUdpReply();
    ASSERT_TRUE(first);
    first->keep();
    // Both are reported while neither is answered: the game did not wait for "two".
    auto second = broker.nextUdpReply();
    auto third = broker.nextUdpReply();
    ASSERT_TRUE(second);
    ASSERT_TRUE(third);
    std::vector<std::string> reported;
    for (const auto& send : broker.all<UdpSendReported>())
        reported.emplace_back(send.event.payload.begin(), send.event.payload.end());
    EXPECT_EQ(reported, (std::vector<std::string> { "one", "two", "three" }));

    third->post(peer.address());
    second->keep();
    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->data, "three");
    EXPECT_EQ(datagram->source.port, created->event.local.port);
    ASSERT_TRUE(peer.sendTo(datagram->source, "pong"));
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(0))) << "kept datagrams never leave";
}

// Keeps the game's next `count` datagrams, as the client keeps what it carries itself.
::testing::AssertionResult keepNext(TestBroker& broker, int count)
{
    for (int i = 0; i < count; ++i) {
        auto reply = broker.nextUdpReply();
        if (!reply)
            return ::testing::AssertionFailure() << "no datagram " << i;
        reply->keep();
    }
    return ::testing::AssertionSuccess();
}

// A game that closes its socket first waits for the answers of what it streamed there; the broker
// holds such answers back (here for an hour) to send them with its next message, but not once the
// game said it waits. (The answer time is longer than the test waits for the game's end.)
TEST(CaptureWithHeldKeeps, AGameClosingItsSocketGetsTheAnswersTheBrokerHeldBack)
{
    SocketFolder folder;
    TestBroker broker(folder.path(), std::chrono::hours(1));
    ASSERT_TRUE(broker.start());
    UdpPeer peer("127.0.0.1");
    broker.holdReplies();
    Game game(folder.path(), { "udp", "127.0.0.1", q(peer.address().port), "one", "two", "three" }, 600000);
    ASSERT_TRUE(keepNext(broker, 3));
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(0))) << "kept datagrams never leave";
}

struct UnreadKeeps {
    const char* name;
    int answerMs; // the library's answer time
    int sleepMs; // how long the game reads nothing, then ends
};

void PrintTo(const UnreadKeeps& c, std::ostream* os)
{
    *os << c.name;
}

class CaptureWithKeepsHeldBack : public ::testing::TestWithParam<UnreadKeeps> { };

// The broker holds the answers of what the game streamed back (here for an hour), and the game,
// which has a datagram of the client's waiting in its socket, reads nothing: neither the answer
// time nor its end lets a kept datagram leave, or waits in vain.
TEST_P(CaptureWithKeepsHeldBack, AGameThatReadsNothingGetsItsAnswersInTime)
{
    SocketFolder folder;
    TestBroker broker(folder.path(), std::chrono::hours(1));
    ASSERT_TRUE(broker.start());
    UdpPeer peer("127.0.0.1");
    broker.holdReplies();
    Game game(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "one", "two", "three", "--sleep",
            QString::number(GetParam().sleepMs) },
        GetParam().answerMs);
    ASSERT_TRUE(keepNext(broker, 3));
    const auto sent = broker.waitFor<UdpSendReported>();
    ASSERT_TRUE(sent);
    ASSERT_TRUE(broker.broker().postReceive(sent->event.socketId, peer.address(), bytesOf("answer")));
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(0))) << "kept datagrams never leave";
    EXPECT_EQ(game.errors().find("no answer"), std::string::npos) << game.errors();
}

INSTANTIATE_TEST_SUITE_P(Ends, CaptureWithKeepsHeldBack,
    ::testing::Values(UnreadKeeps { "PastTheAnswerTime", 1000, 1500 }, UnreadKeeps { "ClosingWithin", 600000, 1000 }),
    [](const auto& info) { return std::string(info.param.name); });

// A game that streams faster than the client answers waits, past the bound of unanswered
// datagrams, only for room: one old answer lets its send go on, streamed, without waiting for its
// own answer. (The answer time is long here, so waiting for its own answer would outlast the
// test's bound.)
TEST_F(CaptureTest, PastTheBoundOfUnansweredAStreamingSendWaitsOnlyForRoom)
{
    constexpr int bound = 1024;
    UdpPeer peer("127.0.0.1");
    broker.holdReplies();
    QStringList args { "udp", "127.0.0.1", q(peer.address().port) };
    for (int i = 0; i <= bound + 1; ++i)
        args << QString("m%1").arg(i);
    Game game(folder.path(), args, 60000);
    auto first = broker.nextUdpReply();
    ASSERT_TRUE(first);
    first->keep();
    std::vector<UdpSendReply> streamed;
    for (int i = 1; i <= bound; ++i) {
        auto reply = broker.nextUdpReply();
        ASSERT_TRUE(reply) << i;
        streamed.push_back(*reply);
    }
    const auto last = "sent=m" + std::to_string(bound + 1);
    EXPECT_EQ(game.waitLine(last, std::chrono::milliseconds(300)), "") << "the bound holds the last send";

    streamed.front().keep();
    EXPECT_EQ(game.waitLine(last), last) << "room was enough; its own answer is still held";
    auto own = broker.nextUdpReply();
    ASSERT_TRUE(own);
    for (auto& reply : streamed)
        reply.keep();
    own->keep();
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_EQ(broker.all<UdpSendReported>().size(), std::size_t(bound + 2));
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(0))) << "kept datagrams never leave";
}

TEST_F(CaptureTest, ThreadsSendingAtOnceOnOneSocketAreEachReportedOnce)
{
    UdpPeer peer("127.0.0.1");
    constexpr int kThreads = 4;
    QStringList args { "udp", "127.0.0.1", q(peer.address().port), "--threads", QString::number(kThreads) };
    constexpr int kMessages = 25;
    for (int i = 0; i < kMessages; ++i)
        args << QString("m%1").arg(i);
    Game game(folder.path(), args);
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_EQ(game.value("sent-by-threads failures"), "0");
    int received = 0;
    while (received < kThreads * kMessages && peer.receive())
        ++received;
    EXPECT_EQ(received, kThreads * kMessages);
    EXPECT_EQ(broker.all<UdpCreateReported>().size(), 1u);
    EXPECT_EQ(broker.all<UdpSendReported>().size(), static_cast<std::size_t>(kThreads * kMessages));
    bool ring = false;
    for (const auto& line : broker.logLines()) {
        EXPECT_EQ(line.find("malformed"), std::string::npos) << line;
        ring |= line.find("writes through a ring") != std::string::npos;
    }
    EXPECT_TRUE(ring) << "the threads' datagrams went through the shared ring";
}

// A game's threads open their sockets together: every one is reported and captured, whatever the
// order in which their reports reach the broker, and the channel stays up.
TEST_F(CaptureTest, ThreadsOpeningSocketsAtOnceAreEachReportedAndTheChannelStays)
{
    struct Crowd {
        const char* name;
        QStringList args; // after "crowd"
        int threads;
    };
    EchoServer tcpEcho("127.0.0.1");
    UdpPeer udpEcho("127.0.0.1");
    const QString udpPort = q(udpEcho.address().port);
    const Crowd crowds[] = {
        { "UDP sendto", { "udp", "127.0.0.1", udpPort }, 32 },
        { "UDP connect and send", { "udp", "127.0.0.1", udpPort, "--connected" }, 32 },
        { "TCP connect", { "tcp", "127.0.0.1", q(tcpEcho.port()) }, 16 },
    };
    std::size_t udpBefore = 0, tcpBefore = 0;
    for (const auto& crowd : crowds) {
        SCOPED_TRACE(crowd.name);
        const bool udp = crowd.args.front() == "udp";
        Game game(
            folder.path(), QStringList { "crowd" } << crowd.args << "--threads" << QString::number(crowd.threads));
        if (udp) {
            for (int i = 0; i < crowd.threads; ++i) {
                const auto datagram = udpEcho.receive();
                ASSERT_TRUE(datagram) << "after " << i << "\n" << game.errors();
                ASSERT_TRUE(udpEcho.sendTo(datagram->source, datagram->data));
            }
        }
        ASSERT_TRUE(game.finish()) << game.errors();
        EXPECT_EQ(game.value("echoed"), std::to_string(crowd.threads)) << game.errors();
        EXPECT_EQ(game.errors().find("running uncaptured"), std::string::npos) << game.errors();
        const auto udpNow = broker.all<UdpCreateReported>().size();
        const auto tcpNow = broker.all<TcpConnectReported>().size();
        EXPECT_EQ(udpNow - udpBefore, udp ? std::size_t(crowd.threads) : 0u) << "each socket was reported";
        EXPECT_EQ(tcpNow - tcpBefore, udp ? 0u : std::size_t(crowd.threads));
        udpBefore = udpNow;
        tcpBefore = tcpNow;
    }
    for (const auto& line : broker.logLines())
        EXPECT_EQ(line.find("malformed"), std::string::npos) << line;
}

// A child does not write into its parent's ring: parent and child sending at once (the child from
// a socket of its own) are each reported whole, in order, as themselves, over channels of their own.
TEST_F(CaptureTest, ChildAfterForkSendsOverItsOwnChannelWhileItsParentSends)
{
    UdpPeer peer("127.0.0.1");
    constexpr int kMessages = 200;
    QStringList args { "udp", "127.0.0.1", q(peer.address().port), "--fork" };
    std::vector<std::string> messages;
    for (int i = 0; i < kMessages; ++i) {
        messages.push_back("m" + std::to_string(i) + std::string(static_cast<std::size_t>(i) * 7, 'x'));
        args << q(messages.back());
    }
    Game game(folder.path(), args);
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_EQ(game.value("parent-failures"), "0");
    EXPECT_EQ(game.value("child-failures"), "0");
    std::vector<std::string> pids;
    for (const auto& line : game.lines()) {
        if (line.rfind("pid=", 0) == 0)
            pids.push_back(line.substr(4));
    }
    ASSERT_EQ(pids.size(), 2u);
    // Each process's sends arrive in order: its last one means all of them.
    for (const std::string& last : { "parent-" + messages.back(), "child-" + messages.back() }) {
        ASSERT_TRUE(broker.waitFor<UdpSendReported>([&](const UdpSendReported& send) {
            return std::string(send.event.payload.begin(), send.event.payload.end()) == last;
        })) << last;
    }
    std::vector<std::string> ofParent, ofChild;
    for (const auto& send : broker.all<UdpSendReported>()) {
        const std::string payload(send.event.payload.begin(), send.event.payload.end());
        (std::to_string(send.event.pid) == pids[1] ? ofChild : ofParent).push_back(payload);
    }
    std::vector<std::string> expectedParent = messages, expectedChild;
    for (const auto& m : messages) {
        expectedParent.push_back("parent-" + m);
        expectedChild.push_back("child-" + m);
    }
    EXPECT_EQ(ofParent, expectedParent);
    EXPECT_EQ(ofChild, expectedChild);
    int rings = 0;
    for (const auto& line : broker.logLines()) {
        EXPECT_EQ(line.find("malformed"), std::string::npos) << line;
        rings += line.find("writes through a ring") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(rings, 2);
}

TEST_F(CaptureTest, ChildAfterForkReportsAsItself)
{
    EchoServer echo("127.0.0.1");
    Game game(folder.path(), { "tcp", "127.0.0.1", q(echo.port()), "hello", "--fork" });
    ASSERT_TRUE(game.finish()) << game.errors();
    std::vector<std::string> pids;
    for (const auto& line : game.lines()) {
        if (line.rfind("pid=", 0) == 0)
            pids.push_back(line.substr(4));
        if (line.rfind("echo=", 0) == 0) {
            EXPECT_EQ(line, "echo=hello");
        }
    }
    ASSERT_EQ(pids.size(), 2u);
    ASSERT_TRUE(broker.waitFor<TcpConnectReported>(
        [&](const TcpConnectReported& c) { return std::to_string(c.event.pid) == pids[1]; }));
    const auto connects = broker.all<TcpConnectReported>();
    ASSERT_EQ(connects.size(), 2u);
    EXPECT_EQ(std::to_string(connects[0].event.pid), pids[0]);
    EXPECT_EQ(std::to_string(connects[1].event.pid), pids[1]);
    EXPECT_TRUE(broker.waitFor<Attached>([&](const Attached& a) { return std::to_string(a.pid) == pids[1]; }));
    EXPECT_EQ(echo.clientPorts().size(), 2u);
}

// A datagram longer than the system sends is refused as without the library (EMSGSIZE) and never
// reported, so a client that takes datagrams over cannot make it read as sent; the longest the
// system sends is the client's as any other. IPv4, IPv6, and an IPv6 socket's IPv4-mapped peer.
TEST_F(CaptureTest, ADatagramLongerThanTheSystemSendsIsRefusedAsWithoutTheLibrary)
{
    broker.answerUdp([](const UdpDatagramEvent&, UdpSendReply& reply) { reply.keep(); });
    struct Case {
        const char* host;
        std::size_t longest;
    };
    for (const Case& c : { Case { "127.0.0.1", 65507 }, Case { "::1", 65527 }, Case { "::ffff:127.0.0.1", 65507 } }) {
        for (const std::size_t size : { c.longest, c.longest + 1 }) {
            SCOPED_TRACE(std::string(c.host) + ", " + std::to_string(size) + " bytes");
            const auto reportsBefore = broker.all<UdpSendReported>().size();
            Game game(folder.path(), { "udp", c.host, "9", q(std::string(size, 'x')) });
            ASSERT_TRUE(game.finish()) << game.errors();
            const auto reports = broker.all<UdpSendReported>();
            if (size == c.longest) {
                EXPECT_EQ(game.value("sent").size(), size);
                ASSERT_EQ(reports.size(), reportsBefore + 1);
                EXPECT_EQ(reports.back().event.payload.size(), size);
            } else {
                EXPECT_EQ(game.value("send-error"), "EMSGSIZE");
                EXPECT_EQ(reports.size(), reportsBefore);
            }
        }
    }
}

TEST_F(CaptureTest, UnansweredQuestionsGoOnUnchangedAfterTheBound)
{
    EchoServer echo("127.0.0.1");
    UdpPeer peer("127.0.0.1");
    broker.holdReplies();
    Game tcp(folder.path(), { "tcp", "127.0.0.1", q(echo.port()), "hello" }, kShortTimeoutMs);
    Game udp(folder.path(), { "udp", "127.0.0.1", q(peer.address().port), "hello" }, kShortTimeoutMs);
    ASSERT_TRUE(tcp.finish());
    ASSERT_TRUE(udp.finish());
    EXPECT_EQ(tcp.value("echo"), "hello");
    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->data, "hello");
    EXPECT_NE(tcp.errors().find("no answer from the capture broker"), std::string::npos) << tcp.errors();
}

// A connected UDP socket that sends with the sendmmsg system call itself (as libuv does), which
// the library cannot see: it talks to its peer as without the library, let through by the client
// or with datagrams the client delivered into it, its kernel connect being the peer's all along.
TEST_F(CaptureTest, AConnectedSocketSendsWithCallsTheLibraryDoesNotSee)
{
    UdpPeer direct("127.0.0.1");
    UdpPeer carried("127.0.0.1");
    {
        SCOPED_TRACE("let through");
        auto& peer = direct;
        Game game(folder.path(),
            { "udp", "127.0.0.1", q(peer.address().port), "hello", "--connected", "--send", "raw", "--replies", "1" });
        const auto datagram = peer.receive();
        ASSERT_TRUE(datagram) << game.errors();
        EXPECT_EQ(datagram->data, "hello");
        ASSERT_TRUE(peer.sendTo(datagram->source, "back"));
        ASSERT_TRUE(game.finish()) << game.errors();
        EXPECT_EQ(game.value("sent"), "hello");
        EXPECT_EQ(game.value("peer"), peer.address().toString());
        EXPECT_EQ(game.value("reply from"), peer.address().toString() + " data=back");
        EXPECT_TRUE(broker.all<UdpSendReported>().empty()) << "the library saw none of it";
    }
    {
        SCOPED_TRACE("delivered to by the client");
        auto& peer = carried;
        Game game(folder.path(),
            { "udp", "127.0.0.1", q(peer.address().port), "--connected", "--send", "raw", "--replies", "1", "--then",
                "two", "--then-replies", "1" });
        const auto connected = broker.waitFor<UdpConnectReported>(
            [&](const UdpConnectReported& c) { return c.remote.sameEndpoint(peer.address()); });
        ASSERT_TRUE(connected) << game.errors();
        // The client's answer arrives before the game sent anything, as from the peer.
        ASSERT_TRUE(broker.broker().postReceive(connected->socketId, peer.address(), bytesOf("welcome")));
        // The kernel's connect is still the peer's: what the library does not see goes to it.
        const auto datagram = peer.receive();
        ASSERT_TRUE(datagram) << game.errors();
        EXPECT_EQ(datagram->data, "two");
        ASSERT_TRUE(peer.sendTo(datagram->source, "back"));
        ASSERT_TRUE(game.finish()) << game.errors();
        std::vector<std::string> replies;
        for (const auto& line : game.lines())
            if (line.rfind("reply from=", 0) == 0)
                replies.push_back(line);
        const auto from = "reply from=" + peer.address().toString();
        EXPECT_EQ(replies, (std::vector<std::string> { from + " data=welcome", from + " data=back" }));
        EXPECT_EQ(game.value("sent"), "two");
        EXPECT_EQ(game.value("peer"), peer.address().toString());
        EXPECT_TRUE(broker.all<UdpSendReported>().empty()) << "the library saw none of it";
    }
}

// A datagram sent after the game shut its socket's sending side fails as it fails without the
// library (EPIPE) and reaches neither the client nor the peer, whether the client already carries
// that destination's datagrams or not, for each send call.
TEST_F(CaptureTest, ASendAfterTheSendingSideWasShutFailsAsWithoutTheLibrary)
{
    struct ShutCase {
        const char* call;
        bool connected;
        bool streaming; // the client kept a datagram there before
    };
    // What the game says but its own port.
    const auto said = [](const Game& game) {
        auto lines = game.lines();
        std::erase_if(lines, [](const std::string& line) { return line.starts_with("local="); });
        return lines;
    };
    auto withoutLibrary = QProcessEnvironment::systemEnvironment();
    withoutLibrary.remove("LD_PRELOAD");
    broker.answerUdp([](const UdpDatagramEvent&, UdpSendReply& reply) { reply.keep(); });
    for (const ShutCase c :
        { ShutCase { "send", true, true }, ShutCase { "write", true, true }, ShutCase { "sendmsg", true, false },
            ShutCase { "sendto", true, false }, ShutCase { "sendto", false, true } }) {
        SCOPED_TRACE(std::string(c.call) + (c.connected ? " connected" : "") + (c.streaming ? " streaming" : ""));
        UdpPeer peer("127.0.0.1");
        QStringList args { "udp", "127.0.0.1", q(peer.address().port), "--send", c.call, "--shut-write", "--then",
            "late" };
        if (c.streaming)
            args.insert(3, "kept");
        if (c.connected)
            args << "--connected";
        Game direct(QString::fromStdString(gameProgram()), args, withoutLibrary);
        ASSERT_TRUE(direct.finish()) << direct.errors();
        if (c.streaming) {
            const auto kept = peer.receive();
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept->data, "kept");
        }
        const auto before = broker.all<UdpSendReported>().size();
        Game boosted(folder.path(), args);
        ASSERT_TRUE(boosted.finish()) << boosted.errors();
        EXPECT_EQ(said(boosted), said(direct));
        EXPECT_EQ(boosted.value("send-error"), "EPIPE");
        EXPECT_EQ(broker.all<UdpSendReported>().size(), before + (c.streaming ? 1 : 0)) << "only the kept one";
        EXPECT_FALSE(peer.receive(std::chrono::milliseconds(100)));
    }
}

// Size and resident size (kB) of each mapping of the named shared memory in a process's smaps.
std::vector<std::pair<long, long>> mappingsOf(const std::string& pid, const std::string& name)
{
    std::ifstream smaps("/proc/" + pid + "/smaps");
    std::vector<std::pair<long, long>> found;
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        const auto space = line.find(' ');
        const auto dash = line.find('-');
        if (dash != std::string::npos && dash < space && line.find_first_not_of("0123456789abcdef-") == space) {
            inside = line.find("/memfd:" + name + " ") != std::string::npos;
            if (inside)
                found.emplace_back(-1, -1);
        } else if (inside && line.rfind("Size:", 0) == 0) {
            found.back().first = std::stol(line.substr(5));
        } else if (inside && line.rfind("Rss:", 0) == 0) {
            found.back().second = std::stol(line.substr(4));
        }
    }
    return found;
}

// The ring is made and mapped whole when it is offered, in the game and in the broker: a page
// first reached by a datagram would cost that datagram a fault on its way (the page made and
// zeroed) until the ring had gone round once.
TEST_F(CaptureTest, TheRingIsInMemoryWholeOnBothSidesFromItsOffer)
{
    UdpPeer peer("127.0.0.1");
    broker.answerUdp([](const UdpDatagramEvent&, UdpSendReply& reply) { reply.keep(); });
    Game game(folder.path(), { "udp", "127.0.0.1", q(peer.address().port), "hello", "--replies", "1" });
    const auto sent = broker.waitFor<UdpSendReported>();
    ASSERT_TRUE(sent);
    for (const auto& side : { std::to_string(game.pid()), std::string("self") }) {
        SCOPED_TRACE(side);
        const auto mappings = mappingsOf(side, "brevano-capture-ring");
        ASSERT_EQ(mappings.size(), 1u);
        EXPECT_GT(mappings.front().first, 64);
        EXPECT_EQ(mappings.front().second, mappings.front().first);
    }
    ASSERT_TRUE(broker.broker().postReceive(sent->event.socketId, peer.address(), bytesOf("answer")));
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_EQ(game.value("reply from"), peer.address().toString() + " data=answer");
}

} // namespace
