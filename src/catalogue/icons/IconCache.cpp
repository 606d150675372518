#include "catalogue/icons/IconCache.h"

#include "account/InitialData.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/CatalogueContext.h"
#include "runtime/http/FileDownloader.h"
#include "runtime/http/WebServiceContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {

// The suffixes an icon file may get; anything else is kept as "img" (images load by content).
const QSet<QString> iconSuffixes { QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
    QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp"), QStringLiteral("ico"),
    QStringLiteral("svg") };

struct IconData {
    libbrevano::AppID id;
    QString fileHash;
    QString remotePath;
};

std::vector<IconData> iconDataOf(const InitialData& data)
{
    std::vector<IconData> out;
    // The descriptor's first extra text is the icon's address, the second its file hash.
    for (const AppDescriptor& app : data.apps)
        out.push_back({ app.id, app.secondExtraText, app.firstExtraText });
    return out;
}

// Icons come from the service's web addresses only: never a local file or another scheme.
bool isWebAddress(const QString& remotePath)
{
    const QUrl url(remotePath, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

// The icons' own access manager: an icon of the web service's own origin is fetched with the
// trust its requests have (a service whose certificate no public authority signed); every other
// address keeps the system's authorities.
class IconNetworkAccess : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        const QUrl url = request.url();
        for (const QString& endpoint : WebServiceContext::current().webServiceEndpoints()) {
            const QUrl origin(endpoint);
            if (origin.scheme() == url.scheme() && origin.host() == url.host() && origin.port(443) == url.port(443))
                return QNetworkAccessManager::createRequest(op, WebServiceContext::withServiceTrust(request), data);
        }
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

DiskStorage* iconStore()
{
    return CatalogueContext::current().storage();
}

} // namespace

IconCacheRequestTracker::IconCacheRequestTracker(QObject* parent)
    : QObject(parent)
{
    connect(this, &IconCacheRequestTracker::icon_result, this, &QObject::deleteLater);
}

IconCache::IconCache(QObject* parent, QString folder, QNetworkAccessManager* network)
    : services::IconCache(parent)
    , icons_dir(folder.isEmpty() ? defaultFolder() : QDir::cleanPath(folder))
    , network(network ? network : new IconNetworkAccess(this))
{
}

IconCache::~IconCache() = default;

QString IconCache::defaultFolder()
{
    // The user's own cache, not the machine's temporary folder: there every client of every user
    // shared one folder, where another user could plant the files this one reads.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Brevano/brevano_client_base_icons");
}

QString IconCache::localPathFor(libbrevano::AppID id, const QString& remotePath) const
{
    QString suffix = QFileInfo(QUrl(remotePath).path()).suffix().toLower();
    if (!iconSuffixes.contains(suffix))
        suffix = QStringLiteral("img");
    return icons_dir + QLatin1Char('/') + QStringLiteral("app%1.%2").arg(id).arg(suffix);
}

void IconCache::load_cached_paths(const InitialData& data)
{
    DiskStorage* store = iconStore();
    if (!store)
        return;
    // Without the table nothing is cached yet: every icon is fetched and its row tried again.
    if (!store->icons.prepare())
        return;
    for (const IconData& app : iconDataOf(data)) {
        QString error;
        const auto stored = store->icons.localPath(app.id, app.fileHash, app.remotePath, error);
        if (!error.isEmpty()) {
            LOG(error, makeFormat("Cannot get app #%1% icon path: %2%") % app.id % error.toStdString());
            continue;
        }
        if (!stored)
            continue;
        // A stored path is used only when it is the file this cache would name: a row that
        // points elsewhere must not make the cache read, or delete, a file of its choosing.
        if (*stored == localPathFor(app.id, app.remotePath))
            local_paths.insert(app.id, *stored);
        else
            LOG(warning, makeFormat("[IconCache] Ignored the stored icon path of app #%1%") % app.id);
    }
}

void IconCache::update_icons(const InitialData& data)
{
    QDir().mkpath(icons_dir);
    for (const IconData& app : iconDataOf(data)) {
        if (app.fileHash.isEmpty() || app.remotePath.isEmpty())
            continue;
        if (!isWebAddress(app.remotePath)) {
            LOG(warning,
                makeFormat("[IconCache] Refused icon address of app #%1%: %2%") % app.id
                    % app.remotePath.toStdString());
            continue;
        }
        icon_sources.insert(app.id, { app.fileHash, app.remotePath });
        if (!is_cached(app.id))
            download_icon(app.id, app.fileHash, app.remotePath);
    }
}

bool IconCache::is_cached(libbrevano::AppID id) const
{
    if (downloads_in_progress.contains(id))
        return false;
    const QString path = local_path(id);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString IconCache::local_path(libbrevano::AppID id) const
{
    return local_paths.value(id);
}

void IconCache::download_icon(libbrevano::AppID id, const QString& fileHash, const QString& remotePath)
{
    if (downloads_in_progress.contains(id)) {
        // A queued request asked for again is the next to start.
        if (pending_downloads.size() > 1) {
            const auto last = pending_downloads.end() - 1;
            const auto found
                = std::find_if(pending_downloads.begin(), last, [id](const auto& entry) { return entry.first == id; });
            if (found != last)
                std::rotate(found, found + 1, pending_downloads.end());
        }
        LOG(debug, makeFormat("[IconCache] Download %1% already in progress") % id);
        return;
    }
    downloads_in_progress.insert(id);
    auto start = [this, id, fileHash, remotePath] { start_download(id, fileHash, remotePath); };
    if (active_downloads.load() < maxActiveDownloads) {
        start();
        ++active_downloads;
    } else {
        pending_downloads.emplace_back(id, std::move(start));
    }
}

bool IconCache::saveRow(
    libbrevano::AppID id, const QString& fileHash, const QString& remotePath, const QString& localPath)
{
    DiskStorage* store = iconStore();
    if (!store) {
        LOG(error, "Cannot save icon due to internal database error: no settings store");
        return false;
    }
    return store->icons.write(id, fileHash, remotePath, localPath);
}

void IconCache::start_download(libbrevano::AppID id, const QString& fileHash, const QString& remotePath)
{
    LOG(debug, "[IconCache] Download: " + remotePath.toStdString() + "...");
    const QString localPath = localPathFor(id, remotePath);
    // The store's lock is released here, before any download can end.
    if (!saveRow(id, fileHash, remotePath, localPath)) {
        QMetaObject::invokeMethod(
            this,
            [this, id, localPath] { on_download_completed(id, localPath, tr("The icon cannot be recorded"), false); },
            Qt::QueuedConnection);
        return;
    }
    local_paths.insert(id, localPath);

    auto* downloader = new FileDownloader(this, network);
    connect(this, &IconCache::cancel_downloads_requested, downloader, &FileDownloader::cancel);
    // Queued: a download that fails inside start completes after the caller has counted it and
    // registered its tracker.
    connect(
        downloader, &FileDownloader::completed, this,
        [this, id, localPath](const QString& error) { on_download_completed(id, localPath, error, true); },
        Qt::QueuedConnection);
    connect(downloader, &FileDownloader::completed, downloader, &QObject::deleteLater, Qt::QueuedConnection);
    downloader->start(remotePath, localPath, transferTimeoutMs);
}

void IconCache::answerTrackers(libbrevano::AppID id, bool success)
{
    const auto waiting = trackers.values(id);
    trackers.remove(id);
    // values() lists the latest first; trackers hear in the order they were added.
    for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
        if (*it)
            Q_EMIT(*it)->icon_result(id, success);
    }
}

void IconCache::on_download_completed(
    libbrevano::AppID id, const QString& localPath, const QString& error, bool recorded)
{
    const bool success = error.isEmpty();
    downloads_in_progress.remove(id);
    if (success) {
        LOG(debug, "[IconCache] Downloaded: " + localPath.toStdString());
        fetched_files.insert(id, stampOf(QFileInfo(localPath)));
    } else {
        LOG(error, "[IconCache] Cannot download icon: " + error.toStdString());
        // The file keeps what it held (another client's picture, or an older one), so the row
        // written for this download names no hash: the next login fetches the icon again.
        DiskStorage* store = iconStore();
        if (const auto source = icon_sources.constFind(id); store && recorded && source != icon_sources.cend())
            (void)store->icons.write(id, QString(), source->remotePath, localPath);
    }
    answerTrackers(id, success);
    if (pending_downloads.empty() || CatalogueContext::current().loadingInterrupted()) {
        --active_downloads;
    } else {
        auto next = std::move(pending_downloads.back());
        pending_downloads.pop_back();
        next.second();
    }
    if (active_downloads.load() == 0)
        Q_EMIT icon_cache_completed();
}

void IconCache::answerLater(IconCacheRequestTracker* tracker, libbrevano::AppID id, bool success)
{
    QTimer::singleShot(0, tracker, [tracker, id, success] { Q_EMIT tracker->icon_result(id, success); });
}

IconCacheRequestTracker* IconCache::request_icon(libbrevano::AppID id)
{
    auto* tracker = new IconCacheRequestTracker(this);
    if (is_cached(id)) {
        answerLater(tracker, id, true);
        return tracker;
    }
    const auto source = icon_sources.constFind(id);
    if (source == icon_sources.cend()) {
        LOG(warning, makeFormat("[IconCache] Unknown app icon: %1%") % id);
        // Answered, so that nobody waits for an icon that will never come.
        answerLater(tracker, id, false);
        return tracker;
    }
    download_icon(id, source->fileHash, source->remotePath);
    trackers.insert(id, tracker);
    return tracker;
}

QImage IconCache::icon_image(libbrevano::AppID id)
{
    const QString path = local_path(id);
    // While its download runs there is no icon yet: its file comes whole when the download ends.
    if (path.isEmpty() || downloads_in_progress.contains(id))
        return {};
    QImage image;
    if (image.load(path))
        return image;
    const QFileInfo file(path);
    if (file.isFile())
        LOG(warning, "Icon is corrupted: " + path.toStdString());
    // Fetched again: a file this cache's own download wrote (the service's file may be no picture)
    // once per app, one that is gone or that another client of the user changed whenever it is
    // read so. The file stays until the download renames its own over it: that other client may
    // have put a whole picture there meanwhile.
    const auto fetched = fetched_files.constFind(id);
    const bool ownDownload = fetched != fetched_files.cend() && *fetched == stampOf(file);
    const auto source = icon_sources.constFind(id);
    if (source != icon_sources.cend() && (!ownDownload || !retried_icons.contains(id))) {
        if (ownDownload)
            retried_icons.insert(id);
        download_icon(id, source->fileHash, source->remotePath);
    }
    return {};
}

IconCache::FileStamp IconCache::stampOf(const QFileInfo& file)
{
    return { file.exists() ? file.size() : -1, file.lastModified() };
}

void IconCache::cancel_downloads()
{
    LOG(debug, "[IconCache] Cancelling active downloads on shutdown");
    auto dropped = std::move(pending_downloads);
    pending_downloads.clear();
    for (const auto& entry : dropped) {
        downloads_in_progress.remove(entry.first);
        answerTrackers(entry.first, false);
    }
    Q_EMIT cancel_downloads_requested();
}
