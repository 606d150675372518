// The ping test over scripted and real loopback pingers: the statistics of its result, when it
// ends, what its JSON holds per protocol, and the protocol conversions.
#include "diagnostics/tools/PingTest.h"

#include "diagnostics/pingers/IcmpPinger.h"
#include "support/LogKeeper.h"
#include "support/ScriptedPinger.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>

using testsupport::LogKeeper;
using testsupport::PingerScript;
using testsupport::ScriptedPinger;
using testsupport::waitUntil;

namespace {

PingTest::PingerMaker scripted(const std::shared_ptr<PingerScript>& script)
{
    return [script](int, QObject* parent) -> Pinger* { return new ScriptedPinger(script, parent); };
}

// Runs a test to its end; the JSON of its final result (empty when it had none) and its updates.
struct PingRun {
    QJsonObject final;
    std::vector<QJsonObject> updates;
    bool finished = false;

    explicit PingRun(PingTest& test)
    {
        QObject::connect(&test, &DiagnosticTest::updated, [this](const QJsonObject& o) { updates.push_back(o); });
        QObject::connect(&test, &DiagnosticTest::finished, [this](DiagnosticTest::Result* r) {
            finished = true;
            if (r)
                final = r->toJson();
        });
    }
    bool wait()
    {
        return waitUntil([this] { return finished; });
    }
};

class PingTestTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
};

TEST_F(PingTestTest, TheResultSumsUpTheOutcomes)
{
    struct Case {
        const char* what;
        std::deque<std::optional<int>> answers;
        int sent, received, minRtt, maxRtt, avgRtt, loss;
    };
    const Case cases[] = {
        { "all answered", { 20, 30, 25, 25 }, 4, 4, 20, 30, 25, 0 },
        { "none answered", { std::nullopt, std::nullopt, std::nullopt, std::nullopt }, 4, 0, 0, 0, 0, 100 },
        { "a first failure", { std::nullopt, 40, 50 }, 3, 2, 40, 50, 45, 34 },
    };
    for (const Case& c : cases) {
        auto script = std::make_shared<PingerScript>();
        script->answers = c.answers;
        const int count = int(c.answers.size());
        PingTest test(1, QStringLiteral("127.0.0.1"), count, 250, nullptr, 0, scripted(script));
        PingRun run(test);
        test.start();
        ASSERT_TRUE(run.wait()) << c.what;
        // It ended at its last outcome, well before its deadline.
        EXPECT_EQ(run.updates.size(), std::size_t(count)) << c.what;
        const QJsonObject& r = run.final;
        EXPECT_EQ(r["sent"].toInt(), c.sent) << c.what;
        EXPECT_EQ(r["received"].toInt(), c.received) << c.what;
        EXPECT_EQ(r["minRtt"].toInt(), c.minRtt) << c.what;
        EXPECT_EQ(r["maxRtt"].toInt(), c.maxRtt) << c.what;
        EXPECT_EQ(r["avgRtt"].toInt(), c.avgRtt) << c.what;
        EXPECT_EQ(r["packetLossPerc"].toInt(), c.loss) << c.what;
        EXPECT_EQ(r["serverIpAddress"].toString(), QStringLiteral("127.0.0.1"));
        const QJsonArray samples = r["samples"].toArray();
        ASSERT_EQ(samples.size(), count) << c.what;
        for (int i = 0; i < count; ++i) {
            const auto& answer = c.answers[std::size_t(i)];
            EXPECT_EQ(samples[i].toObject()["rtt"].toInt(), answer ? *answer : -1) << c.what << " sample " << i;
            EXPECT_EQ(samples[i].toObject()["ttl"].toInt(), answer ? 64 : -1) << c.what << " sample " << i;
            EXPECT_GT(samples[i].toObject()["timestamp"].toDouble(), 1.6e12);
        }
        EXPECT_EQ(script->targets.size(), std::size_t(count)) << c.what;
    }
}

TEST_F(PingTestTest, JitterIsSmoothedAndTruncated)
{
    PingTest::Result r;
    r.sent = 3;
    for (const int rtt : { 20, 30 }) {
        ++r.received;
        r.addReply(rtt, -1);
    }
    EXPECT_DOUBLE_EQ(r.jitter, 0.625);
    r.samples.push_back({ -1, -1, 0 }); // a failure touches none of the statistics
    ++r.received;
    r.addReply(25, -1);
    EXPECT_DOUBLE_EQ(r.jitter, 0.8984375);
    EXPECT_EQ(r.toJson()["jitter"].toInt(), 0);

    // A probe still in flight counts as lost.
    PingTest::Result inFlight;
    inFlight.sent = 3;
    inFlight.received = 2;
    EXPECT_EQ(inFlight.toJson()["packetLossPerc"].toInt(), 34);
}

