// Reading the response of a CustomHttpRequest: head, redirects, plain and chunked bodies.

#include "runtime/http/CustomHttpRequest.h"

#include "app/log/Log.h"

#include <QSslSocket>

namespace {

// The whole text must be hexadecimal digits; chunk extensions are not accepted. Values above
// the limit are refused before they can overflow.
std::optional<qint64> parseChunkSize(const QByteArray& text, qint64 limit)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
        if (value > limit)
            return std::nullopt;
    }
    return value;
}

bool isRedirectStatus(int status)
{
    return status >= 301 && status <= 308 && status != 304 && status != 306;
}

} // namespace

void CustomHttpRequest::onReadyRead()
{
    if (ended)
        return;
    receiveBuffer += socket->readAll();
    restartTimer();
    processBuffer();
}

void CustomHttpRequest::onDisconnected()
{
    if (ended)
        return;
    if (socket->bytesAvailable() > 0) {
        onReadyRead();
        if (ended)
            return;
    }
    // Without a length the close ends the body; with one, or with chunks, it must have ended already.
    const bool complete = headersDone && !chunked && (responseLength < 0 || bytesReceived >= responseLength);
    if (!complete && headersDone)
        LOG(info,
            makeFormat("[HttpRequest] Connection closed before the end of the body (%1% bytes received)")
                % bytesReceived);
    finish(complete && statusVerdict());
}

void CustomHttpRequest::processBuffer()
{
    if (!headersDone) {
        const auto end = receiveBuffer.indexOf("\r\n\r\n");
        if (end < 0 ? receiveBuffer.size() > maxHeadSize : end + 4 > maxHeadSize) {
            LOG(info, "[HttpRequest] Response head too large");
            finish(false);
            return;
        }
        if (end < 0)
            return;
        parseHead(receiveBuffer.left(end));
        headersDone = true;
        receiveBuffer.remove(0, end + 4);

        if (isRedirectStatus(status) && !location.isEmpty() && redirectCount < maxRedirects) {
            followRedirect();
            return;
        }
        Q_EMIT headersParsed(status);
        if (ended)
            return;
        if (!bodyFollows()) {
            finish(statusVerdict());
            return;
        }
    }
    if (chunked)
        processChunks();
    else
        processPlainBody();
}

void CustomHttpRequest::parseHead(const QByteArray& head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    const auto firstBlank = statusLine.indexOf(' ');
    status = 0;
    if (firstBlank > 0) {
        const auto secondBlank = statusLine.indexOf(' ', firstBlank + 1);
        const QByteArray code = secondBlank < 0 ? statusLine.mid(firstBlank + 1)
                                                : statusLine.mid(firstBlank + 1, secondBlank - firstBlank - 1);
        bool ok = false;
        status = code.toInt(&ok);
        if (!ok)
            status = 0;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const auto colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            responseLength = value.toLongLong(&ok);
            if (!ok || responseLength < 0)
                responseLength = 0;
        } else if (name == "transfer-encoding") {
            chunked = value.toLower() == "chunked";
        } else if (name == "content-encoding") {
            const QByteArray coding = value.toLower();
            compressed = coding == "gzip" || coding == "deflate" || coding == "x-gzip";
        } else if (name == "location") {
            location = value;
        }
    }
}

bool CustomHttpRequest::bodyFollows() const
{
    // A HEAD answer, 1xx, 204 and 304 carry no body whatever their headers say.
    if (method == "HEAD" || (status >= 100 && status < 200) || status == 204 || status == 304)
        return false;
    return chunked || responseLength != 0;
}

void CustomHttpRequest::followRedirect()
{
    QUrl next = QUrl::fromEncoded(location, QUrl::TolerantMode);
    if (next.isRelative())
        next = url.resolved(next);
    const QLatin1String https("https");
    if (url.scheme().compare(https, Qt::CaseInsensitive) == 0
        && next.scheme().compare(https, Qt::CaseInsensitive) != 0) {
        LOG(info,
            makeFormat("[HttpRequest] prevent redirection from HTTPS to HTTP: %1% -> %2%")
                % url.toString().toStdString() % next.toString().toStdString());
        finish(false);
        return;
    }
    ++redirectCount;
    url = next;
    const bool toGet = status == 303 || ((status == 301 || status == 302) && method != "GET" && method != "HEAD");
    if (toGet) {
        method = "GET";
        bodyDevice = nullptr;
        bodyReleased = false;
    } else if (!rewindBodyForRedirect()) {
        LOG(info, "[HttpRequest] Cannot send a streamed request body again after a redirect");
        finish(false);
        return;
    }
    resetResponse();
    if (!openConnection())
        finish(false);
}

void CustomHttpRequest::resetResponse()
{
    status = 0;
    headersDone = false;
    responseLength = -1;
    chunked = false;
    compressed = false;
    bytesReceived = 0;
    receiveBuffer.clear();
    responseBody.clear();
    location.clear();
}

void CustomHttpRequest::processPlainBody()
{
    if (receiveBuffer.isEmpty())
        return;
    qint64 n = receiveBuffer.size();
    if (responseLength >= 0)
        n = std::min(n, responseLength - bytesReceived);
    if (bufferBody)
        responseBody.append(receiveBuffer.constData(), n);
    receiveBuffer.clear(); // bytes beyond the announced length are dropped
    bytesReceived += n;
    if (bufferBody && bytesReceived > maxBodySize) {
        LOG(warning, "[HttpRequest] Max response buffer size reached");
        finish(false);
        return;
    }
    Q_EMIT dataReceived(n);
    if (!ended && responseLength >= 0 && bytesReceived >= responseLength)
        finish(statusVerdict());
}

void CustomHttpRequest::processChunks()
{
    while (!ended) {
        const auto lineEnd = receiveBuffer.indexOf("\r\n");
        if (lineEnd < 0) {
            if (receiveBuffer.size() > maxChunkSizeLine)
                finish(false);
            return;
        }
        const auto size = parseChunkSize(receiveBuffer.left(lineEnd), maxChunkSize);
        if (!size) {
            LOG(info, "[HttpRequest] Invalid chunk size line");
            finish(false);
            return;
        }
        const qint64 needed = lineEnd + 2 + *size + 2;
        if (receiveBuffer.size() < needed)
            return;
        if (*size == 0) {
            finish(statusVerdict()); // trailers are not read
            return;
        }
        if (bufferBody)
            responseBody.append(receiveBuffer.constData() + lineEnd + 2, *size);
        receiveBuffer.remove(0, needed);
        bytesReceived += *size;
        if (bufferBody && bytesReceived > maxBodySize) {
            LOG(warning, "[HttpRequest] Max chunked response buffer size reached");
            finish(false);
            return;
        }
        Q_EMIT dataReceived(*size);
    }
}
