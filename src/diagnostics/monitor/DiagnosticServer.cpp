/*
 * Runs the monitoring loop of one host and turns each probe's outcome into figures and chart
 * series. startMonitoring clears the figures and obtains an address, startPinging wires the pinger
 * and arms a timer, and each onTick books the second that ended, sends the next probe and re-arms
 * the timer. Outcomes arrive through onPingSuccess and onPingFailed, and a reply sets
 * replySinceTick for the next tick to read. The lookup and pinger callbacks capture their run's
 * generation, which stopMonitoring raises, so they do nothing once that run is over.
 */
#include "diagnostics/monitor/DiagnosticServer.h"

#include "app/log/Log.h"
#include "diagnostics/pingers/DnsPinger.h"
#include "diagnostics/pingers/IcmpPinger.h"
#include "diagnostics/pingers/TcpPinger.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

Pinger* systemPinger(Pinger::Protocol protocol, std::uint16_t port, QObject* parent)
{
    switch (protocol) {
    case Pinger::Protocol::Tcp: return new TcpPinger(port, parent);
    // Monitoring "over UDP" times DNS queries to the host.
    case Pinger::Protocol::Udp: return new DnsPinger(parent);
    default: return new IcmpPinger(parent);
    }
}

// The delay runs from 51 to 1050 ms: 200 ms into a second it is 850, landing 50 ms into the next
// one. onTick relies on being past the boundary when it names the second that ended.
int msToWholeSecondTick()
{
    return static_cast<int>(1050 - QDateTime::currentMSecsSinceEpoch() % 1000);
}

} // namespace

DiagnosticServer::DiagnosticServer(QObject* parent)
    : QObject(parent)
    , pingerMaker(systemPinger)
    , msToNextTick(msToWholeSecondTick)
    , rttSeries(new RTT_SamplesGenerator(this, 0, false))
    , jitterSeries(new RTT_SamplesGenerator(this, 0, false))
    , lossSeries(new RTT_SamplesGenerator(this, 0, false))
    , lossPercSeries(new RTT_SamplesGenerator(this, 0, false))
    , uptimeSeries(new RTT_SamplesGenerator(this, 0, false))
{
    connect(rttSeries, &RTT_SamplesGenerator::sampleAdded, this, &DiagnosticServer::bumpSampleTick);
    // Runs inside the emission, so the other series and the statistics are emptied before the
    // emitter goes on.
    connect(rttSeries, &RTT_SamplesGenerator::samplesCleared, this, &DiagnosticServer::onSamplesCleared,
        Qt::DirectConnection);
}

DiagnosticServer::~DiagnosticServer()
{
    // The lookup's callback captures this object; -1 means that no lookup is pending.
    if (lookupId >= 0)
        hostlookup::drop(lookupId);
}

// The old run ends before the name changes. An empty new host leaves monitoring off, because
// startMonitoring refuses it.
void DiagnosticServer::setHost(const QString& host)
{
    if (host == hostName)
        return;
    const bool wasMonitoring = monitoring;
    if (wasMonitoring)
        stopMonitoring();
    // Deletion is deferred, as a slot reached through the pinger's own signal, such as one on
    // rttMeasured, can call this.
    if (pinger)
        pinger->deleteLater();
    pinger = nullptr;
    hostName = host;
    Q_EMIT hostChanged(hostName);
    if (wasMonitoring)
        startMonitoring();
}

void DiagnosticServer::setProtocolPort(Pinger::Protocol newProtocol, std::uint16_t newPort)
{
    if (newProtocol == protocol && newPort == port)
        return;
    const bool wasMonitoring = monitoring;
    if (wasMonitoring)
        stopMonitoring();
    protocol = newProtocol;
    port = newPort;
    Q_EMIT pingProtocolChanged(protocol);
    LOG(debug, makeFormat("[Diagnostics][%1%] Protocol/port changed") % hostName.toStdString());
    // Protocol and port are fixed when a pinger is made, so the next run needs a new one.
    if (pinger)
        pinger->deleteLater();
    pinger = nullptr;
    if (wasMonitoring)
        startMonitoring();
}

