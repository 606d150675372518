// The capture library in real processes: the stand-in game runs with it preloaded, a test
// broker answers, and loopback peers show what really went over the wire.

#include "support/capture/EchoServer.h"
#include "support/capture/Game.h"
#include "support/capture/TestBroker.h"
#include "support/capture/UdpPeer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

using namespace capturetest;
using nfapi::preload::TcpConnectEvent;
using nfapi::preload::TcpConnectReply;
using nfapi::preload::UdpDatagramEvent;
using nfapi::preload::UdpSendReply;

namespace {

// A TCP port on `host` that is bound but never listens: a connect that reaches it is refused.
class DeadPort {
public:
    explicit DeadPort(const std::string& host)
    {
        auto address = *Address::parse(host, 0);
        sockaddr_storage storage {};
        socklen_t length = address.toSockaddr(storage);
        fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::bind(fd, reinterpret_cast<sockaddr*>(&storage), length);
        length = sizeof storage;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length);
        port = Address::fromSockaddr(reinterpret_cast<sockaddr*>(&storage), length)->port;
    }
    ~DeadPort() { ::close(fd); }
    std::uint16_t port = 0;

private:
    int fd = -1;
};

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}
QString q(std::uint16_t port)
{
    return QString::number(port);
}

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() };
}

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(broker.start()); }

    SocketFolder folder;
    TestBroker broker { folder.path() };
};

struct TcpCase {
    std::string host;
    bool nonblocking;
};

void PrintTo(const TcpCase& c, std::ostream* os)
{
    *os << c.host << (c.nonblocking ? " non-blocking" : "");
}

class TcpRedirect : public CaptureTest, public ::testing::WithParamInterface<TcpCase> { };

TEST_P(TcpRedirect, GoesToTheAnswerFromTheReportedPortAndShowsTheAskedPeer)
{
    EchoServer echo(GetParam().host);
    DeadPort asked(GetParam().host);
    const Address target = *Address::parse(GetParam().host, echo.port());
    broker.answerTcp([&](const TcpConnectEvent&, TcpConnectReply& reply) { reply.redirect(target); });

    QStringList args { "tcp", q(GetParam().host), q(asked.port), "hello" };
    if (GetParam().nonblocking)
        args << "--nonblocking";
    Game game(folder.path(), args);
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
    QStringList args { "tcp", "127.0.0.1", q(echo.port()), "hello" };
    if (GetParam().nonblocking)
        args << "--nonblocking";
    Game game(folder.path(), args);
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
    for (int i = 0; i < 3; ++i) {
        auto reply = broker.nextUdpReply();
        ASSERT_TRUE(reply) << "datagram " << i;
        reply->keep();
    }
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(0))) << "kept datagrams never leave";
}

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

struct InjectCase {
    std::string host;
    std::string receive;
    bool connected;
    bool poll;
};

void PrintTo(const InjectCase& c, std::ostream* os)
{
    *os << c.host << ' ' << c.receive << (c.connected ? " connected" : "") << (c.poll ? " poll" : "");
}

class UdpInject : public CaptureTest, public ::testing::WithParamInterface<InjectCase> { };

TEST_P(UdpInject, ReachesTheGamesReceiveAsFromTheClaimedSource)
{
    UdpPeer peer(GetParam().host);
    broker.answerUdp([](const UdpDatagramEvent&, UdpSendReply& reply) { reply.keep(); });
    QStringList args { "udp", q(GetParam().host), q(peer.address().port), "hello", "--receive", q(GetParam().receive),
        "--replies", "1" };
    if (GetParam().connected)
        args << "--connected";
    if (GetParam().poll)
        args << "--poll";
    Game game(folder.path(), args);
    const auto sent = broker.waitFor<UdpSendReported>();
    ASSERT_TRUE(sent);
    if (GetParam().poll) {
        ASSERT_NE(game.waitLine("waiting"), "");
    }
    // A connected socket hears only its peer; an unconnected one anyone.
    const Address claimed = GetParam().connected ? peer.address() : *Address::parse(GetParam().host, 5555);
    const std::string payload = "injected";
    ASSERT_TRUE(broker.broker().postReceive(
        sent->event.socketId, claimed, { reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size() }));
    ASSERT_TRUE(game.finish()) << game.errors();
    const bool hasSource = GetParam().receive == "recvfrom" || GetParam().receive == "recvmsg";
    EXPECT_EQ(game.value("reply from"), (hasSource ? claimed.toString() : "-") + " data=injected");
    // Nothing left for the real peer: the kept datagram stayed kept.
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(0)));
}

