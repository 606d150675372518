// Draws the client's pictures from artwork.txt into the QML module's image folder. Run through
// scripts/artwork; the pictures it writes are committed, so a build needs none of this.
#include "ArtAnimations.h"
#include "ArtScene.h"
#include "ArtShapes.h"
#include "GifWriter.h"
#include "Palette.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

using namespace artwork;

struct Line {
    QString path;
    int width = 0;
    int height = 0;
    QString kind;
    QStringList words;
};

QString wordAfter(const QStringList& words, const QString& key)
{
    for (const QString& word : words) {
        if (word.startsWith(key + QLatin1Char('=')))
            return word.mid(key.size() + 1);
    }
    return {};
}

QString hexOf(const QString& name)
{
    return palette::named(name).name(QColor::HexRgb).toUpper();
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QDir().mkpath(QFileInfo(path).path());
    // ARTWORK_PREVIEW=1 also writes each SVG drawn as a PNG beside it, to look at.
    if (qEnvironmentVariableIsSet("ARTWORK_PREVIEW") && path.endsWith(QLatin1String(".svg"))) {
        const QSize size = QSvgRenderer(bytes).defaultSize();
        renderSvg(bytes, size.width() * 4, size.height() * 4).save(path + QStringLiteral(".preview.png"));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool writeImage(const QString& path, const QImage& image, QString* error)
{
    if (image.isNull())
        return false;
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, "PNG", 9)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

bool draw(const Line& line, const QString& icons, const QString& fonts, const QString& out, QString* error)
{
    const QString target = out + QLatin1Char('/') + line.path;
    const bool svg = line.path.endsWith(QLatin1String(".svg"));
    const int w = line.width;
    const int h = line.height;
    const QString first = line.words.value(0);
    if (line.kind == QLatin1String("scene"))
        return writeImage(target, paintScene(sceneFrom(line.path, line.words), w, h), error);
    if (line.kind == QLatin1String("glyph") && line.words.value(1) == QLatin1String("google"))
        return writeImage(target, googleMark(icons, first, w, h, error), error);
    if (line.kind == QLatin1String("glyph")) {
        const QByteArray bytes
            = glyphSvg(icons, first, hexOf(line.words.value(1)), w, h, wordAfter(line.words, QStringLiteral("badge")),
                wordAfter(line.words, QStringLiteral("pad")).toDouble(), error);
        if (bytes.isEmpty())
            return false;
        return svg ? writeFile(target, bytes, error) : writeImage(target, renderSvg(bytes, w, h), error);
    }
    if (line.kind == QLatin1String("spinner"))
        return svg ? writeFile(target, spinnerArcSvg(hexOf(first), w, h), error)
                   : writeImage(target, spinnerArc(palette::named(first), w, h), error);
    if (line.kind == QLatin1String("dots"))
        return writeImage(target, spinnerDots(palette::named(first), w, h), error);
    if (line.kind == QLatin1String("disc"))
        return writeImage(target, disc(palette::named(first), w, h), error);
    if (line.kind == QLatin1String("needle"))
        return writeImage(target, needle(w, h), error);
    if (line.kind == QLatin1String("tile") || line.kind == QLatin1String("avatar"))
        return writeImage(target, glyphTile(icons, first, line.kind == QLatin1String("avatar"), w, h, error), error);
    if (line.kind == QLatin1String("wordmark")) {
        QFile mark(out + QLatin1Char('/') + first);
        if (!mark.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("no picture %1").arg(first);
            return false;
        }
        return writeImage(target,
            wordmark(mark.readAll(), fonts + QLatin1Char('/') + line.words.value(1),
                line.words.mid(2).join(QLatin1Char(' ')), w, h, error),
            error);
    }
    if (line.kind == QLatin1String("cover"))
        return writeImage(target,
            gameCover(icons, first, palette::named(line.words.value(1)), w, h, seedOf(line.path), error), error);
    if (line.kind == QLatin1String("grade"))
        return writeFile(target,
            gradeSvg(first == QLatin1String("-") ? QString() : first, hexOf(line.words.value(1)),
                line.words.value(2).toDouble(), w, h),
            error);
    if (line.kind == QLatin1String("card")) {
        const QByteArray bytes = cardSvg(hexOf(first), line.words.value(1).toDouble(), w, h, seedOf(line.path));
        return svg ? writeFile(target, bytes, error) : writeImage(target, renderSvg(bytes, w, h), error);
    }
    if (line.kind == QLatin1String("signal"))
        return writeFile(target, signalSvg(hexOf(first), w, h), error);
    if (line.kind == QLatin1String("multipath"))
        return writeFile(target, multipathSvg(hexOf(first), w, h), error);
    if (line.kind == QLatin1String("sparkline"))
        return writeFile(target, sparklineSvg(hexOf(first), w, h), error);
    if (line.kind == QLatin1String("swatch"))
        return writeFile(target, swatchSvg(first, hexOf(line.words.value(1)), w, h), error);
    if (line.kind == QLatin1String("qr"))
        return writeImage(target, qrCode(first, w, h, error), error);
    if (line.kind == QLatin1String("picture")) {
        // A picture of the tree drawn again at another size (the logo as a small icon).
        QFile source(out + QLatin1Char('/') + first);
        if (!source.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("no picture %1").arg(first);
            return false;
        }
        return writeImage(target, renderSvg(source.readAll(), w, h), error);
    }
    if (line.kind == QLatin1String("animation")) {
        GifWriter gif;
        const auto frames = first == QLatin1String("offline") ? offlineFrames(w, h) : proxyOffFrames(w, h);
        for (const QImage& frame : frames)
            gif.addFrame(frame, first == QLatin1String("offline") ? 70 : 60);
        QDir().mkpath(QFileInfo(target).path());
        return gif.save(target, error);
    }
    *error = QStringLiteral("unknown kind %1").arg(line.kind);
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the pictures artwork.txt lists."));
    parser.addHelpOption();
    parser.addOption({ QStringLiteral("manifest"), QStringLiteral("The list of pictures."), QStringLiteral("file") });
    parser.addOption(
        { QStringLiteral("icons"), QStringLiteral("The icon package's SVG folder."), QStringLiteral("folder") });
    parser.addOption({ QStringLiteral("fonts"), QStringLiteral("The folder the manifest's font files are under."),
        QStringLiteral("folder") });
    parser.addOption(
        { QStringLiteral("out"), QStringLiteral("The image folder to write into."), QStringLiteral("folder") });
    parser.addOption({ QStringLiteral("only"), QStringLiteral("Draw only the pictures whose path contains this."),
        QStringLiteral("text") });
    parser.process(app);
    QFile manifest(parser.value(QStringLiteral("manifest")));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "artwork: cannot read the manifest %s\n", qPrintable(manifest.fileName()));
        return 2;
    }
    int failures = 0;
    int drawn = 0;
    QTextStream in(&manifest);
    for (int number = 1; !in.atEnd(); ++number) {
        const QString text = in.readLine().trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool wideOk = false;
        bool highOk = false;
        Line line { parts.value(0), parts.value(1).toInt(&wideOk), parts.value(2).toInt(&highOk), parts.value(3),
            parts.mid(4) };
        if (!wideOk || !highOk || line.kind.isEmpty() || line.width <= 0 || line.height <= 0) {
            std::fprintf(stderr, "artwork: line %d: want \"path width height kind [words]\"\n", number);
            ++failures;
            continue;
        }
        if (parser.isSet(QStringLiteral("only")) && !line.path.contains(parser.value(QStringLiteral("only"))))
            continue;
        QString error;
        if (!draw(line, parser.value(QStringLiteral("icons")), parser.value(QStringLiteral("fonts")),
                parser.value(QStringLiteral("out")), &error)) {
            std::fprintf(stderr, "artwork: %s: %s\n", qPrintable(line.path), qPrintable(error));
            ++failures;
            continue;
        }
        ++drawn;
    }
    std::printf("artwork: %d pictures drawn, %d failed\n", drawn, failures);
    return failures == 0 ? 0 : 1;
}
