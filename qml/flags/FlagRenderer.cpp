// Renders the country flags of the pinned flag set (SVG) to the PNG files the screens load
// (content/assets/images/flags/<CC>.png), at build time.
//   flag_renderer <output folder> <width> <height> <name.png>=<file.svg>...
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    // No window is shown; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
    int failures = 0;
    for (qsizetype i = 4; i < args.size(); ++i) {
        const qsizetype split = args[i].indexOf(QLatin1Char('='));
        const QString name = args[i].left(split);
        const QString svg = args[i].mid(split + 1);
        QSvgRenderer renderer(svg);
        if (split <= 0 || !renderer.isValid()) {
            std::fprintf(stderr, "flag_renderer: cannot read %s\n", qPrintable(svg));
            ++failures;
            continue;
        }
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, width, height));
        painter.end();
        if (!image.save(output.filePath(name))) {
            std::fprintf(stderr, "flag_renderer: cannot write %s\n", qPrintable(name));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