void DiagnosticServer::setAddress(const QHostAddress& address)
{
    if (address == bindAddress)
        return;
    // A lookup answered from now on also picks its target by this address.
    bindAddress = address;
    if (pinger)
        pinger->bindAddress = address;
}

bool DiagnosticServer::startMonitoring()
{
    if (hostName.isEmpty()) {
        LOG(error, "Cannot start monitoring without an host set");
        return false;
    }
    if (monitoring)
        return true;
    resetStatistics();
    QHostAddress literal;
    if (literal.setAddress(hostName)) {
        const int runGeneration = generation;
        // Deferred, because startPinging returns at once while `monitoring` is false, and that is
        // set at the end of this method. The generation test drops the call if the run was stopped
        // in the meantime.
        QTimer::singleShot(0, this, [this, literal, runGeneration] {
            if (runGeneration == generation)
                startPinging(literal);
        });
    } else {
        const int lookupGeneration = generation;
        lookupId = hostLookup(hostName, this, [this, lookupGeneration](const QHostInfo& info) {
            lookupId = -1;
            onHostResolved(info, lookupGeneration);
        });
    }
    if (logsRunEdges)
        appendLog(tr("Monitoring started"), DiagnosticsLogLine::General);
    monitoring = true;
    return true;
}

void DiagnosticServer::stopMonitoring()
{
    if (!monitoring)
        return;
    if (tickTimer) {
        tickTimer->stop();
        tickTimer->deleteLater();
        tickTimer = nullptr;
    }
    if (logsRunEdges)
        appendLog(tr("Monitoring stopped"), DiagnosticsLogLine::General);
    // Cuts off the callbacks of this run. A pending lookup is not cancelled; its answer is ignored
    // in onHostResolved.
    ++generation;
    monitoring = false;
}

// Each booked second is one sample in either the loss or the uptime series: 3 lost and 57 answered
// give 5 percent. The -1 keeps "nothing recorded" apart from "nothing lost".
float DiagnosticServer::packetLossPercFor(int seconds) const
{
    const int lost = packetLossSource()->countForLastSeconds(seconds);
    const int up = uptimeSource()->countForLastSeconds(seconds);
    if (lost + up <= 0)
        return -1.0f;
    return static_cast<float>(static_cast<double>(lost) / (lost + up) * 100.0);
}

void DiagnosticServer::setPeriodMinutes(int minutes)
{
    if (minutes == period)
        return;
    period = minutes;
    Q_EMIT periodMinutesChanged(period);
    updatePeriodStats();
    Q_EMIT periodStatsChanged();
    // Three samples per minute of the period, so 5 minutes refresh every 15 samples; the lower
    // bound covers a period of 0 or less.
    periodTicksLeft = std::max(3, 3 * period);
}

// Connected to the RTT series, which gets a sample for replies and losses alike. resetStatistics
// sets the counter to 1, so a run's first sample refreshes the period figures at once.
void DiagnosticServer::bumpSampleTick()
{
    if (--periodTicksLeft > 0)
        return;
    updatePeriodStats();
    Q_EMIT periodStatsChanged();
    periodTicksLeft = std::max(3, 3 * period);
}

void DiagnosticServer::onHostResolved(const QHostInfo& info, int lookupGeneration)
{
    if (lookupGeneration != generation)
        return;
    // Both failures below leave `monitoring` true with no timer armed, so no probe is sent until
    // the run is stopped and started again.
    if (info.error() != QHostInfo::NoError) {
        Q_EMIT unreacheable();
        appendLog(
            QStringLiteral("Cannot resolve %1: %2").arg(hostName, info.errorString()), DiagnosticsLogLine::General);
        return;
    }
    // An interface of one family cannot reach an address of the other: such answers count as none.
    const QHostAddress address = reachableAddress(info.addresses(), bindAddress);
    if (address.isNull()) {
        Q_EMIT unreacheable();
        appendLog(QStringLiteral("No IP found for %1").arg(hostName), DiagnosticsLogLine::General);
        return;
    }
    LOG(debug,
        makeFormat("[Diagnostic] Resolved: %1% -> %2%") % hostName.toStdString() % address.toString().toStdString());
    startPinging(address);
}

