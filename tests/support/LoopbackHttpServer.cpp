/*
 * Turns bytes from accepted sockets into request records and passes each one to a handler, all
 * driven by Qt signals on the server's thread. Accepting a connection creates its socket and a
 * buffer; each read appends to that buffer, and complete requests are cut off its front, recorded,
 * announced and dispatched. A raw handler, if set, gets the buffer before this parsing. Handlers
 * write through an Exchange, which refers weakly to the socket and so may outlive it.
 */
#include "support/LoopbackHttpServer.h"

#include <QHash>
#include <QHostAddress>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

namespace testsupport {

QByteArray HttpRequestRecord::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool HttpRequestRecord::hasHeader(const QByteArray& name) const
{
    for (const auto& pair : headers)
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// For example "/a?x=1" gives "/a".
QByteArray HttpRequestRecord::path() const
{
    const auto q = target.indexOf('?');
    return q < 0 ? target : target.left(q);
}

// Hands accepted descriptors to the server, so that TLS sockets can be made before any byte is read.
class LoopbackHttpServer::Listener : public QTcpServer {
public:
    explicit Listener(LoopbackHttpServer* owner)
        : QTcpServer(owner)
        , owner(owner)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override { owner->accept(descriptor); }

private:
    LoopbackHttpServer* owner;
};

// Lives across reads, since a request may arrive in several parts or share a read with the next
// one.
struct LoopbackHttpServer::ConnectionState {
    int index = 0;
    QByteArray buffer;
};

void LoopbackHttpServer::Exchange::send(const QByteArray& raw) const
{
    // The pointer becomes null once the socket is deleted; the state check covers the time between
    // disconnection and deletion.
    if (socket && socket->state() == QAbstractSocket::ConnectedState)
        socket->write(raw);
}

void LoopbackHttpServer::Exchange::respond(int status, const QByteArray& body, const HttpHeaderList& headers) const
{
    send(LoopbackHttpServer::response(status, body, headers));
}

void LoopbackHttpServer::Exchange::close() const
{
    if (socket)
        socket->disconnectFromHost();
}

void LoopbackHttpServer::Exchange::abort() const
{
    if (socket)
        socket->abort();
}

void LoopbackHttpServer::Exchange::sendLater(int ms, const QByteArray& raw) const
{
    if (!socket)
        return;
    const Exchange copy = *this;
    // The socket is the timer's context object, so the call is dropped if the socket is deleted
    // first. The copy keeps the request record alive until then.
    QTimer::singleShot(ms, socket, [copy, raw] { copy.send(raw); });
}

void LoopbackHttpServer::Exchange::closeLater(int ms) const
{
    if (!socket)
        return;
    const Exchange copy = *this;
    QTimer::singleShot(ms, socket, [copy] { copy.close(); });
}

bool LoopbackHttpServer::Exchange::connected() const
{
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

LoopbackHttpServer::LoopbackHttpServer(QObject* parent)
    : QObject(parent)
    , listener(new Listener(this))
{
    clock.start();
    defaultHandler = [](const Exchange& exchange) { exchange.respond(404, "not found"); };
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

bool LoopbackHttpServer::listen()
{
    // Set before listening because accept() and baseAddress() read it. Port 0 lets the system
    // choose a free port, which port() reports afterwards.
    tls = false;
    return listener->listen(QHostAddress::LocalHost, 0);
}

bool LoopbackHttpServer::listenTls(const QSslConfiguration& configuration)
{
    tls = true;
    tlsConfiguration = configuration;
    return listener->listen(QHostAddress::LocalHost, 0);
}

quint16 LoopbackHttpServer::port() const
{
    return listener->serverPort();
}

QUrl LoopbackHttpServer::url(const QString& pathAndQuery) const
{
    return QUrl(baseAddress() + pathAndQuery);
}

QString LoopbackHttpServer::baseAddress() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls ? "https" : "http").arg(port());
}

void LoopbackHttpServer::setDefaultHandler(Handler handler)
{
    defaultHandler = std::move(handler);
}

void LoopbackHttpServer::setRawHandler(RawHandler handler)
{
    rawHandler = std::move(handler);
}

void LoopbackHttpServer::route(const QByteArray& path, Handler handler)
{
    routes.append({ path, std::move(handler) });
}

QList<HttpRequestRecord> LoopbackHttpServer::requests() const
{
    return records;
}

void LoopbackHttpServer::dropConnections()
{
    // Walks a list made beforehand. An abort leads to deleteLater, not to immediate deletion, so
    // the pointers in the list stay valid during the loop.
    for (auto* socket : findChildren<QTcpSocket*>())
        socket->abort();
}

void LoopbackHttpServer::accept(qintptr descriptor)
{
    QTcpSocket* socket = nullptr;
    if (tls) {
        auto* ssl = new QSslSocket(this);
        ssl->setSslConfiguration(tlsConfiguration);
        if (!ssl->setSocketDescriptor(descriptor)) {
            delete ssl;
            return;
        }
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
    }
    auto state = std::make_shared<ConnectionState>();
    state->index = connections++;
    // The connection owns the state: it goes with the socket.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, state] { onReadable(socket, *state); });
    // Deletion is deferred because a handler can abort the connection while onReadable() is still
    // using this socket.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void LoopbackHttpServer::onReadable(QTcpSocket* socket, ConnectionState& state)
{
    state.buffer += socket->readAll();
    // Raw mode ends here, so requests() and requestReceived see nothing of it. The record is still
    // created so that request() has something to refer to; only the connection index and peer are
    // filled in.
    if (rawHandler) {
        Exchange exchange;
        exchange.socket = socket;
        exchange.record = std::make_shared<HttpRequestRecord>();
        exchange.record->connection = state.index;
        exchange.record->peer = socket->peerAddress();
        rawHandler(exchange, state.buffer);
        return;
    }
    // Loops because one read may complete several requests; it leaves when the rest is incomplete
    // or the connection is no longer open.
    for (;;) {
        const auto end = state.buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        auto record = std::make_shared<HttpRequestRecord>();
        record->head = state.buffer.left(end);
        // Splitting at '\n' leaves a '\r' at the end of each line, which trimmed() removes.
        // value() gives an empty array for a missing part, so a short request line leaves fields
        // empty.
        const auto lines = record->head.split('\n');
        const auto requestLine = lines.value(0).trimmed().split(' ');
        record->method = requestLine.value(0);
        record->target = requestLine.value(1);
        record->version = requestLine.value(2);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const auto line = lines[i].trimmed();
            const auto colon = line.indexOf(':');
            // Lines without a colon, or with nothing before it, are skipped.
            if (colon > 0)
                record->headers.append({ line.left(colon).trimmed(), line.mid(colon + 1).trimmed() });
        }
        const qint64 length = record->header("Content-Length").toLongLong();
        // With a head of 60 bytes and Content-Length 5, 69 bytes are needed: head, 4 for the blank
        // line, then body. Until they are there the buffer stays untouched and the head is parsed
        // again at the next read. A missing header counts as length 0.
        if (state.buffer.size() < end + 4 + length)
            return; // wait for the whole body
        record->body = state.buffer.mid(end + 4, length);
        // Taken off before the handler runs, so the buffer then starts with the next request.
        state.buffer.remove(0, end + 4 + length);
        record->connection = state.index;
        record->peer = socket->peerAddress();
        record->receivedAtMs = clock.elapsed();

        Exchange exchange;
        exchange.socket = socket;
        exchange.record = record;
        // Recorded before the signal and the handler, so both already find this request in
        // requests().
        records.append(*record);
        Q_EMIT requestReceived(*record);
        dispatch(exchange);
        if (!exchange.connected())
            return;
    }
}

void LoopbackHttpServer::dispatch(const Exchange& exchange)
{
    const auto path = exchange.request().path();
    for (const auto& [prefix, handler] : routes) {
        // The whole path must be equal: a route for "/a" does not serve "/a/b". If a path was
        // added twice, the first route wins.
        if (path == prefix) {
            handler(exchange);
            return;
        }
    }
    defaultHandler(exchange);
}

QByteArray LoopbackHttpServer::reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray LoopbackHttpServer::head(int status, const HttpHeaderList& headers)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "\r\n";
    return out + "\r\n";
}

QByteArray LoopbackHttpServer::response(int status, const QByteArray& body, const HttpHeaderList& headers)
{
    HttpHeaderList all { { "Content-Length", QByteArray::number(body.size()) } };
    all += headers;
    return head(status, all) + body;
}

QByteArray LoopbackHttpServer::chunked(const QList<QByteArray>& pieces, bool withLastChunk)
{
    QByteArray out;
    // A piece of 26 bytes is announced as "1a". An empty piece yields the same bytes as the last
    // chunk and so ends the body for the client.
    for (const auto& piece : pieces)
        out += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    // Without it the body stays unfinished, which lets a test cut an answer short.
    if (withLastChunk)
        out += "0\r\n\r\n";
    return out;
}

namespace {

// `windowBits` sets both the window size and the wrapper around the data. Failure gives an empty
// array, while empty input still gives a valid, non-empty stream.
QByteArray compress(const QByteArray& data, int windowBits)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound() is the upper limit for this input, so a single deflate() with Z_FINISH can
    // complete; the array is then cut to the bytes written.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

} // namespace

QByteArray LoopbackHttpServer::gzip(const QByteArray& data)
{
    // 15 is the largest window, 32 KB; adding 16 tells zlib to write a gzip header and trailer
    // instead of its own.
    return compress(data, 15 + 16);
}

QByteArray LoopbackHttpServer::zlibDeflate(const QByteArray& data)
{
    return compress(data, 15);
}

} // namespace testsupport
