#include "analytics/AppUpdater.h"

#include "analytics/RemoteConfig.h"
#include "app/core/Version.h"
#include "app/log/Log.h"
#include "app/log/StartStages.h"
#include "runtime/http/FileDownloader.h"
#include "runtime/http/WsNetworkAccessManager.h"

#include <libbrevano/api.h>
#include <libbrevano/network_map.h>
#include <libbrevano/update.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

void copyUpdateTexts(const char* version, const char* packageUrl, void* user)
{
    auto* response = static_cast<services::AppUpdaterResponse*>(user);
    if (version)
        response->version = version;
    if (packageUrl)
        response->package_url = packageUrl;
}

// The system time in 100-nanosecond units since 1970, its low 32 bits: a different query for
// every request, past any cache.
quint32 cacheBreaker()
{
    return static_cast<quint32>(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()) * 10000u);
}

} // namespace

AppUpdater::AppUpdater(QObject* parent, Hooks hooks, Timing timing)
    : services::AppUpdater(parent)
    , hooks(std::move(hooks))
    , timing(timing)
{
    connect(this, &services::AppUpdater::package_download_progress, this, [this](qlonglong received, qlonglong total) {
        if (this->hooks.overlayProgress)
            this->hooks.overlayProgress(QStringLiteral("%1 / %2").arg(received).arg(total), received == total);
    });
    connect(this, &services::AppUpdater::package_download_finished, this, [this](bool succeeded) {
        if (!succeeded && this->hooks.hideOverlay)
            this->hooks.hideOverlay();
    });
    connect(this, &services::AppUpdater::updates_checked, this,
        [this](const std::optional<services::AppUpdaterResponse>& response) {
            if (response)
                apply_update(*response);
        });
}

void AppUpdater::check_updates()
{
    auto api = hooks.makeApi ? hooks.makeApi() : nullptr;
    if (!api) {
        LOG(error, "[AppUpdater] No default endpoints");
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT updates_checked(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    QPointer<AppUpdater> self(this);
    QThreadPool::globalInstance()->start([self, api]() mutable {
        const auto ranked = api->web_service->ping_webservices_and_sort_by_ping__threadsafe();
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, ranked] {
            if (self)
                self->on_endpoints_ranked(ranked);
        });
        // The library object and its event loop end here, on the pool thread.
        api.reset();
    });
}

void AppUpdater::on_endpoints_ranked(const libbrevano::RankedWebServiceEndpoints& ranked)
{
    if (hooks.isClosing && hooks.isClosing()) {
        LOG(warning, "[AppUpdater] About to quit, skip check");
        Q_EMIT updates_checked(std::nullopt);
        return;
    }
    startstages::note("update endpoints ranked");
    LOG(info, "[AppUpdater] Checking for updates..");
    QStringList endpoints;
    for (const auto& endpoint : ranked)
        if (endpoint)
            endpoints
                << QStringLiteral("https://%1:%2").arg(QString::fromStdString(endpoint->host)).arg(endpoint->port);
    LOG(info, makeFormat("[AppUpdater] Pinged %1% WS endpoints") % endpoints.size());
    request_update_info(endpoints);
}

void AppUpdater::request_update_info(const QStringList& endpoints)
{
    if (endpoints.isEmpty()) {
        LOG(error, "[AppUpdater] No default endpoints");
        Q_EMIT updates_checked(std::nullopt);
        return;
    }
    auto* client = new WsNetworkAccessManager("AppUpdater", this);
    connect(client, &WsNetworkAccessManager::finished, this, [this, client](QNetworkReply* reply) {
        client->deleteLater();
        handle_update_reply(reply);
    });
    // Only the best endpoint is asked, once: the check stands before the client's start.
    client->endpoints = { endpoints.front() };
    client->noRetry = true;
    QNetworkRequest request;
    request.setRawHeader(RemoteConfig::clientHeader, RemoteConfig::clientHeaderValue);
    client->get(request, QString::fromLatin1(checkPath).arg(QString::fromLatin1(build::version)).arg(cacheBreaker()));
}

