#include "ui/GradientBrushHelper.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

QBrush GradientBrushHelper::gradientBrush(
    int rectWidth, int rectHeight, int borderRadius, const QString& topLineColor) const
{
    if (rectWidth < 1 || rectHeight < 1 || rectWidth > rectHeight)
        return {};
    QPixmap tile(rectHeight, rectHeight);
    tile.fill(Qt::transparent);

    const QColor solid(topLineColor);
    QColor body = solid;
    body.setAlpha(68);
    QColor bottom = solid;
    bottom.setAlpha(17);
    const qreal lineEnd = 2.0 / rectHeight;
    QLinearGradient gradient(0, 0, 0, rectHeight);
    gradient.setColorAt(0, solid);
    gradient.setColorAt(lineEnd, solid);
    gradient.setColorAt(qMin(1.0, lineEnd + 0.001), body);
    gradient.setColorAt(1, bottom);

    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF((rectHeight - rectWidth) / 2, 0, rectWidth, rectHeight), borderRadius, borderRadius);
    painter.end();
    return QBrush(tile);
}