INSTANTIATE_TEST_SUITE_P(Calls, UdpInject,
    ::testing::Values(InjectCase { "127.0.0.1", "recvfrom", false, false },
        InjectCase { "127.0.0.1", "recvfrom", false, true }, InjectCase { "127.0.0.1", "recvmsg", false, true },
        InjectCase { "127.0.0.1", "recv", true, true }, InjectCase { "127.0.0.1", "read", true, false },
        InjectCase { "::1", "recvfrom", false, true }, InjectCase { "::1", "recvmsg", true, false }));

struct ReuseCase {
    std::string as; // what the number names once reused
    std::string receive;
    int buffer;
    std::string line; // what the game's receives give
};

void PrintTo(const ReuseCase& c, std::ostream* os)
{
    *os << c.as << ' ' << c.receive << ' ' << c.buffer;
}

// A number the library knows as a reported UDP socket (connected, so the library would drop a
// datagram from anyone else), closed and reused with calls the library does not see: every
// receive on it is the real call's, into a buffer that holds any datagram whole or one that
// does not.
class CaptureOfAReusedNumber : public CaptureTest, public ::testing::WithParamInterface<ReuseCase> { };

TEST_P(CaptureOfAReusedNumber, ReceivesWhatTheRealCallGives)
{
    UdpPeer peer("127.0.0.1");
    Game game(folder.path(),
        { "reuse", "127.0.0.1", q(peer.address().port), "--as", q(GetParam().as), "--receive", q(GetParam().receive),
            "--buffer", QString::number(GetParam().buffer) });
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_EQ(game.value("sent"), "hello");
    const auto lines = game.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), GetParam().line), lines.end()) << ::testing::PrintToString(lines);
    if (GetParam().receive == "recvfrom")
        EXPECT_EQ(game.value("from"), game.value("feed"));
    EXPECT_TRUE(broker.all<UdpArriveReported>().empty());
}

INSTANTIATE_TEST_SUITE_P(Objects, CaptureOfAReusedNumber,
    ::testing::Values(ReuseCase { "pipe", "read", 65536, "got=pipe-data" },
        ReuseCase { "pipe", "read", 4, "got=pipe-data" }, ReuseCase { "pipe", "recv", 65536, "receive-error=ENOTSOCK" },
        ReuseCase { "stream", "recv", 65536, "got=stream-data" }, ReuseCase { "stream", "recv", 6, "got=stream-data" },
        ReuseCase { "udp", "recvfrom", 65536, "got=udp-data" }, ReuseCase { "udp", "recv", 4, "got=udp-" }));

// Answers injected in a burst while the game is not reading, more than its socket's default
// buffer holds markers for, all reach it in order once it reads; past the bound of datagrams
// queued for a socket the oldest go and the newest arrive, in order.
TEST_F(CaptureTest, ABurstOfAnswersWaitsForAGameThatIsNotReading)
{
    for (const auto& [posted, arriving] : { std::pair { 600, 600 }, std::pair { 1500, 1024 } }) {
        SCOPED_TRACE(posted);
        UdpPeer peer("127.0.0.1");
        broker.answerUdp([](const UdpDatagramEvent&, UdpSendReply& reply) { reply.keep(); });
        Game game(folder.path(),
            { "udp", "127.0.0.1", q(peer.address().port), "hello", "--sleep", "500", "--replies",
                QString::number(arriving) });
        const auto sent = broker.waitFor<UdpSendReported>(
            [&](const UdpSendReported& s) { return s.event.remote.sameEndpoint(peer.address()); });
        ASSERT_TRUE(sent);
        for (int i = 0; i < posted; ++i)
            ASSERT_TRUE(broker.broker().postReceive(sent->event.socketId, peer.address(), bytesOf(std::to_string(i))));
        ASSERT_TRUE(game.finish()) << game.errors();
        std::vector<std::string> replies, expected;
        for (const auto& line : game.lines())
            if (line.rfind("reply from=", 0) == 0)
                replies.push_back(line);
        for (int i = posted - arriving; i < posted; ++i)
            expected.push_back("reply from=" + peer.address().toString() + " data=" + std::to_string(i));
        EXPECT_EQ(replies, expected);
    }
}

