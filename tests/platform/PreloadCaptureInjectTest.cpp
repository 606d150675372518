// The capture library in real processes: datagrams the client injects reach the game as from
// their claimed source, in order with real ones, through every receive call.

#include "PreloadCaptureFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace capturetest;
using nfapi::preload::UdpDatagramEvent;
using nfapi::preload::UdpSendReply;

namespace {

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

} // namespace
