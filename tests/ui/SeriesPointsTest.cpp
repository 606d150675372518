#include "ui/SeriesPoints.h"

#include <QSignalSpy>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

#include <limits>

// A line's points set in one step: the old ones go, the new ones come in order, and the chart
// hears of it once rather than once per point.
TEST(SeriesPoints, ReplacesEveryPointInOrderAtOnce)
{
    QLineSeries series;
    series.append(1, 1);
    series.append(2, 2);
    QSignalSpy replaced(&series, &QXYSeries::pointsReplaced);
    QSignalSpy added(&series, &QXYSeries::pointAdded);
    QList<qreal> xs;
    QList<qreal> ys;
    QList<QPointF> expected;
    for (int i = 0; i < 500; ++i) {
        xs.append(1000.0 * i);
        ys.append((i * 37) % 90);
        expected.append(QPointF(xs.last(), ys.last()));
    }
    const SeriesPoints points;
    points.replace(&series, xs, ys);
    EXPECT_EQ(series.points(), expected);
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(added.count(), 0);

    points.replace(&series, {}, {});
    EXPECT_EQ(series.count(), 0);
}

// What a single append would refuse stays out; lists that do not pair up and objects that are
// not a line change nothing.
TEST(SeriesPoints, LeavesOutWhatAnAppendRefuses)
{
    constexpr qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    constexpr qreal inf = std::numeric_limits<qreal>::infinity();
    QLineSeries series;
    const SeriesPoints points;
    points.replace(&series, { 0, nan, 2, 3, 4 }, { 10, 11, inf, -inf, 14 });
    EXPECT_EQ(series.points(), (QList<QPointF> { { 0, 10 }, { 4, 14 } }));

    points.replace(&series, { 1, 2 }, { 1 });
    EXPECT_EQ(series.count(), 2);
    QObject other;
    points.replace(&other, { 1 }, { 1 });
    points.replace(nullptr, { 1 }, { 1 });
    EXPECT_EQ(series.count(), 2);
}
