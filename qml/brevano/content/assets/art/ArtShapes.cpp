/*
 * Draws small interface pictures in two forms: SVG text filled in from numbered templates, and
 * QImages painted with QPainter. Glyph pictures share one path: readGlyph takes an outline from an
 * icon file, placed fits it into a square, glyphSvg wraps it as a document, and renderSvg turns
 * that into pixels for tiles, marks and covers. Functions that can fail return an empty result and
 * put the reason in *error, which must point to a string. Random shapes take their seed from a
 * parameter or a constant, so they repeat from run to run.
 */
#include "ArtShapes.h"

#include "ArtScene.h"
#include "Palette.h"

#include <QConicalGradient>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace artwork {
namespace {

// An SVG document of the size around its body.
QByteArray svgOf(int width, int height, const QString& body)
{
    // The body goes in last because each arg call scans the whole text so far: a percent sign with
    // a digit in a body inserted earlier would be taken for a place marker.
    return QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">%3</svg>\n")
        .arg(width)
        .arg(height)
        .arg(body)
        .toUtf8();
}

// What readGlyph keeps of an icon file: the view box size, the outline's path data and the text of
// the file's first comment. An empty path marks a failed read, and that is what glyphSvg tests.
struct Glyph {
    double width = 0;
    double height = 0;
    QString path;
    QString notice;
};

// Picks the parts out by pattern instead of parsing the XML, so it relies on double-quoted
// attributes and a view box that starts at 0 0. Only the first path with data is taken; an icon
// made of several paths would lose the others. On failure it sets *error and returns an empty
// Glyph; on success *error is left as it was.
Glyph readGlyph(const QString& iconFolder, const QString& glyph, QString* error)
{
    QFile file(iconFolder + QLatin1Char('/') + glyph + QStringLiteral(".svg"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no glyph %1 in %2").arg(glyph, iconFolder);
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression viewBox(QStringLiteral("viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\""));
    // The space before d= keeps the pattern from matching the end of another attribute's name,
    // such as id=.
    static const QRegularExpression path(QStringLiteral("<path[^>]* d=\"([^\"]+)\""));
    // The dot does not match a line break here, so only a comment that stands on one line is
    // found. Without one the notice is simply empty, which is no error.
    static const QRegularExpression notice(QStringLiteral("<!--(.*?)-->"));
    const auto box = viewBox.match(text);
    const auto shape = path.match(text);
    if (!box.hasMatch() || !shape.hasMatch()) {
        *error = QStringLiteral("glyph %1 has no view box or path").arg(glyph);
        return {};
    }
    return { box.captured(1).toDouble(), box.captured(2).toDouble(), shape.captured(1),
        notice.match(text).captured(1).trimmed() };
}

// Fits the glyph into a square of the given size whose top left corner is x, y, keeping its
// proportions. The longer side fills the square and the shorter one is centred: a 640 x 512 glyph
// at size 64 gets scale 0.1, measures 64 x 51.2 and moves down by 6.4.
QString placed(const Glyph& glyph, const QString& colour, double x, double y, double size)
{
    const double scale = size / std::max(glyph.width, glyph.height);
    const double dx = x + (size - glyph.width * scale) / 2;
    const double dy = y + (size - glyph.height * scale) / 2;
    // An SVG transform list applies its last entry to the shape first, so the outline is scaled
    // before it is moved, and dx and dy stay in units of the finished picture.
    return QStringLiteral("<g transform=\"translate(%1 %2) scale(%3)\"><path fill=\"%4\" d=\"%5\"/></g>")
        .arg(dx, 0, 'f', 3)
        .arg(dy, 0, 'f', 3)
        .arg(scale, 0, 'f', 5)
        .arg(colour, glyph.path);
}

using palette::withAlpha;

} // namespace

// Without a badge the glyph sits in a centred square, with padding as a share of the shorter side
// left free on each edge: 100 x 100 with 0.22 gives an inset of 22 and a glyph of 56. With a badge
// the padding is not used, and the layout comes from fixed shares of the shorter side. If either
// glyph cannot be read the result is empty, and *error is the one readGlyph set.
QByteArray glyphSvg(const QString& iconFolder, const QString& glyph, const QString& colour, int width, int height,
    const QString& badge, double padding, QString* error)
{
    const Glyph main = readGlyph(iconFolder, glyph, error);
    if (main.path.isEmpty())
        return {};
    const double side = std::min(width, height);
    const double inset = side * padding;
    QString body;
    if (badge.isEmpty()) {
        body = placed(main, colour, (width - side) / 2 + inset, (height - side) / 2 + inset, side - 2 * inset);
    } else {
        const Glyph small = readGlyph(iconFolder, badge, error);
        if (small.path.isEmpty())
            return {};
        // The main glyph shrinks to 78% and moves to the top left corner to make room. For a side
        // of 100 it takes 78, and the badge's disc has radius 27 around 73, 73, so it touches the
        // right and bottom edges.
        const double big = side * 0.78;
        body = placed(main, colour, 0, 0, big);
        const double r = side * 0.27;
        const double cx = width - r;
        const double cy = height - r;
        // A dark disc slightly larger than the badge comes first, so a thin gap separates the
        // badge from the main glyph it overlaps. Drawn later, it would cover the badge.
        body += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#111317\"/>")
                    .arg(cx)
                    .arg(cy)
                    .arg(r + side * 0.04);
        body += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>").arg(cx).arg(cy).arg(r).arg(colour);
        // The square's half side is 0.62 r, so its corners lie about 0.88 r from the centre and
        // even a square glyph stays inside the disc.
        body += placed(small, QStringLiteral("#111317"), cx - r * 0.62, cy - r * 0.62, r * 1.24);
    }
    // The icon's own comment travels into the new document. Notice and body are filled in by one
    // arg call, which does not search inserted text again, so a percent sign in the notice cannot
    // pull the body into the comment.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                          "<!-- %3 -->%4</svg>\n")
        .arg(width)
        .arg(height)
        .arg(main.notice, body)
        .toUtf8();
}

// Stretches the document over the whole picture, so a width and height in other proportions than
// the SVG's distort it; the callers here pass the size the SVG was made for. An SVG that does not
// load draws nothing and sets no error.
QImage renderSvg(const QByteArray& svg, int width, int height)
{
    QImage image = palette::blankPicture(width, height);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, width, height));
    return image;
}

