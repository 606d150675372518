/*
 * Runs two child servers side by side and presents them as one, taking the better of the two for
 * values and ratings. Signals from the children reach handlers set up in the constructor, which
 * combine both current values and pass the result to the inherited setters. Loss and spikes cannot
 * be combined from totals, so onSecondRecorded pairs the children's records and counts what hit
 * both. secondAvailable switches between this and following the first server alone. A new host or
 * protocol stops monitoring and, if it was running, restarts it with cleared counts.
 */
#include "diagnostics/monitor/ServersAggregate.h"

#include <algorithm>

ServersAggregate::ServersAggregate(QObject* parent)
    : DiagnosticServer(parent)
    , firstServer(new DiagnosticServer(this))
    , secondServer(new DiagnosticServer(this))
    , aggregateLoss(new RTT_SamplesGenerator(this, 0, false))
    , aggregateUptime(new RTT_SamplesGenerator(this, 0, false))
{
    // The order of these connections is the order in which one signal's handlers run.
    const std::array<DiagnosticServer*, 2> both { firstServer, secondServer };
    for (auto* server : both)
        server->logsRunEdges = false;
    for (auto* server : both) {
        // A change on either side recombines both current values. combineValue picks the lower one
        // for the maximum too, so maxima of 80 and 120 show as 80.
        connect(server, &DiagnosticServer::minPingChanged, this,
            [this] { setMinPing(combineValue(firstServer->minPing(), secondServer->minPing())); });
        connect(server, &DiagnosticServer::maxPingChanged, this,
            [this] { setMaxPing(combineValue(firstServer->maxPing(), secondServer->maxPing())); });
        connect(server, &DiagnosticServer::avgPingChanged, this,
            [this] { setAvgPing(combineValue(firstServer->avgPing(), secondServer->avgPing())); });
    }
    for (auto* server : both)
        connect(server, &DiagnosticServer::lastPingChanged, this,
            [this] { setLastPing(combineValue(firstServer->lastPing(), secondServer->lastPing())); });
    for (auto* server : both)
        connect(server, &DiagnosticServer::lostPacketsChanged, this,
            [this] { setLostPackets(combineValue(firstServer->lostPackets(), secondServer->lostPackets())); });
    for (auto* server : both)
        connect(server, &DiagnosticServer::packetLossPercChanged, this, [this] {
            // With two servers the percentage comes from the paired records in onSecondRecorded,
            // and the children's own percentages are ignored. With one, it is set before the
            // rating is updated, because the rating reads it.
            if (secondAvailable)
                return;
            setPacketLossPerc(firstServer->packetLossPerc());
            updatePacketLossHealth(steadyNow());
        });
    for (auto* server : both) {
        connect(server, &DiagnosticServer::minJitterChanged, this,
            [this] { setMinJitter(combineValue(firstServer->minJitter(), secondServer->minJitter())); });
        connect(server, &DiagnosticServer::avgJitterChanged, this,
            [this] { setAvgJitter(combineValue(firstServer->avgJitter(), secondServer->avgJitter())); });
        connect(server, &DiagnosticServer::maxJitterChanged, this,
            [this] { setMaxJitter(combineValue(firstServer->maxJitter(), secondServer->maxJitter())); });
    }
    for (auto* server : both)
        connect(server, &DiagnosticServer::rttMeasured, this, &DiagnosticServer::rttMeasured);
    connect(firstServer, &DiagnosticServer::spikesChanged, this, [this](int value) {
        if (!secondAvailable)
            setSpikes(value);
    });
    for (auto* server : both)
        connect(server, &DiagnosticServer::messageLogged, this, [this](DiagnosticsLogLine* line) {
            // With two servers, a spike seen by one child stays out of the combined log;
            // onSecondRecorded writes a single line when both had one. Lines of other kinds join
            // from either child.
            if (!secondAvailable || line->kind != DiagnosticsLogLine::Spike)
                joinLog(line);
        });
    connect(firstServer, &DiagnosticServer::unreacheable, this, [this] {
        // The flags stay set until resetAggregate, so the two reports may come minutes apart; with
        // two servers, the later one sends the signal.
        unreachableFlags[0] = true;
        if (!secondAvailable || unreachableFlags[1])
            Q_EMIT unreacheable();
    });
    connect(secondServer, &DiagnosticServer::unreacheable, this, [this] {
        unreachableFlags[1] = true;
        if (unreachableFlags[0])
            Q_EMIT unreacheable();
    });
    for (auto* server : both)
        connect(server, &DiagnosticServer::latencyHealthChanged, this,
            [this] { setLatencyHealth(combineHealth(firstServer->latencyHealth(), secondServer->latencyHealth())); });
    for (auto* server : both)
        connect(server, &DiagnosticServer::packetLossHealthChanged, this, [this] {
            if (!secondAvailable)
                updatePacketLossHealth(steadyNow());
        });
    for (auto* server : both)
        connect(server, &DiagnosticServer::jitterHealthChanged, this,
            [this] { setJitterHealth(combineHealth(firstServer->jitterHealth(), secondServer->jitterHealth())); });
    connect(firstServer, &DiagnosticServer::spikesHealthChanged, this, [this](MetricHealth value) {
        if (!secondAvailable)
            setSpikesHealth(value);
    });
    // Answered and lost records end in the same handler, told apart by its last argument. The
    // index is captured by value because the loop variable is gone when a signal arrives.
    for (int index = 0; index < 2; ++index)
        connect(both[index]->uptimeSource(), &RTT_SamplesGenerator::sampleAdded, this,
            [this, index](RttClock::time_point time) { onSecondRecorded(index, time, false); });
    for (int index = 0; index < 2; ++index)
        connect(both[index]->packetLossSource(), &RTT_SamplesGenerator::sampleAdded, this,
            [this, index](RttClock::time_point time) { onSecondRecorded(index, time, true); });
    // The child's health value is not used; the result is computed from the aggregate's own
    // ratings.
    for (auto* server : both)
        connect(server, &DiagnosticServer::healthChanged, this, [this] { setHealth(computeHealth()); });
    connect(firstServer->source(), &RTT_SamplesGenerator::sampleAdded, this, &DiagnosticServer::bumpSampleTick);
    connect(firstServer, &DiagnosticServer::hostChanged, this, &DiagnosticServer::hostChanged);
    connect(secondServer, &DiagnosticServer::hostChanged, this, &ServersAggregate::host2Changed);
    connect(firstServer, &DiagnosticServer::lastPingChanged, this, &ServersAggregate::lastPingHost1Changed);
    connect(secondServer, &DiagnosticServer::lastPingChanged, this, &ServersAggregate::lastPingHost2Changed);
    updateServer2Available();
}

