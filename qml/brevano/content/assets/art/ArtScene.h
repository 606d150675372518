#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace artwork {

// An abstract network picture: a dark gradient, a soft brand glow and one of an accent colour, a
// grid of faint dots, nodes joined to their neighbours and one lit route across them; optionally
// a dotted globe. Everything comes from the seed, so a picture is drawn the same every time.
struct Scene {
    quint32 seed = 1;
    QColor accent;
    bool globe = false;
    bool route = true;
    bool transparent = false; // no backdrop: lines and dots over nothing (a watermark)
    double density = 1.0; // nodes relative to the default
    double glow = 1.0; // strength of the glows
    double fadeBottom = 0.0; // share of the height that fades into the background at the bottom
    double fadeLeft = 0.0; // likewise from the left, where a screen puts its title
    double rounded = 0.0; // corner radius, for a card drawn as a picture
    double calm = 1.0; // below 1, fainter lines and nodes, for a picture under text
};

// A seed of the picture's own, the same in every run.
quint32 seedOf(const QString& name);

// Reads "key=value" words ("accent=info globe fade-bottom=0.5 …") over the defaults.
Scene sceneFrom(const QString& name, const QStringList& words);
QImage paintScene(const Scene& scene, int width, int height);

} // namespace artwork