// Lays a faint full ring down first and a three-quarter arc over it. The arc is opaque at the top
// and fades counter-clockwise, so the bright end leads when the picture is turned clockwise.
QImage spinnerArc(const QColor& colour, int width, int height)
{
    QImage image = palette::blankPicture(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width, height);
    const double thickness = std::max(2.0, side * 0.1);
    // A pen straddles its line, so the ring is moved in by half the thickness to keep the stroke
    // inside the picture. At 40 x 40 the thickness is 4 and the ring runs from 2 to 38.
    const QRectF ring(QPointF((width - side) / 2 + thickness / 2, (height - side) / 2 + thickness / 2),
        QSizeF(side - thickness, side - thickness));
    painter.setPen(QPen(withAlpha(colour, 0.14), thickness));
    painter.drawEllipse(ring);
    // A conical gradient runs counter-clockwise from its start angle, here 90 degrees, the top.
    // Its stop at 0.75 lies 270 degrees on, which is where the arc below ends, so the tail reaches
    // zero opacity at its end.
    QConicalGradient tail(ring.center(), 90);
    tail.setColorAt(0, colour);
    tail.setColorAt(0.75, withAlpha(colour, 0));
    tail.setColorAt(1, withAlpha(colour, 0));
    painter.setPen(QPen(QBrush(tail), thickness, Qt::SolidLine, Qt::RoundCap));
    // Arc angles are in sixteenths of a degree, and a positive span runs counter-clockwise: from
    // the top over the left and the bottom to the right.
    painter.drawArc(ring, 90 * 16, 270 * 16);
    return image;
}

// A plainer loader than spinnerArc: a pale full circle with a solid quarter on it, with no
// gradient. The quarter runs clockwise from the top to the right. At 40 x 40 the stroke is 4.8 and
// the radius 17.6, so it goes from 20, 2.4 to 37.6, 20.
QByteArray spinnerArcSvg(const QString& colour, int width, int height)
{
    const double side = std::min(width, height);
    const double stroke = std::max(1.5, side * 0.12);
    const double r = (side - stroke) / 2;
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    return QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
        "<circle cx=\"%3\" cy=\"%4\" r=\"%5\" fill=\"none\" stroke=\"%6\" stroke-opacity=\"0.25\" stroke-width=\"%7\"/>"
        "<path d=\"M %3 %8 A %5 %5 0 0 1 %9 %4\" fill=\"none\" stroke=\"%6\" stroke-width=\"%7\" "
        "stroke-linecap=\"round\"/>"
        "</svg>\n")
        .arg(width)
        .arg(height)
        .arg(cx)
        .arg(cy)
        .arg(r)
        .arg(colour)
        .arg(stroke)
        .arg(cy - r)
        .arg(cx + r)
        .toUtf8();
}

