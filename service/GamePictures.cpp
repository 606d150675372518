/*
 * Paints game tiles and community pictures with QPainter alone, using a built-in stroke alphabet
 * for the letters. Both picture functions lay a gradient ground in a hue derived from the name,
 * then draw the name's initials over it. initialsOf() keeps only characters the alphabet has, so
 * whatever it returns can be drawn.
 */
#include "service/GamePictures.h"

#include <QCryptographicHash>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>

namespace service {
namespace {

// Letters and digits on a grid 4 wide and 6 high: strokes of points, "|" between strokes.
const QHash<QChar, const char*>& strokeFont()
{
    // A stroke is a list of "x,y" points parted by spaces, with y growing downwards. 'T' is "0,0
    // 4,0|2,0 2,6": a bar along the top, then a stem from its middle to the bottom. Only capitals
    // and digits have entries, so callers turn text to upper case first.
    static const QHash<QChar, const char*> glyphs {
        { 'A', "0,6 0,2 2,0 4,2 4,6|0,3.6 4,3.6" },
        { 'B', "0,6 0,0 3,0 4,1 4,2 3,3 0,3|3,3 4,4 4,5 3,6 0,6" },
        { 'C', "4,0.6 3.4,0 1,0 0,1 0,5 1,6 3.4,6 4,5.4" },
        { 'D', "0,0 0,6 3,6 4,5 4,1 3,0 0,0" },
        { 'E', "4,0 0,0 0,6 4,6|0,3 3,3" },
        { 'F', "4,0 0,0 0,6|0,3 3,3" },
        { 'G', "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.2 2.2,3.2" },
        { 'H', "0,0 0,6|4,0 4,6|0,3 4,3" },
        { 'I', "1,0 3,0|2,0 2,6|1,6 3,6" },
        { 'J', "4,0 4,5 3,6 1,6 0,5" },
        { 'K', "0,0 0,6|4,0 0,3.6|1.4,2.6 4,6" },
        { 'L', "0,0 0,6 4,6" },
        { 'M', "0,6 0,0 2,3.2 4,0 4,6" },
        { 'N', "0,6 0,0 4,6 4,0" },
        { 'O', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0" },
        { 'P', "0,6 0,0 3,0 4,1 4,2 3,3 0,3" },
        { 'Q', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.6,4.6 4,6" },
        { 'R', "0,6 0,0 3,0 4,1 4,2 3,3 0,3|2,3 4,6" },
        { 'S', "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5" },
        { 'T', "0,0 4,0|2,0 2,6" },
        { 'U', "0,0 0,5 1,6 3,6 4,5 4,0" },
        { 'V', "0,0 2,6 4,0" },
        { 'W', "0,0 1,6 2,3 3,6 4,0" },
        { 'X', "0,0 4,6|4,0 0,6" },
        { 'Y', "0,0 2,3 4,0|2,3 2,6" },
        { 'Z', "0,0 4,0 0,6 4,6" },
        { '0', "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0" },
        { '1', "1,1 2,0 2,6|1,6 3,6" },
        { '2', "0,1 1,0 3,0 4,1 4,2 0,6 4,6" },
        { '3', "0,1 1,0 3,0 4,1 4,2 3,3 1.4,3|3,3 4,4 4,5 3,6 1,6 0,5" },
        { '4', "3,6 3,0 0,4 4,4" },
        { '5', "4,0 0,0 0,3 3,3 4,4 4,5 3,6 0,6" },
        { '6', "4,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3" },
        { '7', "0,0 4,0 1.4,6" },
        { '8', "1,0 3,0 4,1 4,2 3,3 1,3 0,2 0,1 1,0|1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3" },
        { '9', "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 0,6" },
    };
    return glyphs;
}

// The same name gives the same hue in every run, which qHash with its per-process seed would not.
// The casts keep bytes above 127 from turning negative: bytes 0x01 and 0x90 make 400, so hue 40.
int hueOf(const QString& name)
{
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Md5);
    return (static_cast<unsigned char>(digest[0]) << 8 | static_cast<unsigned char>(digest[1])) % 360;
}

// The letters centred in a box, `cell` pixels a grid step.
void drawLetters(QPainter& painter, const QString& letters, QPointF centre, double cell)
{
    // A step is 4 grid units of letter and 2 of gap, and the gap after the last letter does not
    // count. Two letters take 2 * 6 - 2 = 10 cells, so they start 5 cells left of the centre; the
    // height of 6 puts the top 3 cells above it.
    const double advance = 6 * cell;
    const double width = letters.size() * advance - 2 * cell;
    double x = centre.x() - width / 2;
    const double y = centre.y() - 3 * cell;
    for (const QChar letter : letters) {
        const char* strokes = strokeFont().value(letter, nullptr);
        if (strokes) {
            for (const QString& stroke : QString::fromLatin1(strokes).split(QLatin1Char('|'))) {
                QPainterPath path;
                const QStringList points = stroke.split(QLatin1Char(' '));
                for (int i = 0; i < points.size(); ++i) {
                    const QPointF at(x + points[i].section(QLatin1Char(','), 0, 0).toDouble() * cell,
                        y + points[i].section(QLatin1Char(','), 1).toDouble() * cell);
                    if (i == 0)
                        path.moveTo(at);
                    else
                        path.lineTo(at);
                }
                painter.drawPath(path);
            }
        }
        // A character without a glyph still takes its place, as a blank.
        x += advance;
    }
}

// Expects an area that starts at 0,0, as both callers pass: the light and the lines are placed by
// width and height alone.
void paintGround(QPainter& painter, const QRectF& area, int hue)
{
    QLinearGradient fill(area.topLeft(), area.bottomRight());
    fill.setColorAt(0, QColor::fromHsv(hue, 170, 225));
    // The remainder keeps the hue in the range fromHsv accepts: 340 becomes 20.
    fill.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 210, 95));
    painter.fillRect(area, fill);
    QRadialGradient light(
        QPointF(area.width() * 0.25, area.height() * 0.15), std::max(area.width(), area.height()) * 0.8);
    light.setColorAt(0, QColor(255, 255, 255, 70));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(area, light);
    // Faint diagonal lines, as a texture.
    painter.setPen(QPen(QColor(255, 255, 255, 18), std::max(1.0, area.height() / 64)));
    const double step = std::max(area.width(), area.height()) / 10;
    // Each line climbs to the right by the full height, so the first ones start left of the
    // picture to cover its upper left corner. A 64 by 64 tile has them 6.4 pixels apart, from -64
    // on.
    for (double d = -area.height(); d < area.width(); d += step)
        painter.drawLine(QPointF(d, area.height()), QPointF(d + area.height(), 0));
}

} // namespace

