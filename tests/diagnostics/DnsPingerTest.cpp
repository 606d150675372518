// The DNS pinger against a loopback stand-in resolver: which responses end a probe, the address
// record test on compressed and uncompressed answers, and bad datagrams that must not hold up
// good ones.
#include "diagnostics/pingers/DnsPinger.h"
#include "diagnostics/dns/DnsMessage.h"

#include "support/UdpResponder.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace std::chrono_literals;
using testsupport::UdpResponder;

namespace {

using Bytes = std::vector<std::uint8_t>;

QByteArray toBytes(const Bytes& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

std::uint16_t queryId(const QByteArray& query)
{
    return std::uint16_t(std::uint8_t(query.at(0)) << 8 | std::uint8_t(query.at(1)));
}

// A response to the query: its header with QR set and the rcode, the question, then `records`.
Bytes response(std::uint16_t id, std::uint16_t rcode, std::uint16_t answers,
    const std::function<void(dns::MessageWriter&)>& records = {})
{
    dns::MessageWriter w;
    w.header(dns::Header { id, std::uint16_t(0x8180 | rcode), 1, answers, 0, 0 });
    w.question("example.com", dns::typeA);
    if (records)
        records(w);
    return w.take();
}

const Bytes address4 { 93, 184, 216, 34 };
const Bytes address6(16, 0x20);
const Bytes cnameTarget { 3, 'w', 'w', 'w', 0xc0, 12 };

TEST(DnsPingerTest, AddressRecordsAreFoundWhateverTheOwnerNames)
{
    struct Case {
        const char* what;
        Bytes message;
        bool hasIp;
    };
    const Case cases[] = {
        { "CNAME then A, compressed",
            response(1, 0, 2,
                [](dns::MessageWriter& w) {
                    w.record(12, dns::typeCname, dns::classIn, 60, cnameTarget)
                        .record(12, dns::typeA, dns::classIn, 60, address4);
                }),
            true },
        { "A with its owner name written out",
            response(1, 0, 1,
                [](dns::MessageWriter& w) { w.record("example.com", dns::typeA, dns::classIn, 60, address4); }),
            true },
        { "AAAA",
            response(1, 0, 1, [](dns::MessageWriter& w) { w.record(12, dns::typeAaaa, dns::classIn, 60, address6); }),
            true },
        { "name error", response(1, dns::rcodeNameError, 0), false },
        { "A of the wrong length",
            response(1, 0, 1, [](dns::MessageWriter& w) { w.record(12, dns::typeA, dns::classIn, 60, address6); }),
            false },
        { "a query, not a response", dns::makeQuery(1, "example.com", dns::typeA), false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DnsPinger::hasIpRecords(c.message), c.hasIp) << c.what;
        // Cut short anywhere, a message is read within its bytes, and its last record is lost.
        for (std::size_t cut = 0; cut < c.message.size(); ++cut)
            EXPECT_FALSE(DnsPinger::hasIpRecords(std::span(c.message).first(cut))) << c.what << " cut to " << cut;
    }
}

TEST(DnsPingerTest, ResponsesEndTheirProbeByIdAndErrorsCountAsAnswers)
{
    std::uint16_t rcode = dns::rcodeNameError;
    UdpResponder resolver(
        [&rcode](const QByteArray& query) { return std::vector { toBytes(response(queryId(query), rcode, 0)) }; });
    DnsPinger pinger;
    pinger.port = resolver.port();
    pinger.checkIpRecords = true;
    pinger.nextQueryId = 65535;
    QSignalSpy success(&pinger, &Pinger::success);
    QSignalSpy reply(&pinger, &DnsPinger::dnsReply);
    pinger.ping(QHostAddress::LocalHost, 2000ms);
    ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs));
    ASSERT_EQ(reply.count(), 1);
    EXPECT_EQ(reply[0][0].value<QHostAddress>(), QHostAddress::LocalHost);
    EXPECT_FALSE(reply[0][1].toBool()) << "a name error has no address";
    EXPECT_EQ(success[0][1].toInt(), -1);

    pinger.ping(QHostAddress::LocalHost, 2000ms);
    ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs));
    ASSERT_EQ(resolver.received.size(), 2u);
    EXPECT_EQ(queryId(resolver.received[0]), 65535);
    EXPECT_EQ(queryId(resolver.received[1]), 0) << "ids wrap";
    EXPECT_EQ(toBytes(dns::makeQuery(0, "example.com", dns::typeA)), resolver.received[1]);
}

TEST(DnsPingerTest, BadDatagramsAreDroppedWithoutHoldingUpTheAnswer)
{
    // Before the answer: a short datagram, a response with another id, a query with ours.
    UdpResponder resolver([](const QByteArray& query) {
        const auto id = queryId(query);
        return std::vector { QByteArray("\x01\x02\x03", 3), toBytes(response(std::uint16_t(id + 1), 0, 0)), query,
            toBytes(response(
                id, 0, 1, [](dns::MessageWriter& w) { w.record(12, dns::typeA, dns::classIn, 60, address4); })) };
    });
    DnsPinger pinger;
    pinger.port = resolver.port();
    pinger.checkIpRecords = true;
    QSignalSpy success(&pinger, &Pinger::success);
    QSignalSpy reply(&pinger, &DnsPinger::dnsReply);
    QSignalSpy received(&pinger, &DnsPinger::replyReceived);
    pinger.ping(QHostAddress::LocalHost, 2000ms);
    ASSERT_TRUE(success.wait(testsupport::walkStepBoundMs));
    ASSERT_EQ(reply.count(), 1);
    EXPECT_TRUE(reply[0][1].toBool());
    EXPECT_EQ(received.count(), 2) << "both responses are reported; only the one with the id ends the probe";
    EXPECT_EQ(success.count(), 1);
}

TEST(DnsPingerTest, UnansweredProbesEachTimeOutAndLateAnswersEndNothing)
{
    UdpResponder resolver;
    DnsPinger pinger;
    pinger.port = resolver.port();
    QSignalSpy success(&pinger, &Pinger::success);
    QSignalSpy failed(&pinger, &Pinger::failed);
    pinger.ping(QHostAddress::LocalHost, 200ms);
    pinger.ping(QHostAddress::LocalHost, 200ms);
    ASSERT_TRUE(resolver.waitForRequests(2));
    while (failed.count() < 2)
        ASSERT_TRUE(failed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(failed[1][0].value<QAbstractSocket::SocketError>(), QAbstractSocket::SocketTimeoutError);
    resolver.send(toBytes(response(queryId(resolver.received[0]), 0, 0)));
    QSignalSpy received(&pinger, &DnsPinger::replyReceived);
    ASSERT_TRUE(received.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(success.count(), 0);
    EXPECT_EQ(failed.count(), 2);
}

} // namespace
