// The RTT chart controller driving real chart series: the window follows the newest sample,
// scrolling stays within the data, long windows are thinned to about one point per slot, marker
// series get one point per full bucket, hidden series neither move the window nor the y range.
#include "monitoring/charts/RttChartController.h"
#include "monitoring/rtt/RTT_SamplesGenerator.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarSeries>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testsupport::LogKeeper;

constexpr qint64 second = 1000;

// A series of samples every `stepMs` over `count` steps, the last one at `lastMs`.
void fill(RTT_SamplesGenerator& generator, qint64 lastMs, int count, qint64 stepMs, std::uint16_t value = 40)
{
    for (int i = count - 1; i >= 0; --i)
        generator.samples.addSample(value, RttClock::fromMilliseconds(lastMs - i * stepMs));
}

qint64 ms(const QDateTime& time)
{
    return time.toMSecsSinceEpoch();
}

class RttChartControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
    // A whole second a little in the past, so that samples are neither in the future nor old.
    qint64 newest = (QDateTime::currentMSecsSinceEpoch() / 1000 - 5) * 1000;
    RttChartController controller;
    RTT_SamplesGenerator generator;
    QLineSeries line;
};

TEST_F(RttChartControllerTest, ANewControllerShowsTheLastMinuteAndCannotScroll)
{
    EXPECT_EQ(controller.yAxisMax(), 1);
    EXPECT_EQ(controller.yAxisMin(), 0);
    EXPECT_FALSE(controller.canScrollLeft());
    EXPECT_FALSE(controller.canScrollRight());
    EXPECT_NEAR(ms(controller.xAxisMax()) - ms(controller.xAxisMin()), 60 * second, 5);

    controller.addSeries(&line, &generator);
    EXPECT_EQ(line.count(), 0);
    EXPECT_NEAR(ms(controller.xAxisMax()), QDateTime::currentMSecsSinceEpoch(), 2 * second)
        << "with no sample the window ends now";
}

TEST_F(RttChartControllerTest, SeriesItCannotDrawAreRefused)
{
    QBarSeries bars;
    line.append(1, 1);
    controller.addSeries(nullptr, &generator);
    controller.addSeries(&bars, &generator);
    controller.addSeries(&line, nullptr);
    EXPECT_EQ(LogKeeper::count("Invalid series", 0), 1);
    EXPECT_EQ(LogKeeper::count("Unsupported series type: only line/area supported", 0), 1);
    EXPECT_EQ(LogKeeper::count("Invalid generator", 0), 1);
    EXPECT_EQ(line.count(), 0) << "cleared before the generator was found missing";

    QAreaSeries bare; // no upper line: nothing to draw into, and no crash
    controller.addSeries(&bare, &generator);
    EXPECT_EQ(LogKeeper::count("Unsupported series type: only line/area supported", 0), 2);
}

TEST_F(RttChartControllerTest, TheWindowFollowsTheNewestSampleUntilScrolledBack)
{
    fill(generator, newest - 10 * second, 71, second, 40); // 70 s of samples, the last 10 s ago
    QAreaSeries area(&line);
    QSignalSpy yMax(&controller, &RttChartController::yAxisMaxChanged);
    controller.addSeries(&area, &generator);
    EXPECT_EQ(ms(controller.xAxisMax()), newest - 10 * second);
    EXPECT_EQ(ms(controller.xAxisMin()), newest - 70 * second);
    EXPECT_EQ(line.count(), 71) << "every sample of the window and the 10 s before it";
    ASSERT_EQ(yMax.count(), 1);
    EXPECT_EQ(yMax.at(0).at(0).toDouble(), 40) << "the signal carries the highest value";
    EXPECT_EQ(controller.yAxisMax(), 41) << "the property reads one more";

    generator.samples.addSample(90, RttClock::fromMilliseconds(newest));
    ASSERT_TRUE(testsupport::waitUntil([&] { return ms(controller.xAxisMax()) == newest; }));
    EXPECT_EQ(controller.yAxisMax(), 91);
    EXPECT_EQ(line.at(line.count() - 1), QPointF(double(newest), 90));

    // Scrolled back, a new sample leaves the window, and so does turning autoscroll off and on.
    controller.scrollRight(-5 * second);
    EXPECT_EQ(ms(controller.xAxisMax()), newest - 5 * second);
    EXPECT_TRUE(controller.canScrollRight());
    generator.samples.addSample(50, RttClock::fromMilliseconds(newest + second));
    QCoreApplication::processEvents();
    controller.setAutoscroll(false);
    controller.setAutoscroll(true);
    EXPECT_EQ(ms(controller.xAxisMax()), newest - 5 * second);
}

TEST_F(RttChartControllerTest, ALostProbeDrawsAtZeroAndLeavesTheRange)
{
    fill(generator, newest - second, 2, second, 7);
    generator.samples.addSample(RTT_Sample::lostMark, RttClock::fromMilliseconds(newest));
    controller.addSeries(&line, &generator);
    ASSERT_EQ(line.count(), 3);
    EXPECT_EQ(line.at(2), QPointF(double(newest), 0));
    EXPECT_EQ(controller.yAxisMax(), 8) << "the answers' highest, not the mark's";
}

