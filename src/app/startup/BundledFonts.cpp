#include "app/startup/BundledFonts.h"

#include "app/log/Log.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

#include <algorithm>
#include <functional>

namespace {
// A file of the program's resources as its stored bytes, not copied when stored uncompressed.
// Added by its path, a resource font is read whole onto the heap, and again for each face drawn
// (about 9 MB for the shipped set); added as these bytes, every face reads the program's own.
QByteArray resourceBytes(const QString& path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
}
} // namespace

QStringList loadBundledFonts()
{
    static const QStringList families = [] {
        QStringList loaded;
        QStringList files;
        QDirIterator found(QStringLiteral(":/qt/qml/brevano/content/fonts"),
            { QStringLiteral("*.woff"), QStringLiteral("*.woff2"), QStringLiteral("*.ttf"), QStringLiteral("*.otf") },
            QDir::Files);
        while (found.hasNext())
            files.append(found.next());
        // Heavier weights first ("<face>-<weight>.ttf"): a weight between two faces of a family
        // (600 between the text face's medium and bold) is drawn in the one registered first, and
        // a style sheet's matching takes the heavier one.
        std::sort(files.begin(), files.end(), std::greater<>());
        for (const QString& file : std::as_const(files)) {
            const int id = QFontDatabase::addApplicationFontFromData(resourceBytes(file));
            if (id < 0) {
                LOG(warning, "Could not load the font " + file.toStdString());
                continue;
            }
            for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
                if (!loaded.contains(family))
                    loaded.append(family);
            }
        }
        // Chinese, which no shipped face has, is drawn in the system's CJK face (scripts/setup
        // installs it), named here: the system's own choice may be a face without a bold, where a
        // 600 heading is drawn regular beside a bold (700, synthesised) sibling.
        for (const QString& family : std::as_const(loaded))
            QFont::insertSubstitution(family, QStringLiteral("Noto Sans CJK SC"));
        return loaded;
    }();
    return families;
}

QString bundledTextFamily(Qt::LayoutDirection direction)
{
    return direction == Qt::RightToLeft ? QStringLiteral("Noto Sans Arabic") : QStringLiteral("Ubuntu");
}

void useBundledTextFaceByDefault()
{
    loadBundledFonts();
    const auto apply = [] {
        QFont font = QGuiApplication::font();
        font.setFamilies({ bundledTextFamily(QGuiApplication::layoutDirection()) });
        QGuiApplication::setFont(font);
    };
    apply();
    static bool following = false;
    if (!following) {
        following = true;
        // Once the window has mirrored itself: a font that changes while it does leaves nested
        // layouts laid out in the old direction.
        QObject::connect(qGuiApp, &QGuiApplication::layoutDirectionChanged, qGuiApp, apply, Qt::QueuedConnection);
    }
}
