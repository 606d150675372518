#pragma once

#include <QColor>
#include <QImage>

// The product's dark palette and brand colours, as the design tokens give them.
namespace artwork::palette {

inline const QColor background { 0x0B, 0x0C, 0x0F };
inline const QColor surface { 0x11, 0x13, 0x17 };
inline const QColor surfaceHigh { 0x19, 0x1D, 0x24 };
inline const QColor surfaceHighest { 0x20, 0x24, 0x2D };
inline const QColor outline { 0x31, 0x37, 0x41 };
inline const QColor muted { 0x87, 0x8D, 0x97 };
inline const QColor text { 0xEB, 0xEC, 0xED };
inline const QColor brand { 0xF5, 0x29, 0x29 };
inline const QColor brandDeep { 0xC0, 0x00, 0x10 };
inline const QColor success { 0x22, 0xEB, 0xA3 };
inline const QColor info { 0x40, 0x83, 0xFF };
inline const QColor warning { 0xEB, 0x83, 0x22 };
inline const QColor caution { 0xEE, 0xD8, 0x0E };

// A colour by name in the manifest: one of the above, or "#RRGGBB".
QColor named(const QString& name);

// A transparent picture to draw on.
inline QImage blankPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The colour at an opacity from 0 to 1 (clamped).
inline QColor withAlpha(QColor colour, double a)
{
    colour.setAlphaF(float(a < 0 ? 0 : a > 1 ? 1 : a));
    return colour;
}

} // namespace artwork::palette