// Characters without a glyph are dropped before words are counted, so "& Foo Bar" gives "FB". A
// single word such as "Minecraft" gives "MI", and a name with no drawable character gives an empty
// text, which leaves the picture without letters.
QString initialsOf(const QString& name)
{
    static const QRegularExpression separators(QStringLiteral("[\\s\\-:_.]+"));
    QStringList words;
    for (const QString& word : name.toUpper().split(separators, Qt::SkipEmptyParts)) {
        QString kept;
        for (const QChar c : word) {
            if (strokeFont().contains(c))
                kept += c;
        }
        if (!kept.isEmpty())
            words << kept;
    }
    if (words.isEmpty())
        return {};
    if (words.size() == 1)
        return words.front().left(2);
    return QString(words[0].front()) + words[1].front();
}

QImage gameIcon(const QString& name, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGround(painter, QRectF(0, 0, size, size), hueOf(name));
    const QString letters = initialsOf(name);
    // Two letters span 10 of 16 cells, one letter 4 of 11, so a single letter is drawn larger. At
    // size 64 a cell is 4 pixels for two letters and about 5.8 for one.
    const double cell = size / (letters.size() > 1 ? 16.0 : 11.0);
    // The letters are drawn twice: first a wider, translucent black set shifted right and down as
    // a shadow, then the white set over it.
    painter.setPen(QPen(QColor(0, 0, 0, 60), cell * 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawLetters(painter, letters, QPointF(size / 2.0 + cell * 0.3, size / 2.0 + cell * 0.4), cell);
    painter.setPen(QPen(Qt::white, cell * 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawLetters(painter, letters, QPointF(size / 2.0, size / 2.0), cell);
    return image;
}

QImage communityPicture(const QString& serverName, const QString& gameName, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a game name the server's name supplies both hue and initials. With one, the hue
    // equals that of gameIcon() for the same name.
    paintGround(painter, QRectF(0, 0, width, height), hueOf(gameName.isEmpty() ? serverName : gameName));
    // The game's letters large and faint on the left: the card writes its texts over the rest.
    const double cell = height / 11.0;
    // The letters are 6 of 11 cells high, just over half the picture.
    painter.setPen(QPen(QColor(255, 255, 255, 60), cell * 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawLetters(
        painter, initialsOf(gameName.isEmpty() ? serverName : gameName), QPointF(width * 0.3, height / 2.0), cell);
    return image;
}

} // namespace service