QHostAddress DiagnosticServer::reachableAddress(const QList<QHostAddress>& addresses, const QHostAddress& bound)
{
    // value(0) yields a null address for an empty list, so the caller needs one test for both
    // cases.
    if (bound.isNull())
        return addresses.value(0);
    for (const QHostAddress& address : addresses)
        if (address.protocol() == bound.protocol())
            return address;
    return {};
}

// Expects `protocol`, `port` and `bindAddress` to be current; later changes of the address are
// written to the pinger by setAddress.
Pinger* DiagnosticServer::createPinger()
{
    Pinger* made = pingerMaker(protocol, port, this);
    made->bindAddress = bindAddress;
    return made;
}

void DiagnosticServer::startPinging(const QHostAddress& target)
{
    if (!monitoring)
        return;
    if (tickTimer) {
        tickTimer->stop();
        tickTimer->deleteLater();
        tickTimer = nullptr;
    }
    if (!pinger)
        pinger = createPinger();
    // A reused pinger still has the callbacks of its earlier run; they would do nothing, but would
    // pile up with each start.
    disconnect(pinger, &Pinger::failed, this, nullptr);
    disconnect(pinger, &Pinger::success, this, nullptr);
    const int runGeneration = generation;
    connect(pinger, &Pinger::failed, this, [this, runGeneration] {
        if (runGeneration == generation)
            onPingFailed();
    });
    connect(pinger, &Pinger::success, this, [this, runGeneration](int rtt, int) {
        if (runGeneration == generation)
            onPingSuccess(rtt);
    });
    tickTimer = new QTimer(this);
    // Single-shot and re-armed with a fresh delay at each tick, so lateness does not add up and
    // the ticks follow the system clock.
    tickTimer->setSingleShot(true);
    connect(tickTimer, &QTimer::timeout, this, [this, target] { onTick(target); });
    tickTimer->start(msToNextTick());
}

void DiagnosticServer::onTick(const QHostAddress& target)
{
    // A run's first tick has no probe behind it and books nothing.
    if (pingSent) {
        // The second that has just ended, stamped at its start.
        const qint64 secondStart = (QDateTime::currentMSecsSinceEpoch() / 1000 - 1) * 1000;
        // A tick at 7050 ms gives 7050 / 1000 - 1 = 6, so the stamp is 6000, the second in which
        // the probe left.
        const auto stamp = RttClock::fromMilliseconds(secondStart);
        if (replySinceTick) {
            uptimeSeries->samples.addSample(0, stamp);
        } else {
            lossSeries->samples.addSample(0, stamp);
            // The run's loss so far, rounded to a whole percent (12.5 becomes 13), is recorded in
            // lost seconds alone.
            lossPercSeries->samples.addSample(static_cast<std::uint16_t>(std::round(packetLossPercValue)), stamp);
        }
        replySinceTick = false;
    }
    if (pinger) {
        pinger->ping(target, probeTimeout);
        pingSent = true;
    }
    // stopMonitoring clears the timer, and a slot may have called it during this tick.
    if (tickTimer)
        tickTimer->start(msToNextTick());
}

