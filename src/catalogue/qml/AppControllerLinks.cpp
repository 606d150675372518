// The controller's links, files and desktop utilities: the browser, the portal's authenticated
// links, text export, the tray notification, the main window and the cursor.
#include "catalogue/qml/AppController.h"
#include "catalogue/qml/AppControllerStore.h"

#include "app/log/Log.h"
#include "app/services/TrackEvents.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CatalogueQmlContext.h"
#include "catalogue/LocalExecutables.h"
#include "runtime/http/CustomNetworkAccessManager.h"
#include "runtime/http/JsonInspector.h"
#include "runtime/http/ReplyEnding.h"
#include "runtime/http/WebServiceContext.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QScreen>
#include <QStringConverter>
#include <QSystemTrayIcon>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace {

constexpr int portalRequestTimeoutMs = 10000;

// The game launchers' schemes, which start a discovered game.
const QStringList launcherSchemes { QStringLiteral("steam"), QStringLiteral("com.epicgames.launcher") };

QString cleanFolder(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The same file, whatever links, "." or ".." name it.
bool sameFile(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical == QFileInfo(b).canonicalFilePath();
    return cleanFolder(a) == cleanFolder(b);
}

// Scheme, host and port: what decides where the token goes.
bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.isValid() && b.isValid() && !a.host().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

bool isHttps(const QUrl& url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && !url.host().isEmpty();
}

// The service's own hosts: the portal's and the web site's.
bool onServiceHost(const QUrl& url, const QUrl& portal, const QUrl& site)
{
    const auto sameHost = [&url](const QUrl& other) {
        return !other.host().isEmpty() && url.host().compare(other.host(), Qt::CaseInsensitive) == 0;
    };
    return sameHost(portal) || sameHost(site);
}

// The address without what may carry a secret (a portal link's one-time ticket), for the dialog
// and the log.
QString shownAddress(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

bool AppController::isAllowedToOpen(const QUrl& url) const
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        return !url.host().isEmpty();
    if (launcherSchemes.contains(scheme))
        return true;
    if (scheme != QLatin1String("file"))
        return false;
    const QString local = url.toLocalFile();
    if (local.isEmpty())
        return false;
    if (savedFolders.contains(cleanFolder(local)))
        return true;
    if (const auto* registry = AppsRegistry::current()) {
        for (const App* app : registry->apps) {
            if (!app || !app->m_discovered)
                continue;
            const auto& found = *app->m_discovered;
            if (found.path && !found.path->empty() && sameFile(QString::fromStdWString(*found.path), local))
                return true;
            const QUrl discovered = found.uri ? QUrl(QString::fromStdString(*found.uri)) : QUrl();
            if (discovered.isLocalFile() && sameFile(discovered.toLocalFile(), local))
                return true;
        }
    }
    return false;
}

AppController::OpenResult AppController::openAllowedUrl(const QUrl& address)
{
    if (!isAllowedToOpen(address)) {
        LOG(warning,
            "[AppController] Refused to open an address with the scheme \"" + address.scheme().toStdString() + "\"");
        return OpenResult::Refused;
    }
    const bool started = urlOpener ? urlOpener(address) : QDesktopServices::openUrl(address);
    return started ? OpenResult::Started : OpenResult::NotStarted;
}

bool AppController::openForWebRuntime(const QUrl& address)
{
    AppController* controller = instance();
    if (!controller) {
        LOG(warning, "[AppController] Refused to open a web page before the controller exists");
        return false;
    }
    return controller->openAllowedUrl(address) == OpenResult::Started;
}

void AppController::openUrl(QString url)
{
    const QUrl address(url, QUrl::TolerantMode);
    if (openAllowedUrl(address) == OpenResult::NotStarted)
        CatalogueQmlContext::current().showError(QStringLiteral("Failed"),
            QStringLiteral("Could not open URL ") + shownAddress(address) + QStringLiteral(" in your browser."));
}

QStringList AppController::localExecutablePaths(const QVariantList& urls, bool windowsForm) const
{
    return localexecutables::localExecutablePaths(urls, windowsForm);
}

void AppController::openAuthenticatedUrl(QString authPath, QString fallbackUrl)
{
    if (pendingAuthRequest) {
        // Its answer would be ignored anyway; the transfer need not go on.
        QNetworkReply* replaced = pendingAuthRequest;
        pendingAuthRequest = nullptr;
        replyending::endEarly(replaced);
    }
    CatalogueQmlContext& application = CatalogueQmlContext::current();
    QNetworkAccessManager* network = application.networkAccessManager();
    if (!network) {
        openUrl(fallbackUrl);
        return;
    }
    const QString base = application.portalApiBaseUrl();
    const QUrl address(base + authPath, QUrl::TolerantMode);
    // The token travels only encrypted.
    if (!isHttps(QUrl(base, QUrl::TolerantMode))) {
        LOG(warning,
            "[AppController] openAuthenticatedUrl: the portal is not reached over HTTPS, the token is not sent");
        openUrl(fallbackUrl);
        return;
    }
    if (!sameOrigin(QUrl(base, QUrl::TolerantMode), address)) {
        LOG(warning, "[AppController] openAuthenticatedUrl: the address leaves the portal, the token is not sent");
        openUrl(fallbackUrl);
        return;
    }
    const QString token = application.accountToken();
    if (token.isEmpty()) {
        LOG(info, "[AppController] openAuthenticatedUrl: not signed in, opening the fallback");
        openUrl(fallbackUrl);
        return;
    }
    QNetworkRequest request(address);
    request.setRawHeader("Authorization", QByteArray(portalAuthorizationPrefix) + token.toUtf8());
    request.setRawHeader("accept", "application/json");
    // The type Qt gives a POST without one, named: unnamed, Qt says so on the terminal at each.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    request.setTransferTimeout(portalRequestTimeoutMs);
    request.setAttribute(Http2RetryAttribute, true);
    // Through the web service, the portal is the web service and trusts as it does.
    if (application.isPortalApiViaWsCdn())
        request = WebServiceContext::withServiceTrust(request);
    QNetworkReply* reply = network->post(request, QByteArray());
    pendingAuthRequest = reply;
    connect(reply, &QNetworkReply::finished, this,
        [this, reply, authPath, fallbackUrl] { onAuthenticatedReply(reply, authPath, fallbackUrl); });
}

void AppController::onAuthenticatedReply(QNetworkReply* reply, const QString& authPath, const QString& fallbackUrl)
{
    reply->deleteLater();
    if (reply != pendingAuthRequest)
        return;
    pendingAuthRequest = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString address = fallbackUrl;
    if (reply->error() != QNetworkReply::NoError) {
        if (status >= 400 || status == 0) {
            CatalogueQmlContext& application = CatalogueQmlContext::current();
            const QVariantMap properties {
                { QStringLiteral("api_endpoint"), authPath.section(QLatin1Char('?'), 0, 0) },
                { QStringLiteral("http_status"), QString::number(status) },
                { QStringLiteral("is_via_wscdn"),
                    application.isPortalApiViaWsCdn() ? QStringLiteral("true") : QStringLiteral("false") },
                { QStringLiteral("error_type"), status ? QStringLiteral("http") : QStringLiteral("network") },
                { QStringLiteral("error_message"), reply->errorString() },
            };
            application.sendTrackEvent(
                static_cast<int>(services::TrackEvent::APP_SYSTEM_PORTAL_API_REQUEST_ERROR), properties);
        }
    } else {
        const QByteArray body = reply->readAll();
        JsonInspector json(body);
        json.requireType({}, QJsonValue::Object).requireType({ QStringLiteral("url") }, QJsonValue::String);
        for (const QString& error : json.errors())
            LOG(warning, "[AppController] openAuthenticatedUrl: " + error.toStdString());
        if (json.errors().isEmpty()) {
            // The answer's link carries a one-time ticket: it is opened only over HTTPS on the
            // service's own hosts.
            const QUrl link(QJsonDocument::fromJson(body).object().value(QStringLiteral("url")).toString());
            DiskStorage* store = appControllerStore();
            const QUrl site(store ? store->signIn.webSiteUrl.read().toString() : QString());
            const QUrl portal(CatalogueQmlContext::current().portalApiBaseUrl(), QUrl::TolerantMode);
            if (isHttps(link) && onServiceHost(link, portal, site))
                address = link.toString();
            else
                LOG(warning,
                    "[AppController] openAuthenticatedUrl: the answer's link is not an HTTPS address of the service, "
                    "opening the fallback");
        }
    }
    openUrl(address);
}

void AppController::cancelAuthenticatedUrl()
{
    if (!pendingAuthRequest)
        return;
    QNetworkReply* reply = pendingAuthRequest;
    pendingAuthRequest = nullptr;
    replyending::endEarly(reply);
}

bool AppController::exportTextFile(QString fileUrl, QString content)
{
    const QUrl url(fileUrl, QUrl::TolerantMode);
    QString path;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme().isEmpty())
        path = fileUrl;
    else
        return false;
    if (path.isEmpty())
        return false;
    // Written beside and renamed over, so a failed write leaves the earlier file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    stream.setGenerateByteOrderMark(false);
    stream << content;
    stream.flush();
    if (stream.status() != QTextStream::Ok || !file.commit())
        return false;
    savedFolders.insert(cleanFolder(QFileInfo(path).absolutePath()));
    return true;
}

