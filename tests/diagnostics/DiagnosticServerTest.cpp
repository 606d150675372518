#include "MonitorTestSupport.h"

#include "diagnostics/monitor/DiagnosticServer.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>

using namespace std::chrono_literals;
using monitortest::ManualClock;
using monitortest::ManualPinger;
using Health = DiagnosticServer::MetricHealth;
using Overall = DiagnosticServer::ServerHealth;

namespace {

QStringList messages(const QList<DiagnosticsLogLine*>& lines)
{
    QStringList texts;
    for (const auto* line : lines)
        texts.append(line->message);
    return texts;
}

class DiagnosticServerTest : public ::testing::Test {
protected:
    void SetUp() override { monitortest::driveByHand(server, clock, made); }

    // Starts a run on a loopback literal and waits for its pinger.
    void start(const QString& host = QStringLiteral("127.0.0.1"))
    {
        server.setHost(host);
        ASSERT_TRUE(server.startMonitoring());
        const auto before = made->size();
        ASSERT_TRUE(monitortest::waitUntil([&] { return made->size() > before || !made->empty(); }));
    }
    ManualPinger* pinger() const { return made->back(); }
    void reply(int rtt) { Q_EMIT pinger()->success(rtt, -1); }
    void lose() { Q_EMIT pinger()->failed(QAbstractSocket::SocketTimeoutError); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<std::vector<ManualPinger*>> made = std::make_shared<std::vector<ManualPinger*>>();
    DiagnosticServer server;
};

TEST_F(DiagnosticServerTest, StatisticsAndJitterFollowTheReplies)
{
    start();
    QSignalSpy rtts(&server, &DiagnosticServer::rttMeasured);
    reply(100);
    EXPECT_EQ(server.minJitter(), 0);
    reply(110);
    reply(100);
    // J: 0, 0.625, 1.2109375: samples 0, 0, 1.
    std::vector<int> jitter;
    server.jitterSource()->samples.enumerateOldestFirst([&](const RTT_Sample& s) {
        jitter.push_back(s.value);
        return true;
    });
    EXPECT_EQ(jitter, (std::vector<int> { 0, 0, 1 }));
    EXPECT_EQ(server.minPing(), 100);
    EXPECT_EQ(server.maxPing(), 110);
    EXPECT_EQ(server.avgPing(), 103);
    EXPECT_EQ(server.lastPing(), 100);
    EXPECT_EQ(server.minJitter(), 0);
    EXPECT_EQ(server.maxJitter(), 1);
    EXPECT_EQ(server.avgJitter(), 0);
    EXPECT_EQ(server.packetLossPerc(), 0.0f);
    EXPECT_EQ(rtts.count(), 3);

    lose();
    EXPECT_EQ(server.lostPackets(), 1);
    EXPECT_EQ(server.consecutiveLostPackets(), 1);
    EXPECT_FLOAT_EQ(server.packetLossPerc(), 25.0f);
    // A lost probe is marked in the RTT series apart from a 0 ms answer.
    int newest = -1;
    server.source()->samples.enumerateNewestFirst([&](const RTT_Sample& s) {
        newest = s.value;
        return false;
    });
    EXPECT_EQ(newest, RTT_Sample::lostMark);
}

TEST_F(DiagnosticServerTest, ARunStartsOnceAndAChangeOfHostOrProtocolStartsAFreshOne)
{
    start();
    EXPECT_TRUE(server.startMonitoring());
    reply(40);
    EXPECT_EQ(server.minPing(), 40);
    QSignalSpy protocols(&server, &DiagnosticServer::pingProtocolChanged);

    server.setHost(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(server.minPing(), 40) << "the same host changes nothing";

    server.setProtocolPort(Pinger::Protocol::Icmp, 80);
    ASSERT_EQ(protocols.count(), 1) << "another port alone is signalled too";
    EXPECT_EQ(protocols.at(0).at(0).value<Pinger::Protocol>(), Pinger::Protocol::Icmp);
    EXPECT_EQ(server.minPing(), 0) << "a new run starts with fresh statistics";

    server.setProtocolPort(Pinger::Protocol::Tcp, 443);
    ASSERT_TRUE(monitortest::waitUntil([&] { return made->back()->protocol == Pinger::Protocol::Tcp; }));
    EXPECT_EQ(made->back()->port, 443);

    server.setHost(QStringLiteral("127.0.0.2"));
    const QStringList log = messages(server.log());
    EXPECT_EQ(log.count(QStringLiteral("Monitoring started")), 4);
    EXPECT_EQ(log.count(QStringLiteral("Monitoring stopped")), 3);
}

TEST_F(DiagnosticServerTest, StartWithoutHostFailsAndOutcomesAfterStopAreDropped)
{
    EXPECT_FALSE(server.startMonitoring());
    start();
    reply(30);
    auto* first = pinger();
    server.stopMonitoring();
    Q_EMIT first->success(5, -1);
    Q_EMIT first->failed(QAbstractSocket::SocketTimeoutError);
    EXPECT_EQ(server.minPing(), 30);
    EXPECT_EQ(server.lostPackets(), 0);
}

TEST_F(DiagnosticServerTest, ThirdLossOfARunWithoutReplyIsUnreachableOnce)
{
    start();
    QSignalSpy unreachable(&server, &DiagnosticServer::unreacheable);
    lose();
    lose();
    EXPECT_EQ(unreachable.count(), 0);
    lose();
    EXPECT_EQ(unreachable.count(), 1);
    lose();
    EXPECT_EQ(unreachable.count(), 1);
}

TEST_F(DiagnosticServerTest, LatencyThresholdsOfRemoteHostAndGateway)
{
    struct Case {
        int kind;
        int rtt;
        Health expected;
    };
    for (const auto& c : { Case { 0, 250, Health::Bad }, Case { 0, 199, Health::Good }, Case { 1, 50, Health::Bad },
             Case { 1, 49, Health::Good } }) {
        DiagnosticServer one;
        auto pingers = std::make_shared<std::vector<ManualPinger*>>();
        monitortest::driveByHand(one, clock, pingers);
        one.serverKind = c.kind;
        one.setHost(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(one.startMonitoring());
        ASSERT_TRUE(monitortest::waitUntil([&] { return !pingers->empty(); }));
        Q_EMIT pingers->back()->success(c.rtt, -1);
        EXPECT_EQ(one.latencyHealth(), c.expected) << c.kind << " " << c.rtt;
        EXPECT_EQ(messages(one.log()).contains(QStringLiteral("High ping detected (%1 ms)").arg(c.rtt)),
            c.expected == Health::Bad);
        EXPECT_EQ(one.health(), c.expected == Health::Bad ? Overall::Unstable : Overall::Stable);
    }
}

TEST_F(DiagnosticServerTest, LatencyOnceRatedNeedsThreeRepliesAndGoesUnknownWhenRepliesStop)
{
    start();
    reply(250);
    ASSERT_EQ(server.latencyHealth(), Health::Bad);
    reply(20);
    EXPECT_EQ(server.latencyHealth(), Health::Bad) << "two values are too few to re-rate";
    reply(20);
    EXPECT_EQ(server.latencyHealth(), Health::Good);
    clock->advance(4s);
    lose();
    EXPECT_EQ(server.latencyHealth(), Health::Unknown);
    EXPECT_EQ(server.jitterHealth(), Health::Unknown);
}

TEST(DiagnosticServerJitter, RatedOnTheNewestFourSamples)
{
    struct Exposed : DiagnosticServer {
        using DiagnosticServer::updateJitterHealth;
    };
    struct Case {
        std::vector<int> samples;
        Health expected;
    };
    const Case cases[] = {
        { { 15, 16, 15, 20 }, Health::Bad }, { { 15, 16, 14, 20 }, Health::Good },
        { { 30, 30 }, Health::Good }, // fewer than three samples
        { { 14, 30, 30, 30, 30 }, Health::Bad }, // the oldest is past the newest four
    };
    for (const auto& c : cases) {
        Exposed server;
        for (int value : c.samples)
            server.jitterSource()->samples.addSample(static_cast<std::uint16_t>(value));
        server.updateJitterHealth();
        EXPECT_EQ(server.jitterHealth(), c.expected) << testing::PrintToString(c.samples);
    }
}

TEST_F(DiagnosticServerTest, LossBurstIsUnreachableAndCriticalUntilItPasses)
{
    start();
    reply(20);
    for (int i = 0; i < 4; ++i) {
        clock->advance(1s);
        lose();
    }
    EXPECT_FALSE(server.isUnreachable());
    EXPECT_EQ(server.packetLossHealth(), Health::Bad) << "three losses within a minute";
    clock->advance(1s);
    lose();
    EXPECT_TRUE(server.isUnreachable());
    EXPECT_EQ(server.health(), Overall::Critical);
    auto lines = server.log();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last()->kind, DiagnosticsLogLine::PacketLossStarted);
    EXPECT_EQ(lines.last()->message, QStringLiteral("Packets: Sent = 6, Received = 1, Lost = 5 (83% loss)"));

    clock->advance(7s);
    reply(20);
    EXPECT_FALSE(server.isUnreachable());
    EXPECT_EQ(server.log().last()->kind, DiagnosticsLogLine::PacketLossStopped);
    EXPECT_EQ(server.log().last()->message, QStringLiteral("Packet loss stopped"));
}

TEST_F(DiagnosticServerTest, SpikesAreCountedAndTwoInAMinuteRateBad)
{
    start();
    for (int i = 0; i < 5; ++i)
        reply(20);
    EXPECT_EQ(server.spikesHealth(), Health::Good);
    reply(60);
    EXPECT_EQ(server.spikes(), 1);
    EXPECT_EQ(server.log().last()->kind, DiagnosticsLogLine::Spike);
    EXPECT_EQ(server.log().last()->message, QStringLiteral("Spike detected (60 ms)"));
    for (int i = 0; i < 10; ++i)
        reply(20);
    clock->advance(10s);
    reply(60);
    EXPECT_EQ(server.spikes(), 2);
    EXPECT_EQ(server.spikesHealth(), Health::Bad);
    clock->advance(61s);
    reply(20);
    EXPECT_EQ(server.spikesHealth(), Health::Good) << "spikes older than a minute no longer count";
}

TEST_F(DiagnosticServerTest, LogFilters)
{
    start();
    server.appendLog(QStringLiteral("loss"), DiagnosticsLogLine::PacketLossStarted);
    server.appendLog(QStringLiteral("back"), DiagnosticsLogLine::PacketLossStopped);
    server.appendLog(QStringLiteral("spike"), DiagnosticsLogLine::Spike);
    const auto all = server.log();
    const qint64 firstTime = all.first()->time;

    struct Case {
        bool onlyLoss;
        bool onlySuccess;
        qint64 from;
        qint64 to;
        int filters;
        QStringList expected;
    };
    const Case cases[] = {
        { true, false, 0, 0, 1, { "loss" } },
        { false, true, 0, 0, 1, { "back" } },
        { true, true, 0, 0, 2, { "loss", "back" } },
        { false, false, 0, firstTime - 1, 1, {} },
        { true, false, firstTime, firstTime + 3600, 3, { "loss" } },
    };
    for (const auto& c : cases) {
        server.setOnlyPacketLoss(c.onlyLoss);
        server.setOnlyPingSuccessful(c.onlySuccess);
        server.setLogFromTimestamp(c.from);
        server.setLogToTimestamp(c.to);
        EXPECT_EQ(server.filterNumber(), c.filters);
        EXPECT_EQ(messages(server.log()), c.expected);
    }
    QSignalSpy changed(&server, &DiagnosticServer::logChanged);
    server.setOnlyPacketLoss(false);
    server.setOnlyPingSuccessful(false);
    server.setLogFromTimestamp(0);
    server.setLogToTimestamp(0);
    EXPECT_EQ(changed.count(), 3) << "one setter had nothing to change";
    EXPECT_EQ(server.log(), all);
}

TEST_F(DiagnosticServerTest, PeriodStatisticsFollowThePeriodLength)
{
    start();
    QSignalSpy period(&server, &DiagnosticServer::periodStatsChanged);
    reply(10);
    EXPECT_EQ(period.count(), 1) << "the first outcome of a run recomputes";
    EXPECT_EQ(server.avgPingForPeriod(), 10);
    EXPECT_FLOAT_EQ(server.packetLossPercForPeriod(), 0.0f) << "no recorded second: the run's loss";
    reply(20);
    reply(30);
    EXPECT_EQ(period.count(), 1);
    reply(40);
    EXPECT_EQ(period.count(), 2) << "then every third outcome";
    EXPECT_EQ(server.avgPingForPeriod(), 25);
    EXPECT_EQ(server.minPingForPeriod(), 10);
    EXPECT_EQ(server.maxPingForPeriod(), 40);

    server.setPeriodMinutes(5);
    EXPECT_EQ(period.count(), 3);
    for (int i = 0; i < 14; ++i)
        reply(10);
    EXPECT_EQ(period.count(), 3);
    reply(10);
    EXPECT_EQ(period.count(), 4) << "five minutes: every fifteenth outcome";
    EXPECT_EQ(server.packetLossPercFor(60), -1.0f);
}

TEST_F(DiagnosticServerTest, PeriodStatisticsCountA0MsAnswerAndSkipLosses)
{
    start();
    reply(0); // loopback answers in under a millisecond
    lose();
    reply(6);
    lose();
    EXPECT_EQ(server.minPing(), 0) << "the run's lowest ping";
    EXPECT_EQ(server.minPingForPeriod(), 0) << "agrees with the run's lowest ping";
    EXPECT_EQ(server.maxPingForPeriod(), 6);
    EXPECT_EQ(server.avgPingForPeriod(), 3) << "the losses count in none of the figures";
}

TEST_F(DiagnosticServerTest, TicksProbeOncePerSecondAndRecordAnsweredSeconds)
{
    // The real tick: a probe per second; answer each one and the seconds become uptime samples.
    start();
    auto* probe = pinger();
    ASSERT_TRUE(monitortest::waitUntil([&] {
        while (!probe->targets.empty() && server.uptimeSource()->samples.snapshot().size() < 2) {
            probe->targets.clear();
            Q_EMIT probe->success(5, -1);
        }
        return server.uptimeSource()->samples.snapshot().size() >= 2;
    }));
    EXPECT_TRUE(server.packetLossSource()->samples.snapshot().empty());
}

TEST_F(DiagnosticServerTest, HostNamesAreResolvedBeforeProbing)
{
    start(QStringLiteral("localhost"));
    ASSERT_TRUE(monitortest::waitUntil([&] { return !pinger()->targets.empty(); }));
    EXPECT_TRUE(pinger()->targets.front().isLoopback());
}

// A name that answers with both families is probed at the address the bound interface can
// reach, wherever the answer lists it; an answer without such an address is none.
TEST_F(DiagnosticServerTest, AHostIsProbedAtAnAddressOfTheBoundFamily)
{
    const QHostAddress v4(QStringLiteral("127.0.0.1"));
    const QHostAddress v6(QStringLiteral("::1"));
    struct Case {
        const char* what;
        QList<QHostAddress> answer;
        QHostAddress bound;
        QHostAddress probed; // null: no probe, the host is unreachable
    };
    const Case cases[] = {
        { "IPv4 interface, AAAA first", { v6, v4 }, QHostAddress(QStringLiteral("127.0.0.5")), v4 },
        { "IPv6 interface, A first", { v4, v6 }, v6, v6 },
        { "no bound address", { v6, v4 }, QHostAddress(), v6 },
        { "IPv4 interface, AAAA only", { v6 }, v4, QHostAddress() },
    };
    for (const Case& c : cases) {
        made->clear();
        DiagnosticServer named;
        monitortest::driveByHand(named, clock, made);
        named.msToNextTick = [] { return 0; };
        named.hostLookup = [&c](const QString&, QObject* receiver, std::function<void(const QHostInfo&)> done) {
            QHostInfo info;
            info.setAddresses(c.answer);
            QTimer::singleShot(0, receiver, [info, done] { done(info); });
            return -1;
        };
        QSignalSpy unreachable(&named, &DiagnosticServer::unreacheable);
        named.setAddress(c.bound);
        named.setHost(QStringLiteral("dual.example"));
        ASSERT_TRUE(named.startMonitoring()) << c.what;
        if (c.probed.isNull()) {
            ASSERT_TRUE(monitortest::waitUntil([&] { return unreachable.count() == 1; })) << c.what;
            EXPECT_TRUE(messages(named.log()).contains(QStringLiteral("No IP found for dual.example"))) << c.what;
            EXPECT_TRUE(made->empty()) << c.what;
            continue;
        }
        ASSERT_TRUE(monitortest::waitUntil([&] { return !made->empty() && !made->back()->targets.empty(); })) << c.what;
        EXPECT_EQ(made->back()->targets.front(), c.probed) << c.what;
        EXPECT_EQ(unreachable.count(), 0) << c.what;
    }
}

} // namespace
