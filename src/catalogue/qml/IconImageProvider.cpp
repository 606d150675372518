#include "catalogue/qml/IconImageProvider.h"

#include "app/log/Log.h"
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
    return { requestedSize.width() > 0 ? requestedSize.width() : 64,
        requestedSize.height() > 0 ? requestedSize.height() : 64 };
}

QIcon IconImageProvider::programIcon(const QString& path)
{
    const QString name = QString::fromStdWString(fileIconName(path.toStdWString()));
    if (name.isEmpty())
        return {};
    if (QFileInfo(name).isAbsolute())
        return QFileInfo::exists(name) ? QIcon(name) : QIcon();
    return QIcon::fromTheme(name);
}

QPixmap IconImageProvider::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    const QSize wanted = requestedOrDefault(requestedSize);
    const QString path = QUrl::fromPercentEncoding(id.toUtf8());
    const QIcon icon = programIcon(path);
    const QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(largeIconSize, largeIconSize);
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
