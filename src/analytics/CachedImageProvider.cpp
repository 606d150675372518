#include "analytics/CachedImageProvider.h"

#include "analytics/AnalyticsContext.h"
#include "analytics/TrackManager.h"
#include "app/log/Log.h"
#include "runtime/http/RequestTracker.h"
#include "runtime/http/WebServiceContext.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>

namespace {

// Whether the address lies on one of the web-service endpoints (scheme, host and port alike).
bool onWebServiceEndpoint(const QUrl& address)
{
    for (const QString& endpoint : WebServiceContext::current().webServiceEndpoints()) {
        const QUrl base(endpoint);
        if (base.scheme() == address.scheme() && base.host() == address.host() && base.port(443) == address.port(443))
            return true;
    }
    return false;
}

QString defaultCacheDir()
{
    // The user's own cache, not the machine's temporary folder: there every client of every user
    // shared one folder, where another user could plant, or be half-way through writing, the
    // files this one reads.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Brevano/brevano_images_cache");
}

} // namespace

CachedImageProvider::CachedImageProvider()
    : CachedImageProvider(Options {})
{
}

CachedImageProvider::CachedImageProvider(Options options)
    : settings(std::move(options))
    , cacheDir(settings.cacheDir.isEmpty() ? defaultCacheDir() : settings.cacheDir)
{
    cacheDir.mkpath(QStringLiteral("."));
}

CachedImageProvider::~CachedImageProvider() = default;

QQuickImageResponse* CachedImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    // The engine hands over the id as its URL's path: an address that a model encoded whole (so
    // that its '?', '#' and '/' stay in the id) arrives partly decoded, with no "://", and is
    // decoded here; a plain address or a resource path is taken as it is.
    const QString address = id.contains(QLatin1String("://")) ? id : QUrl::fromPercentEncoding(id.toUtf8());
    auto* response = new CachedImageResponse(this, address, requestedSize);
    responses.add(response);
    response->moveToThread(QCoreApplication::instance()->thread());
    // Queued: finished cannot come before the engine holds the response.
    QMetaObject::invokeMethod(response, "start", Qt::QueuedConnection);
    return response;
}

QImage CachedImageProvider::cachedImage(const QString& id) const
{
    if (AnalyticsContext::current().debugBanners())
        return {};
    const QString path = cacheFilePath(id);
    if (!QFileInfo::exists(path))
        return {};
    return QImage(path);
}

QString CachedImageProvider::cacheFilePath(const QString& id) const
{
    const QString path = QUrl(id, QUrl::TolerantMode).path(QUrl::FullyDecoded);
    QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix names the format the file is written in: one this build cannot write is PNG.
    if (!QImageWriter::supportedImageFormats().contains(suffix.toLatin1()))
        suffix = QStringLiteral("png");
    const QByteArray digest = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5).toHex();
    return cacheDir.absoluteFilePath(QStringLiteral("%1.%2").arg(QString::fromLatin1(digest), suffix));
}

void CachedImageProvider::storeImage(const QString& id, const QImage& image)
{
    if (id.startsWith(QLatin1String("qrc:")) || AnalyticsContext::current().debugBanners())
        return;
    // Written beside the cache file and renamed over it: a reader sees the whole picture or none.
    QSaveFile file(cacheFilePath(id));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, QFileInfo(file.fileName()).suffix().toLatin1())
        || !file.commit()) {
        LOG(warning, "[ImagesCache] Could not store " + file.fileName().toStdString());
        file.cancelWriting();
        return;
    }
    std::lock_guard lock(mutex);
    if (trimScheduled)
        return;
    trimScheduled = true;
    QTimer::singleShot(settings.trimDelayMs, this, [this] { trimCache(); });
}

std::int64_t CachedImageProvider::cacheSize() const
{
    std::int64_t size = 0;
    for (const QFileInfo& file : cacheDir.entryInfoList(QDir::Files, QDir::NoSort))
        size += file.size();
    return size;
}

void CachedImageProvider::trimCache()
{
    const std::int64_t free = QStorageInfo(cacheDir.absolutePath()).bytesAvailable();
    std::int64_t size = cacheSize();
    const std::int64_t limit = std::min(settings.cacheLimit, (free + size) / 2);
    LOG(debug,
        makeFormat("[ImagesCache] Size: %1%, free disk space: %2%, limit: %3%")
            % formatByteSize(std::uint64_t(size)).toStdString() % formatByteSize(std::uint64_t(free)).toStdString()
            % formatByteSize(std::uint64_t(limit)).toStdString());
    if (size >= limit) {
        LOG(debug, "[ImagesCache] Trimming cache");
        const QFileInfoList files = cacheDir.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
        for (auto file = files.begin(); file != files.end() && size > limit / 2; ++file) {
            QFile::remove(file->absoluteFilePath());
            size -= file->size();
        }
        LOG(debug,
            makeFormat("[ImagesCache] Cache size after cleanup: %1%")
                % formatByteSize(std::uint64_t(size)).toStdString());
    }
    std::lock_guard lock(mutex);
    trimScheduled = false;
}

void CachedImageProvider::reportFetchError(const QVariantMap& properties)
{
    {
        std::lock_guard lock(mutex);
        if (!reportedImageIds.insert(properties.value(QStringLiteral("image_id")).toString()).second)
            return;
    }
    sendTrackEvent(TrackReasons::APP_SYSTEM_BANNER_IMAGE_FETCH_ERROR, properties);
}

