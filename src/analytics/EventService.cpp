#include "analytics/EventService.h"

#include "account/Account.h"
#include "app/log/Log.h"
#include "runtime/http/WebServiceContext.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

// The host and port of "https://host:port", as the event address takes them.
QString eventAddressOfEndpoint(const QString& endpoint)
{
    const QUrl url(endpoint);
    if (!url.isValid() || url.host().isEmpty())
        return {};
    const QString host = url.host().contains(':') ? '[' + url.host() + ']' : url.host();
    return url.port() > 0 ? host + ':' + QString::number(url.port()) : host;
}

} // namespace

EventService::EventService(std::shared_ptr<const Account> account, const QString& sessionId,
    const QString& addressOverride, QObject* parent, Timing timing)
    : services::EventService(parent)
    , timing(timing)
{
    const auto endpoints = WebServiceContext::current().webServiceEndpoints();
    serviceAddress = endpoints.isEmpty() ? QString() : eventAddressOfEndpoint(endpoints.front());
    if (serviceAddress.isEmpty())
        serviceAddress = QString::fromLatin1(fallbackAddress);
    if (!addressOverride.isEmpty()) {
        if (isAcceptedOverride(addressOverride)) {
            serviceAddress = addressOverride;
            LOG(debug, makeFormat("[EventService] Use address from CLI: %1%") % serviceAddress.toStdString());
        } else {
            LOG(warning,
                makeFormat("[EventService] Address from CLI refused (only a loopback host is accepted): %1%")
                    % addressOverride.toStdString());
        }
    }
    if (account) {
        sessionObject.insert(QStringLiteral("user_id"), account->userId);
        sessionObject.insert(QStringLiteral("authentication_token"), account->token);
        sessionObject.insert(QStringLiteral("authentication_session_id"), sessionId);
    } else {
        LOG(error, "[EventService] Account is not defined");
    }
}

bool EventService::isAcceptedOverride(const QString& address)
{
    // "https://" + address must name the host and nothing else: no user, path or query.
    const QUrl url(QStringLiteral("https://") + address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || !url.path().isEmpty() || url.hasQuery()
        || url.hasFragment())
        return false;
    if (address.endsWith(':') || url.port() == 0)
        return false;
    if (url.host() == QLatin1String("localhost"))
        return true;
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

void EventService::sendError(const QString& message)
{
    LOG(debug, "[EventService] Send error...");
    QJsonObject body;
    body.insert(QStringLiteral("message"), message);
    body.insert(QStringLiteral("session"), sessionObject);
    sendJson(QString::fromLatin1(errorPath), body, false);
}

void EventService::sendData(const QString& path, const QByteArray& body, bool withAuthorization)
{
    ++pending;
    post(path, body, withAuthorization, 1);
}

void EventService::sendDataReporting(
    const QString& path, const QByteArray& body, bool withAuthorization, std::function<void(bool accepted)> done)
{
    ++pending;
    post(path, body, withAuthorization, 1, std::move(done));
}

void EventService::post(const QString& path, const QByteArray& body, bool withAuthorization, int attempt,
    std::function<void(bool accepted)> done)
{
    Request request { nullptr, this, path, body, withAuthorization, attempt, std::move(done) };
    auto* network = WebServiceContext::current().networkAccessManager();
    if (!network) {
        // Without the application there is nothing to send through; the post ends unsent.
        LOG(error, "[EventService] Cannot send request: no network access manager");
        if (request.done)
            request.done(false);
        decreasePendingRequests();
        return;
    }
    QNetworkRequest http = WebServiceContext::withServiceTrust(
        QNetworkRequest(QUrl(QStringLiteral("https://%1%2").arg(serviceAddress, path), QUrl::TolerantMode)));
    http.setRawHeader("Accept", "application/json");
    http.setRawHeader("Content-Type", "application/json");
    if (withAuthorization)
        http.setRawHeader("Authorization",
            QStringLiteral("Bearer %1")
                .arg(sessionObject.value(QStringLiteral("authentication_token")).toString())
                .toUtf8());
    http.setTransferTimeout(static_cast<int>(timing.transferTimeout.count()));
    request.reply = network->post(http, body);
    // The reply is the context, so a reply that ends after the service went is still released.
    connect(request.reply, &QNetworkReply::finished, request.reply, [request] { onReplyFinished(request); });
}

void EventService::onReplyFinished(const Request& request)
{
    auto* reply = request.reply;
    reply->deleteLater();
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (reply->error() != QNetworkReply::NoError) {
        LOG(error, "[EventService] Cannot send request: " + reply->errorString().toStdString());
        LOG(debug, "[EventService] HTTP content: " + QString::fromUtf8(reply->readAll()).toStdString());
        if (request.service && !answered && request.attempt < maxAttempts) {
            LOG(debug, makeFormat("[EventService] Retrying (attempt %1%/%2%)") % (request.attempt + 1) % maxAttempts);
            request.service->post(
                request.path, request.body, request.withAuthorization, request.attempt + 1, request.done);
            return;
        }
        if (request.done)
            request.done(false);
    } else {
        if (request.done)
            request.done(true);
        LOG(debug,
            makeFormat("[EventService] Received HTTP %1%: Content-Type=%2%, Content-Length=%3%")
                % reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                % reply->header(QNetworkRequest::ContentTypeHeader).toString().toStdString()
                % reply->header(QNetworkRequest::ContentLengthHeader).toULongLong());
    }
    if (request.service)
        request.service->decreasePendingRequests();
}

void EventService::decreasePendingRequests()
{
    if (pending < 0)
        return;
    if (pending > 0)
        --pending;
    if (pending != 0)
        return;
    if (deadlineTimer)
        deadlineTimer->stop();
    Q_EMIT all_requests_finished();
}

void EventService::waitForPendingRequests(std::chrono::milliseconds deadline)
{
    if (pending <= 0) {
        Q_EMIT all_requests_finished();
        return;
    }
    if (!deadlineTimer) {
        deadlineTimer = new QTimer(this);
        deadlineTimer->setSingleShot(true);
        connect(deadlineTimer, &QTimer::timeout, this, &EventService::onDeadline);
    }
    deadlineTimer->start(deadline);
}

void EventService::onDeadline()
{
    LOG(debug, "[EventService] pending-send deadline reached");
    Q_EMIT all_requests_finished();
}
