#pragma once

#include "diagnostics/monitor/DiagnosticServer.h"

#include <array>

// The internet entry of an interface's monitoring: two monitored hosts shown as one server. A
// figure is the better of the two hosts' figures, a second counts as lost only when both hosts
// lost it, and a spike counts only when both hosts spiked in the same second. Without a second
// host (none, or the same as the first) the aggregate mirrors the first host.
//
// With two hosts the log shows the aggregate's spikes, one line for each one counted, in place of
// each host's own: a host's spike the other did not share is no spike of the aggregate, and two
// lines for one counted spike read as two.
//
// The aggregate never probes by itself: its inherited series stay empty and the series getters
// answer the first host's. Its displayed figures are kept in the inherited state by the
// connections the constructor makes to both hosts. GUI thread only.
class ServersAggregate : public DiagnosticServer {
    Q_OBJECT
    Q_PROPERTY(bool server2Available READ server2Available NOTIFY server2AvailableChanged)
    Q_PROPERTY(QString host2 READ host2 NOTIFY host2Changed)
    Q_PROPERTY(RTT_SamplesGenerator* source2 READ source2 CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* jitterSource2 READ jitterSource2 CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* packetLossSource2 READ packetLossSource2 CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* packetLossPercSource2 READ packetLossPercSource2 CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* uptimeSource2 READ uptimeSource2 CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* aggregatePacketLossSource READ aggregatePacketLossSource CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* aggregateUptimeSource READ aggregateUptimeSource CONSTANT)
    Q_PROPERTY(int lastPingHost1 READ lastPingHost1 NOTIFY lastPingHost1Changed)
    Q_PROPERTY(int lastPingHost2 READ lastPingHost2 NOTIFY lastPingHost2Changed)
public:
    explicit ServersAggregate(QObject* parent = nullptr);

    RTT_SamplesGenerator* source() const override { return firstServer->source(); }
    RTT_SamplesGenerator* jitterSource() const override { return firstServer->jitterSource(); }
    RTT_SamplesGenerator* packetLossSource() const override { return firstServer->packetLossSource(); }
    RTT_SamplesGenerator* packetLossPercSource() const override { return firstServer->packetLossPercSource(); }
    RTT_SamplesGenerator* uptimeSource() const override { return firstServer->uptimeSource(); }
    float packetLossPercFor(int seconds) const override;
    void setHost(const QString& host) override;
    QString host() const override { return firstServer->host(); }
    bool isUnreachable() const override;
    void setAddress(const QHostAddress& address) override;
    void setProtocolPort(Pinger::Protocol protocol, std::uint16_t port) override;
    Pinger::Protocol pingProtocol() const override { return firstServer->pingProtocol(); }
    bool startMonitoring() override;
    void stopMonitoring() override;
    bool isMonitoring() const override { return firstServer->isMonitoring(); }

    void setHost2(const QString& host);
    bool server2Available() const { return secondAvailable; }
    QString host2() const { return secondServer->host(); }
    RTT_SamplesGenerator* source2() const { return secondServer->source(); }
    RTT_SamplesGenerator* jitterSource2() const { return secondServer->jitterSource(); }
    RTT_SamplesGenerator* packetLossSource2() const { return secondServer->packetLossSource(); }
    RTT_SamplesGenerator* packetLossPercSource2() const { return secondServer->packetLossPercSource(); }
    RTT_SamplesGenerator* uptimeSource2() const { return secondServer->uptimeSource(); }
    RTT_SamplesGenerator* aggregatePacketLossSource() const { return aggregateLoss; }
    RTT_SamplesGenerator* aggregateUptimeSource() const { return aggregateUptime; }
    int lastPingHost1() const { return firstServer->lastPing(); }
    int lastPingHost2() const { return secondServer->lastPing(); }

    // The two hosts, for tests and the interface that wires them.
    DiagnosticServer* first() const { return firstServer; }
    DiagnosticServer* second() const { return secondServer; }

Q_SIGNALS:
    void server2AvailableChanged(bool value);
    void host2Changed(const QString& host);
    void lastPingHost1Changed(int value);
    void lastPingHost2Changed(int value);

protected:
    // Both hosts' answers: the chart draws a line for each, and the caption's figures sum up
    // what it draws.
    RTT_SamplesGenerator::WindowStats periodRttStats(int seconds) const override;

private:
    bool eitherRunning() const { return firstServer->isMonitoring() || secondServer->isMonitoring(); }
    struct SecondRecord {
        RttClock::time_point time;
        bool lost = false;
        bool spikeSeen = false;
        int spikeRtt = 0;
        bool fresh = false;
    };

    int combineValue(int first, int second) const;
    MetricHealth combineHealth(MetricHealth first, MetricHealth second) const;
    void updateServer2Available();
    void resetAggregate();
    void onSecondRecorded(int server, RttClock::time_point time, bool lost);
    void connectServer(int index);

    DiagnosticServer* firstServer;
    DiagnosticServer* secondServer;
    RTT_SamplesGenerator* aggregateLoss;
    RTT_SamplesGenerator* aggregateUptime;
    bool secondAvailable = false;
    std::array<SecondRecord, 2> records;
    std::array<int, 2> spikesSeen { 0, 0 };
    std::array<bool, 2> unreachableFlags { false, false };
    std::deque<SteadyClock::time_point> aggregateSpikeTimes;
    std::uint64_t lostSeconds = 0;
    std::uint64_t answeredSeconds = 0;
};
