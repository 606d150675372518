// Renders the country flags of the pinned flag set (SVG) to the PNG files the screens load
// (content/assets/images/flags/<CC>.png), at build time.
//   flag_renderer <output folder> <width> <height> <name.png>=<file.svg>...
// A flag Qt warns about while reading or drawing it fails the build: such a flag is drawn with
// parts missing (Belize's and Guatemala's gradients once were).
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

int warnings = 0;

void countWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type != QtDebugMsg && type != QtInfoMsg)
        ++warnings;
}

// Qt 6.4 drops a radial gradient without an `r` (reading it as 0) and every shape filled with it,
// or with a gradient that names it as its template; SVG's own default is 50%.
QByteArray withGradientRadii(QByteArray svg)
{
    static const QRegularExpression gradient(QStringLiteral(R"(<radialGradient\b[^>]*>)"));
    static const QRegularExpression radius(QStringLiteral(R"(\sr\s*=)"));
    QString text = QString::fromUtf8(svg);
    for (qsizetype at = 0;;) {
        const QRegularExpressionMatch tag = gradient.match(text, at);
        if (!tag.hasMatch())
            break;
        at = tag.capturedEnd();
        if (!radius.match(tag.captured()).hasMatch()) {
            const qsizetype name = tag.capturedStart() + qsizetype(sizeof("<radialGradient") - 1);
            text.insert(name, QStringLiteral(" r=\"50%\""));
            at += 8;
        }
    }
    return text.toUtf8();
}

} // namespace

int main(int argc, char** argv)
{
    // No window is shown; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A build outside a desktop session has no runtime folder, and Qt said so in the middle of the
    // build's lines: this run gets a private one of its own (gone when it ends).
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace();
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: flag_renderer <output folder> <width> <height> <name.png>=<file.svg>...\n");
        return 2;
    }
    const QDir output(args[1]);
    const int width = args[2].toInt();
    const int height = args[3].toInt();
    if (!QDir().mkpath(output.path()) || width <= 0 || height <= 0) {
        std::fprintf(stderr, "flag_renderer: bad output folder or size\n");
        return 2;
    }
    qInstallMessageHandler(countWarning);
    int failures = 0;
    for (qsizetype i = 4; i < args.size(); ++i) {
        const qsizetype split = args[i].indexOf(QLatin1Char('='));
        const QString name = args[i].left(split);
        const QString svg = args[i].mid(split + 1);
        QFile file(svg);
        if (split <= 0 || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "flag_renderer: cannot read %s\n", qPrintable(svg));
            ++failures;
            continue;
        }
        warnings = 0;
        QSvgRenderer renderer(withGradientRadii(file.readAll()));
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        if (renderer.isValid())
            renderer.render(&painter, QRectF(0, 0, width, height));
        painter.end();
        if (!renderer.isValid() || warnings > 0) {
            std::fprintf(stderr, "flag_renderer: %s is not drawn whole\n", qPrintable(svg));
            ++failures;
        } else if (!image.save(output.filePath(name))) {
            std::fprintf(stderr, "flag_renderer: cannot write %s\n", qPrintable(name));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