TEST_F(CaptureTest, InjectedAndRealDatagramsKeepTheirSources)
{
    UdpPeer peer("127.0.0.1");
    Game game(folder.path(), { "udp", "127.0.0.1", q(peer.address().port), "hello", "--replies", "3" });
    const auto sent = broker.waitFor<UdpSendReported>();
    ASSERT_TRUE(sent);
    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram);
    const Address claimed = *Address::parse("127.0.0.9", 7777);
    const std::string fake = "fake";

    ASSERT_TRUE(peer.sendTo(datagram->source, "real-1"));
    EXPECT_EQ(game.waitLine("reply "), "reply from=" + peer.address().toString() + " data=real-1");
    ASSERT_TRUE(broker.broker().postReceive(
        sent->event.socketId, claimed, { reinterpret_cast<const std::uint8_t*>(fake.data()), fake.size() }));
    EXPECT_NE(game.waitLine("reply from=" + claimed.toString() + " data=fake"), "");
    ASSERT_TRUE(peer.sendTo(datagram->source, "real-2"));
    EXPECT_NE(game.waitLine("reply from=" + peer.address().toString() + " data=real-2"), "");
    ASSERT_TRUE(game.finish()) << game.errors();
}

// A datagram shaped as one of the broker's own markers (its size, the sequence bit of one sent
// straight from the client) from anyone but the process's injector is an ordinary datagram: it
// reaches the game as it came, between answers injected straight and through the helper alike.
TEST_F(CaptureTest, AMarkerFromAnyoneButTheInjectorIsAnOrdinaryDatagram)
{
    UdpPeer peer("127.0.0.1");
    Game game(folder.path(), { "udp", "127.0.0.1", q(peer.address().port), "hello", "--replies", "3" });
    const auto sent = broker.waitFor<UdpSendReported>();
    ASSERT_TRUE(sent);
    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram);
    const Address claimed = *Address::parse("127.0.0.9", 7777);
    ASSERT_TRUE(broker.broker().postReceive(sent->event.socketId, claimed, bytesOf("first")));
    EXPECT_NE(game.waitLine("reply from=" + claimed.toString() + " data=first"), "");
    const std::string forged = "ABCDEFGH1234567\xff";
    ASSERT_EQ(forged.size(), 16u);
    ASSERT_TRUE(peer.sendTo(datagram->source, forged));
    EXPECT_NE(game.waitLine("reply from=" + peer.address().toString() + " data=" + forged), "");
    ASSERT_TRUE(broker.broker().postReceive(sent->event.socketId, claimed, bytesOf("last")));
    EXPECT_NE(game.waitLine("reply from=" + claimed.toString() + " data=last"), "");
    ASSERT_TRUE(game.finish()) << game.errors();
}

// A kernel-connected socket hears its kernel peer only: its first answer goes through the helper,
// which points the kernel connect at the injector, and the ones after it, posted at once, come
// straight from the client through that injector; every one arrives, in order, as from the peer.
TEST_F(CaptureTest, AnswersToAKernelConnectedSocketArriveInOrderFromItsPeer)
{
    UdpPeer peer("127.0.0.1");
    broker.answerUdp([](const UdpDatagramEvent&, UdpSendReply& reply) { reply.keep(); });
    Game game(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "hello", "--connected", "--receive", "recvmsg", "--replies",
            "4" });
    const auto sent = broker.waitFor<UdpSendReported>();
    ASSERT_TRUE(sent);
    const std::string from = "reply from=" + peer.address().toString() + " data=";
    ASSERT_TRUE(broker.broker().postReceive(sent->event.socketId, peer.address(), bytesOf("1")));
    ASSERT_NE(game.waitLine(from + "1"), "");
    for (const char* answer : { "2", "3", "4" })
        ASSERT_TRUE(broker.broker().postReceive(sent->event.socketId, peer.address(), bytesOf(answer)));
    ASSERT_TRUE(game.finish()) << game.errors();
    std::vector<std::string> replies;
    for (const auto& line : game.lines())
        if (line.rfind("reply from=", 0) == 0)
            replies.push_back(line);
    EXPECT_EQ(replies, (std::vector<std::string> { from + "1", from + "2", from + "3", from + "4" }));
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