void AppController::showNotification(QString title, QString msg)
{
    if (!notificationIcon) {
        notificationIcon
            = new QSystemTrayIcon(QIcon(QStringLiteral(":/qt/qml/brevano/content/assets/images/icons/logo.svg")), this);
        notificationEnd = new QTimer(this);
        notificationEnd->setSingleShot(true);
        connect(notificationEnd, &QTimer::timeout, notificationIcon, &QSystemTrayIcon::hide);
    }
    notificationIcon->show();
    const int shownMs = static_cast<int>(timing.notificationShown.count());
    notificationIcon->showMessage(title, msg, QSystemTrayIcon::Information, shownMs);
    // The message belongs to its icon on some desktops: the icon stays while the last message shows.
    notificationEnd->start(shownMs);
}

QPointF AppController::getAbsCursorPos() const
{
    const QPoint position = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(position);
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    return QPointF(position) * ratio;
}

void AppController::resizeWindow(int xOff, int yOff, bool xMove, bool yMove)
{
    QWindow* window = CatalogueQmlContext::current().mainWindow();
    if (!window)
        return;
    const QRect rect = window->geometry();
    if (!rect.isValid())
        return;
    window->setGeometry(xMove ? rect.left() + xOff : rect.left(), yMove ? rect.top() + yOff : rect.top(),
        rect.width() - xOff, rect.height() - yOff);
}

void AppController::setOverrideCursor(Qt::CursorShape cursor)
{
    QGuiApplication::setOverrideCursor(QCursor(cursor));
}

void AppController::restoreOverrideCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

void AppController::submitHardwareInfo(QString windowSizeMode, QString screenResolution, QString devicePixelRatio)
{
    LOG(debug,
        "[AppController] Display: " + windowSizeMode.toStdString() + ", " + screenResolution.toStdString() + ", "
            + devicePixelRatio.toStdString());
}