QImage spinnerDots(const QColor& colour, int width, int height)
{
    QImage image = palette::blankPicture(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double side = std::min(width, height);
    const double dot = side * 0.09;
    // The radius leaves room for a whole dot and one more pixel, so the largest dot stays inside
    // the edge. At 100 x 100 the dot's radius is 9 and the ring's is 40.
    const double r = side / 2 - dot - 1;
    // Nine dots: the loading dialog turns the picture in nine steps of 40 degrees.
    for (int i = 0; i < 9; ++i) {
        // The angle starts at the top and decreases; with y pointing down that moves
        // counter-clockwise on screen.
        const double angle = -M_PI / 2 - i * 2 * M_PI / 9; // the trail behind a clockwise turn
        // The first dot is opaque and full size; the ninth ends at opacity 0.2 and 0.6 of the
        // size.
        painter.setBrush(withAlpha(colour, 1.0 - i * 0.1));
        painter.drawEllipse(QPointF(width / 2.0 + r * std::cos(angle), height / 2.0 + r * std::sin(angle)),
            dot * (1 - i * 0.05), dot * (1 - i * 0.05));
    }
    return image;
}

// Paints the halo first and the solid disc over it. Despite its name, side is half the shorter
// edge, and the halo fades out exactly there, so it is not cut off at the border.
QImage disc(const QColor& colour, int width, int height)
{
    QImage image = palette::blankPicture(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width / 2.0, height / 2.0);
    const double side = std::min(width, height) / 2.0;
    QRadialGradient halo(centre, side);
    // Inside the first stop the gradient keeps its colour, so the halo is flat up to 0.5 and fades
    // from there to 1. The disc's radius of 0.55 covers the flat part and leaves the fade visible.
    halo.setColorAt(0.5, withAlpha(colour, 0.45));
    halo.setColorAt(1, withAlpha(colour, 0));
    painter.fillRect(image.rect(), halo);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, side * 0.55, side * 0.55);
    return image;
}