void AppUpdater::handle_update_reply(QNetworkReply* reply)
{
    const auto certificate = reply->sslConfiguration().peerCertificate();
    LOG(debug,
        "[AppUpdater] SSL cert subject/issuer Name: " + certificate.subjectDisplayName().toStdString() + "/"
            + certificate.issuerDisplayName().toStdString());
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        LOG(error, "[AppUpdater] Cannot check updates: " + reply->errorString().toStdString());
        Q_EMIT updates_checked(std::nullopt);
        return;
    }
    const QByteArray body = reply->readAll();
    services::AppUpdaterResponse response;
    const int result = brevano_parse_update_response(
        body.constData(), static_cast<std::size_t>(body.size()), &copyUpdateTexts, &response);
    if (result != 0) {
        LOG(error, std::string("[AppUpdater] Cannot deserialize update response: ") + brevano_error_to_string(result));
        Q_EMIT updates_checked(std::nullopt);
        return;
    }
    if (response.package_url.empty()) {
        LOG(debug, "[AppUpdater] No update available");
        Q_EMIT updates_checked(std::nullopt);
        return;
    }
    LOG(debug, "[AppUpdater] New version is available: " + response.version);
    if (!hooks.verify) {
        // Nothing could ever be started: fetching the package and then reporting a failed
        // update at every start would tell the user of an attempt that was never possible.
        LOG(warning,
            "[AppUpdater] Version " + response.version
                + " is not installed: this system has no check of an update package's signer");
        Q_EMIT updates_checked(std::nullopt);
        return;
    }
    Q_EMIT updates_checked(response);
}

void AppUpdater::apply_update(const services::AppUpdaterResponse& response)
{
    if (hooks.showOverlay)
        hooks.showOverlay(QStringLiteral("Updating to ") + QString::fromStdString(response.version));
    download_package(QString::fromStdString(response.package_url));
}

QString AppUpdater::packageFileName(const QString& url)
{
    const QUrl parsed(url);
    // Decoded fully, then cut to the part after the last separator of either kind, so an encoded
    // "../" or "\" cannot leave the folder.
    QString name = parsed.path(QUrl::FullyDecoded);
    name = name.mid(std::max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

void AppUpdater::download_package(const QString& url)
{
    const QString name = packageFileName(url);
    const QUrl parsed(url);
    if (name.isEmpty() || !parsed.isValid() || parsed.scheme() != QLatin1String("https")) {
        report_update_failure(QStringLiteral("The update package address is not usable: %1").arg(url));
        return;
    }
    // A folder only this user may enter: nobody can put another file in the package's place
    // between the download, its check and its start.
    packageFolder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("brevano-update-XXXXXX")));
    if (!packageFolder->isValid()) {
        report_update_failure(
            QStringLiteral("Cannot create a folder for the update: %1").arg(packageFolder->errorString()));
        return;
    }
    const QString file = packageFolder->filePath(name);
    if (!downloader) {
        downloader = new FileDownloader(this);
        connect(downloader, &FileDownloader::progress_changed, this, &services::AppUpdater::package_download_progress);
    }
    disconnect(downloader, &FileDownloader::completed, this, nullptr);
    connect(downloader, &FileDownloader::completed, this, [this, file](const QString& error) {
        if (error.isEmpty())
            launch_installer(file);
        else
            report_update_failure(error);
    });
    downloader->start(url, file, static_cast<int>(timing.downloadStall.count()));
}

void AppUpdater::launch_installer(const QString& file)
{
    if (!hooks.verify || !hooks.verify(file)) {
        LOG(error, "[AppUpdater] The update package failed its signature check: " + file.toStdString());
        report_update_failure(QStringLiteral("The update package %1 could not be verified").arg(file));
        return;
    }
    LOG(info, "[AppUpdater] Launching installer: " + file.toStdString() + " ...");
    if (!hooks.launch || !hooks.launch(file, { QStringLiteral("/SILENT") })) {
        report_update_failure(QStringLiteral("Failed to launch %1").arg(file));
        return;
    }
    // The installer still needs its file after this program has gone.
    packageFolder->setAutoRemove(false);
    Q_EMIT package_download_finished(true);
    QTimer::singleShot(timing.closeDelay, this, [this] {
        if (hooks.requestClose)
            hooks.requestClose();
    });
}

void AppUpdater::report_update_failure(const QString& message)
{
    Q_EMIT package_download_finished(false);
    if (hooks.showError)
        hooks.showError(tr("Update failed"), message);
}
