#include "ArtScene.h"

#include "Palette.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <vector>

namespace artwork {
namespace {

using palette::withAlpha;

void glow(QPainter& painter, const QRectF& area, QPointF centre, double radius, const QColor& colour, double strength)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, withAlpha(colour, strength));
    gradient.setColorAt(0.4, withAlpha(colour, strength * 0.4));
    gradient.setColorAt(1, withAlpha(colour, 0));
    painter.fillRect(area, gradient);
}

struct Node {
    QPointF at;
    QColor colour;
    double radius;
};

} // namespace

quint32 seedOf(const QString& name)
{
    return QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).left(4).toHex().toUInt(nullptr, 16);
}

Scene sceneFrom(const QString& name, const QStringList& words)
{
    Scene scene;
    scene.seed = seedOf(name);
    scene.accent = palette::info;
    for (const QString& word : words) {
        const QString key = word.section(QLatin1Char('='), 0, 0);
        const QString value = word.section(QLatin1Char('='), 1);
        if (key == QLatin1String("accent"))
            scene.accent = palette::named(value);
        else if (key == QLatin1String("globe"))
            scene.globe = true;
        else if (key == QLatin1String("no-route"))
            scene.route = false;
        else if (key == QLatin1String("transparent"))
            scene.transparent = true;
        else if (key == QLatin1String("density"))
            scene.density = value.toDouble();
        else if (key == QLatin1String("glow"))
            scene.glow = value.toDouble();
        else if (key == QLatin1String("fade-bottom"))
            scene.fadeBottom = value.toDouble();
        else if (key == QLatin1String("fade-left"))
            scene.fadeLeft = value.toDouble();
        else if (key == QLatin1String("rounded"))
            scene.rounded = value.toDouble();
        else if (key == QLatin1String("calm"))
            scene.calm = value.toDouble();
        else if (key == QLatin1String("seed"))
            scene.seed = value.toUInt();
    }
    return scene;
}