// The shape tapers from 80% of the height at the left edge to about 1.6 pixels near the tip, which
// a curve rounds off. It is symmetric about the middle of the height, so the pivot at the left
// edge stays on the needle's axis.
QImage needle(int width, int height)
{
    QImage image = palette::blankPicture(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const double mid = height / 2.0;
    shape.moveTo(0, mid - height * 0.4);
    shape.lineTo(width - 1.5, mid - 0.8);
    shape.quadTo(width, mid, width - 1.5, mid + 0.8);
    shape.lineTo(0, mid + height * 0.4);
    shape.closeSubpath();
    QLinearGradient fill(0, 0, width, 0);
    fill.setColorAt(0, palette::text);
    fill.setColorAt(1, QColor(0xFF, 0xFF, 0xFF));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(shape);
    return image;
}

// Builds the tile in layers: a diagonal gradient, a brand glow from the upper right, a thin
// outline and last the glyph. If the glyph cannot be read, the layers already painted are dropped
// and an empty image is returned with *error set.
QImage glyphTile(const QString& iconFolder, const QString& glyph, bool round, int width, int height, QString* error)
{
    QImage image = palette::blankPicture(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, width, height);
    QLinearGradient fill(0, 0, width, height);
    fill.setColorAt(0, palette::surfaceHighest);
    fill.setColorAt(1, palette::surface);
    QPainterPath shape;
    if (round)
        shape.addEllipse(area.adjusted(1, 1, -1, -1));
    else
        shape.addRoundedRect(area, width * 0.18, height * 0.18);
    painter.fillPath(shape, fill);
    // The glow is filled as a plain rectangle, so the clip is what keeps it inside the rounded or
    // circular outline. It is lifted again before the outline is stroked, or the outer half of
    // that line would be cut away.
    painter.setClipPath(shape);
    QRadialGradient glow(QPointF(width * 0.8, height * 0.15), width * 0.9);
    glow.setColorAt(0, withAlpha(palette::brand, 0.35));
    glow.setColorAt(1, withAlpha(palette::brand, 0));
    painter.fillRect(area, glow);
    painter.setClipping(false);
    painter.setPen(QPen(withAlpha(palette::text, 0.12), 1));
    painter.drawPath(shape);
    // A circle has less room at the corners than a rounded square, so its glyph gets more padding:
    // 0.26 leaves 48% of the side, 0.22 leaves 56%.
    const QByteArray svg
        = glyphSvg(iconFolder, glyph, QStringLiteral("#EBECED"), width, height, {}, round ? 0.26 : 0.22, error);
    if (svg.isEmpty())
        return {};
    painter.drawImage(0, 0, renderSvg(svg, width, height));
    return image;
}

// Renders the whole glyph once in each sector's colour and lets only that sector's wedge through.
// The spans of 65, 115, 65 and 115 add up to 360 and each sector starts where the one before ends,
// so no part is left out or painted twice; a changed angle has to be matched in its neighbour.
QImage googleMark(const QString& iconFolder, const QString& glyph, int width, int height, QString* error)
{
    // Each colour's sector in degrees, counter-clockwise from the right as QPainterPath counts.
    const struct {
        QColor colour;
        double from;
        double span;
    } sectors[] = {
        { QColor(0x42, 0x85, 0xF4), -35, 65 },
        { QColor(0xEA, 0x43, 0x35), 30, 115 },
        { QColor(0xFB, 0xBC, 0x05), 145, 65 },
        { QColor(0x34, 0xA8, 0x53), 210, 115 },
    };
    QImage image = palette::blankPicture(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width / 2.0, height / 2.0);
    // The arc's ellipse is twice the picture's size, so the wedges reach past the corners. One of
    // the picture's own size would cut the corners off.
    const QRectF around(centre.x() - width, centre.y() - height, 2.0 * width, 2.0 * height);
    for (const auto& sector : sectors) {
        const QByteArray svg
            = glyphSvg(iconFolder, glyph, sector.colour.name(QColor::HexRgb), width, height, {}, 0, error);
        if (svg.isEmpty())
            return {};
        QPainterPath wedge(centre);
        wedge.arcTo(around, sector.from, sector.span);
        wedge.closeSubpath();
        // Setting a clip path replaces the previous one, so each pass is limited to its own wedge
        // and not to the overlap with the earlier ones.
        painter.setClipPath(wedge);
        painter.drawImage(0, 0, renderSvg(svg, width, height));
    }
    return image;
}

// Draws the mark in a square as high as the picture, then the name as a filled outline scaled to
// the space left. Loading a font needs a running Qt GUI application. The font is registered for
// the whole application and is not removed here.
QImage wordmark(
    const QByteArray& markSvg, const QString& fontFile, const QString& name, int width, int height, QString* error)
{
    const int id = QFontDatabase::addApplicationFont(fontFile);
    if (id < 0 || QFontDatabase::applicationFontFamilies(id).isEmpty()) {
        *error = QStringLiteral("cannot load the font %1").arg(fontFile);
        return {};
    }
    QImage image = palette::blankPicture(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(0, 0, renderSvg(markSvg, height, height));
    QFont font(QFontDatabase::applicationFontFamilies(id).first());
    // The pixel size only sets the precision of the outline, since the path is scaled to fit
    // afterwards.
    font.setPixelSize(100);
    font.setWeight(QFont::ExtraBold);
    QPainterPath letters;
    letters.addText(0, 0, font, name);
    // The capitals fill three quarters of the height, centred on it; the name fills the width
    // after the mark and a gap.
    const QRectF box = letters.boundingRect();
    const double gap = height * 0.28;
    // The smaller of two scales wins, so the name fits both ways. At 500 x 100 the gap is 28,
    // which leaves 372 for the width and 70 for the height. The box divides here, so the name
    // needs visible letters.
    const double scale = std::min(height * 0.7 / box.height(), (width - height - gap) / box.width());
    // The text starts on its baseline at 0, 0, so most of the box has a negative top; subtracting
    // the scaled left and top puts the visible edge where it belongs. The move comes before the
    // scale, so it is in picture pixels.
    painter.translate(height + gap - box.left() * scale, (height - box.height() * scale) / 2 - box.top() * scale);
    painter.scale(scale, scale);
    painter.fillPath(letters, palette::text);
    return image;
}

// Takes a scene from paintScene as the backdrop, then adds a halo and a lighter glyph in the same
// colour. The scene's lines are calmed and its glow raised so that the glyph stands out. A glyph
// that cannot be read gives an empty image with *error set.
QImage gameCover(const QString& iconFolder, const QString& glyph, const QColor& colour, int width, int height,
    quint32 seed, QString* error)
{
    Scene scene;
    scene.seed = seed;
    scene.accent = colour;
    scene.density = 0.8;
    scene.glow = 1.2;
    scene.calm = 0.6;
    QImage image = paintScene(scene, width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A picture counts as wide only above 1.2 times its height, so nearly square ones are laid out
    // as icons. At 460 x 215 the limit is 258, so it is a cover: the side is 133.3 and the centre
    // 322, 103.2.
    const bool wide = width > height * 1.2;
    // The glyph's side and centre: a square icon holds it in the middle, a cover to the right,
    // where a card's title (at its left or bottom) leaves room.
    const double side = wide ? height * 0.62 : width * 0.56;
    const QPointF centre = wide ? QPointF(width * 0.7, height * 0.48) : QPointF(width * 0.5, height * 0.5);
    QRadialGradient halo(centre, side * 0.95);
    halo.setColorAt(0, withAlpha(colour, 0.45));
    halo.setColorAt(0.6, withAlpha(colour, 0.12));
    halo.setColorAt(1, withAlpha(colour, 0));
    painter.fillRect(image.rect(), halo);
    const QByteArray svg
        = glyphSvg(iconFolder, glyph, colour.lighter(135).name(QColor::HexRgb), int(side), int(side), {}, 0, error);
    if (svg.isEmpty())
        return {};
    painter.drawImage(QPointF(centre.x() - side / 2, centre.y() - side / 2), renderSvg(svg, int(side), int(side)));
    return image;
}

// Draws a dark disc, a grey ring, the coloured share of it with a wider pale glow beneath, then
// the letter. A letter outside the table, or an empty grade, becomes a dash. The lookup is by
// exact character, so a lower-case letter gets the dash too.
QByteArray gradeSvg(const QString& grade, const QString& colour, double share, int width, int height)
{
    // Letters as strokes on a 100 x 140 grid, so the picture needs no font.
    static const QHash<QChar, QString> strokes {
        { QLatin1Char('A'), QStringLiteral("M8 140 L50 0 L92 140 M24 88 H76") },
        { QLatin1Char('B'), QStringLiteral("M16 0 V140 H58 C98 140 98 70 58 70 H16 M16 0 H54 C88 0 88 70 54 70") },
        { QLatin1Char('C'), QStringLiteral("M88 24 A46 70 0 1 0 88 116") },
        { QLatin1Char('D'), QStringLiteral("M16 0 V140 H44 C104 140 104 0 44 0 Z") },
        { QLatin1Char('F'), QStringLiteral("M84 0 H16 V140 M16 68 H72") },
    };
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    // The 8 leaves room for the glow, whose stroke of 16 reaches 8 beyond the radius and so just
    // touches the edge.
    const double r = std::min(width, height) / 2.0 - 8;
    const double circumference = 2 * M_PI * r;
    QString body
        = QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#111317\"/>"
                         "<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"#20242D\" stroke-width=\"8\"/>")
              .arg(cx)
              .arg(cy)
              .arg(r);
    // A dash of length zero with round ends would still show as a dot, so nothing is drawn for a
    // share of 0.
    if (share > 0)
        body += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"%4\" "
                               "stroke-opacity=\"0.18\" stroke-width=\"16\""
                               " stroke-dasharray=\"%5 %6\" transform=\"rotate(-90 %1 %2)\"/>"
                               "<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"%4\" stroke-width=\"8\" "
                               "stroke-linecap=\"round\""
                               " stroke-dasharray=\"%5 %6\" transform=\"rotate(-90 %1 %2)\"/>")
                    .arg(cx)
                    .arg(cy)
                    .arg(r)
                    .arg(colour)
                    .arg(circumference * share, 0, 'f', 2)
                    .arg(circumference, 0, 'f', 2);
    const QChar letter = grade.isEmpty() ? QChar() : grade.front();
    const bool plus = grade.endsWith(QLatin1Char('+'));
    const double scale = r * 0.0072;
    // The plus widens the block from 100 to 158 grid units, so letter and plus are centred
    // together and the letter moves left.
    const double letterWidth = 100 * scale + (plus ? 58 * scale : 0);
    const double x0 = cx - letterWidth / 2;
    const double y0 = cy - 70 * scale;
    const QString style = QStringLiteral(
        "fill=\"none\" stroke=\"%1\" stroke-width=\"16\" stroke-linecap=\"round\" stroke-linejoin=\"round\"")
                              .arg(colour);
    if (strokes.contains(letter))
        body += QStringLiteral("<path transform=\"translate(%1 %2) scale(%3)\" d=\"%4\" %5/>")
                    .arg(x0, 0, 'f', 2)
                    .arg(y0, 0, 'f', 2)
                    .arg(scale, 0, 'f', 4)
                    .arg(strokes.value(letter), style);
    else
        body += QStringLiteral("<path transform=\"translate(%1 %2) scale(%3)\" d=\"M20 70 H80\" %4/>")
                    .arg(x0, 0, 'f', 2)
                    .arg(y0, 0, 'f', 2)
                    .arg(scale, 0, 'f', 4)
                    .arg(style);
    if (plus)
        body += QStringLiteral("<path transform=\"translate(%1 %2) scale(%3)\" d=\"M124 20 V76 M96 48 H152\" %4/>")
                    .arg(x0, 0, 'f', 2)
                    .arg(y0, 0, 'f', 2)
                    .arg(scale, 0, 'f', 4)
                    .arg(style);
    return svgOf(width, height, body);
}

// Builds a route by random steps from near the middle to the right edge, over a gradient and an
// accent glow. The order of the random draws is part of the result: one more or one fewer changes
// the card for every seed.
QByteArray cardSvg(const QString& accent, double radius, int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QString lines;
    double x = width * 0.45;
    double y = height * (0.3 + 0.4 * random.generateDouble());
    QString route = QStringLiteral("M%1 %2").arg(x, 0, 'f', 1).arg(y, 0, 'f', 1);
    QString dots;
    while (x < width) {
        // Each step adds 8 to 16% of the width to a start at 45%, so the loop ends after four to
        // seven points. The last one lies on or past the edge, which makes the route run off the
        // card.
        x += width * (0.08 + 0.08 * random.generateDouble());
        // The height changes by at most 30% a step and is held between 15 and 85%, so the route
        // keeps clear of the top and bottom borders.
        y = std::clamp(y + height * (random.generateDouble() - 0.5) * 0.6, height * 0.15, height * 0.85);
        route += QStringLiteral(" L%1 %2").arg(x, 0, 'f', 1).arg(y, 0, 'f', 1);
        dots += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"2.2\" fill=\"%3\" fill-opacity=\"0.8\"/>")
                    .arg(x, 0, 'f', 1)
                    .arg(y, 0, 'f', 1)
                    .arg(accent);
    }
    return QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
        "<defs><linearGradient id=\"f\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#191D24\"/><stop offset=\"1\" stop-color=\"#111317\"/></linearGradient>"
        "<radialGradient id=\"g\" cx=\"0.9\" cy=\"0.1\" r=\"0.9\">"
        "<stop offset=\"0\" stop-color=\"%3\" stop-opacity=\"0.35\"/><stop offset=\"1\" stop-color=\"%3\" "
        "stop-opacity=\"0\"/></radialGradient></defs>"
        "<rect width=\"%1\" height=\"%2\" rx=\"%4\" fill=\"url(#f)\"/>"
        "<rect width=\"%1\" height=\"%2\" rx=\"%4\" fill=\"url(#g)\"/>"
        "<path d=\"%5\" fill=\"none\" stroke=\"%3\" stroke-opacity=\"0.45\" stroke-width=\"1.5\"/>%6"
        "<rect x=\"0.5\" y=\"0.5\" width=\"%7\" height=\"%8\" rx=\"%4\" fill=\"none\" stroke=\"#EBECED\" "
        "stroke-opacity=\"0.08\"/>"
        "</svg>\n")
        .arg(width)
        .arg(height)
        .arg(accent)
        .arg(radius)
        .arg(route, dots)
        .arg(width - 1)
        .arg(height - 1)
        .toUtf8();
}

