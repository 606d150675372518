#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <QUrl>

#include <optional>

class QIODevice;
class QSslSocket;
class QTimer;

// One HTTP/1.1 exchange over a connection of its own, written and parsed by hand, so that it
// can leave through a chosen local address, count a body without keeping it and report uploads
// byte by byte.
//
// Contract: configure, then start() once on the thread that made the request; it reports through
// headersParsed, dataReceived and uploadProgress, and ends with finished exactly once (only when
// start() returned true). The caller owns the request and deletes it (deleteLater) after
// finished, or after a start() that returned false. abort() may be called from any thread; all
// other calls belong to the request's thread.
//
// A response counts as successful when its status is 200 to 399 and its body arrived whole: a
// body shorter than its Content-Length, or a chunked body without its last chunk, fails.
class CustomHttpRequest : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 defaultMaxBodySize = 16 * 1024 * 1024;
    static constexpr int defaultMaxRedirects = 5;
    // A response head must end within this many bytes.
    static constexpr qsizetype maxHeadSize = 65536;
    static constexpr qint64 maxChunkSize = 64 * 1024 * 1024;
    // A chunk-size line longer than this is not one.
    static constexpr qsizetype maxChunkSizeLine = 4096;
    static constexpr qint64 uploadPieceSize = 16384;
    static constexpr qint64 uploadQueueLimit = 32768;

    explicit CustomHttpRequest(QObject* parent = nullptr);
    ~CustomHttpRequest() override;

    void setUrl(const QUrl& url) { this->url = url; }
    void setMethod(const QByteArray& method) { this->method = method; }
    // Appended in order, no de-duplication; sent right after the Host line.
    void setRawHeader(const QByteArray& name, const QByteArray& value) { headers.append({ name, value }); }
    void setUserAgent(const QByteArray& userAgent) { this->userAgent = userAgent; }
    void setBindAddress(const QHostAddress& address) { bindAddress = address; }
    // The interface the connection leaves through (0: wherever the routes send it).
    void setBindInterface(int index) { bindInterface = index; }
    // Idle time-out in milliseconds; 0 or less: none. Covers resolution, connection and handshake.
    void setTimeout(int ms) { timeoutMs = ms; }
    void setMaxBodySize(qint64 bytes) { maxBodySize = bytes; }
    // false: the body is only counted (dataReceived), not kept, and no compression is asked for.
    void setBufferBody(bool buffer) { bufferBody = buffer; }
    // Lets the handshake go on despite certificate errors; each ignored error is logged as a
    // warning. Off by default; trust a private authority through setSslConfiguration instead.
    void setIgnoreSslErrors(bool ignore) { ignoreSslErrors = ignore; }
    // TLS settings of the connection (trusted authorities, protocols); the default configuration
    // when not set.
    void setSslConfiguration(const QSslConfiguration& configuration) { sslConfiguration = configuration; }
    void setMaxRedirects(int count) { maxRedirects = count; }
    // Length of the request body; -1: the size of the body device (which then must not be sequential).
    void setContentLength(qint64 length) { contentLength = length; }
    // Source of the request body, not owned; it must outlive the request.
    void setBodyDevice(QIODevice* device) { bodyDevice = device; }

    // false when already started or ended, or when the socket cannot be bound. Throws
    // std::logic_error for a sequential body device without a content length.
    bool start();
    // Ends a running request with failure; from another thread the call is queued to the
    // request's thread. Does nothing before start or after the end.
    void abort();

    int statusCode() const { return status; }
    QByteArray body() const { return responseBody; }

Q_SIGNALS:
    void headersParsed(int statusCode);
    // Body bytes taken in by one read or one chunk (not a running total).
    void dataReceived(qint64 bytes);
    // Running total of request-body bytes handed to the socket.
    void uploadProgress(qint64 bytesSent);
    void finished(bool success);

private:
    bool openConnection();
    void sendHead();
    QByteArray hostHeader() const;
    void pumpBody();
    void releaseBodyDevice();
    bool rewindBodyForRedirect();
    void onSslErrors(const QList<QSslError>& errors);
    void onReadyRead();
    void onDisconnected();
    void processBuffer();
    void parseHead(const QByteArray& head);
    bool bodyFollows() const;
    void followRedirect();
    void processPlainBody();
    void processChunks();
    void resetResponse();
    bool statusVerdict() const;
    void restartTimer();
    void abortNow();
    void finish(bool success);

    // Configuration.
    QUrl url;
    QByteArray method = "GET";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray userAgent = "Mozilla/5.0";
    QHostAddress bindAddress;
    int bindInterface = 0;
    int timeoutMs = 0;
    qint64 maxBodySize = defaultMaxBodySize;
    bool bufferBody = true;
    bool ignoreSslErrors = false;
    std::optional<QSslConfiguration> sslConfiguration;
    int maxRedirects = defaultMaxRedirects;
    qint64 contentLength = -1;
    QIODevice* bodyDevice = nullptr;

    // State.
    QSslSocket* socket = nullptr;
    QTimer* timer = nullptr;
    bool started = false;
    bool ended = false;
    bool bodyReleased = false;
    int redirectCount = 0;
    int status = 0;
    bool headersDone = false;
    qint64 responseLength = -1;
    bool chunked = false;
    bool compressed = false;
    qint64 bytesReceived = 0;
    QByteArray receiveBuffer;
    QByteArray responseBody;
    QByteArray location;
    qint64 bytesSent = 0;
};
