#pragma once

#include "diagnostics/monitor/DiagnosticsLogLine.h"
#include "diagnostics/pingers/Pinger.h"
#include "monitoring/rtt/RTT_SamplesGenerator.h"
#include "runtime/net/HostLookup.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QTimer;

// One host watched for the real-time monitoring screens: probed once a second over ICMP, TCP or
// DNS, its replies and losses kept as time series for the charts, running and period statistics,
// four health ratings and an overall one, and a diagnostic log with filters. QML binds to the
// properties directly.
//
// Files: DiagnosticServer.cpp (host, protocol, the monitoring loop, statistics),
// DiagnosticServerHealth.cpp (the ratings, the unreachable rule, the log and its filters).
//
// Contract: set the host (and the protocol and port), then startMonitoring; the first probe
// leaves 50 ms after the next whole second of the system clock, one probe per second after that,
// each with an 850 ms time-out so that every probe ends before the next. A run's statistics
// start fresh at every start; stopMonitoring keeps them and the pinger. A change of host,
// protocol or port while monitoring stops and starts a new run. Results of an earlier run (host
// lookups, probe outcomes) are told apart by a generation number and dropped.
//
// Threads: GUI thread only; the lookup, the pinger and the timer answer through the event loop.
// The series lock internally; this class locks nothing.
class DiagnosticServer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString host READ host NOTIFY hostChanged)
    Q_PROPERTY(RTT_SamplesGenerator* source READ source CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* jitterSource READ jitterSource CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* packetLossSource READ packetLossSource CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* packetLossPercSource READ packetLossPercSource CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* uptimeSource READ uptimeSource CONSTANT)
    Q_PROPERTY(ServerHealth health READ health NOTIFY healthChanged)
    Q_PROPERTY(MetricHealth latencyHealth READ latencyHealth NOTIFY latencyHealthChanged)
    Q_PROPERTY(MetricHealth packetLossHealth READ packetLossHealth NOTIFY packetLossHealthChanged)
    Q_PROPERTY(MetricHealth jitterHealth READ jitterHealth NOTIFY jitterHealthChanged)
    Q_PROPERTY(MetricHealth spikesHealth READ spikesHealth NOTIFY spikesHealthChanged)
    Q_PROPERTY(int minPing READ minPing NOTIFY minPingChanged)
    Q_PROPERTY(int maxPing READ maxPing NOTIFY maxPingChanged)
    Q_PROPERTY(int avgPing READ avgPing NOTIFY avgPingChanged)
    Q_PROPERTY(int lastPing READ lastPing NOTIFY lastPingChanged)
    Q_PROPERTY(int lostPackets READ lostPackets NOTIFY lostPacketsChanged)
    Q_PROPERTY(float packetLossPerc READ packetLossPerc NOTIFY packetLossPercChanged)
    Q_PROPERTY(int minJitter READ minJitter NOTIFY minJitterChanged)
    Q_PROPERTY(int avgJitter READ avgJitter NOTIFY avgJitterChanged)
    Q_PROPERTY(int maxJitter READ maxJitter NOTIFY maxJitterChanged)
    Q_PROPERTY(int spikes READ spikes NOTIFY spikesChanged)
    Q_PROPERTY(bool onlyPacketLoss READ onlyPacketLoss WRITE setOnlyPacketLoss NOTIFY onlyPacketLossChanged)
    Q_PROPERTY(
        bool onlyPingSuccessful READ onlyPingSuccessful WRITE setOnlyPingSuccessful NOTIFY onlyPingSuccessfulChanged)
    Q_PROPERTY(qint64 logFromTimestamp READ logFromTimestamp WRITE setLogFromTimestamp NOTIFY logFromTimestampChanged)
    Q_PROPERTY(qint64 logToTimestamp READ logToTimestamp WRITE setLogToTimestamp NOTIFY logToTimestampChanged)
    Q_PROPERTY(int filterNumber READ filterNumber NOTIFY filterNumberChanged)
    Q_PROPERTY(QList<DiagnosticsLogLine*> log READ log NOTIFY logChanged)
    Q_PROPERTY(Pinger::Protocol pingProtocol READ pingProtocol NOTIFY pingProtocolChanged)
    Q_PROPERTY(int periodMinutes READ periodMinutes WRITE setPeriodMinutes NOTIFY periodMinutesChanged)
    Q_PROPERTY(int avgPingForPeriod READ avgPingForPeriod NOTIFY periodStatsChanged)
    Q_PROPERTY(int minPingForPeriod READ minPingForPeriod NOTIFY periodStatsChanged)
    Q_PROPERTY(int maxPingForPeriod READ maxPingForPeriod NOTIFY periodStatsChanged)
    Q_PROPERTY(int avgJitterForPeriod READ avgJitterForPeriod NOTIFY periodStatsChanged)
    Q_PROPERTY(float packetLossPercForPeriod READ packetLossPercForPeriod NOTIFY periodStatsChanged)