// Bars and line share a baseline at 88% of the height. The line starts at 7.4 bar widths, about
// 1.04 times the height, so the width has to be larger than that for the line to have a length.
QByteArray signalSvg(const QString& colour, int width, int height)
{
    // Four bars rising from the left, then a line that fades out to the right.
    QString body
        = QStringLiteral("<defs><linearGradient id=\"l\" x1=\"0\" x2=\"1\"><stop offset=\"0\" stop-color=\"%1\"/>"
                         "<stop offset=\"1\" stop-color=\"%1\" stop-opacity=\"0\"/></linearGradient></defs>")
              .arg(colour);
    const double bar = height * 0.14;
    // Heights go from 25 to 76% and opacity from 0.45 to 0.99. With a height of 50 a bar is 7
    // wide, and the bars start at 1.4, 13.3, 25.2 and 37.1.
    for (int i = 0; i < 4; ++i) {
        const double h = height * (0.25 + 0.17 * i);
        body += QStringLiteral(
            "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\" fill-opacity=\"%7\"/>")
                    .arg(bar * (0.2 + 1.7 * i), 0, 'f', 2)
                    .arg(height * 0.88 - h, 0, 'f', 2)
                    .arg(bar, 0, 'f', 2)
                    .arg(h, 0, 'f', 2)
                    .arg(bar / 3, 0, 'f', 2)
                    .arg(colour)
                    .arg(0.45 + 0.18 * i, 0, 'f', 2);
    }
    body += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"2\" rx=\"1\" fill=\"url(#l)\"/>")
                .arg(bar * 7.4, 0, 'f', 2)
                .arg(height * 0.88 - 2, 0, 'f', 2)
                .arg(width - bar * 7.4, 0, 'f', 2);
    return svgOf(width, height, body);
}

