#pragma once

#include <QBuffer>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <chrono>

class QTimer;

// Request attribute: a request whose value converts to true is repeated after HTTP/2 protocol
// failures (QNetworkReply::ProtocolFailure). Requests opt in one by one.
inline constexpr QNetworkRequest::Attribute Http2RetryAttribute
    = QNetworkRequest::Attribute(QNetworkRequest::User + 100);

// The program's shared access manager. Behaves like QNetworkAccessManager, except that a request
// carrying Http2RetryAttribute gets a RetryReply: up to maxAttempts attempts, retryPause()
// apart, of which the caller sees only the last one's outcome. GUI thread only.
class CustomNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT
public:
    static constexpr int maxAttempts = 3;
    static constexpr std::chrono::milliseconds defaultRetryPause { 300 };

    class RetryReply;

    explicit CustomNetworkAccessManager(QObject* parent = nullptr);
    ~CustomNetworkAccessManager() override;

    std::chrono::milliseconds retryPause() const { return pause; }
    void setRetryPause(std::chrono::milliseconds value) { pause = value; }

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    // One ordinary attempt, made by the base class without looking at the retry attribute.
    QNetworkReply* createAttempt(Operation op, const QNetworkRequest& request, QIODevice* outgoingData);

    std::chrono::milliseconds pause = defaultRetryPause;
    // Retry replies not yet delivered. They outlive the manager (the caller owns them), but the
    // base class connects their finished to a handler that must not run once it is gone.
    QList<QPointer<RetryReply>> retryReplies;
};

// A reply that runs the request's attempts and presents the last one. To the caller it emits
// only errorOccurred (on error) and finished, once, together; the body, raw headers, status
// code and reason phrase, error and error text are the last attempt's, readable after finished.
// Made without a parent: the caller owns it. When the manager is destroyed first, a reply still
// under way ends at once with OperationCanceledError "Network manager destroyed while retrying"
// and finished only.
class CustomNetworkAccessManager::RetryReply : public QNetworkReply {
public:
    RetryReply(CustomNetworkAccessManager* manager, QNetworkAccessManager::Operation operation,
        const QNetworkRequest& request, QByteArray body, bool hasBody);
    ~RetryReply() override;

    qint64 bytesAvailable() const override;
    void abort() override;

    void startAttempt();
    // The manager is going: ends the reply now, while the manager's handlers still exist.
    void managerDestroyed();

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    void onAttemptFinished();
    void deliver(QNetworkReply* reply);
    void deliverError(QNetworkReply::NetworkError code, const QString& text, bool signalError);

    QPointer<CustomNetworkAccessManager> manager;
    QNetworkAccessManager::Operation operation;
    QNetworkRequest originalRequest;
    QByteArray requestBody;
    bool hasBody;
    int attempt = 0;
    QPointer<QNetworkReply> inner;
    QBuffer* bodyBuffer = nullptr; // child; the previous one goes with deleteLater
    QTimer* retryTimer = nullptr;
    bool aborted = false;
    bool done = false;
    QByteArray responseData;
    qint64 readPos = 0;
};
