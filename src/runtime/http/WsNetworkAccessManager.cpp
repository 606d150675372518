#include "runtime/http/WsNetworkAccessManager.h"

#include "app/log/Log.h"
#include "runtime/http/ReplyEnding.h"
#include "runtime/http/WebServiceContext.h"

#include <QTimer>
#include <QUrl>

struct WsNetworkAccessManager::PendingRequest {
    QNetworkRequest request;
    QNetworkReply* reply = nullptr;
    QString path;
    int nextEndpoint = 0;
    int retryDelay = 1;
    std::optional<QByteArray> body; // present for POST, also when empty
    QTimer* deadlineTimer = nullptr;
    QTimer* retryTimer = nullptr;
    bool expired = false;
};

namespace {
const QString noEndpointsText = QStringLiteral("WS Endpoints not defined");
const QString maxRetryText = QStringLiteral("Max retry time exceeded, request aborted");
} // namespace

WsNetworkAccessManager::WsNetworkAccessManager(std::string name, QObject* parent, WebServiceContext* context)
    : QObject(parent)
    , name(std::move(name))
    , context(context)
{
    endpoints = currentContext().webServiceEndpoints();
}

WsNetworkAccessManager::~WsNetworkAccessManager()
{
    // Pending requests end silently: their attempts are cut off and no finished is emitted.
    for (auto it = activeReplies.cbegin(); it != activeReplies.cend(); ++it) {
        QNetworkReply* reply = it.key();
        disconnect(reply, nullptr, this, nullptr);
        replyending::endEarly(reply);
        reply->deleteLater();
    }
    activeReplies.clear();
    pendingRequests.clear();
}

WebServiceContext& WsNetworkAccessManager::currentContext() const
{
    return context ? *context : WebServiceContext::current();
}

void WsNetworkAccessManager::get(const QNetworkRequest& request, const QString& path)
{
    if (endpoints.isEmpty()) {
        reportNoEndpoints(request, false);
        return;
    }
    createRequest(request, path, std::nullopt);
}

void WsNetworkAccessManager::post(const QNetworkRequest& request, const QString& path, const QByteArray& body)
{
    if (endpoints.isEmpty()) {
        reportNoEndpoints(request, true);
        return;
    }
    createRequest(request, path, body);
}

void WsNetworkAccessManager::reportNoEndpoints(const QNetworkRequest& request, bool hasBody)
{
    // Reported like any failed request, from the event loop, so that the caller's handler runs
    // outside its own call of get or post.
    LOG(warning, makeFormat("[%1%] %2%") % name % noEndpointsText.toStdString());
    auto* reply
        = new ErrorNetworkReply(hasBody ? QNetworkAccessManager::PostOperation : QNetworkAccessManager::GetOperation,
            request, QNetworkReply::HostNotFoundError, noEndpointsText, this);
    QMetaObject::invokeMethod(
        this, [this, reply] { Q_EMIT finished(reply); }, Qt::QueuedConnection);
}

void WsNetworkAccessManager::createRequest(
    const QNetworkRequest& request, const QString& path, std::optional<QByteArray> body)
{
    auto owned = std::make_unique<PendingRequest>();
    PendingRequest* record = owned.get();
    record->request = request;
    record->path = path;
    record->body = std::move(body);
    record->deadlineTimer = new QTimer(this);
    record->deadlineTimer->setSingleShot(true);
    record->deadlineTimer->setTimerType(Qt::PreciseTimer);
    connect(record->deadlineTimer, &QTimer::timeout, this, [this, record] { onDeadline(record); });
    record->deadlineTimer->start(timing.deadline);
    pendingRequests.emplace(record, std::move(owned));
    send(record);
}

void WsNetworkAccessManager::send(PendingRequest* record)
{
    WebServiceContext& c = currentContext();
    if (endpoints.isEmpty())
        endpoints = c.webServiceEndpoints();
    if (endpoints.isEmpty())
        return; // stalled: the deadline ends the request
    QNetworkAccessManager* network = c.networkAccessManager();
    if (!network) {
        LOG(debug, makeFormat("[%1%] No network access manager") % name);
        return;
    }
    // The list may have been replaced by a shorter one while the request was pausing.
    if (record->nextEndpoint >= endpoints.size())
        record->nextEndpoint = 0;
    const QString endpoint = endpoints.at(record->nextEndpoint);
    record->request.setUrl(QUrl(endpoint + record->path, QUrl::TolerantMode));
    record->request.setTransferTimeout(int(timing.transferTimeout.count()));
    record->nextEndpoint = (record->nextEndpoint + 1) % int(endpoints.size());
    LOG(debug, makeFormat("[%1%] %2% to %3%") % name % (record->body ? "POST" : "GET") % endpoint.toStdString());

    QNetworkRequest request = WebServiceContext::withServiceTrust(record->request);
    if (onConnectionAhead)
        request = WebServiceContext::onConnectionAhead(request);
    QNetworkReply* reply = record->body ? network->post(request, *record->body) : network->get(request);
    record->reply = reply;
    Q_EMIT replyCreated(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onReplyFinished(reply); });
    // The access manager deletes its replies when it goes (at a logout, or before us at exit):
    // forget one then, so nothing later touches it; its request's deadline ends the request.
    connect(reply, &QObject::destroyed, this, [this, reply] {
        if (const auto it = activeReplies.find(reply); it != activeReplies.end()) {
            it.value()->reply = nullptr;
            activeReplies.erase(it);
        }
    });
    activeReplies.insert(reply, record);
}

