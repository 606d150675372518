#include "monitoring/charts/RttChartController.h"

#include "app/log/Log.h"
#include "monitoring/rtt/RTT_SamplesGenerator.h"

#include <QtCharts/QAreaSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <algorithm>
#include <cmath>

namespace {

double sampleMs(RttClock::time_point time)
{
    return static_cast<double>(RttClock::ticks(time) / 10'000);
}

} // namespace

QXYSeries* rttChartTarget(QAbstractSeries* series)
{
    if (auto* line = qobject_cast<QLineSeries*>(series))
        return line;
    if (auto* area = qobject_cast<QAreaSeries*>(series))
        return area->upperSeries();
    if (auto* scatter = qobject_cast<QScatterSeries*>(series))
        return scatter;
    return nullptr;
}

RttChartController::RttChartController(QObject* parent)
    : QObject(parent)
    , m_xAxisMin(QDateTime::currentDateTime().addSecs(-60))
    , m_xAxisMax(QDateTime::currentDateTime())
    , connectionContext(new QObject(this))
{
}

bool RttChartController::canScrollLeft() const
{
    return earliestSampleMs > 0 && m_xAxisMin.isValid()
        && static_cast<double>(m_xAxisMin.toMSecsSinceEpoch()) > earliestSampleMs;
}

bool RttChartController::canScrollRight() const
{
    return latestSampleMs > 0 && m_xAxisMax.isValid()
        && latestSampleMs > static_cast<double>(m_xAxisMax.toMSecsSinceEpoch());
}

void RttChartController::addSeries(QAbstractSeries* series, RTT_SamplesGenerator* generator, SeriesType type)
{
    if (!series) {
        LOG(error, "Invalid series");
        return;
    }
    QXYSeries* target = rttChartTarget(series);
    if (!target) {
        LOG(error, "Unsupported series type: only line/area supported");
        return;
    }
    target->clear();
    if (!generator) {
        LOG(error, "Invalid generator");
        return;
    }
    LOG(debug, makeFormat("Add series: %1%") % series->name().toStdString());
    entries.push_back({ series, generator, type, 0, 0 });
    const int index = static_cast<int>(entries.size()) - 1;

    connect(
        generator, &RTT_SamplesGenerator::samplesCleared, connectionContext, [this, index] { onSamplesCleared(index); },
        Qt::QueuedConnection);
    connect(
        generator, &RTT_SamplesGenerator::sampleAdded, connectionContext,
        [this, index](RttClock::time_point time, int, bool) { onSampleAdded(index, sampleMs(time)); },
        Qt::QueuedConnection);
    connect(series, &QAbstractSeries::visibleChanged, this, [this] {
        recalculateMostRecentSeries();
        updateYAxisMax();
    });
    connect(generator, &QObject::destroyed, this, [this](QObject* gone) {
        for (auto& entry : entries)
            if (entry.generator == gone)
                entry.generator = nullptr;
    });
    connect(series, &QObject::destroyed, this, [this](QObject* gone) {
        for (auto& entry : entries)
            if (entry.series == gone)
                entry.series = nullptr;
    });

    recalculateMostRecentSeries();
    moveWindowTo(static_cast<qint64>(latestSampleMs));
    pinnedToLatest = true;
    updateSeries(index, true);
}

void RttChartController::removeAllSeries()
{
    connectionContext->deleteLater();
    connectionContext = new QObject(this);
    entries.clear();
    recalculateMostRecentSeries();
    updateYAxisMax();
}

void RttChartController::onSampleAdded(int index, double timeMs)
{
    if (validEntry(index)) {
        const auto& entry = entries[static_cast<std::size_t>(index)];
        if (entry.series && entry.series->isVisible() && timeMs >= latestSampleMs) {
            const bool showing = isShowingLatest();
            latestSampleMs = timeMs;
            mostRecentSeriesIndex = index;
            if (!m_xAxisMin.isValid() || (m_autoscroll && showing)) {
                moveWindowTo(static_cast<qint64>(timeMs));
                pinnedToLatest = true;
            }
        }
    }
    if (earliestSampleMs == 0 || earliestSampleMs > timeMs)
        earliestSampleMs = timeMs;
    Q_EMIT canScrollChanged();
    updateSeries(index, true);
}

void RttChartController::onSamplesCleared(int index)
{
    if (!validEntry(index))
        return;
    if (QXYSeries* target = rttChartTarget(entries[static_cast<std::size_t>(index)].series)) {
        target->clear();
        updateSeries(index, true);
        recalculateMostRecentSeries();
    }
}

bool RttChartController::isShowingLatest() const
{
    if (pinnedToLatest)
        return true;
    if (!validEntry(mostRecentSeriesIndex))
        return false;
    return entries[static_cast<std::size_t>(mostRecentSeriesIndex)].lastSampleMs == latestSampleMs;
}

void RttChartController::recalculateMostRecentSeries()
{
    mostRecentSeriesIndex = 0;
    latestSampleMs = 0;
    earliestSampleMs = 0;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const auto& entry = entries[static_cast<std::size_t>(i)];
        if (!entry.generator)
            continue;
        if (!entry.series || entry.series->isVisible())
            entry.generator->samples.enumerateNewestFirst([&](const RTT_Sample& sample) {
                const double ms = sampleMs(sample.time);
                if (latestSampleMs < ms) {
                    latestSampleMs = ms;
                    mostRecentSeriesIndex = i;
                }
                return false;
            });
        entry.generator->samples.enumerateOldestFirst([&](const RTT_Sample& sample) {
            const double ms = sampleMs(sample.time);
            if (earliestSampleMs == 0 || earliestSampleMs > ms)
                earliestSampleMs = ms;
            return false;
        });
    }
    Q_EMIT canScrollChanged();
}

