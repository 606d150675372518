#include "MonitorTestSupport.h"

#include "diagnostics/monitor/ServersAggregate.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using monitortest::ManualClock;
using monitortest::ManualPinger;
using Health = DiagnosticServer::MetricHealth;

namespace {

class ServersAggregateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        monitortest::driveByHand(*aggregate.first(), clock, firstPingers);
        monitortest::driveByHand(*aggregate.second(), clock, secondPingers);
        aggregate.steadyNow = [c = clock] { return c->now; };
    }

    void startTwoHosts()
    {
        aggregate.setHost(QStringLiteral("127.0.0.1"));
        aggregate.setHost2(QStringLiteral("127.0.0.2"));
        ASSERT_TRUE(aggregate.server2Available());
        ASSERT_TRUE(aggregate.startMonitoring());
        ASSERT_TRUE(monitortest::waitUntil([&] { return !firstPingers->empty() && !secondPingers->empty(); }));
    }
    void reply(std::vector<ManualPinger*>& pingers, int rtt) { Q_EMIT pingers.back()->success(rtt, -1); }
    // One second as a server's tick records it: answered (uptime) or lost.
    static void second(DiagnosticServer* server, qint64 ms, bool lost)
    {
        (lost ? server->packetLossSource() : server->uptimeSource())
            ->samples.addSample(0, RttClock::fromMilliseconds(ms));
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<std::vector<ManualPinger*>> firstPingers = std::make_shared<std::vector<ManualPinger*>>();
    std::shared_ptr<std::vector<ManualPinger*>> secondPingers = std::make_shared<std::vector<ManualPinger*>>();
    ServersAggregate aggregate;
};

// Another port with the same protocol is a change too: both hosts' probes move to it.
TEST_F(ServersAggregateTest, AnotherPortOfTheSameProtocolReachesBothHosts)
{
    aggregate.setProtocolPort(Pinger::Protocol::Tcp, 80);
    startTwoHosts();
    EXPECT_EQ(firstPingers->back()->port, 80);
    aggregate.setProtocolPort(Pinger::Protocol::Tcp, 443);
    EXPECT_EQ(aggregate.first()->pingPort(), 443);
    EXPECT_EQ(aggregate.second()->pingPort(), 443);
    ASSERT_TRUE(monitortest::waitUntil([&] { return firstPingers->back()->port == 443; }));
    ASSERT_TRUE(monitortest::waitUntil([&] { return secondPingers->back()->port == 443; }));
    EXPECT_TRUE(aggregate.isMonitoring());
}

TEST_F(ServersAggregateTest, ASecondHostEqualToTheFirstLeavesItIdle)
{
    aggregate.setHost(QStringLiteral("127.0.0.1"));
    aggregate.setHost2(QStringLiteral("127.0.0.1"));
    EXPECT_FALSE(aggregate.server2Available());
    ASSERT_TRUE(aggregate.startMonitoring());
    EXPECT_TRUE(aggregate.first()->isMonitoring());
    EXPECT_FALSE(aggregate.second()->isMonitoring());
    ASSERT_TRUE(monitortest::waitUntil([&] { return !firstPingers->empty(); }));
    reply(*firstPingers, 42);
    EXPECT_EQ(aggregate.minPing(), 42);
    EXPECT_EQ(aggregate.lastPing(), 42);
    EXPECT_EQ(aggregate.latencyHealth(), Health::Good);
    // Single-host mode mirrors the first host's seconds.
    second(aggregate.first(), 1'000'000, true);
    EXPECT_EQ(aggregate.aggregatePacketLossSource()->samples.snapshot().size(), 1u);
}

TEST_F(ServersAggregateTest, ValuesAreTheBetterNonZeroOfTheTwoHosts)
{
    startTwoHosts();
    reply(*secondPingers, 35);
    EXPECT_EQ(aggregate.minPing(), 35) << "0 on the first host (no reply) and 35 give 35";
    reply(*firstPingers, 40);
    EXPECT_EQ(aggregate.minPing(), 35);
    EXPECT_EQ(aggregate.lastPing(), 35);
    EXPECT_EQ(aggregate.lastPingHost1(), 40);
    EXPECT_EQ(aggregate.lastPingHost2(), 35);
}