// The accent colours the two outer routes and their bridges; the middle one has a fixed red. The
// end points are painted after the routes, so they cover the line ends.
QByteArray multipathSvg(const QString& accent, int width, int height)
{
    const double y = height / 2.0;
    const double r = height * 0.09;
    const QPointF from(r * 2, y);
    const QPointF to(width - r * 2, y);
    QString body;
    // Three routes over three bridges; the middle one, the best, lit.
    const double bridgeX[] = { width * 0.38, width * 0.5, width * 0.62 };
    const double bridgeY[] = { height * 0.18, height * 0.5, height * 0.82 };
    for (int i = 0; i < 3; ++i) {
        const bool best = i == 1;
        body += QStringLiteral(
            "<path d=\"M%1 %2 C%3 %2 %4 %5 %6 %5 S%7 %2 %8 %2\" fill=\"none\" stroke=\"%9\" stroke-opacity=\"%10\""
            " stroke-width=\"%11\" stroke-linecap=\"round\"%12/>")
                    .arg(from.x(), 0, 'f', 1)
                    .arg(from.y(), 0, 'f', 1)
                    .arg(width * 0.2, 0, 'f', 1)
                    .arg(bridgeX[i] - width * 0.12, 0, 'f', 1)
                    .arg(bridgeY[i], 0, 'f', 1)
                    .arg(bridgeX[i], 0, 'f', 1)
                    .arg(width * 0.8, 0, 'f', 1)
                    .arg(to.x(), 0, 'f', 1)
                    .arg(best ? QStringLiteral("#F52929") : accent)
                    .arg(best ? QStringLiteral("0.9") : QStringLiteral("0.45"))
                    .arg(best ? 3 : 1.5)
                    .arg(best ? QString() : QStringLiteral(" stroke-dasharray=\"6 6\""));
        body += QStringLiteral(
            "<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#111317\" stroke=\"%4\" stroke-width=\"2\"/>")
                    .arg(bridgeX[i], 0, 'f', 1)
                    .arg(bridgeY[i], 0, 'f', 1)
                    .arg(r * 0.7, 0, 'f', 1)
                    .arg(best ? QStringLiteral("#F52929") : accent);
    }
    for (const QPointF& end : { from, to })
        body += QStringLiteral(
            "<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"#191D24\" stroke=\"#EBECED\" stroke-width=\"2\"/>"
            "<circle cx=\"%1\" cy=\"%2\" r=\"%4\" fill=\"#EBECED\"/>")
                    .arg(end.x(), 0, 'f', 1)
                    .arg(end.y(), 0, 'f', 1)
                    .arg(r, 0, 'f', 1)
                    .arg(r * 0.4, 0, 'f', 1);
    return svgOf(width, height, body);
}