TEST_F(PingTestTest, AnAddressLiteralIsProbedAtOnceAndANameAfterItsLookup)
{
    auto script = std::make_shared<PingerScript>();
    PingTest literal(1, QStringLiteral("127.0.0.1"), 1, 250, nullptr, 0, scripted(script));
    literal.start();
    EXPECT_EQ(script->targets.size(), 1u);
    EXPECT_EQ(LogKeeper::count("Resolving host"), 0);

    script->targets.clear();
    LogKeeper::clear();
    PingTest named(1, QStringLiteral("localhost"), 1, 250, nullptr, 0, scripted(script));
    PingRun run(named);
    named.start();
    EXPECT_TRUE(script->targets.empty());
    ASSERT_TRUE(run.wait());
    ASSERT_EQ(script->targets.size(), 1u);
    EXPECT_EQ(script->targets[0], QHostAddress(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(LogKeeper::count("[PingTest] Host resolved to 127.0.0.1. Probes will be sent every 250 ms.", 3), 1);
}

TEST_F(PingTestTest, WithoutACountItProbesUntilStopped)
{
    auto script = std::make_shared<PingerScript>();
    script->answers = { 5, 5, 5, 5, 5, 5, 5, 5, 5, 5 };
    PingTest test(1, QStringLiteral("127.0.0.1"), 0, 20, nullptr, 0, scripted(script));
    PingRun run(test);
    test.start();
    ASSERT_TRUE(waitUntil([&] { return run.updates.size() >= 3; }));
    EXPECT_FALSE(run.finished);
    test.stop();
    ASSERT_TRUE(run.finished);
    EXPECT_GE(run.final["sent"].toInt(), 3);
    EXPECT_GE(LogKeeper::count(QStringLiteral("[PingTest] Sending probe 1/\u221E to 127.0.0.1").toStdString(), 3), 1);
    EXPECT_GE(
        LogKeeper::count(QStringLiteral("[PingTest] Reply 1/\u221E from 127.0.0.1: rtt=5 ms, ttl=64").toStdString(), 3),
        1);
}

TEST_F(PingTestTest, ProtocolDecidesTheSizeAndPortKeys)
{
    struct Case {
        int ipProtocol;
        std::uint16_t port;
        int protocol;
        bool hasSize, hasPort;
    };
    const Case cases[] = { { 17, 0, 2, false, false }, { 1, 0, 0, false, false }, { 6, 0, 1, false, false } };
    for (const Case& c : cases) {
        auto script = std::make_shared<PingerScript>();
        script->answers = { 7 };
        PingTest test(c.ipProtocol, QStringLiteral("127.0.0.1"), 1, 250, nullptr, c.port, scripted(script));
        PingRun run(test);
        test.start();
        ASSERT_TRUE(run.wait());
        EXPECT_EQ(run.final["protocol"].toInt(), c.protocol) << c.ipProtocol;
        EXPECT_EQ(run.final.contains("pingSize"), c.hasSize) << c.ipProtocol;
        EXPECT_EQ(run.final.contains("port"), c.hasPort) << c.ipProtocol;
    }
}

TEST_F(PingTestTest, TcpPingsAListenerAndReportsItsPort)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    PingTest test(6, QStringLiteral("127.0.0.1"), 2, 250, nullptr, listener.serverPort());
    PingRun run(test);
    test.setBindAddress(QHostAddress::LocalHost);
    test.start();
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.final["received"].toInt(), 2);
    EXPECT_EQ(run.final["port"].toInt(), listener.serverPort());
    EXPECT_FALSE(run.final.contains("pingSize"));
    for (const auto& s : run.final["samples"].toArray())
        EXPECT_EQ(s.toObject()["ttl"].toInt(), -1);
}

TEST_F(PingTestTest, IcmpEchoOfLoopbackCarriesThePayloadSize)
{
    if (!IcmpPinger::available(false))
        GTEST_SKIP() << "this process may not open an ICMP socket";
    PingTest test(1, QStringLiteral("127.0.0.1"), 2, 250);
    PingRun run(test);
    test.start();
    ASSERT_TRUE(run.wait());
    EXPECT_EQ(run.final["received"].toInt(), 2);
    EXPECT_EQ(run.final["pingSize"].toInt(), 32);
    EXPECT_FALSE(run.final.contains("port"));
}

TEST_F(PingTestTest, ProtocolConversions)
{
    using P = Pinger::Protocol;
    EXPECT_EQ(toIpProtocol(P::Icmp), 1);
    EXPECT_EQ(toIpProtocol(P::Tcp), 6);
    EXPECT_EQ(toIpProtocol(P::Udp), 17);
    EXPECT_EQ(toIpProtocol(P(7)), -1);
    struct Case {
        int number;
        const char* name;
        P protocol;
    };
    for (const Case& c : { Case { 1, "icmp", P::Icmp }, Case { 6, "tcp", P::Tcp }, Case { 17, "udp", P::Udp } }) {
        EXPECT_EQ(fromIpProtocol(c.number), c.protocol);
        EXPECT_EQ(protocolToString(c.protocol), QLatin1String(c.name));
        EXPECT_EQ(protocolFromString(QLatin1String(c.name)), c.protocol);
    }
    EXPECT_EQ(LogKeeper::count("nvalid protocol") + LogKeeper::count("Unknown protocol"), 0);

    EXPECT_EQ(fromIpProtocol(2), P::Icmp);
    EXPECT_EQ(LogKeeper::count("Invalid protocol: 2", 0), 1);
    EXPECT_EQ(protocolToString(P(9)), QStringLiteral("icmp"));
    EXPECT_EQ(LogKeeper::count("Unknown protocol: 9", 0), 1);
    EXPECT_EQ(protocolFromString(QStringLiteral("TCP")), P::Icmp);
    EXPECT_EQ(LogKeeper::count("Unknown protocol string: TCP", 0), 1);

    EXPECT_THROW(PingTest::makePinger(2, nullptr), std::invalid_argument);
}

} // namespace
