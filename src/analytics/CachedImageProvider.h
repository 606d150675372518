#pragma once

#include "app/core/CancelledResponses.h"

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_set>

class CachedImageResponse;
class QNetworkReply;
class RequestTracker;

// The engine's image provider "cache": "image://cache/<address>" loads a remote picture once and
// then from a disk cache in the user's cache folder (bounded, trimmed oldest first; each picture
// written beside its file and renamed into place, so a reader finds it whole or not at all); "qrc:" addresses
// come from the resources. Banner pictures retry on a second host; a banner picture that cannot be
// had is reported once per address. Requests arrive on the engine's image-loading thread; the
// downloads, the cache writes and the trims run on the GUI thread.
class CachedImageProvider : public QQuickAsyncImageProvider {
public:
    struct Options {
        // The banner pictures' primary and fallback hosts ("https://<host>/"); both host names
        // carry "cdn-banners", which marks a banner picture (placeholders of this build, like the
        // service's other addresses).
        QString primaryPrefix = QStringLiteral("https://cdn-banners.brevano.invalid/");
        QString fallbackPrefix = QStringLiteral("https://cdn-banners-fallback.brevano.invalid/");
        // Empty: "Brevano/brevano_images_cache" in the user's cache folder (XDG_CACHE_HOME, else
        // ~/.cache).
        QString cacheDir;
        std::int64_t cacheLimit = 128 * 1024 * 1024;
        // Milliseconds from a store to the trim it schedules.
        int trimDelayMs = 3000;
    };

    CachedImageProvider();
    explicit CachedImageProvider(Options options);
    ~CachedImageProvider() override;

    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

    // The cached picture of the address; null when not cached, unreadable, or with debug-banners.
    QImage cachedImage(const QString& id) const;
    // <md5 of the address>.<suffix of its path> in the cache folder.
    QString cacheFilePath(const QString& id) const;
    void storeImage(const QString& id, const QImage& image);
    void trimCache();
    std::int64_t cacheSize() const;
    // Sends the banner fetch error once per "image_id".
    void reportFetchError(const QVariantMap& properties);

    const Options& options() const { return settings; }

private:
    const Options settings;
    std::mutex mutex;
    QDir cacheDir;
    bool trimScheduled = false;
    std::unordered_set<QString> reportedImageIds;
    // Those the ending engine cancelled go with this provider.
    CancelledResponses<CachedImageResponse> responses;
};

// "%1 B", or KB, MB, GB, TB with three significant digits (an integer where that would need an
// exponent).
QString formatByteSize(std::uint64_t bytes);

// One request of the provider: answered at once from the resources or the cache, else downloaded
// with up to four attempts.
class CachedImageResponse : public QQuickImageResponse {
    Q_OBJECT
public:
    CachedImageResponse(CachedImageProvider* provider, const QString& id, const QSize& requestedSize);

    QQuickTextureFactory* textureFactory() const override;
    QString errorString() const override { return errorText; }

    // Queued onto the GUI thread by the provider.
    Q_INVOKABLE void start();
    // The engine no longer wants it (it ends, or the picture's item went).
    void cancel() override { cancelled = true; }
    bool wasCancelled() const { return cancelled; }

    // The result as delivered (scaled); for tests.
    const QImage& result() const { return image; }

private Q_SLOTS:
    void onRequestFinished(RequestTracker* tracker);
    void signalImage();

private:
    void download();

    static constexpr int maxAttempts = 4;
    bool hasImage = false;
    bool isPrimaryHost = false;
    // The engine deletes its providers as it goes, and a download may end after that.
    QPointer<CachedImageProvider> provider;
    QNetworkReply* reply = nullptr;
    QSize requestedSize;
    QImage image;
    QString imageId;
    QString currentUrl;
    QString errorText;
    int attempts = 0;
    bool useFallback = false;
    std::atomic<bool> cancelled { false };
};