// The seed is fixed, so only colour and size change the picture. Levels are shares of the height
// from the top, so a larger number is drawn lower and means a shorter ping.
QByteArray sparklineSvg(const QString& colour, int width, int height)
{
    // A ping line: high and ragged on the left, low and steady after the drop.
    QString points;
    QRandomGenerator random(7);
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        const double x = width * i / double(steps);
        const double share = i / double(steps);
        // Of the 41 points, 0 to 17 scatter between 0.3 and 0.55, 18 to 21 go down evenly (0.3,
        // 0.41, 0.53, 0.64), and the rest stay between 0.76 and 0.8. The ramp's slope of 4.5 over
        // a tenth of the width ends at 0.75, close to the steady level.
        const double level = share < 0.45 ? 0.3 + 0.25 * random.generateDouble()
            : share < 0.55                ? 0.3 + (share - 0.45) * 4.5
                                          : 0.76 + 0.04 * random.generateDouble();
        points += QStringLiteral("%1,%2 ").arg(x, 0, 'f', 1).arg(height * level, 0, 'f', 1);
    }
    return svgOf(width, height,
        QStringLiteral(
            "<defs><linearGradient id=\"f\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"%1\" "
            "stop-opacity=\"0.22\"/>"
            "<stop offset=\"1\" stop-color=\"%1\" stop-opacity=\"0\"/></linearGradient></defs>"
            "<polygon points=\"0,%2 %3 %4,%2\" fill=\"url(#f)\"/>"
            "<polyline points=\"%3\" fill=\"none\" stroke=\"%1\" stroke-width=\"2\" stroke-linejoin=\"round\"/>")
            .arg(colour)
            .arg(height)
            .arg(points.trimmed())
            .arg(width));
}

