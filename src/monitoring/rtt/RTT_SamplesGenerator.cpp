#include "monitoring/rtt/RTT_SamplesGenerator.h"

RTT_SamplesGenerator::RTT_SamplesGenerator(QObject* parent, std::int64_t warmup, bool mergeSlots)
    : QObject(parent)
    , samples(nullptr, warmup, mergeSlots)
{
    connect(&samples, &RTT_Samples::sampleAdded, this, &RTT_SamplesGenerator::sampleAdded);
    connect(&samples, &RTT_Samples::samplesCleared, this, &RTT_SamplesGenerator::samplesCleared);
}

void RTT_SamplesGenerator::enumerateWindow(
    int seconds, RttClock::time_point now, const RTT_Samples::Visitor& visitor) const
{
    const std::int64_t start = RttClock::ticks(now) - std::int64_t(seconds) * 10'000'000;
    samples.enumerateNewestFirst(
        [&](const RTT_Sample& sample) { return RttClock::ticks(sample.time) >= start && visitor(sample); });
}

int RTT_SamplesGenerator::countForLastSeconds(int seconds, RttClock::time_point now) const
{
    int count = 0;
    enumerateWindow(seconds, now, [&](const RTT_Sample&) {
        ++count;
        return true;
    });
    return count;
}

RTT_SamplesGenerator::WindowStats RTT_SamplesGenerator::statsForLastSeconds(
    int seconds, bool skipLost, RttClock::time_point now) const
{
    WindowStats stats;
    double sum = 0;
    enumerateWindow(seconds, now, [&](const RTT_Sample& sample) {
        if (skipLost && sample.value == RTT_Sample::lostMark)
            return true;
        const double value = sample.value;
        sum += value;
        if (stats.minimum < 0 || stats.minimum > value)
            stats.minimum = value;
        if (value > stats.maximum)
            stats.maximum = value;
        ++stats.count;
        return true;
    });
    if (stats.count > 0)
        stats.average = sum / stats.count;
    return stats;
}

int RTT_SamplesGenerator::valueAt(qlonglong timestampMs, int delta) const
{
    const auto value = samples.valueAt(RttClock::fromMilliseconds(timestampMs), delta);
    return value ? int(*value) : -1;
}
