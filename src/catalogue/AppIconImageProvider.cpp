#include "catalogue/AppIconImageProvider.h"

#include "app/log/Log.h"
#include "catalogue/icons/IconCache.h"

#include <QCoreApplication>
#include <QThread>

AppIconImageProvider::AppIconImageProvider(AppIconsController::CacheSource source)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , cacheSource(std::move(source))
{
}

QImage AppIconImageProvider::imageOf(const QString& id)
{
    IconCache* cache = cacheSource ? cacheSource() : nullptr;
    if (!cache) {
        LOG(error, "App icons not available yet");
        return {};
    }
    bool ok = false;
    const libbrevano::AppID app = id.toInt(&ok, 10);
    return ok ? cache->icon_image(app) : QImage();
}

QImage AppIconImageProvider::requestImage(const QString& id, QSize* size, const QSize&)
{
    QImage image;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        image = imageOf(id);
    else
        QMetaObject::invokeMethod(
            application, [&] { image = imageOf(id); }, Qt::BlockingQueuedConnection);
    if (size && !image.isNull())
        *size = image.size();
    return image;
}
