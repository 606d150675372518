#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace artwork {

// A glyph of the icon package as an SVG of the given size, centred, in one colour; with a badge,
// a second glyph in a disc at the bottom right. Empty (and `error` set) when a glyph is missing.
QByteArray glyphSvg(const QString& iconFolder, const QString& glyph, const QString& colour, int width, int height,
    const QString& badge, double padding, QString* error);
QImage renderSvg(const QByteArray& svg, int width, int height);
// The glyph in the four colours of the sign-in provider's own mark: red at the top, yellow at the
// left, green at the bottom and blue at the right, each a sector around the centre.
QImage googleMark(const QString& iconFolder, const QString& glyph, int width, int height, QString* error);

// The loaders the screens turn: an arc with a fading tail, and a ring of dots.
QImage spinnerArc(const QColor& colour, int width, int height);
QByteArray spinnerArcSvg(const QString& colour, int width, int height);
QImage spinnerDots(const QColor& colour, int width, int height);
// A disc with a soft halo (the "new" badge).
QImage disc(const QColor& colour, int width, int height);
// The gauge's needle, pointing right from its pivot at the left edge's centre.
QImage needle(int width, int height);
// A rounded tile with a gradient and a glyph on it (the default game icon, the avatar).
QImage glyphTile(const QString& iconFolder, const QString& glyph, bool round, int width, int height, QString* error);
// The product's wordmark: the square mark (an SVG of the tree) at the left, the name after it in
// the display face (a font file), as outlines, white, filling the height.
QImage wordmark(
    const QByteArray& markSvg, const QString& fontFile, const QString& name, int width, int height, QString* error);
// A game's picture: a scene of the network lit in the game's colour, with a large glyph of its
// kind in that colour towards the right (a cover) or in the middle (a square icon).
QImage gameCover(const QString& iconFolder, const QString& glyph, const QColor& colour, int width, int height,
    quint32 seed, QString* error);
// A grade of the scanner: a ring as full as the grade is good, the letter in its colour.
QByteArray gradeSvg(const QString& grade, const QString& colour, double share, int width, int height);
// A dark card as SVG: rounded, a gradient towards an accent, a few lines of a network.
QByteArray cardSvg(const QString& accent, double radius, int width, int height, quint32 seed);
// The login view's three promotional strips, drawn as pictures that need no words: an accent
// of rising signal bars, routes that split over bridges and meet again, and a ping line that drops.
QByteArray signalSvg(const QString& colour, int width, int height);
QByteArray multipathSvg(const QString& accent, int width, int height);
QByteArray sparklineSvg(const QString& colour, int width, int height);
// A chart legend's sample: a line ("line") or bars ("bars") in a colour.
QByteArray swatchSvg(const QString& kind, const QString& colour, int width, int height);
// A QR code of the text, dark on light with a quiet zone, drawn from qrencode's module matrix.
QImage qrCode(const QString& text, int width, int height, QString* error);

} // namespace artwork
