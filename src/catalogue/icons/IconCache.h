#pragma once

#include "app/services/IconCache.h"

#include <libbrevano/types.h>

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QMultiMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

class QNetworkAccessManager;

// One request for an app's icon: icon_result comes once (later, never inside the request), then
// the tracker goes. A child of the cache.
class IconCacheRequestTracker : public QObject {
    Q_OBJECT
public:
    explicit IconCacheRequestTracker(QObject* parent);

Q_SIGNALS:
    void icon_result(libbrevano::AppID app_id, bool success);
};

// A local copy of every app's icon for one login. Files live in the icon folder, named after the
// app; the table "icons" of storage.db says for which hash and address each was fetched, so a
// later login fetches only what changed or is missing. At most maxActiveDownloads run at once,
// the rest wait and start newest first. A file that is missing or does not load as a picture is
// fetched again: once per app when it is what this cache's own download wrote, else each time.
//
// GUI thread, except load_cached_paths (the apps-data task, before update_icons). Every
// statement runs under the settings store's lock, which is never held while a download starts:
// a download's end, even one that fails at once, reaches the cache on a later pass of the event
// loop, after the requester has its tracker.
class IconCache : public services::IconCache {
    Q_OBJECT
public:
    static constexpr int maxActiveDownloads = 10;
    static constexpr int transferTimeoutMs = 15000;

    // `folder`: the icon folder (none: "Brevano/brevano_client_base_icons" in the user's cache
    // folder); another process may fetch into it at the same time, each file whole or not at all;
    // `network`: the access manager of the downloads (none: one of its own, which trusts the web
    // service's authority for the service's own addresses).
    explicit IconCache(QObject* parent, QString folder = {}, QNetworkAccessManager* network = nullptr);
    ~IconCache() override;

    static QString defaultFolder();

    void load_cached_paths(const InitialData& data) override;
    void update_icons(const InitialData& data) override;
    int activeDownloads() const override { return active_downloads.load(); }
    // Drops the queued downloads (their requesters hear a failure) and aborts the running ones.
    void cancel_downloads() override;

    // The app's file exists and no download of it is under way.
    bool is_cached(libbrevano::AppID id) const;
    QString local_path(libbrevano::AppID id) const;
    // The icon at its file's own size; null while its download runs, and when there is none or it
    // does not load (it is then fetched again, see above: `is_cached` is false while that runs).
    QImage icon_image(libbrevano::AppID id);
    // Never null. Success later when cached; else the result of the app's download (started or
    // joined); failure later for an app without icon data.
    IconCacheRequestTracker* request_icon(libbrevano::AppID id);

    // Where the icon fetched from `remotePath` is kept: "app<id>.<suffix>" in the icon folder, the
    // suffix taken from the address's path when it is an image type's, else "img". Never outside
    // the folder, whatever the address holds.
    QString localPathFor(libbrevano::AppID id, const QString& remotePath) const;

Q_SIGNALS:
    void cancel_downloads_requested();

private:
    struct Source {
        QString fileHash;
        QString remotePath;
    };
    void download_icon(libbrevano::AppID id, const QString& fileHash, const QString& remotePath);
    void start_download(libbrevano::AppID id, const QString& fileHash, const QString& remotePath);
    // `recorded`: the download's row was written before it started.
    void on_download_completed(libbrevano::AppID id, const QString& localPath, const QString& error, bool recorded);
    [[nodiscard]] bool saveRow(
        libbrevano::AppID id, const QString& fileHash, const QString& remotePath, const QString& localPath);
    void answerLater(IconCacheRequestTracker* tracker, libbrevano::AppID id, bool success);
    void answerTrackers(libbrevano::AppID id, bool success);

    const QString icons_dir;
    QPointer<QNetworkAccessManager> network;
    QHash<libbrevano::AppID, Source> icon_sources;
    QHash<libbrevano::AppID, QString> local_paths;
    std::atomic<int> active_downloads { 0 };
    std::vector<std::pair<libbrevano::AppID, std::function<void()>>> pending_downloads;
    QSet<libbrevano::AppID> downloads_in_progress;
    // The file each app's last successful download left, as it was then.
    struct FileStamp {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const QFileInfo& file);
    QHash<libbrevano::AppID, FileStamp> fetched_files;
    QSet<libbrevano::AppID> retried_icons;
    QMultiMap<libbrevano::AppID, QPointer<IconCacheRequestTracker>> trackers;
};
