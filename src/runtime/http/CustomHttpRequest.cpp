#include "runtime/http/CustomHttpRequest.h"

#include "app/log/Log.h"
#include "runtime/http/GzipDecoder.h"
#include "runtime/net/InterfaceBinding.h"

#include <QIODevice>
#include <QSslSocket>
#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace {

bool isTls(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

} // namespace

CustomHttpRequest::CustomHttpRequest(QObject* parent)
    : QObject(parent)
{
}

CustomHttpRequest::~CustomHttpRequest()
{
    if (socket)
        disconnect(socket, nullptr, this, nullptr);
}

bool CustomHttpRequest::start()
{
    if (started || ended)
        return false;
    // Checked here, at the caller, rather than when the head is written inside a socket handler.
    if (bodyDevice && contentLength < 0 && bodyDevice->isSequential())
        throw std::logic_error("CustomHttpRequest: sequential QIODevice requires setContentLength()");
    if (timeoutMs > 0) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &CustomHttpRequest::abortNow);
        timer->start(timeoutMs);
    }
    if (!openConnection()) {
        if (timer) {
            timer->stop();
            timer->deleteLater();
            timer = nullptr;
        }
        return false;
    }
    started = true;
    return true;
}

bool CustomHttpRequest::openConnection()
{
    auto* fresh = new QSslSocket(this);
    if (!bindAddress.isNull() && !fresh->bind(bindAddress, 0)) {
        LOG(error,
            makeFormat("[HttpRequest] bind to %1% failed: %2%") % bindAddress.toString().toStdString()
                % fresh->errorString().toStdString());
        fresh->deleteLater();
        return false;
    }
    if (bindInterface != 0) {
        QString error;
        if ((bindAddress.isNull() && !fresh->bind(QHostAddress::Any, 0))
            || !bindSocketToInterface(fresh->socketDescriptor(), bindInterface, &error)) {
            LOG(error,
                makeFormat("[HttpRequest] bind to interface #%1% failed: %2%") % bindInterface
                    % (error.isEmpty() ? fresh->errorString() : error).toStdString());
            fresh->deleteLater();
            return false;
        }
    }
    if (socket) {
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    socket = fresh;

    const bool tls = isTls(url);
    const QString host = url.host(QUrl::FullyDecoded);
    const auto port = quint16(url.port(tls ? 443 : 80));
    const auto protocol = bindAddress.isNull() ? QAbstractSocket::AnyIPProtocol : bindAddress.protocol();

    if (sslConfiguration)
        socket->setSslConfiguration(*sslConfiguration);
    // Always watched, so that a refused certificate is logged and an ignored one is never silent.
    connect(socket, &QSslSocket::sslErrors, this, &CustomHttpRequest::onSslErrors);
    connect(socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A remote close is followed by disconnected, which decides.
        if (error != QAbstractSocket::RemoteHostClosedError)
            finish(false);
    });
    connect(socket, &QAbstractSocket::disconnected, this, &CustomHttpRequest::onDisconnected);
    connect(socket, &QIODevice::readyRead, this, &CustomHttpRequest::onReadyRead);
    if (tls) {
        connect(socket, &QSslSocket::encrypted, this, &CustomHttpRequest::sendHead);
        socket->connectToHostEncrypted(host, port, QIODevice::ReadWrite, protocol);
    } else {
        connect(socket, &QAbstractSocket::connected, this, &CustomHttpRequest::sendHead);
        socket->connectToHost(host, port, QIODevice::ReadWrite, protocol);
    }
    return true;
}

void CustomHttpRequest::onSslErrors(const QList<QSslError>& errors)
{
    if (!ignoreSslErrors) {
        for (const auto& error : errors)
            LOG(warning,
                makeFormat("[HttpRequest] Certificate of %1% refused: %2%") % url.host().toStdString()
                    % error.errorString().toStdString());
        return; // the handshake fails and errorOccurred ends the request
    }
    for (const auto& error : errors)
        LOG(warning,
            makeFormat("[HttpRequest] Ignoring certificate error of %1%: %2%") % url.host().toStdString()
                % error.errorString().toStdString());
    socket->ignoreSslErrors(errors);
}