// A child does not write into its parent's ring: parent and child sending at once on the socket
// they share are each reported whole, in order, as themselves, over channels of their own.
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
// the library cannot see: let through by the client, it talks to its peer as without the
// library; carried by the client (answers injected), what it sends that way still reaches the
// client and its answer comes back.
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
        SCOPED_TRACE("carried by the client");
        auto& peer = carried;
        broker.answerUdp([this](const UdpDatagramEvent& event, UdpSendReply& reply) {
            reply.keep();
            const std::string answer = "carried " + std::string(event.payload.begin(), event.payload.end());
            broker.broker().postReceive(event.socketId, event.remote, bytesOf(answer));
        });
        Game game(folder.path(),
            { "udp", "127.0.0.1", q(peer.address().port), "--connected", "--send", "raw", "--replies", "1", "--then",
                "two", "--then-replies", "1" });
        const auto connected = broker.waitFor<UdpConnectReported>(
            [&](const UdpConnectReported& c) { return c.remote.sameEndpoint(peer.address()); });
        ASSERT_TRUE(connected) << game.errors();
        // The client's first answer arrives before the game sent anything through the library.
        ASSERT_TRUE(broker.broker().postReceive(connected->socketId, peer.address(), bytesOf("welcome")));
        ASSERT_TRUE(game.finish()) << game.errors();
        std::vector<std::string> replies;
        for (const auto& line : game.lines())
            if (line.rfind("reply from=", 0) == 0)
                replies.push_back(line);
        const auto from = "reply from=" + peer.address().toString();
        EXPECT_EQ(replies, (std::vector<std::string> { from + " data=welcome", from + " data=carried two" }));
        EXPECT_EQ(game.value("sent"), "two");
        EXPECT_FALSE(peer.receive(std::chrono::milliseconds(200))) << "the client carried it, not the network";
        const auto reported = broker.all<UdpSendReported>();
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(std::string(reported.back().event.payload.begin(), reported.back().event.payload.end()), "two");
        EXPECT_EQ(game.value("peer"), peer.address().toString());
    }
}

// A client that stops answering (stopped by a debugger) costs one wait: the sends after it go
// unchanged at once and unasked, until the client is heard from again.
TEST_F(CaptureTest, AClientThatStopsAnsweringIsWaitedForOnceUntilItAnswersAgain)
{
    UdpPeer peer("127.0.0.1");
    broker.holdReplies();
    Game game(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "one", "two", "three", "--replies", "1", "--then", "four" },
        kShortTimeoutMs);
    for (const char* expected : { "one", "two", "three" }) {
        const auto datagram = peer.receive();
        ASSERT_TRUE(datagram) << expected;
        EXPECT_EQ(datagram->data, expected);
    }
    auto late = broker.nextUdpReply();
    ASSERT_TRUE(late);
    const auto asked = broker.all<UdpSendReported>();
    ASSERT_EQ(asked.size(), 1u) << "only the first send waited for the client";

    // The client answers again (too late for "one"); its next message reaches the game after
    // that answer, and the game's next send is asked about again.
    late->post(Address {});
    const std::string welcome = "welcome back";
    ASSERT_TRUE(broker.broker().postReceive(asked.front().event.socketId, peer.address(),
        std::span(reinterpret_cast<const std::uint8_t*>(welcome.data()), welcome.size())));
    ASSERT_TRUE(game.finish()) << game.errors();
    EXPECT_EQ(game.value("reply from"), peer.address().toString() + " data=welcome back");
    std::vector<std::string> reported;
    for (const auto& send : broker.all<UdpSendReported>())
        reported.emplace_back(send.event.payload.begin(), send.event.payload.end());
    EXPECT_EQ(reported, (std::vector<std::string> { "one", "four" }));
    const auto four = peer.receive();
    ASSERT_TRUE(four);
    EXPECT_EQ(four->data, "four") << "unanswered again: it went on unchanged after the bound";
}

