#include "app/startup/BundledFonts.h"

#include "app/log/Log.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

QStringList loadBundledFonts()
{
    static const QStringList families = [] {
        QStringList loaded;
        QDirIterator files(QStringLiteral(":/qt/qml/brevano/content/fonts"),
            { QStringLiteral("*.woff"), QStringLiteral("*.woff2"), QStringLiteral("*.ttf"), QStringLiteral("*.otf") },
            QDir::Files);
        while (files.hasNext()) {
            const QString file = files.next();
            const int id = QFontDatabase::addApplicationFont(file);
            if (id < 0) {
                LOG(warning, "Could not load the font " + file.toStdString());
                continue;
            }
            for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
                if (!loaded.contains(family))
                    loaded.append(family);
            }
        }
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