QImage paintScene(const Scene& scene, int width, int height)
{
    QImage image = palette::blankPicture(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(scene.seed);
    const double w = width;
    const double h = height;
    const double unit = std::min(w, h);
    const double reach = std::max(w, h);
    const QRectF area(0, 0, w, h);
    if (scene.rounded > 0) {
        QPainterPath clip;
        clip.addRoundedRect(area, scene.rounded, scene.rounded);
        painter.setClipPath(clip);
    }

    if (!scene.transparent) {
        QLinearGradient base(0, 0, w, h);
        base.setColorAt(0, palette::background);
        base.setColorAt(0.55, QColor(0x13, 0x16, 0x1C));
        base.setColorAt(1, palette::background);
        painter.fillRect(area, base);
        const QPointF brandGlow(w * (0.62 + 0.25 * random.generateDouble()), h * (0.2 + 0.4 * random.generateDouble()));
        glow(painter, area, brandGlow, reach * 0.5, palette::brand, 0.26 * scene.glow);
        const QPointF accentGlow(w * (0.1 + 0.3 * random.generateDouble()), h * (0.6 + 0.4 * random.generateDouble()));
        glow(painter, area, accentGlow, reach * 0.45, scene.accent, 0.16 * scene.glow);
    }

    // Dots on a grid, brighter towards the picture's right, where the network is.
    const double spacing = std::clamp(unit / 12.0, 9.0, 30.0);
    const double dotRadius = std::max(0.6, spacing * 0.06);
    painter.setPen(Qt::NoPen);
    for (double y = spacing / 2; y < h; y += spacing) {
        for (double x = spacing / 2; x < w; x += spacing) {
            const double weight = 0.25 + 0.75 * (x / w);
            painter.setBrush(withAlpha(palette::text, (scene.transparent ? 0.05 : 0.07) * weight * scene.calm));
            painter.drawEllipse(QPointF(x, y), dotRadius, dotRadius);
        }
    }

    // Nodes, more of them towards the right, each joined to its two nearest neighbours.
    const int count = std::clamp(int(scene.density * w * h / (spacing * spacing * 14)), 10, 110);
    std::vector<Node> nodes;
    for (int i = 0; i < count; ++i) {
        const double x = w * (0.08 + 0.92 * std::pow(random.generateDouble(), 0.6));
        const double y = h * (0.06 + 0.88 * random.generateDouble());
        const double pick = random.generateDouble();
        const QColor colour = pick < 0.22 ? palette::brand : pick < 0.36 ? scene.accent : palette::text;
        nodes.push_back({ QPointF(x, y), colour, spacing * (0.08 + 0.1 * random.generateDouble()) });
    }
    const double lineWidth = std::max(0.8, unit / 320.0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::vector<std::pair<double, std::size_t>> near;
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            if (j != i) {
                const QPointF d = nodes[j].at - nodes[i].at;
                near.emplace_back(std::hypot(d.x(), d.y()), j);
            }
        }
        std::partial_sort(
            near.begin(), near.begin() + std::min<std::ptrdiff_t>(2, std::ptrdiff_t(near.size())), near.end());
        for (std::size_t k = 0; k < std::min<std::size_t>(2, near.size()); ++k) {
            const Node& other = nodes[near[k].second];
            QLinearGradient stroke(nodes[i].at, other.at);
            stroke.setColorAt(
                0, withAlpha(nodes[i].colour == palette::text ? palette::muted : nodes[i].colour, 0.22 * scene.calm));
            stroke.setColorAt(
                1, withAlpha(other.colour == palette::text ? palette::muted : other.colour, 0.22 * scene.calm));
            painter.setPen(QPen(QBrush(stroke), lineWidth));
            painter.drawLine(nodes[i].at, other.at);
        }
    }

    if (scene.route && nodes.size() > 4) {
        // A route from the left third to the right edge: from each node, the nearest one further
        // right that does not climb or fall much, as a route on a map would run.
        std::vector<const Node*> hops;
        const Node* at = nullptr;
        for (const Node& node : nodes) {
            if (node.at.x() > w * 0.3 && (!at || node.at.x() < at->at.x()))
                at = &node;
        }
        while (at) {
            hops.push_back(at);
            const Node* next = nullptr;
            double best = 0;
            for (const Node& node : nodes) {
                const double dx = node.at.x() - at->at.x();
                if (dx < w * 0.04)
                    continue;
                const double cost = dx + 2.5 * std::abs(node.at.y() - at->at.y());
                if (!next || cost < best) {
                    next = &node;
                    best = cost;
                }
            }
            at = next;
        }
        if (hops.size() > 1) {
            QPainterPath route(hops.front()->at);
            for (std::size_t i = 1; i < hops.size(); ++i)
                route.lineTo(hops[i]->at);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(withAlpha(palette::brand, 0.12 * scene.calm), lineWidth * 7, Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(route);
            painter.setPen(QPen(withAlpha(palette::brand, 0.7 * scene.calm), lineWidth * 1.8, Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(route);
        }
    }

    painter.setPen(Qt::NoPen);
    for (const Node& node : nodes) {
        glow(painter,
            QRectF(node.at - QPointF(node.radius * 6, node.radius * 6), QSizeF(node.radius * 12, node.radius * 12)),
            node.at, node.radius * 6, node.colour, 0.35 * scene.calm);
        painter.setBrush(withAlpha(node.colour, (node.colour == palette::text ? 0.55 : 0.9) * scene.calm));
        painter.drawEllipse(node.at, node.radius, node.radius);
    }

    if (scene.globe) {
        // A dotted sphere lit from the front, turned a little towards the viewer's right.
        const QPointF centre(w * 0.68, h * 0.58);
        const double radius = h * 0.52;
        const double tilt = 0.35;
        for (int lat = -84; lat <= 84; lat += 6) {
            const double phi = lat * M_PI / 180.0;
            const int steps = std::max(6, int(60 * std::cos(phi)));
            for (int s = 0; s < steps; ++s) {
                const double lambda = 2 * M_PI * s / steps + scene.seed % 7;
                double x = std::cos(phi) * std::sin(lambda);
                double y = std::sin(phi);
                double z = std::cos(phi) * std::cos(lambda);
                const double y2 = y * std::cos(tilt) - z * std::sin(tilt);
                z = y * std::sin(tilt) + z * std::cos(tilt);
                y = y2;
                if (z < -0.15)
                    continue;
                const double light = (0.08 + 0.32 * std::max(0.0, z)) * scene.calm;
                painter.setBrush(withAlpha(z > 0.6 && (s + lat) % 5 == 0 ? palette::brand : palette::text, light));
                const double r = std::max(0.7, radius / 110.0) * (0.6 + 0.4 * z);
                painter.drawEllipse(QPointF(centre.x() + x * radius, centre.y() - y * radius), r, r);
            }
        }
    }

    if (!scene.transparent && scene.fadeBottom > 0) {
        QLinearGradient fade(0, h * (1 - scene.fadeBottom), 0, h);
        fade.setColorAt(0, withAlpha(palette::background, 0));
        fade.setColorAt(1, palette::background);
        painter.fillRect(area, fade);
    }
    if (!scene.transparent && scene.fadeLeft > 0) {
        QLinearGradient fade(w * scene.fadeLeft, 0, 0, 0);
        fade.setColorAt(0, withAlpha(palette::background, 0));
        fade.setColorAt(1, withAlpha(palette::background, 0.85));
        painter.fillRect(area, fade);
    }
    return image;
}

} // namespace artwork
