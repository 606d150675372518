#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <memory>

class QTcpSocket;

namespace testsupport {

using HttpHeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the server read it off the wire.
struct HttpRequestRecord {
    QByteArray method;
    QByteArray target;
    QByteArray version;
    HttpHeaderList headers;
    QByteArray head; // request line and header lines exactly as received, without the blank line
    QByteArray body; // Content-Length bytes; empty without that header
    int connection = 0; // index of the connection that carried it, from 0 in accept order
    QHostAddress peer; // the client's address
    qint64 receivedAtMs = 0; // milliseconds since the server was made

    // Value of the first header with that name (any case), or an empty array.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    QByteArray path() const; // target without the query
};

// A scriptable HTTP/1.1 server on 127.0.0.1 and a free port, plain or TLS, living on the thread
// that made it. Each request whose head (and Content-Length body) has arrived goes to the handler
// of its path, else to the default handler, which answers 404. A handler answers through its
// Exchange: raw bytes exactly as given (malformed answers included), a well-formed response, a
// close or reset of the connection, or nothing at all, which leaves the client waiting. The
// Exchange may be kept and used later (for answers in pieces); it does nothing once the
// connection is gone. Requests on a kept-alive connection are handed over one after the other.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    class Exchange {
    public:
        const HttpRequestRecord& request() const { return *record; }
        void send(const QByteArray& raw) const;
        // A complete response with Content-Length; extra headers come after it, in order.
        void respond(int status, const QByteArray& body = {}, const HttpHeaderList& headers = {}) const;
        // Graceful: pending bytes are written first, then the connection is closed.
        void close() const;
        // Reset: pending bytes are dropped.
        void abort() const;
        // Sends the bytes after the delay, while the connection lasts.
        void sendLater(int ms, const QByteArray& raw) const;
        void closeLater(int ms) const;
        bool connected() const;

    private:
        friend class LoopbackHttpServer;
        QPointer<QTcpSocket> socket;
        std::shared_ptr<HttpRequestRecord> record;
    };
    using Handler = std::function<void(const Exchange&)>;
    // Raw mode: every read hands the connection's unconsumed bytes to this handler, which takes
    // what it understands off the front of the buffer. No HTTP parsing; request() is empty.
    using RawHandler = std::function<void(const Exchange&, QByteArray& buffer)>;

    explicit LoopbackHttpServer(QObject* parent = nullptr);
    ~LoopbackHttpServer() override;

    bool listen(); // plain HTTP
    bool listenTls(const QSslConfiguration& configuration); // HTTPS with this certificate and key

    quint16 port() const;
    bool isTls() const { return tls; }
    // "http(s)://127.0.0.1:<port>" followed by the path.
    QUrl url(const QString& pathAndQuery = QStringLiteral("/")) const;
    QString baseAddress() const;

    void setDefaultHandler(Handler handler);
    void route(const QByteArray& path, Handler handler);
    void setRawHandler(RawHandler handler);

    QList<HttpRequestRecord> requests() const;
    int requestCount() const { return int(records.size()); }
    int connectionCount() const { return connections; }
    // Closes every open connection (the server keeps listening).
    void dropConnections();

    // Builders of raw responses.
    static QByteArray reasonPhrase(int status);
    static QByteArray response(int status, const QByteArray& body = {}, const HttpHeaderList& headers = {});
    // Head only, without Content-Length (the caller decides how the body is delimited).
    static QByteArray head(int status, const HttpHeaderList& headers = {});
    // "size-in-hex CRLF data CRLF" for each piece, then the last chunk "0 CRLF CRLF".
    static QByteArray chunked(const QList<QByteArray>& pieces, bool withLastChunk = true);
    static QByteArray gzip(const QByteArray& data);
    static QByteArray zlibDeflate(const QByteArray& data);

Q_SIGNALS:
    void requestReceived(const testsupport::HttpRequestRecord& request);

private:
    class Listener;
    struct ConnectionState;

    void accept(qintptr descriptor);
    void onReadable(QTcpSocket* socket, ConnectionState& state);
    void dispatch(const Exchange& exchange);

    Listener* listener = nullptr;
    bool tls = false;
    QSslConfiguration tlsConfiguration;
    Handler defaultHandler;
    RawHandler rawHandler;
    QList<QPair<QByteArray, Handler>> routes;
    QList<HttpRequestRecord> records;
    int connections = 0;
    QElapsedTimer clock;
};

} // namespace testsupport