// An empty side is left out, which also keeps the division from meeting a count of 0. The average
// is weighted by sample count: 10 samples averaging 20 and 30 averaging 40 give 35. Unlike the
// combined live values, the range spans both servers, from the lower minimum to the higher
// maximum.
RTT_SamplesGenerator::WindowStats ServersAggregate::periodRttStats(int seconds) const
{
    const auto first = firstServer->source()->statsForLastSeconds(seconds, true);
    if (!secondAvailable)
        return first;
    const auto second = secondServer->source()->statsForLastSeconds(seconds, true);
    if (first.count == 0)
        return second;
    if (second.count == 0)
        return first;
    RTT_SamplesGenerator::WindowStats both;
    both.count = first.count + second.count;
    both.average = (first.average * first.count + second.average * second.count) / both.count;
    both.minimum = std::min(first.minimum, second.minimum);
    both.maximum = std::max(first.maximum, second.maximum);
    return both;
}

// Treats 0 as no value yet, so it cannot win as the lowest: 30 and 0 give 30, 0 and 45 give 45, 30
// and 45 give 30. Without a second server the first value passes through, even if it is 0.
int ServersAggregate::combineValue(int first, int second) const
{
    if (!secondAvailable || second == 0)
        return first;
    if (first == 0)
        return second;
    return std::min(first, second);
}

// One Good is enough for Good, so Bad needs both servers to be Bad. An Unknown side leaves the
// decision to the other.
DiagnosticServer::MetricHealth ServersAggregate::combineHealth(MetricHealth first, MetricHealth second) const
{
    if (!secondAvailable || second == MetricHealth::Unknown)
        return first;
    if (first == MetricHealth::Unknown)
        return second;
    return first == MetricHealth::Good || second == MetricHealth::Good ? MetricHealth::Good : MetricHealth::Bad;
}

// A second host equal to the first counts as absent, since it would add no independent
// measurement. The result depends on both hosts, so a change to either must lead here.
void ServersAggregate::updateServer2Available()
{
    const bool available = !secondServer->host().isEmpty() && secondServer->host() != firstServer->host();
    if (available == secondAvailable)
        return;
    secondAvailable = available;
    Q_EMIT server2AvailableChanged(available);
}

// Returns -1 when nothing was recorded in the period, which keeps "no data" apart from 0% loss. 3
// lost and 57 answered records give 5%.
float ServersAggregate::packetLossPercFor(int seconds) const
{
    const int lost = aggregateLoss->countForLastSeconds(seconds);
    const int up = aggregateUptime->countForLastSeconds(seconds);
    if (lost + up <= 0)
        return -1.0f;
    return static_cast<float>(static_cast<double>(lost) / (lost + up) * 100.0);
}

void ServersAggregate::setHost(const QString& host)
{
    if (host == firstServer->host())
        return;
    // Read before stopping, which would lose the answer. Availability is then updated before the
    // restart, because startMonitoring uses it to decide whether the second server runs.
    const bool wasMonitoring = isMonitoring();
    stopMonitoring();
    firstServer->setHost(host);
    updateServer2Available();
    if (wasMonitoring)
        startMonitoring();
}

void ServersAggregate::setHost2(const QString& host)
{
    if (host == secondServer->host())
        return;
    const bool wasMonitoring = isMonitoring();
    stopMonitoring();
    secondServer->setHost(host);
    updateServer2Available();
    if (wasMonitoring)
        startMonitoring();
}