QString formatByteSize(std::uint64_t bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    static constexpr const char* units[] = { "KB", "MB", "GB", "TB" };
    int unit = 0;
    while (unit < 3 && bytes >= (std::uint64_t(1) << (10 * (unit + 2))))
        ++unit;
    const float value = float(bytes) / float(std::uint64_t(1) << (10 * (unit + 1)));
    QString number = QString::number(value, 'g', 3);
    if (number.contains(QLatin1Char('e')))
        number = QString::number(std::uint64_t(value));
    return QStringLiteral("%1 %2").arg(number, QLatin1String(units[unit]));
}

CachedImageResponse::CachedImageResponse(CachedImageProvider* provider, const QString& id, const QSize& requestedSize)
    : isPrimaryHost(id.startsWith(provider->options().primaryPrefix))
    , provider(provider)
    , requestedSize(requestedSize)
    , imageId(id)
{
    if (id.startsWith(QLatin1String("qrc:"))) {
        image = QImage(id.mid(3));
        if (image.isNull())
            errorText = QStringLiteral("Loading the \"%1\" image failed").arg(id);
        hasImage = true;
        return;
    }
    image = provider->cachedImage(id);
    hasImage = !image.isNull();
}

QQuickTextureFactory* CachedImageResponse::textureFactory() const
{
    return QQuickTextureFactory::textureFactoryForImage(image);
}

void CachedImageResponse::start()
{
    if (hasImage) {
        signalImage();
        return;
    }
    useFallback = isPrimaryHost && AnalyticsContext::current().accountCountryCode() == QLatin1String("VN");
    download();
}

void CachedImageResponse::download()
{
    if (!provider) {
        errorText = QStringLiteral("The picture's engine has gone");
        signalImage();
        return;
    }
    currentUrl = imageId;
    if (useFallback)
        currentUrl = provider->options().fallbackPrefix + imageId.mid(provider->options().primaryPrefix.size());
    // Pictures come over TLS only: an address of another scheme is never fetched.
    if (QUrl(currentUrl, QUrl::TolerantMode).scheme() != QLatin1String("https")) {
        LOG(warning, makeFormat("[ImagesCache] Not an https address: %1%") % currentUrl.toStdString());
        errorText = QStringLiteral("Only https pictures are fetched");
        signalImage();
        return;
    }
    LOG(debug,
        makeFormat("[ImagesCache] Download %1% [%2%/%3%]") % currentUrl.toStdString() % (attempts + 1) % maxAttempts);
    QNetworkRequest request(QUrl(currentUrl, QUrl::TolerantMode));
    request.setTransferTimeout(5000);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A picture the service serves itself (an in-app message's) trusts the service's authority,
    // as the service's other requests do; every other host keeps the system's authorities.
    if (onWebServiceEndpoint(request.url()))
        request = WebServiceContext::withServiceTrust(request);
    auto* network = WebServiceContext::current().networkAccessManager();
    if (!network) {
        errorText = QStringLiteral("No network");
        signalImage();
        return;
    }
    reply = network->get(request);
    auto* tracker = new RequestTracker(reply, currentUrl.toStdString());
    // The reply (its tracker with it) goes once it ends, also when the engine dropped this response.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this, [this, tracker] { onRequestFinished(tracker); });
}

void CachedImageResponse::onRequestFinished(RequestTracker* tracker)
{
    if (reply->error() != QNetworkReply::NoError) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        errorText = reply->errorString();
        LOG(warning,
            makeFormat("[ImagesCache] Download of %1% failed[%2%]: %3% (%4%)") % currentUrl.toStdString()
                % int(reply->error()) % errorText.toStdString() % status);
        if (status != 404) {
            ++attempts;
            if (attempts < maxAttempts) {
                if (attempts == 2 && isPrimaryHost) {
                    useFallback = !useFallback;
                    LOG(debug, "[ImagesCache] Retry with fallback URL now");
                    QTimer::singleShot(0, this, [this] { download(); });
                } else {
                    LOG(debug, makeFormat("[ImagesCache] Will retry in %1% ms") % (attempts * 500));
                    QTimer::singleShot(attempts * 500, this, [this] { download(); });
                }
                return;
            }
            if (provider && imageId.contains(QLatin1String("cdn-banners")))
                provider->reportFetchError(tracker->toVariantMap(imageId));
        }
    } else {
        const QImage downloaded = QImage::fromData(reply->readAll());
        if (!downloaded.isNull()) {
            image = downloaded;
            LOG(debug, makeFormat("[ImagesCache] Success %1%") % currentUrl.toStdString());
            if (provider)
                provider->storeImage(imageId, image);
            errorText.clear();
        }
    }
    signalImage();
}

void CachedImageResponse::signalImage()
{
    if (!requestedSize.isEmpty()) {
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else if (requestedSize.width() > 0 && requestedSize.width() < image.width()) {
        // One side asked for (an Image's sourceSize of width alone): the other keeps the picture's
        // proportions, and a smaller picture is not blown up, so that asking only saves memory.
        image = image.scaledToWidth(requestedSize.width(), Qt::SmoothTransformation);
    } else if (requestedSize.height() > 0 && requestedSize.height() < image.height()) {
        image = image.scaledToHeight(requestedSize.height(), Qt::SmoothTransformation);
    }
    Q_EMIT finished();
}
