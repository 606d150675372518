#pragma once

#include <QBrush>
#include <QObject>
#include <QString>

// Makes the textured brushes of chart markers, which QML cannot build: a rounded bar centred on a
// transparent square tile, its top two pixels in the full colour and the body fading below them.
class GradientBrushHelper : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A tile of rectHeight x rectHeight holding a bar rectWidth wide and rectHeight high. Sizes
    // below 1 (or a bar wider than the tile) give an empty brush rather than a broken texture.
    Q_INVOKABLE QBrush gradientBrush(
        int rectWidth, int rectHeight, int borderRadius, const QString& topLineColor) const;
};