void RttChartController::moveWindowTo(qint64 endMs)
{
    if (endMs <= 0)
        endMs = QDateTime::currentMSecsSinceEpoch();
    setXAxisMax(QDateTime::fromMSecsSinceEpoch(endMs), false);
    setXAxisMin(m_xAxisMax.addSecs(-static_cast<qint64>(m_visibleDatapoints * 60)), false);
}

void RttChartController::setXAxisMin(const QDateTime& value, bool update)
{
    m_xAxisMin = value;
    Q_EMIT xAxisMinChanged(value);
    Q_EMIT canScrollChanged();
    if (update)
        updateAllSeries();
}

void RttChartController::setXAxisMax(const QDateTime& value, bool update)
{
    m_xAxisMax = value;
    Q_EMIT xAxisMaxChanged(value);
    Q_EMIT canScrollChanged();
    if (update)
        updateAllSeries();
}

void RttChartController::setAutoscroll(bool value)
{
    if (value == m_autoscroll)
        return;
    m_autoscroll = value;
    Q_EMIT autoscrollChanged(value);
    // Back on: the window jumps only when it still shows the newest data.
    if (value && latestSampleMs > 0 && isShowingLatest()) {
        moveWindowTo(static_cast<qint64>(latestSampleMs));
        updateAllSeries();
    }
}

void RttChartController::setVisibleDatapoints(double minutes)
{
    m_visibleDatapoints = minutes;
    moveWindowTo(static_cast<qint64>(latestSampleMs));
    Q_EMIT visibleDatapointsChanged(minutes);
    updateAllSeries();
}

