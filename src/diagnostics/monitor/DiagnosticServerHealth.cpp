// The health ratings of a monitored server, its unreachable rule, and its diagnostic log with the
// log filters.
#include "diagnostics/monitor/DiagnosticServer.h"

#include "app/log/Log.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

// Turns ping samples, loss times and spike times into Good or Bad ratings, merges these into one
// overall health, and keeps the log. Four update methods each judge one metric and hand the result
// to a setter, which ignores repeats, stores and signals a new value, and recomputes the overall
// health. The unreachable state feeds both the packet loss rating and the overall health, and its
// start and end are logged. Lines enter through appendLog or joinLog; the filters apply only when
// log() is read, so filtering discards nothing.
constexpr auto lossBurstWindow = std::chrono::seconds(6);
constexpr auto ratingWindow = std::chrono::seconds(60);
constexpr int lossBurstCount = 5;
constexpr std::uint64_t unreachableMinutes = 5;

} // namespace

// Both inputs are worked out in updatePacketLossHealth, so the answer is as of its last run.
// Either a short burst or a long run of lossy minutes is enough on its own.
bool DiagnosticServer::isUnreachable() const
{
    return lossBurst || lossyMinutes >= unreachableMinutes;
}

// Judges the best of the three newest answers, so one slow reply cannot make the rating Bad. With
// a limit of 100, answers of 120, 95 and 130 give 95 and Good. While the rating is Unknown fewer
// answers will do, and none at all gives Good; after that, fewer than three leave the rating as it
// is.
void DiagnosticServer::updateLatencyHealth()
{
    int visited = 0;
    int found = 0;
    int minimum = INT_MAX;
    source()->samples.enumerateNewestFirst([&](const RTT_Sample& sample) {
        ++visited;
        if (sample.value != RTT_Sample::lostMark) {
            minimum = std::min(minimum, static_cast<int>(sample.value));
            ++found;
        }
        return visited < 30 && found < 3;
    });
    if (latency != MetricHealth::Unknown && found < 3)
        return;
    const int limit = serverKind == 1 ? gatewayLatencyLimitMs : remoteLatencyLimitMs;
    const auto rating = found > 0 && minimum >= limit ? MetricHealth::Bad : MetricHealth::Good;
    if (rating == latency)
        return;
    if (rating == MetricHealth::Bad)
        appendLog(QStringLiteral("High ping detected (%1 ms)").arg(minimum), DiagnosticsLogLine::General);
    setLatencyHealth(rating);
}

// Bad needs at least three samples, with all of the newest four at 15 or more: 18, 22, 16 and 40
// are Bad, while a 9 among them gives Good.
void DiagnosticServer::updateJitterHealth()
{
    int count = 0;
    int minimum = INT_MAX;
    jitterSource()->samples.enumerateNewestFirst([&](const RTT_Sample& sample) {
        ++count;
        minimum = std::min(minimum, static_cast<int>(sample.value));
        return count < 4;
    });
    setJitterHealth(count < 3 || minimum < 15 ? MetricHealth::Good : MetricHealth::Bad);
}

