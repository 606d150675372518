// RTT sample series and their generator: merging, warm-up, the hour-long ring, clearing, the
// value at a moment, and the window statistics.
#include "monitoring/rtt/RTT_SamplesGenerator.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <vector>

namespace {

using namespace std::chrono_literals;
using time_point = RttClock::time_point;

// A moment at the start of a half-second slot.
const time_point t0 = RttClock::fromMilliseconds(1'700'000'000'000);

time_point at(std::chrono::milliseconds offset)
{
    return t0 + std::chrono::duration_cast<RttClock::duration>(offset);
}

std::vector<int> values(const RTT_Samples& series)
{
    std::vector<int> out;
    for (const auto& sample : series.snapshot())
        out.push_back(sample.value);
    return out;
}

TEST(RttSamples, MergingKeepsEachHalfSecondsMaximumStampedWithItsStart)
{
    RTT_Samples series(nullptr, 0, true);
    QSignalSpy added(&series, &RTT_Samples::sampleAdded);
    series.addSample(1, at(0ms));
    series.addSample(5, at(100ms));
    series.addSample(3, at(499ms));
    EXPECT_EQ(added.count(), 0) << "the slot is still open";
    series.addSample(7, at(500ms));
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added[0][0].value<time_point>(), t0);
    EXPECT_EQ(added[0][1].toInt(), 5);
    EXPECT_FALSE(added[0][2].toBool());
    EXPECT_EQ(values(series), std::vector<int> { 5 }) << "7 stays pending";

    RTT_Samples zeros(nullptr, 0, true);
    for (int i = 0; i < 6; ++i)
        zeros.addSample(0, at(i * 400ms));
    EXPECT_TRUE(zeros.snapshot().empty()) << "a slot whose maximum is 0 is never stored";
}

TEST(RttSamples, WarmUpDropsTheFirstSecondsAndEarlierSamples)
{
    RTT_Samples warm(nullptr, 2, false);
    warm.addSample(10, at(0ms));
    warm.addSample(11, at(1999ms));
    warm.addSample(12, at(2000ms));
    warm.addSample(13, at(2500ms));
    EXPECT_EQ(values(warm), (std::vector<int> { 12, 13 })) << "the sample exactly at the warm-up end is stored";

    RTT_Samples cold;
    cold.addSample(20, at(1000ms));
    cold.addSample(21, at(999ms));
    cold.addSample(22, at(1000ms));
    EXPECT_EQ(values(cold), (std::vector<int> { 20, 22 })) << "earlier than the first sample: dropped";

    // A clear forgets the warm-up: the very next sample counts, the merge flag stays.
    RTT_Samples merged(nullptr, 2, true);
    QSignalSpy cleared(&merged, &RTT_Samples::samplesCleared);
    merged.addSample(5, at(0ms));
    merged.clear();
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_TRUE(merged.snapshot().empty());
    merged.addSample(8, at(100ms));
    merged.addSample(9, at(600ms));
    EXPECT_EQ(values(merged), std::vector<int> { 8 });
}

TEST(RttSamples, TheClockIsWallTimeThatNeverRunsBack)
{
    const auto wall
        = std::chrono::duration_cast<RttClock::duration>(std::chrono::system_clock::now().time_since_epoch());
    auto previous = RttClock::now();
    EXPECT_LT(std::chrono::abs(previous.time_since_epoch() - wall), 5s) << "wall-clock milliseconds for charts";
    for (int i = 0; i < 10000; ++i) {
        const auto next = RttClock::now();
        ASSERT_GE(next, previous);
        previous = next;
    }
}

TEST(RttSamples, TheRingKeepsAnHourInTimeOrder)
{
    RTT_Samples series;
    QSignalSpy added(&series, &RTT_Samples::sampleAdded);
    for (int s = 0; s < 3600; ++s)
        series.addSample(static_cast<std::uint16_t>(s % 500 + 1), at(std::chrono::seconds(s)));
    EXPECT_EQ(series.snapshot().size(), 3600u);
    EXPECT_FALSE(added.last().at(2).toBool());

    // An hour after the oldest: each new sample takes the oldest's place.
    for (int s = 3600; s < 3700; ++s)
        series.addSample(1, at(std::chrono::seconds(s)));
    EXPECT_EQ(series.snapshot().size(), 3600u);
    EXPECT_TRUE(added.last().at(2).toBool());

    // Faster than an hour ago: the ring grows in the middle and stays in order.
    for (int i = 0; i < 50; ++i)
        series.addSample(2, at(3700s + std::chrono::milliseconds(i * 100)));
    EXPECT_GT(series.snapshot().size(), 3600u);

    std::vector<time_point> newestFirst;
    series.enumerateNewestFirst([&](const RTT_Sample& sample) {
        newestFirst.push_back(sample.time);
        return true;
    });
    const auto oldestFirst = series.snapshot();
    ASSERT_EQ(newestFirst.size(), oldestFirst.size());
    for (std::size_t i = 1; i < newestFirst.size(); ++i)
        ASSERT_LE(newestFirst[i], newestFirst[i - 1]) << i;
    for (std::size_t i = 0; i < oldestFirst.size(); ++i)
        ASSERT_EQ(oldestFirst[i].time, newestFirst[newestFirst.size() - 1 - i]) << i;

    int visited = 0;
    series.enumerateOldestFirst([&](const RTT_Sample&) { return ++visited < 3; });
    EXPECT_EQ(visited, 3) << "the walk stops when the visitor says so";

    RTT_Samples empty;
    empty.enumerateNewestFirst([](const RTT_Sample&) -> bool {
        ADD_FAILURE();
        return true;
    });
    empty.enumerateOldestFirst([](const RTT_Sample&) -> bool {
        ADD_FAILURE();
        return true;
    });
}

