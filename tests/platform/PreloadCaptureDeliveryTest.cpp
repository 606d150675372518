// The capture library in real processes: what the client delivers reaches the game as the
// server's own datagram (from the claimed source, in order with real ones, through every receive
// call, connected or not), and what arrives from elsewhere is the client's to judge first.

#include "PreloadCaptureFixture.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace capturetest;
using nfapi::preload::ArrivalReply;
using nfapi::preload::UdpDatagramEvent;
using nfapi::preload::UdpSendReply;

namespace {

// The "reply from=..." lines of the game.
std::vector<std::string> repliesOf(const Game& game)
{
    std::vector<std::string> replies;
    for (const auto& line : game.lines())
        if (line.rfind("reply from=", 0) == 0)
            replies.push_back(line);
    return replies;
}

struct DeliveryCase {
    std::string host;
    std::string receive;
    bool connected;
    bool poll;
};

void PrintTo(const DeliveryCase& c, std::ostream* os)
{
    *os << c.host << ' ' << c.receive << (c.connected ? " connected" : "") << (c.poll ? " poll" : "");
}

class UdpDelivery : public CaptureTest, public ::testing::WithParamInterface<DeliveryCase> { };

// The client is asked nothing about what it delivered: a source it delivers from is its own.
TEST_P(UdpDelivery, ReachesTheGamesReceiveAsFromTheClaimedSource)
{
    UdpPeer peer(GetParam().host);
    broker.answerUdp([](const UdpDatagramEvent&, UdpSendReply& reply) { reply.keep(); });
    broker.answerArrivals([](const UdpDatagramEvent&, ArrivalReply& reply) { reply.drop(); });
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
    ASSERT_TRUE(broker.broker().postReceive(sent->event.socketId, claimed, bytesOf("delivered")));
    ASSERT_TRUE(game.finish()) << game.errors();
    const bool hasSource
        = GetParam().receive == "recvfrom" || GetParam().receive == "recvmsg" || GetParam().receive == "recvmmsg";
    EXPECT_EQ(game.value("reply from"), (hasSource ? claimed.toString() : "-") + " data=delivered");
    EXPECT_TRUE(broker.all<UdpArriveReported>().empty());
    // Nothing left for the real peer: the kept datagram stayed kept.
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(0)));
}

INSTANTIATE_TEST_SUITE_P(Calls, UdpDelivery,
    ::testing::Values(DeliveryCase { "127.0.0.1", "recvfrom", false, false },
        DeliveryCase { "127.0.0.1", "recvfrom", false, true }, DeliveryCase { "127.0.0.1", "recvmsg", false, true },
        DeliveryCase { "127.0.0.1", "recvmmsg", false, false }, DeliveryCase { "127.0.0.1", "recv", true, true },
        DeliveryCase { "127.0.0.1", "read", true, false }, DeliveryCase { "::1", "recvfrom", false, true },
        DeliveryCase { "::1", "recvmmsg", false, false }, DeliveryCase { "::1", "recvmsg", true, false }));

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

// A number the library knows as a reported UDP socket (connected, so the library would ask the
// client about a datagram from anyone else), closed and reused with calls the library does not
// see: every receive on it is the real call's, into a buffer that holds any datagram whole or one
// that does not, and the client is asked nothing.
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

// Answers delivered in a burst while the game is not reading all wait in its socket and reach it
// in order once it reads (as many as its socket's buffer holds, some 256 small ones by default:
// the kernel drops what does not fit, as it drops the server's own).
TEST_F(CaptureTest, ABurstOfAnswersWaitsForAGameThatIsNotReading)
{
    constexpr int kBurst = 192;
    UdpPeer peer("127.0.0.1");
    broker.answerUdp([](const UdpDatagramEvent&, UdpSendReply& reply) { reply.keep(); });
    Game game(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "hello", "--sleep", "500", "--replies",
            QString::number(kBurst) });
    const auto sent = broker.waitFor<UdpSendReported>();
    ASSERT_TRUE(sent);
    for (int i = 0; i < kBurst; ++i)
        ASSERT_TRUE(broker.broker().postReceive(sent->event.socketId, peer.address(), bytesOf(std::to_string(i))));
    ASSERT_TRUE(game.finish()) << game.errors();
    std::vector<std::string> expected;
    for (int i = 0; i < kBurst; ++i)
        expected.push_back("reply from=" + peer.address().toString() + " data=" + std::to_string(i));
    EXPECT_EQ(repliesOf(game), expected);
}

