// The ICMP pinger: its local failures, a real echo over loopback, and the reading of replies
// and error messages from untrusted bytes.
#include "diagnostics/pingers/IcmpPinger.h"

#include "FuzzInputs.h"
#include "support/FuzzReplay.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace std::chrono_literals;
using icmpecho::EchoReply;

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(IcmpPingerTest, LocalFailuresAreSignalledBeforePingReturns)
{
    struct Case {
        const char* what;
        QHostAddress bind;
        QHostAddress target;
        QString text;
    };
    const Case cases[] = {
        { "null target", {}, {}, "IP-address is not specified or version is unknown" },
        { "bind of the other family", QHostAddress("127.0.0.1"), QHostAddress("::1"),
            "Bind address family (IPv4) does not match target address family (IPv6)" },
        { "bind of the other family, reversed", QHostAddress("::1"), QHostAddress("127.0.0.1"),
            "Bind address family (IPv6) does not match target address family (IPv4)" },
    };
    for (const auto& c : cases) {
        IcmpPinger pinger;
        pinger.bindAddress = c.bind;
        QSignalSpy failed(&pinger, &Pinger::failed);
        pinger.ping(c.target, 1000ms);
        ASSERT_EQ(failed.count(), 1) << c.what;
        EXPECT_EQ(failed[0][0].value<QAbstractSocket::SocketError>(), QAbstractSocket::OperationError) << c.what;
        EXPECT_EQ(pinger.errorText, c.text) << c.what;
    }
}

TEST(IcmpPingerTest, LoopbackEchoReportsTheReplyThenSuccess)
{
    struct Case {
        const char* target;
        bool ipv6;
    };
    for (const Case c : { Case { "127.0.0.1", false }, Case { "::1", true } }) {
        if (!IcmpPinger::available(c.ipv6)) {
            std::cout << "[  SKIPPED ] ICMP sockets of " << (c.ipv6 ? "IPv6" : "IPv4")
                      << " are refused here (net.ipv4.ping_group_range, no CAP_NET_RAW)\n";
            continue;
        }
        IcmpPinger pinger;
        pinger.payloadSize = 40;
        std::vector<std::pair<std::uint8_t, EchoReply>> replies;
        std::vector<QString> order;
        QObject::connect(&pinger, &IcmpPinger::echoSendCompleted, [&](std::uint8_t ttl, const EchoReply& reply) {
            replies.emplace_back(ttl, reply);
            order.push_back("reply");
        });
        QObject::connect(&pinger, &Pinger::success, [&] { order.push_back("success"); });
        QSignalSpy success(&pinger, &Pinger::success);
        QSignalSpy failed(&pinger, &Pinger::failed);
        pinger.ping(QHostAddress(c.target), 2000ms);
        ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs))
            << c.target << " failed: " << pinger.errorText.toStdString();
        EXPECT_EQ(failed.count(), 0);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].first, 128);
        EXPECT_EQ(replies[0].second.status, EchoReply::Status::Success);
        EXPECT_EQ(replies[0].second.responder, QHostAddress(c.target));
        EXPECT_EQ(order, (std::vector<QString> { "reply", "success" }));
        EXPECT_GE(success[0][0].toInt(), 0);
        if (c.ipv6)
            EXPECT_EQ(success[0][1].toInt(), -1) << "no TTL is reported over IPv6";
        else
            EXPECT_GT(success[0][1].toInt(), 0) << "the reply's TTL over IPv4";
    }
}

TEST(IcmpPingerTest, DeletingThePingerWithARequestOutstandingSignalsNothing)
{
    if (!IcmpPinger::available(false))
        GTEST_SKIP() << "ICMP sockets are refused here";
    auto* pinger = new IcmpPinger;
    QSignalSpy success(pinger, &Pinger::success);
    QSignalSpy failed(pinger, &Pinger::failed);
    pinger->ping(QHostAddress("127.0.0.1"), 1000ms);
    delete pinger;
    QCoreApplication::processEvents();
    EXPECT_EQ(success.count() + failed.count(), 0);
}