QByteArray CustomHttpRequest::hostHeader() const
{
    QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    // The port belongs in the Host line whenever it is not the scheme's default.
    const int defaultPort = isTls(url) ? 443 : 80;
    const int port = url.port(defaultPort);
    if (port != defaultPort)
        host += ':' + QByteArray::number(port);
    return host;
}

void CustomHttpRequest::sendHead()
{
    QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    const QString query = url.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        target += '?' + query.toUtf8();

    QByteArray head = method + ' ' + target + " HTTP/1.1\r\n";
    head += "Host: " + hostHeader() + "\r\n";
    bool hasUserAgent = false;
    bool hasAcceptEncoding = false;
    for (const auto& [name, value] : headers) {
        head += name + ": " + value + "\r\n";
        hasUserAgent |= name.compare("User-Agent", Qt::CaseInsensitive) == 0;
        hasAcceptEncoding |= name.compare("Accept-Encoding", Qt::CaseInsensitive) == 0;
    }
    if (!hasUserAgent && !userAgent.isEmpty())
        head += "User-Agent: " + userAgent + "\r\n";
    if (!hasAcceptEncoding && bufferBody)
        head += "Accept-Encoding: gzip, deflate\r\n";
    if (bodyDevice) {
        const qint64 length = contentLength >= 0 ? contentLength : bodyDevice->size();
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    head += "Connection: close\r\n\r\n";

    socket->write(head);
    restartTimer();
    if (bodyDevice && !bodyReleased) {
        connect(socket, &QIODevice::bytesWritten, this, &CustomHttpRequest::pumpBody);
        pumpBody();
    }
}

void CustomHttpRequest::pumpBody()
{
    if (!started || !bodyDevice || bodyReleased)
        return;
    while (socket->bytesToWrite() <= uploadQueueLimit) {
        qint64 piece = uploadPieceSize;
        if (contentLength >= 0) {
            const qint64 remainder = contentLength - bytesSent;
            if (remainder <= 0) {
                releaseBodyDevice();
                return;
            }
            piece = std::min(piece, remainder);
        }
        const QByteArray data = bodyDevice->read(piece);
        if (data.isEmpty()) {
            releaseBodyDevice();
            return;
        }
        socket->write(data);
        bytesSent += data.size();
        restartTimer();
        Q_EMIT uploadProgress(bytesSent);
        if (ended)
            return;
    }
}

void CustomHttpRequest::releaseBodyDevice()
{
    // The device stays known for a redirect that keeps the body, but is not read again here.
    bodyReleased = true;
    if (socket)
        disconnect(socket, &QIODevice::bytesWritten, this, &CustomHttpRequest::pumpBody);
}

bool CustomHttpRequest::rewindBodyForRedirect()
{
    if (!bodyDevice || bytesSent == 0)
        return true;
    // The body is sent again from its start; a stream that cannot go back cannot be re-sent.
    if (bodyDevice->isSequential() || !bodyDevice->seek(0))
        return false;
    bytesSent = 0;
    bodyReleased = false;
    return true;
}

void CustomHttpRequest::restartTimer()
{
    if (timer)
        timer->start(timeoutMs);
}

void CustomHttpRequest::abort()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &CustomHttpRequest::abort, Qt::QueuedConnection);
        return;
    }
    abortNow();
}

void CustomHttpRequest::abortNow()
{
    if (!started || ended)
        return;
    started = false;
    if (socket) {
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
    }
    finish(false);
}

bool CustomHttpRequest::statusVerdict() const
{
    return status >= 200 && status <= 399;
}

void CustomHttpRequest::finish(bool success)
{
    if (ended)
        return;
    started = false;
    ended = true;
    if (timer)
        timer->stop();
    if (socket) {
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
    }
    if (success && compressed && bufferBody && !responseBody.isEmpty()) {
        if (auto decoded = GzipDecoder::decode(responseBody, maxBodySize))
            responseBody = std::move(*decoded);
        else
            success = false;
    }
    Q_EMIT finished(success);
}