TEST_F(RttChartControllerTest, ScrollingStaysWithinTheData)
{
    fill(generator, newest, 64, second); // the oldest sample 63 s before the newest
    controller.addSeries(&line, &generator);
    ASSERT_EQ(ms(controller.xAxisMin()), newest - 60 * second);
    EXPECT_TRUE(controller.canScrollLeft());
    EXPECT_FALSE(controller.canScrollRight());

    struct Step {
        qlonglong asked;
        qint64 expectedMax;
    };
    const Step steps[] = {
        { -10 * second, newest - 3 * second }, // only back to the oldest sample
        { -1 * second, newest - 3 * second }, // nothing further
        { 5 * second, newest }, // not past the newest
        { 1 * second, newest },
    };
    for (const auto& step : steps) {
        controller.scrollRight(step.asked);
        EXPECT_EQ(ms(controller.xAxisMax()), step.expectedMax) << step.asked;
        EXPECT_EQ(ms(controller.xAxisMax()) - ms(controller.xAxisMin()), 60 * second) << "the width stays";
    }

    // Writing the right end does not redraw; writing the left end does.
    const int drawn = line.count();
    controller.setProperty("xAxisMax", QDateTime::fromMSecsSinceEpoch(newest - 30 * second));
    EXPECT_EQ(line.count(), drawn);
    controller.setProperty("xAxisMin", QDateTime::fromMSecsSinceEpoch(newest - 40 * second));
    EXPECT_LT(line.count(), drawn);
}

TEST_F(RttChartControllerTest, LongWindowsKeepAboutOnePointPerSlot)
{
    // Samples every half second over ten minutes.
    fill(generator, newest, 1200, 500);
    controller.addSeries(&line, &generator);
    struct Case {
        double minutes;
        double slotMs; // 0: no thinning
    };
    const Case cases[] = { { 5, 0 }, { 15, 2250 }, { 30, 4500 } };
    for (const auto& c : cases) {
        controller.setVisibleDatapoints(c.minutes);
        ASSERT_GT(line.count(), 10) << c.minutes;
        const double step = c.slotMs == 0 ? 500 : c.slotMs;
        // The first point is the first sample in the window, wherever its slot began.
        for (int i = 2; i < line.count(); ++i) {
            const double gap = line.at(i).x() - line.at(i - 1).x();
            EXPECT_GE(gap, step - 500) << c.minutes << " at point " << i;
            EXPECT_LE(gap, step + 500) << c.minutes << " at point " << i;
        }
        if (c.slotMs > 0) {
            EXPECT_LE(line.count(), RttChartController::maxPointsPerWindow + 5) << c.minutes;
        }
    }
}

TEST_F(RttChartControllerTest, MarkerSeriesMarkEachFullBucket)
{
    // On 5 s buckets: four full ones (25 s to 6 s before the last), then 2 + 1 samples.
    const qint64 last = (QDateTime::currentMSecsSinceEpoch() / 5000 - 1) * 5000;
    fill(generator, last - 6 * second, 20, second);
    fill(generator, last, 3, second);
    struct Case {
        RttChartController::SeriesType type;
        double minutes;
        int points;
    };
    const Case cases[] = {
        { RttChartController::Uptime, 1, 23 }, // 1 s buckets, one sample each
        { RttChartController::Uptime, 5, 4 }, // 5 s buckets need 5 samples: the 20 s run gives 4
        { RttChartController::PacketLoss, 5, 6 }, // one sample is enough
    };
    for (const auto& c : cases) {
        RttChartController markers;
        QLineSeries series;
        markers.setVisibleDatapoints(c.minutes);
        markers.addSeries(&series, &generator, c.type);
        EXPECT_EQ(series.count(), c.points) << c.type << " " << c.minutes;
        const qint64 bucketMs = qint64(c.minutes) * second;
        for (const auto& point : series.points()) {
            EXPECT_EQ(point.y(), 0);
            EXPECT_EQ(qint64(point.x()) % bucketMs, bucketMs / 2) << "at the middle of the bucket";
        }
        EXPECT_EQ(markers.yAxisMax(), 1) << "markers do not count for the y range";
    }
}

TEST_F(RttChartControllerTest, AHiddenSeriesMovesNeitherTheWindowNorTheRange)
{
    fill(generator, newest - 10 * second, 11, second, 30);
    controller.addSeries(&line, &generator);
    RTT_SamplesGenerator hiddenSource;
    QLineSeries hidden;
    hidden.setVisible(false);
    controller.addSeries(&hidden, &hiddenSource);
    hiddenSource.samples.addSample(200, RttClock::fromMilliseconds(newest - 15 * second));
    ASSERT_TRUE(testsupport::waitUntil([&] { return hidden.count() == 1; })) << "its points are still rebuilt";
    EXPECT_EQ(ms(controller.xAxisMax()), newest - 10 * second);
    EXPECT_EQ(controller.yAxisMax(), 31);

    controller.removeAllSeries();
    EXPECT_FALSE(controller.canScrollLeft());
    EXPECT_EQ(controller.yAxisMax(), 1);
    generator.samples.addSample(70, RttClock::fromMilliseconds(newest));
    QCoreApplication::processEvents();
    EXPECT_EQ(line.count(), 11) << "a removed series is no longer fed";
}

} // namespace
