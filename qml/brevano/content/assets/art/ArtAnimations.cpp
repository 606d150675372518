#include "ArtAnimations.h"

#include "Palette.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace artwork {
namespace {

using palette::withAlpha;

QPointF along(const QPainterPath& path, double share)
{
    return path.pointAtPercent(std::clamp(share, 0.0, 1.0));
}

void node(QPainter& painter, QPointF at, double radius, const QColor& colour, double halo)
{
    QRadialGradient glow(at, radius * 3);
    glow.setColorAt(0, withAlpha(colour, 0.45 * halo));
    glow.setColorAt(1, withAlpha(colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(at, radius * 3, radius * 3);
    painter.setBrush(palette::surface);
    painter.setPen(QPen(colour, std::max(2.0, radius * 0.18)));
    painter.drawEllipse(at, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(at, radius * 0.38, radius * 0.38);
}

} // namespace

std::vector<QImage> offlineFrames(int width, int height)
{
    std::vector<QImage> frames;
    constexpr int count = 24;
    const QPointF centre(width / 2.0, height / 2.0);
    const double base = std::min(width, height) * 0.12;
    for (int f = 0; f < count; ++f) {
        QImage image = palette::blankPicture(width, height);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int ring = 0; ring < 3; ++ring) {
            const double phase = std::fmod(double(f) / count + ring / 3.0, 1.0);
            const double radius = base * (1.3 + 2.6 * phase);
            painter.setPen(QPen(withAlpha(palette::brand, 0.9 * (1 - phase)), 2.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, radius, radius);
        }
        node(painter, centre, base, palette::brand, 0);
        // The broken link across the node: two strokes with a gap.
        painter.setPen(QPen(palette::text, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + QPointF(-base * 0.55, base * 0.55), centre + QPointF(-base * 0.12, base * 0.12));
        painter.drawLine(centre + QPointF(base * 0.12, -base * 0.12), centre + QPointF(base * 0.55, -base * 0.55));
        frames.push_back(image);
    }
    return frames;
}

std::vector<QImage> proxyOffFrames(int width, int height)
{
    // A plain ground: the frames share one palette of 255 colours, which a glowing gradient
    // would band.
    QImage ground(width, height, QImage::Format_ARGB32_Premultiplied);
    ground.fill(palette::surface);
    {
        QPainter painter(&ground);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withAlpha(palette::text, 0.08));
        const double spacing = height / 10.0;
        for (double y = spacing / 2; y < height; y += spacing) {
            for (double x = spacing / 2; x < width; x += spacing)
                painter.drawEllipse(QPointF(x, y), 1.2, 1.2);
        }
    }
    const double w = width;
    const double h = height;
    const QPointF you(w * 0.12, h * 0.5);
    const QPointF bridge(w * 0.5, h * 0.26);
    const QPointF game(w * 0.88, h * 0.5);
    QPainterPath boosted(you);
    boosted.quadTo(QPointF(w * 0.3, h * 0.2), bridge);
    boosted.quadTo(QPointF(w * 0.7, h * 0.2), game);
    QPainterPath direct(you);
    direct.quadTo(QPointF(w * 0.5, h * 0.95), game);
    constexpr int count = 36;
    std::vector<QImage> frames;
    for (int f = 0; f < count; ++f) {
        const double t = double(f) / count;
        // First half: the pulse runs the bridge route and the bridge fades out; second half: the
        // pulse runs the plain path.
        const double bridgeLight = t < 0.5 ? 1.0 - t * 1.6 : 0.2;
        QImage image = ground;
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withAlpha(palette::brand, 0.2 + 0.5 * bridgeLight), 3, Qt::DashLine, Qt::RoundCap));
        painter.drawPath(boosted);
        painter.setPen(QPen(withAlpha(palette::muted, 0.35 + (t >= 0.5 ? 0.3 : 0)), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(direct);
        const double pulse = t < 0.5 ? t * 2 : (t - 0.5) * 2;
        const QPointF at = along(t < 0.5 ? boosted : direct, pulse);
        const QColor pulseColour = t < 0.5 ? withAlpha(palette::brand, bridgeLight + 0.2) : palette::text;
        QRadialGradient glow(at, h * 0.08);
        glow.setColorAt(0, pulseColour);
        glow.setColorAt(1, withAlpha(pulseColour, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(at, h * 0.08, h * 0.08);
        node(painter, you, h * 0.09, palette::text, 0.6);
        node(painter, game, h * 0.09, palette::success, 0.8);
        QColor bridgeColour = palette::brand;
        bridgeColour
            = QColor::fromRgbF(float(bridgeColour.redF() * bridgeLight + palette::outline.redF() * (1 - bridgeLight)),
                float(bridgeColour.greenF() * bridgeLight + palette::outline.greenF() * (1 - bridgeLight)),
                float(bridgeColour.blueF() * bridgeLight + palette::outline.blueF() * (1 - bridgeLight)));
        node(painter, bridge, h * 0.075, bridgeColour, bridgeLight);
        frames.push_back(image);
    }
    return frames;
}

} // namespace artwork