bool WsNetworkAccessManager::mayRetry(const PendingRequest& record, QNetworkReply* reply) const
{
    if (record.body && !retryNonIdempotent)
        return false;
    // The service answered and refused: asking again changes nothing.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        const int code = status.toInt();
        if (code >= 400 && code < 500)
            return false;
    }
    return true;
}

void WsNetworkAccessManager::onReplyFinished(QNetworkReply* reply)
{
    const auto it = activeReplies.find(reply);
    if (it == activeReplies.end()) {
        reply->deleteLater();
        return;
    }
    PendingRequest* record = it.value();
    activeReplies.erase(it);
    record->reply = nullptr;

    if (reply->error() == QNetworkReply::NoError) {
        LOG(debug, makeFormat("[%1%] Success") % name);
        releaseRequest(record);
        Q_EMIT finished(reply);
        return;
    }
    if (noRetry) {
        releaseRequest(record);
        Q_EMIT finished(reply);
        return;
    }
    LOG(debug, makeFormat("[%1%] Request failed: %2%") % name % reply->errorString().toStdString());
    if (record->expired) {
        LOG(debug, makeFormat("[%1%] Max retry time exceeded, abort") % name);
        releaseRequest(record);
        Q_EMIT finished(reply);
        return;
    }
    if (!mayRetry(*record, reply)) {
        releaseRequest(record);
        Q_EMIT finished(reply);
        return;
    }
    reply->deleteLater();

    // Widened so that an empty list always counts as "less": the next attempt then finds no
    // endpoint and the request waits for its deadline.
    const auto count = quint64(endpoints.size());
    if (quint64(record->nextEndpoint) < count - 1) {
        send(record);
        return;
    }
    const int delay = record->retryDelay;
    record->retryDelay = std::min(2 * delay, maxRetryDelay);
    LOG(debug, makeFormat("[%1%] Retry in %2% sec") % name % delay);
    if (!record->retryTimer) {
        record->retryTimer = new QTimer(this);
        record->retryTimer->setSingleShot(true);
        record->retryTimer->setTimerType(Qt::PreciseTimer);
        connect(record->retryTimer, &QTimer::timeout, this, [this, record] { send(record); });
    }
    record->retryTimer->start(delay * timing.pauseUnit);
}

void WsNetworkAccessManager::onDeadline(PendingRequest* record)
{
    LOG(debug, makeFormat("[%1%] Timed out") % name);
    record->expired = true;
    if (record->reply) {
        // Its end, reached through onReplyFinished, hands it over.
        replyending::endEarly(record->reply);
        return;
    }
    LOG(debug, makeFormat("[%1%] %2%") % name % maxRetryText.toStdString());
    auto* reply = new ErrorNetworkReply(
        record->body ? QNetworkAccessManager::PostOperation : QNetworkAccessManager::GetOperation, record->request,
        QNetworkReply::TimeoutError, maxRetryText, this);
    releaseRequest(record);
    Q_EMIT finished(reply);
}

void WsNetworkAccessManager::releaseRequest(PendingRequest* record)
{
    for (QTimer* timer : { record->deadlineTimer, record->retryTimer }) {
        if (timer) {
            timer->stop();
            timer->deleteLater();
        }
    }
    pendingRequests.erase(record);
}

WsNetworkAccessManager::ErrorNetworkReply::ErrorNetworkReply(QNetworkAccessManager::Operation operation,
    const QNetworkRequest& request, QNetworkReply::NetworkError error, const QString& errorText, QObject* parent)
    : QNetworkReply(parent)
{
    open(QIODevice::ReadOnly); // before setError: opening clears the error text
    setOperation(operation);
    setRequest(request);
    setUrl(request.url());
    setError(error, errorText);
    // Finished from the start: the error is all there is.
    setFinished(true);
}

WsNetworkAccessManager::ErrorNetworkReply::~ErrorNetworkReply() = default;

void WsNetworkAccessManager::ErrorNetworkReply::abort()
{
}

qint64 WsNetworkAccessManager::ErrorNetworkReply::readData(char*, qint64)
{
    return -1;
}

qint64 WsNetworkAccessManager::ErrorNetworkReply::writeData(const char*, qint64)
{
    return -1;
}