void DiagnosticServer::updatePacketLossHealth(SteadyClock::time_point now)
{
    // Must be read before the burst flag and the minute count change, or the start and end of an
    // outage could not be detected below.
    const bool wasUnreachable = isUnreachable();
    int recent = 0;
    for (auto it = lossTimes.rbegin(); it != lossTimes.rend(); ++it) {
        if (*it < now - ratingWindow) {
            // Times must be in ascending order, so everything before this entry is older still.
            // base() points one past it, which makes the erase include it; the erase invalidates
            // the iterator, hence the break.
            lossTimes.erase(lossTimes.begin(), it.base());
            break;
        }
        if (*it >= now - lossBurstWindow)
            ++recent;
    }
    lossBurst = recent >= lossBurstCount;
    if (!lastMinuteCheck || now - *lastMinuteCheck >= std::chrono::minutes(1)) {
        // Counts consecutive checks that found a loss in the last 60 seconds; a check without one
        // goes back to 0. The first call checks at once, so checks at minutes 0, 1, 2, 3 and 4 can
        // reach the limit of five after about four minutes.
        lossyMinutes = lossTimes.empty() ? 0 : lossyMinutes + 1;
        lastMinuteCheck = now;
    }
    const bool unreachableNow = isUnreachable();
    // One reason is enough: 1 loss in 50 packets is 2% and Bad, although it is below three losses.
    // The negated comparison also makes a NaN percentage Bad.
    const auto rating = lossTimes.size() >= 3 || !(packetLossPercValue < 1.5f) || unreachableNow ? MetricHealth::Bad
                                                                                                 : MetricHealth::Good;
    if (unreachableNow && !wasUnreachable) {
        appendLog(QStringLiteral("Packets: Sent = %1, Received = %2, Lost = %3 (%4% loss)")
                      .arg(stats.received + stats.lost)
                      .arg(stats.received)
                      .arg(stats.lost)
                      .arg(static_cast<int>(std::round(packetLossPercValue))),
            DiagnosticsLogLine::PacketLossStarted);
    } else if (wasUnreachable && !unreachableNow) {
        appendLog(QStringLiteral("Packet loss stopped"), DiagnosticsLogLine::PacketLossStopped);
    }
    // Unreachability also enters computeHealth directly. If three losses already made the rating
    // Bad and a fifth completes a burst, the rating does not change, yet the overall health may
    // have to become Critical.
    if (rating != packetLoss)
        setPacketLossHealthValue(rating);
    else if (unreachableNow != wasUnreachable)
        setHealth(computeHealth());
}

// The threshold is the mean of the recent values plus three standard deviations plus the margin.
// For 20, 22 and 24 with a margin of 10, the mean is 22 and the variance 2.67, so the threshold is
// about 36.9: 37 is a spike and 36 is not. Fewer than three values give no basis and return false.
bool DiagnosticServer::isSpike(int value, int margin) const
{
    if (stats.recentRtts.size() < 3)
        return false;
    double mean = 0.0;
    double variance = 0.0;
    double k = 0.0;
    for (const int x : stats.recentRtts) {
        k += 1.0;
        mean += (x - mean) / k;
        if (k >= 2.0)
            variance = variance * (k - 1.0) / k + (x - mean) * (x - mean) / (k - 1.0);
    }
    return value > mean + 3.0 * std::sqrt(variance) + margin;
}

// Without any answer the rating stays as it was, instead of turning Good for lack of spikes.
void DiagnosticServer::updateSpikesHealth(SteadyClock::time_point now)
{
    if (stats.received == 0)
        return;
    dropOlderThan(spikeTimes, now);
    setSpikesHealth(spikeTimes.size() < 2 ? MetricHealth::Good : MetricHealth::Bad);
}

// Expects ascending times and keeps an entry exactly 60 seconds old. The search from the newest
// end stops at the youngest expired entry, and all before it go with it.
void DiagnosticServer::dropOlderThan(std::deque<SteadyClock::time_point>& times, SteadyClock::time_point now)
{
    for (auto it = times.rbegin(); it != times.rend(); ++it) {
        if (*it < now - ratingWindow) {
            times.erase(times.begin(), it.base());
            return;
        }
    }
}

// Unknown ratings count as not bad, unless all four are Unknown, which wins even over an
// unreachable server. Latency and jitter both Bad give Unstable, but packet loss with any other
// Bad, or jitter with spikes, gives Critical.
DiagnosticServer::ServerHealth DiagnosticServer::computeHealth() const
{
    const MetricHealth ratings[] = { latency, packetLoss, jitter, spikeHealth };
    if (std::all_of(std::begin(ratings), std::end(ratings), [](auto r) { return r == MetricHealth::Unknown; }))
        return ServerHealth::Unknown;
    const auto bad = std::count(std::begin(ratings), std::end(ratings), MetricHealth::Bad);
    if (bad >= 3 || isUnreachable() || (packetLoss == MetricHealth::Bad && bad >= 2)
        || (jitter == MetricHealth::Bad && spikeHealth == MetricHealth::Bad))
        return ServerHealth::Critical;
    return bad >= 1 ? ServerHealth::Unstable : ServerHealth::Stable;
}

// The value is stored before the signal and before computeHealth, which reads it. The other three
// metric setters keep the same order.
void DiagnosticServer::setLatencyHealth(MetricHealth value)
{
    if (value == latency)
        return;
    latency = value;
    Q_EMIT latencyHealthChanged(value);
    setHealth(computeHealth());
}

