/*
 * Turns a program path into a pixmap by trying three sources in turn: the icon named by the
 * desktop entry, the catalogue game's cached picture, and the default picture. The static lookups
 * answer with a null icon or image when they find nothing, and that null moves requestPixmap on to
 * the next source. Only the default picture is kept between requests, in fallback.
 */
#include "catalogue/qml/IconImageProvider.h"

#include "app/log/Log.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CatalogueContext.h"
#include "catalogue/icons/IconCache.h"
#include "proxy/rules/FilePattern.h"
#include "tweaks/processes/DesktopEntries.h"

#include <QFileInfo>
#include <QUrl>

#include <cerrno>

IconImageProvider::IconImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Pixmap)
{
}

QSize IconImageProvider::requestedOrDefault(const QSize& requestedSize)
{
    // Each side falls back on its own, so a request of 48x0 becomes 48x64.
    return { requestedSize.width() > 0 ? requestedSize.width() : 64,
        requestedSize.height() > 0 ? requestedSize.height() : 64 };
}

QIcon IconImageProvider::programIcon(const QString& path)
{
    const QString name = QString::fromStdWString(fileIconName(path.toStdWString()));
    if (name.isEmpty())
        return {};
    // A QIcon built from the name of a missing file is not null, so the file is checked first;
    // otherwise a caller testing isNull would take it for a found icon.
    if (QFileInfo(name).isAbsolute())
        return QFileInfo::exists(name) ? QIcon(name) : QIcon();
    return QIcon::fromTheme(name);
}

QImage IconImageProvider::cataloguePicture(const QString& path)
{
    AppsRegistry* registry = AppsRegistry::current();
    IconCache* icons = CatalogueContext::current().iconCache();
    if (!registry || !icons)
        return {};
    const QString name = QFileInfo(path).fileName().toLower();
    if (name.isEmpty())
        return {};
    const std::u16string file = name.toStdU16String();
    const auto names = [&file](const App& app) {
        for (const auto& pattern : app.m_file_patterns) {
            if (pattern.find(u'*') == std::u16string::npos ? pattern == file : FilePattern(pattern).matches(file))
                return true;
        }
        return false;
    };
    const App* found = nullptr;
    // The id test runs before the patterns are compared: once game 12 has matched, only lower ids
    // are still tried, and a matching 7 replaces it whatever the order of the registry.
    for (const App* app : std::as_const(registry->apps))
        if (app && (!found || app->m_id < found->m_id) && names(*app))
            found = app;
    return found ? icons->icon_image(found->m_id) : QImage();
}

QPixmap IconImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QSize wanted = requestedOrDefault(requestedSize);
    const QString path = QUrl::fromPercentEncoding(id.toUtf8());
    const QIcon icon = programIcon(path);
    QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(largeIconSize, largeIconSize);
    // Tested on the pixmap and not on the icon, because a non-null icon can still fail to render,
    // for instance from an unreadable image file.
    if (pixmap.isNull()) {
        if (const QImage picture = cataloguePicture(path); !picture.isNull())
            pixmap = QPixmap::fromImage(
                picture.scaled(largeIconSize, largeIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    if (!pixmap.isNull()) {
        if (size)
            *size = wanted;
        return pixmap;
    }
    const int error = QFileInfo::exists(path) ? ENODATA : ENOENT;
    LOG(warning, makeFormat("Loading the %1% icon failed: %2%") % path.toStdString() % error);
    return defaultPixmap();
}

QPixmap IconImageProvider::defaultPixmap()
{
    if (fallback.isNull())
        fallback.load(QString::fromLatin1(defaultPicture));
    if (fallback.isNull())
        LOG(error, "Could not load default icon");
    return fallback;
}