public:
    enum class ServerHealth { Unknown = 0, Stable = 1, Unstable = 2, Critical = 3 };
    Q_ENUM(ServerHealth)
    enum class MetricHealth { Unknown = 0, Good = 1, Bad = 2 };
    Q_ENUM(MetricHealth)

    using SteadyClock = std::chrono::steady_clock;
    // Makes the pinger of a protocol (with the TCP port), a child of the server.
    using PingerMaker = std::function<Pinger*(Pinger::Protocol protocol, std::uint16_t port, QObject* parent)>;
    // Starts the lookup of a host name whose answer reaches `done` on the receiver's thread;
    // returns the id hostlookup::drop takes.
    using HostLookup
        = std::function<int(const QString& host, QObject* receiver, std::function<void(const QHostInfo&)> done)>;

    static constexpr std::chrono::milliseconds probeTimeout { 850 };
    // Replies silent this long turn a Bad latency or jitter rating back to Unknown.
    static constexpr std::chrono::seconds staleReplyAge { 3 };
    // Latency thresholds: the gateway's and every other host's.
    static constexpr int gatewayLatencyLimitMs = 50;
    static constexpr int remoteLatencyLimitMs = 200;

    explicit DiagnosticServer(QObject* parent = nullptr);
    ~DiagnosticServer() override;

    // 0 for a remote host, 1 for the gateway (selects the latency threshold).
    int serverKind = 0;
    // Whether a run's start and stop are logged; an aggregate logs them once for its servers.
    bool logsRunEdges = true;
    // Tests hand in their own pingers and clock; the defaults are the system's.
    PingerMaker pingerMaker;
    std::function<SteadyClock::time_point()> steadyNow = [] { return SteadyClock::now(); };
    // Milliseconds to the next probe tick (50 ms after the next whole second of the system clock).
    std::function<int()> msToNextTick;
    HostLookup hostLookup = [](const QString& host, QObject* receiver, std::function<void(const QHostInfo&)> done) {
        return hostlookup::start(host, receiver, std::move(done));
    };

    // The address of an answered lookup that probes leaving from `bound` can reach: the first
    // of the bound address's family (any first address without a bound one); null when none is.
    static QHostAddress reachableAddress(const QList<QHostAddress>& addresses, const QHostAddress& bound);

    virtual RTT_SamplesGenerator* source() const { return rttSeries; }
    virtual RTT_SamplesGenerator* jitterSource() const { return jitterSeries; }
    virtual RTT_SamplesGenerator* packetLossSource() const { return lossSeries; }
    virtual RTT_SamplesGenerator* packetLossPercSource() const { return lossPercSeries; }
    virtual RTT_SamplesGenerator* uptimeSource() const { return uptimeSeries; }
    // The share of lost seconds among the recorded seconds of the window; -1 when none.
    virtual float packetLossPercFor(int seconds) const;
    virtual int lastPing() const { return lastPingValue; }
    virtual void setHost(const QString& host);
    virtual QString host() const { return hostName; }
    virtual bool isUnreachable() const;
    // The local address the probes leave from, from the next probe on.
    virtual void setAddress(const QHostAddress& address);
    virtual void setProtocolPort(Pinger::Protocol protocol, std::uint16_t port);
    virtual Pinger::Protocol pingProtocol() const { return protocol; }
    std::uint16_t pingPort() const { return port; }
    // False (and an Error line) without a host; true when a run is on, also one already running.
    virtual bool startMonitoring();
    virtual void stopMonitoring();
    virtual bool isMonitoring() const { return monitoring; }

    ServerHealth health() const { return overallHealth; }
    MetricHealth latencyHealth() const { return latency; }
    MetricHealth packetLossHealth() const { return packetLoss; }
    MetricHealth jitterHealth() const { return jitter; }
    MetricHealth spikesHealth() const { return spikeHealth; }
    int minPing() const { return minPingValue; }
    int maxPing() const { return maxPingValue; }
    int avgPing() const { return avgPingValue; }
    int lostPackets() const { return lostPacketsValue; }
    int consecutiveLostPackets() const { return consecutiveLost; }
    float packetLossPerc() const { return packetLossPercValue; }
    int minJitter() const { return minJitterValue; }
    int avgJitter() const { return avgJitterValue; }
    int maxJitter() const { return maxJitterValue; }
    int spikes() const { return spikesValue; }
    // The round trip of this run's latest spike, 0 before the first.
    int latestSpikeRtt() const { return lastSpikeRtt; }
    bool onlyPacketLoss() const { return filterPacketLoss; }
    bool onlyPingSuccessful() const { return filterPingSuccessful; }
    qint64 logFromTimestamp() const { return logFrom; }
    qint64 logToTimestamp() const { return logTo; }
    int filterNumber() const { return static_cast<int>(activeFilters); }
    // The lines that pass the filters; the whole log (not copied) when no filter is active.
    QList<DiagnosticsLogLine*> log() const;
    int periodMinutes() const { return period; }
    int avgPingForPeriod() const { return avgPingPeriod; }
    int minPingForPeriod() const { return minPingPeriod; }
    int maxPingForPeriod() const { return maxPingPeriod; }
    int avgJitterForPeriod() const { return avgJitterPeriod; }
    float packetLossPercForPeriod() const { return lossPercPeriod; }

    void setOnlyPacketLoss(bool value);
    void setOnlyPingSuccessful(bool value);
    void setLogFromTimestamp(qint64 value);
    void setLogToTimestamp(qint64 value);
    void setPeriodMinutes(int minutes);

    // Adds a line to the log (the interface adds its own lines about the gateway).
    void appendLog(const QString& message, int kind);