// A broker that stops reading lets the process's ring fill up: the sends wait for room within
// the answer time, as they waited for a full socket, then the channel ends and the game goes on
// uncaptured.
TEST_F(CaptureTest, AFullRingEndsTheChannelAfterTheBoundAndTheGameGoesOnUncaptured)
{
    UdpPeer peer("127.0.0.1");
    // Shared with the broker's thread, which goes on answering after the test's end.
    struct Stop {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        int calls = 0;
    };
    auto stop = std::make_shared<Stop>();
    // The first send is kept, so the rest stream; the broker's thread then stops at the second.
    broker.answerUdp([stop](const UdpDatagramEvent&, UdpSendReply& reply) {
        reply.keep();
        std::unique_lock lock(stop->mutex);
        if (++stop->calls == 2)
            stop->changed.wait_for(lock, std::chrono::seconds(20), [&] { return stop->released; });
    });
    // Far more than the ring holds, and fewer than the bound of unanswered datagrams.
    Game game(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "first", q(std::string(1200, 'b')), "--repeat", "500" },
        kShortTimeoutMs);
    const bool finished = game.finish();
    {
        std::lock_guard lock(stop->mutex);
        stop->released = true;
        stop->changed.notify_all();
    }
    ASSERT_TRUE(finished) << game.errors();
    EXPECT_NE(game.errors().find("does not take messages"), std::string::npos) << game.errors();
    const auto lines = game.lines();
    EXPECT_TRUE(std::none_of(
        lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("send-error", 0) == 0; }));
    // Kept datagrams never leave: what reaches the peer went out uncaptured after the channel ended.
    EXPECT_TRUE(peer.receive());
}

TEST_F(CaptureTest, BrokerGoingAwayReleasesAWaitingGameAtOnce)
{
    EchoServer echo("127.0.0.1");
    broker.holdReplies();
    // A long bound: only the broker's going away can end the wait within the test's patience.
    Game game(folder.path(), { "tcp", "127.0.0.1", q(echo.port()), "hello" }, 600000);
    ASSERT_TRUE(broker.waitFor<TcpConnectReported>());
    broker.broker().stop();
    ASSERT_TRUE(game.finish());
    EXPECT_EQ(game.value("echo"), "hello");
    EXPECT_NE(game.errors().find("went away"), std::string::npos) << game.errors();
}

enum class Absence { Unset, NoSocket, Refused };

void PrintTo(Absence a, std::ostream* os)
{
    *os << (a == Absence::Unset ? "variable unset" : a == Absence::NoSocket ? "no socket" : "refused");
}

class NoBroker : public ::testing::TestWithParam<Absence> { };

TEST_P(NoBroker, GameRunsUnchangedWithOneLineOnStderr)
{
    SocketFolder folder;
    if (GetParam() == Absence::Refused) {
        // A socket file whose broker is gone: connecting is refused.
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, folder.path().c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(stale);
    }
    const std::string path = GetParam() == Absence::Unset ? "" : folder.path();
    EchoServer echo("127.0.0.1");
    UdpPeer peer("127.0.0.1");
    Game tcp(path, { "tcp", "127.0.0.1", q(echo.port()), "hello" });
    ASSERT_TRUE(tcp.finish());
    EXPECT_EQ(tcp.value("echo"), "hello");
    EXPECT_EQ(tcp.value("peer"), loopback4(echo.port()).toString());

    Game udp(path, { "udp", "127.0.0.1", q(peer.address().port), "hello", "--connected", "--replies", "1" });
    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram);
    ASSERT_TRUE(peer.sendTo(datagram->source, "pong"));
    ASSERT_TRUE(udp.finish());
    EXPECT_EQ(udp.value("reply from"), peer.address().toString() + " data=pong");

    const char* expected = GetParam() == Absence::Unset ? "is not set"
        : GetParam() == Absence::NoSocket               ? "No such file"
                                                        : "Connection refused";
    for (const auto* game : { &tcp, &udp }) {
        const std::string errors = game->errors();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find(expected), std::string::npos) << errors;
    }
}

INSTANTIATE_TEST_SUITE_P(Absences, NoBroker, ::testing::Values(Absence::Unset, Absence::NoSocket, Absence::Refused));

} // namespace