void DiagnosticServer::setJitterHealth(MetricHealth value)
{
    if (value == jitter)
        return;
    jitter = value;
    Q_EMIT jitterHealthChanged(value);
    setHealth(computeHealth());
}

void DiagnosticServer::setPacketLossHealthValue(MetricHealth value)
{
    if (value == packetLoss)
        return;
    packetLoss = value;
    Q_EMIT packetLossHealthChanged(value);
    setHealth(computeHealth());
}

void DiagnosticServer::setSpikesHealth(MetricHealth value)
{
    if (value == spikeHealth)
        return;
    spikeHealth = value;
    Q_EMIT spikesHealthChanged(value);
    setHealth(computeHealth());
}

void DiagnosticServer::setHealth(ServerHealth value)
{
    if (value == overallHealth)
        return;
    overallHealth = value;
    Q_EMIT healthChanged(value);
}

// The line is a child of this server and is freed with it. messageLogged goes out even when the
// filters keep the line out of the list that logChanged carries.
void DiagnosticServer::appendLog(const QString& message, int kind)
{
    LOG(debug, makeFormat("[Diagnostics][%1%] %2%") % host().toStdString() % message.toStdString());
    auto* line = new DiagnosticsLogLine(QDateTime::currentSecsSinceEpoch(), message, kind, this);
    lines.append(line);
    Q_EMIT logChanged(log());
    Q_EMIT messageLogged(line);
}

// The line keeps its parent, the server that wrote it, so this list only borrows it and depends on
// that server staying alive.
void DiagnosticServer::joinLog(DiagnosticsLogLine* line)
{
    lines.append(line);
    Q_EMIT logChanged(log());
    Q_EMIT messageLogged(line);
}

// A time bound of 0 is open, and set bounds are inclusive. With both kind filters on, a line of
// either kind passes; with at least one on, General and Spike lines are hidden. A line must pass
// both the time and the kind test.
QList<DiagnosticsLogLine*> DiagnosticServer::log() const
{
    if (!filterPacketLoss && !filterPingSuccessful && logFrom == 0 && logTo == 0)
        return lines;
    QList<DiagnosticsLogLine*> passing;
    for (auto* line : lines) {
        if ((logFrom != 0 || logTo != 0)
            && !((logFrom == 0 || line->time >= logFrom) && (logTo == 0 || line->time <= logTo)))
            continue;
        if ((filterPacketLoss || filterPingSuccessful)
            && !((filterPacketLoss && line->kind == DiagnosticsLogLine::PacketLossStarted)
                || (filterPingSuccessful && line->kind == DiagnosticsLogLine::PacketLossStopped)))
            continue;
        passing.append(line);
    }
    return passing;
}

void DiagnosticServer::setFilterCount()
{
    const qint64 count = (logTo > 0) + (logFrom > 0) + filterPingSuccessful + filterPacketLoss;
    if (count == activeFilters)
        return;
    activeFilters = count;
    Q_EMIT filterNumberChanged(count);
}

// The filter count is updated before this filter's own signal, so its handlers find the two in
// step. The three setters below work alike.
void DiagnosticServer::setOnlyPacketLoss(bool value)
{
    if (value == filterPacketLoss)
        return;
    filterPacketLoss = value;
    setFilterCount();
    Q_EMIT onlyPacketLossChanged(value);
    Q_EMIT logChanged(log());
}

void DiagnosticServer::setOnlyPingSuccessful(bool value)
{
    if (value == filterPingSuccessful)
        return;
    filterPingSuccessful = value;
    setFilterCount();
    Q_EMIT onlyPingSuccessfulChanged(value);
    Q_EMIT logChanged(log());
}

void DiagnosticServer::setLogFromTimestamp(qint64 value)
{
    if (value == logFrom)
        return;
    logFrom = value;
    setFilterCount();
    Q_EMIT logFromTimestampChanged(value);
    Q_EMIT logChanged(log());
}

void DiagnosticServer::setLogToTimestamp(qint64 value)
{
    if (value == logTo)
        return;
    logTo = value;
    setFilterCount();
    Q_EMIT logToTimestampChanged(value);
    Q_EMIT logChanged(log());
}