void RttChartController::scrollRight(qlonglong msec)
{
    if (earliestSampleMs <= 0 && latestSampleMs <= 0)
        return;
    if (latestSampleMs > 0)
        msec = std::min<qlonglong>(msec, static_cast<qlonglong>(latestSampleMs - m_xAxisMax.toMSecsSinceEpoch()));
    if (earliestSampleMs > 0) {
        const auto lowest = std::min<qlonglong>(
            0, static_cast<qlonglong>(earliestSampleMs - static_cast<double>(m_xAxisMin.toMSecsSinceEpoch())));
        msec = std::max(msec, lowest);
    }
    if (msec == 0)
        return;
    m_xAxisMax = m_xAxisMax.addMSecs(msec);
    Q_EMIT xAxisMaxChanged(m_xAxisMax);
    m_xAxisMin = m_xAxisMin.addMSecs(msec);
    Q_EMIT xAxisMinChanged(m_xAxisMin);
    Q_EMIT canScrollChanged();
    pinnedToLatest = false;
    updateAllSeries();
}

void RttChartController::updateAllSeries()
{
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
        updateSeries(i, false);
    updateYAxisMax();
}

void RttChartController::updateYAxisMax()
{
    int highest = 0;
    for (const auto& entry : entries)
        if (entry.series && entry.series->isVisible())
            highest = std::max(highest, entry.maxValue);
    if (highest == yMaximum)
        return;
    yMaximum = highest;
    Q_EMIT yAxisMaxChanged(yMaximum);
}

void RttChartController::updateSeries(int index, bool updateY)
{
    if (!validEntry(index))
        return;
    auto& entry = entries[static_cast<std::size_t>(index)];
    if (!entry.series || !entry.generator)
        return;
    QXYSeries* target = rttChartTarget(entry.series);
    if (!target)
        return; // an area series that lost its upper line draws nothing

    double start = static_cast<double>(m_xAxisMin.toMSecsSinceEpoch()) - 10'000;
    const double end = static_cast<double>(m_xAxisMax.toMSecsSinceEpoch()) + 1;
    const double windowSeconds = m_visibleDatapoints * 60;
    const double secondsPerPoint = windowSeconds / maxPointsPerWindow;
    const int bucketSeconds = std::max(1, static_cast<int>(std::round(m_visibleDatapoints)));
    const qint64 bucketMs = qint64(bucketSeconds) * 1000;
    const bool marker = entry.type == Uptime || entry.type == PacketLoss;
    if (marker)
        start -= bucketSeconds * 1000.0;
    const int threshold = entry.type == Uptime ? bucketSeconds : 1;
    // Long windows keep the first sample of each slot of secondsPerPoint.
    const bool thin = windowSeconds > maxPointsPerWindow;
    const double slotMs = secondsPerPoint * 1000;

    QList<QPointF> points;
    double lastMs = 0;
    int maxValue = 0;
    qint64 bucket = -1;
    int bucketCount = 0;
    qint64 keptSlot = -1;
    const auto flushBucket = [&] {
        if (bucket < 0 || bucketCount < threshold)
            return;
        points.append(QPointF(static_cast<double>(bucket * bucketMs + bucketMs / 2), 0));
    };
    entry.generator->samples.enumerateOldestFirst([&](const RTT_Sample& sample) {
        const double ms = sampleMs(sample.time);
        if (ms > end)
            return false;
        if (ms < start)
            return true;
        lastMs = ms;
        if (marker) {
            const qint64 b = static_cast<qint64>(ms) / bucketMs;
            if (b != bucket) {
                flushBucket();
                bucket = b;
                bucketCount = 0;
            }
            ++bucketCount;
            return true;
        }
        if (thin) {
            const auto slot = static_cast<qint64>(std::floor(ms / slotMs));
            if (slot == keptSlot)
                return true;
            keptSlot = slot;
        }
        // A lost probe of the real-time series draws at 0, as the other series' losses do.
        const int value = sample.value == RTT_Sample::lostMark ? 0 : int(sample.value);
        maxValue = std::max(maxValue, value);
        points.append(QPointF(ms, value));
        return true;
    });
    if (marker)
        flushBucket();
    entry.lastSampleMs = lastMs;
    entry.maxValue = maxValue;
    if (updateY)
        updateYAxisMax();
    target->replace(points);
}
