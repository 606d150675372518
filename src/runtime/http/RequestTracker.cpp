/*
 * Maps the signals of a reply to states and keeps the latest byte counts. Most signals go straight
 * to setState, while onProgress derives the state from the counts; setState drops repeats and
 * announces the rest, which logState then writes. The stages are not forced into order: a state
 * can be skipped or entered again, as the signals come. The tracker is a child of the reply, so
 * its plain pointer stays valid while the reply owns it.
 */
#include "runtime/http/RequestTracker.h"

#include "app/log/Log.h"

#include <QNetworkRequest>

const char* stateName(RequestTracker::State state)
{
    switch (state) {
    case RequestTracker::None: return "none";
    case RequestTracker::Connecting: return "connecting";
    case RequestTracker::TlsEstablished: return "tls_established";
    case RequestTracker::RequestSent: return "request_sent";
    case RequestTracker::HeadersReceived: return "headers_received";
    case RequestTracker::ResponseStarted: return "response_started";
    case RequestTracker::ResponseReceived: return "response_received";
    }
    return "unknown";
}

RequestTracker::RequestTracker(QNetworkReply* reply, const std::string& name)
    : QObject(reply)
    , name(name)
    , reply(reply)
{
    // Decided once: without a log now, state changes are never written.
    if (Log::exists())
        connect(this, &RequestTracker::stateChanged, this, &RequestTracker::logState, Qt::DirectConnection);
    connect(reply, &QNetworkReply::socketStartedConnecting, this, [this] { setState(Connecting); });
    connect(reply, &QNetworkReply::encrypted, this, [this] { setState(TlsEstablished); });
    connect(reply, &QNetworkReply::requestSent, this, [this] { setState(RequestSent); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { setState(HeadersReceived); });
    connect(reply, &QNetworkReply::downloadProgress, this, &RequestTracker::onProgress);
}

void RequestTracker::setState(State s)
{
    if (s == currentState)
        return;
    // Stored before the signal goes out, because logState is called within it and reads the
    // member, not the argument.
    currentState = s;
    Q_EMIT stateChanged(s);
}

void RequestTracker::onProgress(qint64 received, qint64 total)
{
    // The old count is kept to recognise the first progress, and the new ones are stored before
    // setState so that its log line shows them. With a total of 1000, 400 bytes give
    // ResponseStarted, 700 only a log line and 1000 ResponseReceived. An unknown total is -1 and
    // never gives ResponseReceived.
    const qint64 previous = bytesReceived;
    bytesReceived = received;
    bytesTotal = total;
    if (total > 0 && received == total)
        setState(ResponseReceived);
    else if (previous == 0)
        setState(ResponseStarted);
    else
        logState();
}

void RequestTracker::logState()
{
    LOG(debug,
        makeFormat("[%1%] state: %2% (%3% / %4% B)") % name % stateName(currentState) % bytesReceived % bytesTotal);
}

QVariantMap RequestTracker::toVariantMap(const QString& imageId) const
{
    // Invalid when no HTTP status came, for instance after a failed connection; it is then
    // reported as "0".
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // NoError is 0, and the message is then left empty, since errorString can return a generic
    // text even without an error.
    const int error = int(reply->error());
    return {
        { QStringLiteral("image_id"), imageId },
        { QStringLiteral("request_state"), QString::fromLatin1(stateName(currentState)) },
        { QStringLiteral("bytes_received"), QString::number(bytesReceived) },
        { QStringLiteral("bytes_total"), QString::number(bytesTotal) },
        { QStringLiteral("http_status"), status.isValid() ? QString::number(status.toInt()) : QStringLiteral("0") },
        { QStringLiteral("network_error_code"), QString::number(error) },
        { QStringLiteral("error_message"), error != 0 ? reply->errorString() : QString() },
    };
}