// With two servers, one that still responds keeps the pair reachable.
bool ServersAggregate::isUnreachable() const
{
    if (!secondAvailable)
        return firstServer->isUnreachable();
    return firstServer->isUnreachable() && secondServer->isUnreachable();
}

void ServersAggregate::setAddress(const QHostAddress& address)
{
    firstServer->setAddress(address);
    secondServer->setAddress(address);
}

void ServersAggregate::setProtocolPort(Pinger::Protocol protocol, std::uint16_t port)
{
    // Comparing with the first server is enough as long as both are given the same values, as they
    // are below.
    if (protocol == firstServer->pingProtocol() && port == firstServer->pingPort())
        return;
    const bool wasMonitoring = isMonitoring();
    stopMonitoring();
    firstServer->setProtocolPort(protocol, port);
    secondServer->setProtocolPort(protocol, port);
    if (wasMonitoring)
        startMonitoring();
}

bool ServersAggregate::startMonitoring()
{
    const bool wasRunning = eitherRunning();
    // Cleared before either server starts, so that records of the new run do not mix with old
    // counts or get wiped.
    resetAggregate();
    bool started = firstServer->startMonitoring();
    if (secondAvailable)
        started = secondServer->startMonitoring() || started;
    // Logged only when the pair goes from idle to running, so a repeated start adds no second
    // line.
    if (!wasRunning && eitherRunning())
        appendLog(DiagnosticServer::tr("Monitoring started"), DiagnosticsLogLine::General);
    return started;
}

// Both servers are stopped whatever secondAvailable says, and one line is logged for the pair,
// only if something was running.
void ServersAggregate::stopMonitoring()
{
    const bool wasRunning = eitherRunning();
    firstServer->stopMonitoring();
    secondServer->stopMonitoring();
    if (wasRunning)
        appendLog(DiagnosticServer::tr("Monitoring stopped"), DiagnosticsLogLine::General);
}

void ServersAggregate::resetAggregate()
{
    // Also drops a half-finished pair, which could otherwise be matched with the first record of
    // the next run.
    records = {};
    unreachableFlags = { false, false };
    spikesSeen = { 0, 0 };
    aggregateSpikeTimes.clear();
    lostSeconds = answeredSeconds = 0;
    aggregateLoss->samples.clear();
    aggregateUptime->samples.clear();
    setSpikes(0);
    setSpikesHealth(MetricHealth::Unknown);
    setPacketLossPerc(0.0f);
}

// With two servers a record waits until the other server has one too, and only then is the pair
// judged. If one server reports twice in the meantime, its newer record replaces the waiting one.
void ServersAggregate::onSecondRecorded(int server, RttClock::time_point time, bool lost)
{
    // With one server there is nothing to wait for. The sample value is a filler of 0, as
    // packetLossPercFor only counts entries.
    if (!secondAvailable) {
        (lost ? aggregateLoss : aggregateUptime)->samples.addSample(0, time);
        return;
    }
    const auto* recorded = server == 0 ? firstServer : secondServer;
    // A spike belongs to this record if the server's count rose since its previous one, so
    // spikesSeen must be updated after the comparison.
    records[server] = { time, lost, recorded->spikes() > spikesSeen[server], recorded->latestSpikeRtt(), true };
    spikesSeen[server] = recorded->spikes();
    if (!records[1 - server].fresh)
        return;
    // A pair is lost only if both servers lost it; one answer makes it answered. The first
    // server's time is used whichever record came last, so 2 lost and 98 answered pairs yield 2%
    // below.
    if (records[0].lost && records[1].lost) {
        aggregateLoss->samples.addSample(0, records[0].time);
        ++lostSeconds;
    } else {
        aggregateUptime->samples.addSample(0, records[0].time);
        ++answeredSeconds;
    }
    const auto total = lostSeconds + answeredSeconds;
    setPacketLossPerc(total == 0 ? 0.0f : static_cast<float>(static_cast<double>(lostSeconds) / total * 100.0));
    const auto now = steadyNow();
    updatePacketLossHealth(now);
    // Only a spike in both records of a pair counts. The log shows the lower time: 180 and 140 are
    // reported as 140 ms.
    if (records[0].spikeSeen && records[1].spikeSeen) {
        setSpikes(spikes() + 1);
        aggregateSpikeTimes.push_back(now);
        appendLog(
            DiagnosticServer::tr("Spike detected (%1 ms)").arg(combineValue(records[0].spikeRtt, records[1].spikeRtt)),
            DiagnosticsLogLine::Spike);
    }
    // New times go in at the back, so the oldest is in front and the loop can stop at the first
    // one within 60 seconds. Even without spikes, the first complete pair moves the rating from
    // Unknown to Good.
    while (!aggregateSpikeTimes.empty() && aggregateSpikeTimes.front() < now - std::chrono::seconds(60))
        aggregateSpikeTimes.pop_front();
    setSpikesHealth(aggregateSpikeTimes.size() < 2 ? MetricHealth::Good : MetricHealth::Bad);
    // Uses up the pair. Left fresh, the next record from one server would be judged against an old
    // record of the other.
    records[0].fresh = records[1].fresh = false;
}