public Q_SLOTS:
    void bumpSampleTick();

Q_SIGNALS:
    void rttMeasured(int rtt);
    void messageLogged(DiagnosticsLogLine* line);
    void unreacheable();
    void periodMinutesChanged(int value);
    void periodStatsChanged();
    void hostChanged(const QString& host);
    void healthChanged(DiagnosticServer::ServerHealth value);
    void latencyHealthChanged(DiagnosticServer::MetricHealth value);
    void packetLossHealthChanged(DiagnosticServer::MetricHealth value);
    void jitterHealthChanged(DiagnosticServer::MetricHealth value);
    void spikesHealthChanged(DiagnosticServer::MetricHealth value);
    void minPingChanged(int value);
    void maxPingChanged(int value);
    void avgPingChanged(int value);
    void lastPingChanged(int value);
    void lostPacketsChanged(int value);
    void consecutiveLostPacketsChanged(int value);
    void packetLossPercChanged(float value);
    void minJitterChanged(int value);
    void avgJitterChanged(int value);
    void maxJitterChanged(int value);
    void spikesChanged(int value);
    void logChanged(const QList<DiagnosticsLogLine*>& value);
    void onlyPacketLossChanged(bool value);
    void onlyPingSuccessfulChanged(bool value);
    void logFromTimestampChanged(qint64 value);
    void logToTimestampChanged(qint64 value);
    void filterNumberChanged(qint64 value);
    void pingProtocolChanged(Pinger::Protocol protocol);

