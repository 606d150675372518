#include "catalogue/qml/AppIconImageProvider.h"

#include "app/log/Log.h"
#include "catalogue/icons/IconCache.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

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
    QQuickTextureFactory* textureFactory() const override
    {
        return picture.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(picture);
    }
    QString errorString() const override { return picture.isNull() ? QStringLiteral("No icon") : QString(); }
    // The engine no longer wants it (it ends, or the picture's item went).
    void cancel() override { cancelled = true; }
    bool wasCancelled() const { return cancelled; }

    QImage picture; // written on the GUI thread before `finished`

private:
    std::atomic<bool> cancelled { false };
};

AppIconImageProvider::AppIconImageProvider(AppIconsController::CacheSource source)
    : cacheSource(std::make_shared<const AppIconsController::CacheSource>(std::move(source)))
    , responses(std::make_unique<CancelledResponses<AppIconResponse>>())
{
}

AppIconImageProvider::~AppIconImageProvider() = default;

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
    responses->add(response);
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
            const auto cacheOf = [weakSource]() -> IconCache* {
                const auto source = weakSource.lock();
                return source && *source ? (*source)() : nullptr;
            };
            bool ok = false;
            const libbrevano::AppID app = id.toInt(&ok, 10);
            // The file is decoded on the pool: a screen of icons made at once (home's) would
            // otherwise decode them all on this thread before its first frame. A file that does
            // not decode goes to the cache's own reading, which knows what to do with it.
            const auto answer = [response, id, weakSource, cacheOf, app, ok] {
                IconCache* cache = cacheOf();
                const QString path = cache && ok && cache->is_cached(app) ? cache->local_path(app) : QString();
                auto* decoding = new QFutureWatcher<QImage>(response);
                QObject::connect(decoding, &QFutureWatcherBase::finished, response,
                    [response, decoding, id, weakSource, cacheOf, app, ok] {
                        response->picture = decoding->result();
                        IconCache* cache = response->picture.isNull() && ok ? cacheOf() : nullptr;
                        // A file that does not read as a picture is fetched again as the cache reads
                        // it: the picture comes when that download ends, not as a failure.
                        if (cache && cache->is_cached(app))
                            response->picture = cache->icon_image(app);
                        if (cache && response->picture.isNull() && !cache->is_cached(app)) {
                            QObject::connect(
                                cache->request_icon(app), &IconCacheRequestTracker::icon_result, response,
                                [response, id, weakSource] {
                                    if (const auto source = weakSource.lock())
                                        response->picture = iconOf(*source, id);
                                    Q_EMIT response->finished();
                                },
                                Qt::SingleShotConnection);
                            return;
                        }
                        Q_EMIT response->finished();
                    });
                decoding->setFuture(QtConcurrent::run([path] { return path.isEmpty() ? QImage() : QImage(path); }));
            };
            // An icon that was there when the item was given it may be fetched again by now (its
            // file changed): it comes when that download ends, not as a failure.
            IconCache* cache = cacheOf();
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
