#include "runtime/http/CustomNetworkAccessManager.h"

#include "app/log/Log.h"
#include "runtime/http/ReplyEnding.h"

#include <QTimer>

#include <cstring>
#include <utility>

namespace {
const QString managerGone = QStringLiteral("Network manager destroyed while retrying");
const QString canceled = QStringLiteral("Operation canceled");
} // namespace

CustomNetworkAccessManager::CustomNetworkAccessManager(QObject* parent)
    : QNetworkAccessManager(parent)
{
}

CustomNetworkAccessManager::~CustomNetworkAccessManager()
{
    const auto replies = std::exchange(retryReplies, {});
    for (const auto& reply : replies)
        if (reply)
            reply->managerDestroyed();
}

QNetworkReply* CustomNetworkAccessManager::createRequest(
    Operation op, const QNetworkRequest& request, QIODevice* outgoingData)
{
    if (!request.attribute(Http2RetryAttribute).toBool())
        return createAttempt(op, request, outgoingData);
    // Read once, so that every attempt can send the same bytes from a fresh buffer.
    QByteArray body;
    if (outgoingData) {
        if (!outgoingData->isOpen())
            outgoingData->open(QIODevice::ReadOnly);
        body = outgoingData->readAll();
    }
    auto* reply = new RetryReply(this, op, request, std::move(body), outgoingData != nullptr);
    retryReplies.removeAll(nullptr);
    retryReplies.append(reply);
    reply->startAttempt();
    return reply;
}

QNetworkReply* CustomNetworkAccessManager::createAttempt(
    Operation op, const QNetworkRequest& request, QIODevice* outgoingData)
{
    const std::chrono::milliseconds idle(request.transferTimeout());
    if (idle <= std::chrono::milliseconds(0))
        return QNetworkAccessManager::createRequest(op, request, outgoingData);
    // Qt's own time-out aborts the reply whatever its network thread has queued for it; kept here,
    // it ends the reply once (ReplyEnding.h).
    QNetworkRequest untimed(request);
    untimed.setTransferTimeout(0);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, untimed, outgoingData);
    replyending::endWhenIdle(reply, idle);
    return reply;
}

CustomNetworkAccessManager::RetryReply::RetryReply(CustomNetworkAccessManager* manager,
    QNetworkAccessManager::Operation operation, const QNetworkRequest& request, QByteArray body, bool hasBody)
    : QNetworkReply(nullptr)
    , manager(manager)
    , operation(operation)
    , originalRequest(request)
    , requestBody(std::move(body))
    , hasBody(hasBody)
{
    open(QIODevice::ReadOnly);
    setOperation(operation);
    setRequest(request);
    setUrl(request.url());
}

CustomNetworkAccessManager::RetryReply::~RetryReply()
{
    if (retryTimer)
        retryTimer->stop();
    if (inner) {
        disconnect(inner, nullptr, this, nullptr);
        replyending::endEarly(inner);
        inner->deleteLater();
    }
}

void CustomNetworkAccessManager::RetryReply::startAttempt()
{
    if (aborted || done)
        return;
    if (!manager) {
        deliverError(QNetworkReply::OperationCanceledError, managerGone, false);
        return;
    }
    ++attempt;
    QIODevice* outgoing = nullptr;
    if (hasBody) {
        if (bodyBuffer)
            bodyBuffer->deleteLater();
        bodyBuffer = new QBuffer(this);
        bodyBuffer->setData(requestBody);
        bodyBuffer->open(QIODevice::ReadOnly);
        outgoing = bodyBuffer;
    }
    QNetworkReply* reply = manager->createAttempt(operation, originalRequest, outgoing);
    inner = reply;
    connect(reply, &QNetworkReply::finished, this, [this] { onAttemptFinished(); });
}

void CustomNetworkAccessManager::RetryReply::managerDestroyed()
{
    if (retryTimer)
        retryTimer->stop();
    if (inner) {
        disconnect(inner, nullptr, this, nullptr);
        replyending::endEarly(inner); // the manager deletes it
        inner = nullptr;
    }
    deliverError(QNetworkReply::OperationCanceledError, managerGone, false);
}

void CustomNetworkAccessManager::RetryReply::onAttemptFinished()
{
    QNetworkReply* reply = inner;
    if (!reply)
        return;
    inner = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();

    if (aborted) {
        deliverError(QNetworkReply::OperationCanceledError, canceled, true);
        return;
    }
    const bool retryable = manager && reply->error() == QNetworkReply::ProtocolFailure;
    if (retryable && attempt < maxAttempts) {
        const auto pause = manager->retryPause();
        LOG(debug,
            makeFormat("[Http2Retry] Attempt %1%/%2% failed retryably (%3%), retrying in %4%ms") % attempt % maxAttempts
                % reply->errorString().toStdString() % pause.count());
        if (!retryTimer) {
            retryTimer = new QTimer(this);
            retryTimer->setSingleShot(true);
            connect(retryTimer, &QTimer::timeout, this, [this] { startAttempt(); });
        }
        retryTimer->start(pause);
        return;
    }
    if (attempt > 1 && reply->error() == QNetworkReply::NoError)
        LOG(debug, makeFormat("[Http2Retry] Retry succeeded on attempt %1%/%2%") % attempt % maxAttempts);
    deliver(reply);
}

void CustomNetworkAccessManager::RetryReply::deliver(QNetworkReply* reply)
{
    if (done)
        return;
    done = true;
    responseData = reply->readAll();
    for (const auto& [name, value] : reply->rawHeaderPairs())
        setRawHeader(name, value);
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, reply->attribute(QNetworkRequest::HttpStatusCodeAttribute));
    setAttribute(
        QNetworkRequest::HttpReasonPhraseAttribute, reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute));
    const auto code = reply->error();
    setError(code, reply->errorString());
    setFinished(true);
    if (code != QNetworkReply::NoError)
        Q_EMIT errorOccurred(code);
    Q_EMIT finished();
}

void CustomNetworkAccessManager::RetryReply::deliverError(
    QNetworkReply::NetworkError code, const QString& text, bool signalError)
{
    if (done)
        return;
    done = true;
    setError(code, text);
    setFinished(true);
    if (signalError)
        Q_EMIT errorOccurred(code);
    Q_EMIT finished();
}

void CustomNetworkAccessManager::RetryReply::abort()
{
    if (aborted)
        return;
    aborted = true;
    if (retryTimer)
        retryTimer->stop();
    if (inner)
        replyending::endEarly(inner); // its finished delivers the cancellation
    else
        deliverError(QNetworkReply::OperationCanceledError, canceled, true);
}

qint64 CustomNetworkAccessManager::RetryReply::bytesAvailable() const
{
    return responseData.size() - readPos + QNetworkReply::bytesAvailable();
}

qint64 CustomNetworkAccessManager::RetryReply::readData(char* data, qint64 maxSize)
{
    const qint64 left = responseData.size() - readPos;
    if (left <= 0)
        return done ? -1 : 0;
    const qint64 n = std::min(left, maxSize);
    std::memcpy(data, responseData.constData() + readPos, size_t(n));
    readPos += n;
    return n;
}
