// The aggregator of RTT series: the initial merge of what the sources hold, the live path, the
// moving average and its window, and a window that cannot be.
#include "monitoring/rtt/RTT_SamplesAggregator.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using time_point = RttClock::time_point;
using Points = std::vector<std::pair<int, int>>; // half-second index, value

const time_point base = RttClock::fromMilliseconds(1'700'000'000'000);

time_point stamp(int halfSeconds)
{
    return base + std::chrono::duration_cast<RttClock::duration>(500ms * halfSeconds);
}

Points points(const RTT_SamplesGenerator* series)
{
    Points out;
    for (const auto& sample : series->samples.snapshot())
        out.emplace_back(int((sample.time - base) / 500ms), sample.value);
    return out;
}

// Sources with the given contents, stored without warm-up or merging.
std::vector<std::unique_ptr<RTT_SamplesGenerator>> sourcesWith(const std::vector<Points>& contents)
{
    std::vector<std::unique_ptr<RTT_SamplesGenerator>> sources;
    for (const auto& content : contents) {
        sources.push_back(std::make_unique<RTT_SamplesGenerator>());
        for (const auto& [at, value] : content)
            sources.back()->samples.addSample(static_cast<std::uint16_t>(value), stamp(at));
    }
    return sources;
}

QList<RTT_SamplesGenerator*> listOf(const std::vector<std::unique_ptr<RTT_SamplesGenerator>>& sources)
{
    QList<RTT_SamplesGenerator*> list;
    for (const auto& source : sources)
        list.append(source.get());
    return list;
}

TEST(RttSamplesAggregator, InitialMergeTakesEachStampsMinimum)
{
    struct Case {
        const char* what;
        std::vector<Points> sources;
        int window;
        Points minima;
        Points averages;
    };
    const Case cases[] = {
        { "the last stamp stays pending", { { { 0, 30 }, { 1, 25 } }, { { 1, 40 }, { 2, 35 } } }, 20,
            { { 0, 30 }, { 1, 25 } }, { { 0, 30 }, { 1, 27 } } },
        { "every stamp of every source is visited", { { { 0, 50 }, { 2, 10 } }, { { 1, 20 }, { 2, 30 } } }, 20,
            { { 0, 50 }, { 1, 20 } }, { { 0, 50 }, { 1, 35 } } },
        { "65535 is never a minimum", { { { 0, 65535 }, { 1, 9 } }, { { 0, 70 } } }, 20, { { 0, 70 } }, { { 0, 70 } } },
        { "a window of two forgets the first", { { { 0, 10 }, { 1, 20 }, { 2, 40 }, { 3, 1 } } }, 2,
            { { 0, 10 }, { 1, 20 }, { 2, 40 } }, { { 0, 10 }, { 1, 15 }, { 2, 30 } } },
        { "all sources empty", { {}, {} }, 20, {}, {} },
        { "no sources", {}, 20, {}, {} },
    };
    for (const auto& c : cases) {
        const auto sources = sourcesWith(c.sources);
        RTT_SamplesAggregator aggregator(listOf(sources), c.window);
        EXPECT_EQ(points(aggregator.minSeries()), c.minima) << c.what;
        EXPECT_EQ(points(aggregator.smaSeries()), c.averages) << c.what;
    }
}

TEST(RttSamplesAggregator, FollowsTheSourcesLive)
{
    const auto sources = sourcesWith({ { { 0, 30 }, { 1, 25 } }, { { 1, 40 }, { 2, 35 } } });
    RTT_SamplesAggregator aggregator(listOf(sources), 20);
    QSignalSpy published(aggregator.minSeries(), &RTT_SamplesGenerator::sampleAdded);

    sources[0]->samples.addSample(20, stamp(1)); // older than the pending stamp: dropped
    sources[0]->samples.addSample(33, stamp(2)); // the pending stamp: lowers only if lower
    sources[1]->samples.addSample(31, stamp(2));
    EXPECT_EQ(published.count(), 0);
    sources[0]->samples.addSample(90, stamp(3)); // a later stamp publishes stamp 2
    ASSERT_EQ(published.count(), 1);
    EXPECT_EQ(points(aggregator.minSeries()), (Points { { 0, 30 }, { 1, 25 }, { 2, 31 } }));
    EXPECT_EQ(points(aggregator.smaSeries()), (Points { { 0, 30 }, { 1, 27 }, { 2, 28 } })) << "86 / 3";

    // A source added later takes part with its new samples only.
    RTT_SamplesGenerator late;
    late.samples.addSample(1, stamp(0));
    aggregator.addSource(&late);
    late.samples.addSample(5, stamp(3));
    late.samples.addSample(7, stamp(4));
    EXPECT_EQ(points(aggregator.minSeries()).back(), std::make_pair(3, 5));
}

TEST(RttSamplesAggregator, TheWindowDropsItsOldestValue)
{
    RTT_SamplesGenerator source;
    RTT_SamplesAggregator aggregator({ &source }, 20);
    source.samples.addSample(1000, stamp(0)); // opens the first stamp only
    EXPECT_TRUE(aggregator.minSeries()->samples.snapshot().empty());
    for (int i = 1; i <= 21; ++i)
        source.samples.addSample(10, stamp(i));
    // 21 minima published: the 1000 has left a window of 20 tens.
    EXPECT_EQ(points(aggregator.smaSeries())[19].second, (1000 + 19 * 10) / 20);
    EXPECT_EQ(points(aggregator.smaSeries()).back(), std::make_pair(20, 10));
}

TEST(RttSamplesAggregator, RefusesAWindowBelowOne)
{
    for (const int window : { 0, -1 })
        EXPECT_THROW(RTT_SamplesAggregator aggregator({}, window), std::invalid_argument) << window;
}

} // namespace