TEST_F(CaptureTest, DeliveredAndRealDatagramsKeepTheirSources)
{
    UdpPeer peer("127.0.0.1");
    Game game(folder.path(), { "udp", "127.0.0.1", q(peer.address().port), "hello", "--replies", "3" });
    const auto sent = broker.waitFor<UdpSendReported>();
    ASSERT_TRUE(sent);
    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram);
    const Address claimed = *Address::parse("127.0.0.9", 7777);

    ASSERT_TRUE(peer.sendTo(datagram->source, "real-1"));
    EXPECT_EQ(game.waitLine("reply "), "reply from=" + peer.address().toString() + " data=real-1");
    ASSERT_TRUE(broker.broker().postReceive(sent->event.socketId, claimed, bytesOf("delivered")));
    EXPECT_NE(game.waitLine("reply from=" + claimed.toString() + " data=delivered"), "");
    ASSERT_TRUE(peer.sendTo(datagram->source, "real-2"));
    EXPECT_NE(game.waitLine("reply from=" + peer.address().toString() + " data=real-2"), "");
    ASSERT_TRUE(game.finish()) << game.errors();
    // The real ones came from the network, from a source the client does not carry: the client
    // judged them; what it delivered it did not.
    std::vector<std::string> judged;
    for (const auto& arrival : broker.all<UdpArriveReported>())
        judged.push_back(arrival.payload);
    EXPECT_EQ(judged, (std::vector<std::string> { "real-1", "real-2" }));
}

// A kernel-connected socket hears its kernel peer only, which stays the server: every answer the
// client delivers arrives, in order, from it.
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
    EXPECT_EQ(repliesOf(game), (std::vector<std::string> { from + "1", from + "2", from + "3", from + "4" }));
    EXPECT_FALSE(peer.receive(std::chrono::milliseconds(0))) << "kept datagrams never leave";
}

struct ArrivalCase {
    const char* name;
    std::string receive; // recvmmsg reads without waiting (MSG_DONTWAIT)
    // How the client answers the datagram "pong" from the network.
    std::function<void(ArrivalReply&)> answer;
    std::vector<std::string> read; // what the game reads, its source named "peer" or "other"
};