// An IPv4 header (20 bytes, protocol ICMP) with the TTL given.
Bytes ipv4Header(std::uint8_t ttl)
{
    return { 0x45, 0, 0, 0, 0, 0, 0, 0, ttl, 1, 0, 0, 127, 0, 0, 1, 127, 0, 0, 1 };
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(IcmpPacketTest, RepliesAndErrorsAreReadWithinTheirBytes)
{
    const Bytes echo = icmpecho::echoRequest(false, 0x1234, 7, 4);
    const Bytes reply = concat({ { 0, 0, 0, 0, 0x12, 0x34, 0, 7 }, { 'a', 'b', 'c', 'd' } });
    const Bytes timeExceeded = concat({ ipv4Header(250), { 11, 0, 0, 0, 0, 0, 0, 0 }, ipv4Header(1), echo });
    const Bytes v6Unreachable = concat({ { 1, 4, 0, 0, 0, 0, 0, 0 }, { 0x60 }, Bytes(5, 0), { 58 }, Bytes(33, 0),
        icmpecho::echoRequest(true, 9, 300, 0) });

    struct Case {
        const char* what;
        Bytes datagram;
        bool ipv6;
        icmpecho::Framing framing;
        EchoReply::Status status;
        std::uint16_t identifier;
        std::uint16_t sequence;
        int ttl;
    };
    const Case cases[] = {
        { "reply from a ping socket", reply, false, icmpecho::Framing::IcmpOnly, EchoReply::Status::Success, 0x1234, 7,
            -1 },
        { "reply with its IP header", concat({ ipv4Header(61), reply }), false, icmpecho::Framing::WithIpv4Header,
            EchoReply::Status::Success, 0x1234, 7, 61 },
        { "TTL expired, quoting our request", timeExceeded, false, icmpecho::Framing::WithIpv4Header,
            EchoReply::Status::TimeExceeded, 0x1234, 7, 250 },
        { "IPv6 unreachable, quoting our request", v6Unreachable, true, icmpecho::Framing::IcmpOnly,
            EchoReply::Status::Unreachable, 9, 300, -1 },
    };
    for (const auto& c : cases) {
        const auto parsed = icmpecho::parse(c.datagram, c.ipv6, c.framing);
        ASSERT_TRUE(parsed) << c.what;
        EXPECT_EQ(parsed->status, c.status) << c.what;
        EXPECT_EQ(parsed->identifier, c.identifier) << c.what;
        EXPECT_EQ(parsed->sequence, c.sequence) << c.what;
        EXPECT_EQ(parsed->ttl, c.ttl) << c.what;
        // Every cut of the message that loses part of what it claims reads as nothing.
        const std::size_t needed
            = c.status == EchoReply::Status::Success ? c.datagram.size() - 4 : c.datagram.size() - (c.ipv6 ? 0 : 4);
        for (std::size_t cut = 0; cut < needed; ++cut)
            EXPECT_FALSE(icmpecho::parse(std::span(c.datagram).first(cut), c.ipv6, c.framing))
                << c.what << " cut to " << cut;
    }
    EXPECT_FALSE(icmpecho::parse(echo, false, icmpecho::Framing::IcmpOnly)) << "a request is not a reply";
    const Bytes headerClaimsMore = concat({ { 0x4f }, Bytes(8, 0), { 1 }, Bytes(10, 0), reply });
    EXPECT_FALSE(icmpecho::parse(headerClaimsMore, false, icmpecho::Framing::WithIpv4Header))
        << "an IP header length past the datagram";
    EXPECT_GT(testsupport::replayFuzzInputs("icmp_replies", fuzzIcmpRepliesInput), 0);
}

TEST(IcmpPacketTest, EchoRequestsCarryThePatternAndAValidChecksum)
{
    const Bytes empty = icmpecho::echoRequest(false, 1, 2, 0);
    EXPECT_EQ(empty.size(), 8u);
    const Bytes forty = icmpecho::echoRequest(false, 0xbeef, 0x0102, 40);
    ASSERT_EQ(forty.size(), 48u);
    EXPECT_EQ(std::string(forty.begin() + 8, forty.end()), "abcdefghijklmnopqrstuvwabcdefghiabcdefgh");
    EXPECT_EQ(forty[0], 8);
    EXPECT_EQ(icmpecho::checksum(forty), 0) << "a message with its checksum sums to zero";
    EXPECT_EQ(icmpecho::echoRequest(true, 1, 2, 0)[0], 128);
}

} // namespace