// The chart draws both hosts' lines: the period's figures are those of both, so the caption's
// maximum is the highest point drawn (a loopback first host answering in 0 ms gave "Max. 0 ms"
// beside a second host's line at 3 ms).
TEST_F(ServersAggregateTest, PeriodFiguresSumUpBothHostsLines)
{
    startTwoHosts();
    reply(*firstPingers, 0);
    reply(*secondPingers, 1);
    reply(*firstPingers, 0);
    reply(*secondPingers, 3);
    aggregate.setPeriodMinutes(2); // recomputes at once
    EXPECT_EQ(aggregate.minPingForPeriod(), 0);
    EXPECT_EQ(aggregate.maxPingForPeriod(), 3);
    EXPECT_EQ(aggregate.avgPingForPeriod(), 1);
}

TEST_F(ServersAggregateTest, ASecondIsLostOnlyWhenBothHostsLostIt)
{
    startTwoHosts();
    // The first host is down for good, the second answers: every pair is an answered second.
    for (qint64 s = 1; s <= 3; ++s) {
        second(aggregate.first(), s * 1000, true);
        second(aggregate.second(), s * 1000, false);
    }
    EXPECT_EQ(aggregate.packetLossPerc(), 0.0f);
    EXPECT_EQ(aggregate.aggregateUptimeSource()->samples.snapshot().size(), 3u);
    second(aggregate.first(), 4000, true);
    second(aggregate.second(), 4000, true);
    EXPECT_FLOAT_EQ(aggregate.packetLossPerc(), 25.0f);
    EXPECT_EQ(aggregate.packetLossHealth(), Health::Bad);
    // A host whose seconds come faster only overwrites its own record.
    second(aggregate.first(), 5000, true);
    second(aggregate.first(), 6000, false);
    second(aggregate.second(), 6000, true);
    EXPECT_FLOAT_EQ(aggregate.packetLossPerc(), 20.0f);
}

TEST_F(ServersAggregateTest, UnreachableOnlyWhenBothHostsAre)
{
    startTwoHosts();
    QSignalSpy unreachable(&aggregate, &DiagnosticServer::unreacheable);
    Q_EMIT aggregate.first()->unreacheable();
    EXPECT_EQ(unreachable.count(), 0);
    Q_EMIT aggregate.second()->unreacheable();
    EXPECT_EQ(unreachable.count(), 1);
    Q_EMIT aggregate.first()->unreacheable();
    EXPECT_EQ(unreachable.count(), 2);

    // Five losses in six seconds make the first host unreachable, the aggregate not yet.
    for (int i = 0; i < 5; ++i)
        Q_EMIT firstPingers->back()->failed(QAbstractSocket::SocketTimeoutError);
    EXPECT_TRUE(aggregate.first()->isUnreachable());
    EXPECT_FALSE(aggregate.isUnreachable());
    for (int i = 0; i < 5; ++i)
        Q_EMIT secondPingers->back()->failed(QAbstractSocket::SocketTimeoutError);
    EXPECT_TRUE(aggregate.isUnreachable());
}

TEST_F(ServersAggregateTest, LatencyIsGoodWhileEitherHostIsGood)
{
    startTwoHosts();
    EXPECT_EQ(aggregate.latencyHealth(), Health::Unknown);
    reply(*firstPingers, 300);
    EXPECT_EQ(aggregate.latencyHealth(), Health::Bad);
    reply(*secondPingers, 20);
    EXPECT_EQ(aggregate.latencyHealth(), Health::Good);
}

