#pragma once

#include <QList>
#include <QObject>

// Sets every point of a chart's line at once, which QML cannot: its series take one point per
// call, and Qt Charts lays out and strokes the whole line again after each one, so a line of n
// points filled from QML costs n layouts of up to n points. Here the line is laid out once.
class SeriesPoints : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The points of `series` (an XY series) become (xs[i], ys[i]) in that order, as if it were
    // cleared and each pair appended: a pair with a coordinate that is not finite is left out.
    // Lists of different lengths and anything but an XY series change nothing.
    Q_INVOKABLE void replace(QObject* series, const QList<qreal>& xs, const QList<qreal>& ys) const;
};