TEST(RttSamples, ReceiversMayReadTheSeriesTheyAreToldAbout)
{
    RTT_Samples series;
    std::size_t seen = 0;
    QObject::connect(&series, &RTT_Samples::sampleAdded, [&] { seen = series.snapshot().size(); });
    series.addSample(30, at(0ms));
    EXPECT_EQ(seen, 1u);
}

TEST(RttSamples, ValueAtTakesTheNearestSampleWithinDelta)
{
    RTT_Samples series;
    series.addSample(10, at(1000ms));
    series.addSample(20, at(1003ms));
    series.addSample(30, at(1003ms));
    EXPECT_FALSE(series.valueAt(at(1000ms), 0)) << "a delta of 0 never finds anything";
    EXPECT_EQ(series.valueAt(at(1000ms), 1), 10);
    EXPECT_EQ(series.valueAt(at(1003ms), 5), 30) << "of equally close samples the newest wins";
    EXPECT_EQ(series.valueAt(at(1001ms), 5), 10);
    EXPECT_FALSE(series.valueAt(at(1006ms), 3)) << "exactly delta away does not qualify";
    EXPECT_EQ(series.valueAt(at(1006ms), 4), 30);

    // A chronological array taken over whole.
    series.assignSamples({ { at(0ms), 1 }, { at(10ms), 2 } });
    EXPECT_EQ(values(series), (std::vector<int> { 1, 2 }));
}

struct WindowCase {
    const char* name;
    std::vector<std::pair<std::chrono::milliseconds, int>> samples; // age, value
    bool skipLost;
    double average;
    double minimum;
    double maximum;
    int count;
};

TEST(RttSamplesGenerator, WindowStatistics)
{
    const WindowCase cases[] = {
        { "no sample", {}, false, -1, -1, -1, 0 },
        { "only losses, skipped", { { 1s, RTT_Sample::lostMark }, { 2s, RTT_Sample::lostMark } }, true, -1, -1, -1, 0 },
        { "one zero, counted", { { 1s, 0 } }, false, 0, 0, 0, 1 },
        { "10, 20, 40", { { 3s, 10 }, { 2s, 20 }, { 1s, 40 } }, false, 70.0 / 3, 10, 40, 3 },
        { "losses skipped among others", { { 3s, RTT_Sample::lostMark }, { 2s, 20 }, { 1s, 40 } }, true, 30, 20, 40,
            2 },
        // A sub-millisecond answer is one, not a loss.
        { "a 0 ms answer counted beside a loss", { { 3s, RTT_Sample::lostMark }, { 2s, 0 }, { 1s, 4 } }, true, 2, 0, 4,
            2 },
        { "older than the window", { { 11s, 90 }, { 1s, 40 } }, false, 40, 40, 40, 1 },
    };
    const time_point now = at(60s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RTT_SamplesGenerator generator;
        for (const auto& [age, value] : c.samples)
            generator.samples.addSample(
                static_cast<std::uint16_t>(value), now - std::chrono::duration_cast<RttClock::duration>(age));
        const auto stats = generator.statsForLastSeconds(10, c.skipLost, now);
        EXPECT_DOUBLE_EQ(stats.average, c.average);
        EXPECT_EQ(stats.minimum, c.minimum);
        EXPECT_EQ(stats.maximum, c.maximum);
        EXPECT_EQ(stats.count, c.count);
    }
}

TEST(RttSamplesGenerator, TheWindowStartsExactlySecondsBeforeNow)
{
    const time_point now = at(60s);
    RTT_SamplesGenerator generator;
    generator.samples.addSample(1, now - 10s - RttClock::duration(1));
    generator.samples.addSample(2, now - 10s - RttClock::duration(1));
    generator.samples.addSample(3, now - 10s);
    generator.samples.addSample(4, now);
    generator.samples.addSample(5, now + 1s);
    EXPECT_EQ(generator.countForLastSeconds(10, now), 3) << "the start counts, a tick older does not";
    EXPECT_EQ(generator.countForLastSeconds(0, now), 2) << "now and later";
    EXPECT_EQ(generator.statsForLastSeconds(10, false, now).minimum, 3);
    // Without a given moment the window ends at the system clock's now.
    EXPECT_EQ(generator.countForLastSeconds(3600 * 24 * 365 * 30), 5);
}

TEST(RttSamplesGenerator, ForwardsSignalsAndAnswersQml)
{
    RTT_SamplesGenerator generator(nullptr, 0, false);
    QSignalSpy added(&generator, &RTT_SamplesGenerator::sampleAdded);
    QSignalSpy cleared(&generator, &RTT_SamplesGenerator::samplesCleared);
    generator.samples.addSample(42, at(250ms));
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added[0][0].value<time_point>(), at(250ms));
    EXPECT_EQ(added[0][1].toInt(), 42);
    EXPECT_FALSE(added[0][2].toBool());

    const qlonglong ms = 1'700'000'000'250;
    int value = 0;
    ASSERT_TRUE(QMetaObject::invokeMethod(&generator, "valueAt", Q_RETURN_ARG(int, value), Q_ARG(qlonglong, ms)));
    EXPECT_EQ(value, 42) << "the one-argument form looks 1 ms around";
    EXPECT_EQ(generator.valueAt(ms + 1), -1);
    EXPECT_EQ(generator.valueAt(ms + 1, 2), 42);

    generator.samples.clear();
    EXPECT_EQ(cleared.count(), 1);
}

} // namespace
