#include "catalogue/qml/AppIconImageProvider.h"

#include "app/log/Log.h"
#include "catalogue/icons/IconCache.h"

#include <QCoreApplication>

#include <atomic>

namespace {

QImage iconOf(const AppIconsController::CacheSource& source, const QString& id)
{
    IconCache* cache = source ? source() : nullptr;
    if (!cache) {
        LOG(error, "App icons not available yet");
        return {};
    }
    bool ok = false;
    const libbrevano::AppID app = id.toInt(&ok, 10);
    return ok ? cache->icon_image(app) : QImage();
}

} // namespace

class AppIconResponse : public QQuickImageResponse {
public:
    // The engine no longer wants it (it ends, or the picture's item went).
    void cancel() override { cancelled = true; }
    bool wasCancelled() const { return cancelled; }

    QQuickTextureFactory* textureFactory() const override
    {
        return picture.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(picture);
    }
    QString errorString() const override { return picture.isNull() ? QStringLiteral("No icon") : QString(); }

    QImage picture; // written on the GUI thread before `finished`

private:
    std::atomic<bool> cancelled { false };
};

AppIconImageProvider::AppIconImageProvider(AppIconsController::CacheSource source)
    : cacheSource(std::make_shared<const AppIconsController::CacheSource>(std::move(source)))
{
}

AppIconImageProvider::~AppIconImageProvider()
{
    for (const auto& response : responses)
        if (response && response->wasCancelled())
            delete response.data();
}

QImage AppIconImageProvider::image(const QString& id, QSize* size) const
{
    const QImage picture = iconOf(*cacheSource, id);
    if (size && !picture.isNull())
        *size = picture.size();
    return picture;
}

QQuickImageResponse* AppIconImageProvider::requestImageResponse(const QString& id, const QSize&)
{
    auto* response = new AppIconResponse;
    {
        std::lock_guard lock(mutex);
        std::erase_if(responses, [](const QPointer<AppIconResponse>& kept) { return kept.isNull(); });
        responses.emplace_back(response);
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return response;
    response->moveToThread(application->thread());
    // Queued even on the GUI thread: `finished` must not come before the engine holds the
    // response. A response the engine deleted first takes the call with it; one it left behind
    // may run in a later event loop, after the provider.
    QMetaObject::invokeMethod(
        response,
        [response, id, weakSource = std::weak_ptr(cacheSource)] {
            const auto answer = [response, id, weakSource] {
                if (const auto source = weakSource.lock())
                    response->picture = iconOf(*source, id);
                Q_EMIT response->finished();
            };
            // An icon that was there when the item was given it may be fetched again by now (its
            // file changed): it comes when that download ends, not as a failure.
            const auto source = weakSource.lock();
            IconCache* cache = source && *source ? (*source)() : nullptr;
            bool ok = false;
            const libbrevano::AppID app = id.toInt(&ok, 10);
            if (cache && ok && !cache->is_cached(app)) {
                QObject::connect(cache->request_icon(app), &IconCacheRequestTracker::icon_result, response, answer,
                    Qt::SingleShotConnection);
                return;
            }
            answer();
        },
        Qt::QueuedConnection);
    return response;
}