// Any kind other than "bars" is drawn as a line. The bars are tested first, so they are used at
// any height, while a line sample of at most 4 pixels becomes a plain rounded strip because a
// zigzag would not be readable there.
QByteArray swatchSvg(const QString& kind, const QString& colour, int width, int height)
{
    QString body;
    if (kind == QLatin1String("bars")) {
        const double bar = width / 5.0;
        const double heights[] = { 0.45, 0.8, 0.6 };
        // Bars one fifth of the width wide start at 0.5, 2.1 and 3.7 bar widths, so the last ends
        // at 94% of the width. The extra 1 in y lifts them a pixel off the bottom edge.
        for (int i = 0; i < 3; ++i)
            body += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"1\" fill=\"%5\"/>")
                        .arg(bar * (0.5 + 1.6 * i), 0, 'f', 2)
                        .arg(height * (1 - heights[i]) - 1, 0, 'f', 2)
                        .arg(bar, 0, 'f', 2)
                        .arg(height * heights[i], 0, 'f', 2)
                        .arg(colour);
    } else if (height <= 4) {
        body = QStringLiteral("<rect width=\"%1\" height=\"%2\" rx=\"%3\" fill=\"%4\"/>")
                   .arg(width)
                   .arg(height)
                   .arg(height / 2.0)
                   .arg(colour);
    } else {
        body = QStringLiteral(
            "<polyline points=\"1,%1 %2,%3 %4,%5 %6,%7\" fill=\"none\" stroke=\"%8\" stroke-width=\"%9\""
            " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>")
                   .arg(height * 0.7)
                   .arg(width * 0.35)
                   .arg(height * 0.35)
                   .arg(width * 0.6)
                   .arg(height * 0.6)
                   .arg(width - 1)
                   .arg(height * 0.2)
                   .arg(colour)
                   .arg(std::max(1.5, height / 8.0));
    }
    return svgOf(width, height, body);
}

// Runs the qrencode program and waits up to ten seconds, so it blocks its caller. The text is
// passed as an argument of its own with no shell between, so spaces and quotes need no escaping.
QImage qrCode(const QString& text, int width, int height, QString* error)
{
    QProcess encoder;
    encoder.start(QStringLiteral("qrencode"),
        { QStringLiteral("-t"), QStringLiteral("ASCII"), QStringLiteral("-m"), QStringLiteral("0"), text });
    if (!encoder.waitForFinished(10000) || encoder.exitCode() != 0) {
        *error = QStringLiteral("qrencode did not run (Debian's package qrencode): %1").arg(encoder.errorString());
        return {};
    }
    const QStringList rows
        = QString::fromLatin1(encoder.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The ASCII form writes two characters for each module, to make up for characters being taller
    // than wide. A row of 42 characters is therefore 21 modules.
    const int modules = rows.isEmpty() ? 0 : int(rows.front().size() / 2);
    if (modules == 0) {
        *error = QStringLiteral("qrencode wrote no matrix");
        return {};
    }
    QImage image = palette::blankPicture(width, height);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::text);
    painter.drawRoundedRect(QRectF(0, 0, width, height), width * 0.08, height * 0.08);
    const double quiet = 2;
    // Two modules of light margin on each side are counted into the cell size. With 21 modules and
    // 250 x 250, a cell is 250 / 25 = 10 and the code starts at 20.
    const double cell = std::min(width, height) / (modules + 2 * quiet);
    const double x0 = (width - cell * modules) / 2;
    const double y0 = (height - cell * modules) / 2;
    // Smoothing is right for the tile's round corners but not for the modules: at fractional cell
    // sizes it would leave pale seams between dark neighbours.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(palette::background);
    for (int row = 0; row < modules && row < rows.size(); ++row) {
        for (int column = 0; column < modules; ++column) {
            // The first of a module's two characters is enough. The index relies on each row being
            // as long as the first, which gave the module count.
            if (rows[row].at(column * 2) == QLatin1Char('#'))
                painter.drawRect(QRectF(x0 + column * cell, y0 + row * cell, cell, cell));
        }
    }
    return image;
}

} // namespace artwork