void DiagnosticServer::onPingSuccess(int rtt)
{
    if (!monitoring)
        return;
    const auto now = steadyNow();
    setConsecutiveLostPackets(0);
    rttSeries->samples.addSample(static_cast<std::uint16_t>(rtt));
    updateLatencyHealth();

    stats.rttMin = std::min(stats.rttMin, rtt);
    stats.rttMax = std::max(stats.rttMax, rtt);
    ++stats.rttCount;
    stats.rttSum += rtt;
    replySinceTick = true;
    lastReplyTime = now;

    // The estimate moves a sixteenth of the way towards each new difference: replies of 20 and 52
    // ms differ by 32, so it goes from 0 to 2.0, and another 52 brings it to 1.875, stored as 1. A
    // run's first reply has nothing to compare with and adds 0.
    if (stats.previousRtt >= 0)
        stats.jitterEstimate += (std::abs(rtt - stats.previousRtt) - stats.jitterEstimate) * 0.0625;
    stats.previousRtt = rtt;
    const int jitterSample = static_cast<int>(stats.jitterEstimate);
    jitterSeries->samples.addSample(static_cast<std::uint16_t>(jitterSample));
    if (stats.jitterMin == -1 || jitterSample < stats.jitterMin)
        stats.jitterMin = jitterSample;
    stats.jitterMax = std::max(stats.jitterMax, jitterSample);
    stats.jitterSum += jitterSample;
    ++stats.jitterCount;
    setMinJitter(stats.jitterMin);
    setMaxJitter(stats.jitterMax);
    setAvgJitter(static_cast<int>(stats.jitterSum / static_cast<std::int64_t>(stats.jitterCount)));
    updateJitterHealth();

    setMinPing(stats.rttMin);
    setMaxPing(stats.rttMax);
    setAvgPing(static_cast<int>(static_cast<double>(stats.rttSum) / static_cast<double>(stats.rttCount)));
    setLastPing(rtt);
    ++stats.received;
    updatePacketLoss(now);

    // The reply joins recentRtts after this test, so the deque still holds just the earlier ones.
    if (isSpike(rtt, 3)) {
        ++stats.spikes;
        lastSpikeRtt = rtt;
        setSpikes(static_cast<int>(stats.spikes));
        appendLog(tr("Spike detected (%1 ms)").arg(rtt), DiagnosticsLogLine::Spike);
        spikeTimes.push_back(now);
    }
    stats.recentRtts.push_back(rtt);
    if (stats.recentRtts.size() > recentCapacity)
        stats.recentRtts.pop_front();
    updateSpikesHealth(now);
    // Sent last, so that slots find the figures updated.
    Q_EMIT rttMeasured(rtt);
}

void DiagnosticServer::onPingFailed()
{
    if (!monitoring)
        return;
    const auto now = steadyNow();
    ++stats.lost;
    lossTimes.push_back(now);
    // Equality makes this fire at the third loss and not again at the fourth; a single reply
    // before it prevents it.
    if (stats.lost == 3 && stats.received == 0)
        Q_EMIT unreacheable();
    rttSeries->samples.addSample(RTT_Sample::lostMark);
    setLostPackets(static_cast<int>(stats.lost));
    setConsecutiveLostPackets(consecutiveLost + 1);
    updatePacketLoss(now);
    updateSpikesHealth(now);
    // lastReplyTime begins at the run's start, so a host that has not answered yet gets the same
    // grace: the ratings hold at 2.9 s and turn Unknown at 3.9 s.
    if (now - lastReplyTime > staleReplyAge) {
        setLatencyHealth(MetricHealth::Unknown);
        setJitterHealth(MetricHealth::Unknown);
    }
}

void DiagnosticServer::updatePacketLoss(SteadyClock::time_point now)
{
    const auto total = stats.lost + stats.received;
    // Both callers count their outcome first: 1 lost and 7 received give 12.5.
    setPacketLossPerc(total == 0 ? 0.0f : static_cast<float>(static_cast<double>(stats.lost) / total * 100.0));
    updatePacketLossHealth(now);
}

// Leaves the signal to its callers. A figure without data in the window becomes -1.
void DiagnosticServer::updatePeriodStats()
{
    const int window = period * 60;
    const auto rtt = periodRttStats(window);
    if (rtt.count > 0) {
        avgPingPeriod = static_cast<int>(std::round(rtt.average));
        minPingPeriod = static_cast<int>(rtt.minimum);
        maxPingPeriod = static_cast<int>(rtt.maximum);
    } else {
        avgPingPeriod = minPingPeriod = maxPingPeriod = -1;
    }
    const auto jitterStats = jitterSource()->statsForLastSeconds(window, false);
    avgJitterPeriod = jitterStats.count > 0 ? static_cast<int>(std::round(jitterStats.average)) : -1;
    const float loss = packetLossPercFor(window);
    // Until a second has been booked in the window the share is -1, and the run's own percentage
    // stands in.
    lossPercPeriod = loss >= 0 ? loss : packetLossPercValue;
}

