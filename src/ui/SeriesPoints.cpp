#include "ui/SeriesPoints.h"

#include <QMetaMethod>
#include <QtCharts/QXYSeries>

#include <cmath>

void SeriesPoints::replace(QObject* series, const QList<qreal>& xs, const QList<qreal>& ys) const
{
    auto* target = qobject_cast<QXYSeries*>(series);
    if (!target || xs.size() != ys.size())
        return;
    QList<QPointF> points;
    points.reserve(xs.size());
    for (qsizetype i = 0; i < xs.size(); ++i) {
        if (std::isfinite(xs[i]) && std::isfinite(ys[i]))
            points.append(QPointF(xs[i], ys[i]));
    }
    target->replace(points);
    // A QML series announces its `count` after single-point changes only.
    const QMetaObject* type = target->metaObject();
    const int countChanged = type->indexOfSignal("countChanged(int)");
    if (countChanged >= 0)
        type->method(countChanged).invoke(target, Qt::DirectConnection, Q_ARG(int, static_cast<int>(target->count())));
}