protected:
    // The statistics of one run.
    struct ServerStats {
        int rttMin = INT_MAX;
        int rttMax = INT_MIN;
        std::uint64_t rttCount = 0;
        std::int32_t rttSum = 0;
        double jitterEstimate = 0.0;
        int previousRtt = -1;
        int jitterMin = -1;
        int jitterMax = 0;
        std::int64_t jitterSum = 0;
        std::uint64_t jitterCount = 0;
        std::uint64_t received = 0;
        std::uint64_t lost = 0;
        std::uint64_t spikes = 0;
        std::deque<int> recentRtts; // the last `recentCapacity` RTTs, oldest first
    };
    static constexpr std::size_t recentCapacity = 10;

    // Setters of the displayed figures: store and signal on change.
    void setMinPing(int value);
    void setMaxPing(int value);
    void setAvgPing(int value);
    void setLastPing(int value);
    void setLostPackets(int value);
    void setConsecutiveLostPackets(int value);
    void setPacketLossPerc(float value);
    void setMinJitter(int value);
    void setAvgJitter(int value);
    void setMaxJitter(int value);
    void setSpikes(int value);
    // A rating change: stored, signalled, and `health` recomputed.
    void setLatencyHealth(MetricHealth value);
    void setJitterHealth(MetricHealth value);
    void setPacketLossHealthValue(MetricHealth value);
    void setSpikesHealth(MetricHealth value);
    void setHealth(ServerHealth value);

    void updateLatencyHealth();
    void updateJitterHealth();
    void updatePacketLossHealth(SteadyClock::time_point now);
    void updateSpikesHealth(SteadyClock::time_point now);
    bool isSpike(int value, int margin) const;
    ServerHealth computeHealth() const;
    void updatePeriodStats();
    // The answered round trips of the last `seconds` the period figures sum up: this server's
    // own line of the chart.
    virtual RTT_SamplesGenerator::WindowStats periodRttStats(int seconds) const
    {
        return source()->statsForLastSeconds(seconds, true);
    }
    // A line of another server joins this log (it stays owned by its server).
    void joinLog(DiagnosticsLogLine* line);

private:
    void resetStatistics();
    void onSamplesCleared();
    void onHostResolved(const QHostInfo& info, int lookupGeneration);
    void startPinging(const QHostAddress& target);
    Pinger* createPinger();
    void onTick(const QHostAddress& target);
    void armTick(const QHostAddress& target);
    void onPingSuccess(int rtt);
    void onPingFailed();
    void updatePacketLoss(SteadyClock::time_point now);
    void setFilterCount();
    void dropOlderThan(std::deque<SteadyClock::time_point>& times, SteadyClock::time_point now);

    RTT_SamplesGenerator* rttSeries;
    RTT_SamplesGenerator* jitterSeries;
    RTT_SamplesGenerator* lossSeries;
    RTT_SamplesGenerator* lossPercSeries;
    RTT_SamplesGenerator* uptimeSeries;

    QString hostName;
    QHostAddress bindAddress;
    Pinger::Protocol protocol = Pinger::Protocol::Icmp;
    std::uint16_t port = 0;
    QPointer<Pinger> pinger;
    QTimer* tickTimer = nullptr;
    bool monitoring = false;
    int generation = 0;
    int lookupId = -1;

    bool pingSent = false;
    bool replySinceTick = false;
    SteadyClock::time_point lastReplyTime;
    int periodTicksLeft = 3;
    ServerStats stats;

    std::deque<SteadyClock::time_point> lossTimes;
    std::deque<SteadyClock::time_point> spikeTimes;
    bool lossBurst = false;
    std::uint64_t lossyMinutes = 0;
    std::optional<SteadyClock::time_point> lastMinuteCheck;

    MetricHealth latency = MetricHealth::Unknown;
    MetricHealth packetLoss = MetricHealth::Unknown;
    MetricHealth jitter = MetricHealth::Unknown;
    MetricHealth spikeHealth = MetricHealth::Unknown;
    ServerHealth overallHealth = ServerHealth::Unknown;

    int minPingValue = 0;
    int maxPingValue = 0;
    int avgPingValue = 0;
    int lastPingValue = 0;
    int lostPacketsValue = 0;
    int consecutiveLost = 0;
    float packetLossPercValue = 0.0f;
    int minJitterValue = 0;
    int avgJitterValue = 0;
    int maxJitterValue = 0;
    int spikesValue = 0;
    int lastSpikeRtt = 0;

    QList<DiagnosticsLogLine*> lines;
    bool filterPacketLoss = false;
    bool filterPingSuccessful = false;
    qint64 logFrom = 0;
    qint64 logTo = 0;
    qint64 activeFilters = 0;

    int period = 1;
    int avgPingPeriod = -1;
    int minPingPeriod = -1;
    int maxPingPeriod = -1;
    int avgJitterPeriod = -1;
    float lossPercPeriod = -1.0f;
};