// The log beside the panel's count says what the count says at every step: one line per counted
// spike (two hosts logging their own lines read as two spikes against a count of 0, then 1).
TEST_F(ServersAggregateTest, SpikesCountWhenBothHostsSpikedInTheSameSecondAndTheLogSaysSo)
{
    const auto spikeLines = [&] {
        QStringList found;
        for (const auto* line : aggregate.log())
            if (line->kind == DiagnosticsLogLine::Spike)
                found.append(line->message);
        return found;
    };
    startTwoHosts();
    for (int i = 0; i < 5; ++i) {
        reply(*firstPingers, 20);
        reply(*secondPingers, 20);
    }
    reply(*firstPingers, 80);
    EXPECT_EQ(aggregate.first()->spikes(), 1);
    EXPECT_TRUE(spikeLines().isEmpty()) << "one host's spike, not yet the aggregate's";
    second(aggregate.first(), 1000, false);
    second(aggregate.second(), 1000, false);
    EXPECT_EQ(aggregate.spikes(), 0) << "one host alone spiked";
    EXPECT_TRUE(spikeLines().isEmpty());
    reply(*firstPingers, 200);
    reply(*secondPingers, 90);
    EXPECT_TRUE(spikeLines().isEmpty()) << "both spiked, but the second is not complete";
    second(aggregate.first(), 2000, false);
    EXPECT_EQ(aggregate.spikes(), 0);
    EXPECT_TRUE(spikeLines().isEmpty());
    second(aggregate.second(), 2000, false);
    EXPECT_EQ(aggregate.spikes(), 1);
    EXPECT_EQ(spikeLines(), QStringList { QStringLiteral("Spike detected (90 ms)") })
        << "the better of the two hosts' spikes";
    EXPECT_EQ(aggregate.spikesHealth(), Health::Good);
}

// One host shown as itself: its spikes and their lines are the aggregate's.
TEST_F(ServersAggregateTest, ASingleHostsSpikeLinesJoinTheLog)
{
    aggregate.setHost(QStringLiteral("127.0.0.1"));
    ASSERT_FALSE(aggregate.server2Available());
    ASSERT_TRUE(aggregate.startMonitoring());
    ASSERT_TRUE(monitortest::waitUntil([&] { return !firstPingers->empty(); }));
    for (int i = 0; i < 5; ++i)
        reply(*firstPingers, 20);
    reply(*firstPingers, 80);
    EXPECT_EQ(aggregate.spikes(), 1);
    ASSERT_FALSE(aggregate.log().isEmpty());
    EXPECT_EQ(aggregate.log().last()->message, QStringLiteral("Spike detected (80 ms)"));
}

TEST_F(ServersAggregateTest, ServersLogJoinTheAggregateLog)
{
    startTwoHosts();
    QSignalSpy logged(&aggregate, &DiagnosticServer::messageLogged);
    aggregate.second()->appendLog(QStringLiteral("from two"), DiagnosticsLogLine::General);
    ASSERT_EQ(logged.count(), 1);
    EXPECT_EQ(aggregate.log().last()->message, QStringLiteral("from two"));
    EXPECT_EQ(aggregate.log().last()->parent(), aggregate.second());
}

// Both hosts start and stop together: the joined log says so once.
TEST_F(ServersAggregateTest, ARunOfBothHostsIsLoggedOnce)
{
    const auto count = [&](const QString& text) {
        int found = 0;
        for (const auto* line : aggregate.log())
            found += line->message == text ? 1 : 0;
        return found;
    };
    startTwoHosts();
    EXPECT_EQ(count(QStringLiteral("Monitoring started")), 1);
    EXPECT_TRUE(aggregate.startMonitoring());
    EXPECT_EQ(count(QStringLiteral("Monitoring started")), 1) << "a run already on is not a new one";
    aggregate.stopMonitoring();
    aggregate.stopMonitoring();
    EXPECT_EQ(count(QStringLiteral("Monitoring stopped")), 1);
    EXPECT_TRUE(aggregate.first()->log().isEmpty()) << "the hosts leave these lines to the aggregate";
}

} // namespace