void PrintTo(const ArrivalCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArrivalFromTheNetwork : public CaptureTest, public ::testing::WithParamInterface<ArrivalCase> { };

// A datagram from a server the client does not carry goes to the client first: the reader reads
// what the client says (it as it came, nothing of it, or another datagram in its place), also one
// that may not wait, from a client that answers at once (one that is stopped:
// PreloadCaptureStoppedClientTest.cpp).
TEST_P(ArrivalFromTheNetwork, IsTheClientsToJudge)
{
    const auto& c = GetParam();
    UdpPeer peer("127.0.0.1");
    const Address other = *Address::parse("127.0.0.9", 5353);
    broker.answerArrivals([answer = c.answer](const UdpDatagramEvent& event, ArrivalReply& reply) {
        if (std::string(event.payload.begin(), event.payload.end()) == "pong")
            answer(reply);
    });
    Game game(folder.path(),
        { "udp", "127.0.0.1", q(peer.address().port), "ping", "--receive", q(c.receive), "--replies", "1" });
    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram) << game.errors();
    ASSERT_TRUE(peer.sendTo(datagram->source, "pong"));
    const auto judged = broker.waitFor<UdpArriveReported>();
    ASSERT_TRUE(judged) << game.errors();
    EXPECT_EQ(judged->source, peer.address());
    EXPECT_EQ(judged->payload, "pong");
    EXPECT_TRUE(judged->awaited);
    // Sent once the first was judged: what a reader the client made drop it reads next.
    ASSERT_TRUE(peer.sendTo(datagram->source, "again"));
    ASSERT_TRUE(game.finish()) << game.errors();
    std::vector<std::string> expected;
    for (const auto& read : c.read) {
        const auto space = read.find(' ');
        const auto source = read.substr(0, space) == "peer" ? peer.address() : other;
        expected.push_back("reply from=" + source.toString() + " data=" + read.substr(space + 1));
    }
    EXPECT_EQ(repliesOf(game), expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, ArrivalFromTheNetwork,
    ::testing::Values(ArrivalCase { "Passed", "recvfrom", [](ArrivalReply& r) { r.pass(); }, { "peer pong" } },
        ArrivalCase { "Unanswered", "recvfrom", [](ArrivalReply&) {}, { "peer pong" } },
        ArrivalCase { "Dropped", "recvfrom", [](ArrivalReply& r) { r.drop(); }, { "peer again" } },
        ArrivalCase { "Replaced", "recvmsg",
            [](ArrivalReply& r) { r.replace(*Address::parse("127.0.0.9", 5353), bytesOf("rewritten")); },
            { "other rewritten" } },
        ArrivalCase { "ReplacedForAReaderThatMayNotWait", "recvmmsg",
            [](ArrivalReply& r) { r.replace(*Address::parse("127.0.0.9", 5353), bytesOf("rewritten")); },
            { "other rewritten" } }),
    [](const auto& info) { return std::string(info.param.name); });

// A client without the network privilege cannot deliver: the game is told so in its welcome and
// says it once, its UDP sockets are the kernel's alone (never reported, their datagrams and replies
// direct), and its TCP connects are still the client's.
TEST(CaptureWithoutDelivery, LeavesTheGamesUdpToTheKernelAndCapturesItsConnects)
{
    SocketFolder folder;
    // The privilege is a thread's own: the broker made on a thread without it opens no raw socket.
    std::optional<TestBroker> broker;
    std::thread([&] {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct data[2] {};
        if (::syscall(SYS_capget, &header, data) == 0) {
            data[CAP_NET_RAW / 32].effective &= ~(1u << (CAP_NET_RAW % 32));
            ::syscall(SYS_capset, &header, data);
        }
        broker.emplace(folder.path());
    }).join();
    ASSERT_TRUE(broker->start());
    const auto lines = broker->logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("programs' UDP traffic goes directly, not through the client") != std::string::npos;
    })) << ::testing::PrintToString(lines);

    UdpPeer peer("127.0.0.1");
    EchoServer echo("127.0.0.1");
    Game udp(folder.path(), { "udp", "127.0.0.1", q(peer.address().port), "hello", "--replies", "1" });
    const auto datagram = peer.receive();
    ASSERT_TRUE(datagram) << udp.errors();
    EXPECT_EQ(datagram->data, "hello");
    ASSERT_TRUE(peer.sendTo(datagram->source, "pong"));
    ASSERT_TRUE(udp.finish()) << udp.errors();
    EXPECT_EQ(udp.value("reply from"), peer.address().toString() + " data=pong");
    const std::string said = udp.errors();
    EXPECT_NE(said.find("the capture broker cannot deliver datagrams to this program; its UDP traffic goes directly"),
        std::string::npos)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    Game tcp(folder.path(), { "tcp", "127.0.0.1", q(echo.port()), "hello" });
    ASSERT_TRUE(tcp.finish()) << tcp.errors();
    EXPECT_EQ(tcp.value("echo"), "hello");
    EXPECT_TRUE(broker->waitFor<TcpConnectReported>());
    EXPECT_TRUE(broker->all<UdpCreateReported>().empty());
    EXPECT_TRUE(broker->all<UdpSendReported>().empty());
}

} // namespace