// Also reached when other code clears the RTT series through source(); the displayed figures then
// stay until the next outcome.
void DiagnosticServer::onSamplesCleared()
{
    jitterSeries->samples.clear();
    lossSeries->samples.clear();
    lossPercSeries->samples.clear();
    uptimeSeries->samples.clear();
    stats = ServerStats();
}

void DiagnosticServer::resetStatistics()
{
    // Clears the other four series too, through onSamplesCleared.
    rttSeries->samples.clear();
    stats = ServerStats();
    setMinPing(0);
    setMaxPing(0);
    setAvgPing(0);
    setLastPing(0);
    setLostPackets(0);
    setConsecutiveLostPackets(0);
    setPacketLossPerc(0.0f);
    setMinJitter(0);
    setMaxJitter(0);
    setAvgJitter(0);
    setSpikes(0);
    lastSpikeRtt = 0;
    lossTimes.clear();
    lastMinuteCheck.reset();
    lossyMinutes = 0;
    lossBurst = false;
    pingSent = replySinceTick = false;
    spikeTimes.clear();
    setLatencyHealth(MetricHealth::Unknown);
    setPacketLossHealthValue(MetricHealth::Unknown);
    setJitterHealth(MetricHealth::Unknown);
    setSpikesHealth(MetricHealth::Unknown);
    // Comes after the four ratings, as a change of any of them recomputes the overall one.
    setHealth(ServerHealth::Unknown);
    lastReplyTime = steadyNow();
    avgPingPeriod = minPingPeriod = maxPingPeriod = avgJitterPeriod = -1;
    lossPercPeriod = -1.0f;
    periodTicksLeft = 1;
    Q_EMIT periodStatsChanged();
}

// Stores before it signals, so a slot reading the property gets the new value. An equal value
// sends nothing, so resetting a figure already at 0 is silent.
#define DIAGNOSTIC_SERVER_SETTER(name, member, signal)                                                                 \
    void DiagnosticServer::name(int value)                                                                             \
    {                                                                                                                  \
        if (member == value)                                                                                           \
            return;                                                                                                    \
        member = value;                                                                                                \
        Q_EMIT signal(value);                                                                                          \
    }

DIAGNOSTIC_SERVER_SETTER(setMinPing, minPingValue, minPingChanged)
DIAGNOSTIC_SERVER_SETTER(setMaxPing, maxPingValue, maxPingChanged)
DIAGNOSTIC_SERVER_SETTER(setAvgPing, avgPingValue, avgPingChanged)
DIAGNOSTIC_SERVER_SETTER(setLastPing, lastPingValue, lastPingChanged)
DIAGNOSTIC_SERVER_SETTER(setLostPackets, lostPacketsValue, lostPacketsChanged)
DIAGNOSTIC_SERVER_SETTER(setConsecutiveLostPackets, consecutiveLost, consecutiveLostPacketsChanged)
DIAGNOSTIC_SERVER_SETTER(setMinJitter, minJitterValue, minJitterChanged)
DIAGNOSTIC_SERVER_SETTER(setAvgJitter, avgJitterValue, avgJitterChanged)
DIAGNOSTIC_SERVER_SETTER(setMaxJitter, maxJitterValue, maxJitterChanged)
DIAGNOSTIC_SERVER_SETTER(setSpikes, spikesValue, spikesChanged)

#undef DIAGNOSTIC_SERVER_SETTER

void DiagnosticServer::setPacketLossPerc(float value)
{
    // While nothing is lost, every reply computes the same 0.0, so the exact comparison keeps the
    // signal quiet.
    if (packetLossPercValue == value)
        return;
    packetLossPercValue = value;
    Q_EMIT packetLossPercChanged(value);
}
