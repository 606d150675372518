#pragma once

#include <QByteArray>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class QTimer;
class WebServiceContext;

// Sends GET and POST requests to the service's web service, trying its equivalent base
// addresses one after another with growing pauses, under a deadline counted from the request's
// creation.
//
// Contract: GUI thread only. Construct, optionally set noRetry, retryNonIdempotent, endpoints
// or timing, connect finished (and replyCreated), then call get or post as often as needed.
// Each request ends with exactly one finished(reply), whose receiver owns the reply and
// releases it with deleteLater; replies of attempts that are retried are released here.
// Requests still pending when the manager is destroyed end without finished.
//
// Retries: an attempt that fails at the transport level or with a 5xx status is repeated; a
// 4xx answer is handed over at once. A POST is repeated only when retryNonIdempotent is set.
// An empty endpoint list is reported through finished with an ErrorNetworkReply (HostNotFound,
// "WS Endpoints not defined"), delivered from the event loop.
class WsNetworkAccessManager : public QObject {
    Q_OBJECT
public:
    struct Timing {
        // From the creation of a request to its end, whatever the attempts do.
        std::chrono::milliseconds deadline { 30000 };
        // Transfer time-out of every attempt (replaces the caller's).
        std::chrono::milliseconds transferTimeout { 5000 };
        // A pause of d lasts d units; d grows 1, 2, 4, 8, 8, ...
        std::chrono::milliseconds pauseUnit { 1000 };
    };
    static constexpr int maxRetryDelay = 8;

    class ErrorNetworkReply;

    // With a null context the installed one (WebServiceContext::current()) is looked up at each
    // use; without an application the endpoint list starts empty.
    explicit WsNetworkAccessManager(std::string name, QObject* parent = nullptr, WebServiceContext* context = nullptr);
    ~WsNetworkAccessManager() override;

    void get(const QNetworkRequest& request, const QString& path);
    void post(const QNetworkRequest& request, const QString& path, const QByteArray& body);

    // A failed attempt goes to the caller at once.
    bool noRetry = false;
    // Opt-in: a failed POST is retried like a GET (the service must tolerate a repeated POST).
    bool retryNonIdempotent = false;
    // Opt-in: every attempt goes on the connection made ahead to its endpoint
    // (WebServiceContext::connectAhead), for a call the sign-in waits for.
    bool onConnectionAhead = false;
    // Base addresses "https://host:port", copied from the application at construction.
    QStringList endpoints;
    Timing timing;

Q_SIGNALS:
    void finished(QNetworkReply* reply);
    // Every attempt's reply, right after it was created: observers may watch or configure it,
    // never delete it.
    void replyCreated(QNetworkReply* reply);

private:
    struct PendingRequest;

    WebServiceContext& currentContext() const;
    void createRequest(const QNetworkRequest& request, const QString& path, std::optional<QByteArray> body);
    void send(PendingRequest* record);
    void onReplyFinished(QNetworkReply* reply);
    void onDeadline(PendingRequest* record);
    bool mayRetry(const PendingRequest& record, QNetworkReply* reply) const;
    void releaseRequest(PendingRequest* record);
    void reportNoEndpoints(const QNetworkRequest& request, bool hasBody);

    std::string name;
    WebServiceContext* context;
    std::unordered_map<PendingRequest*, std::unique_ptr<PendingRequest>> pendingRequests;
    QHash<QNetworkReply*, PendingRequest*> activeReplies;
};

// A reply that carries nothing but an error. It is finished from the start and never emits.
class WsNetworkAccessManager::ErrorNetworkReply : public QNetworkReply {
public:
    ErrorNetworkReply(QNetworkAccessManager::Operation operation, const QNetworkRequest& request,
        QNetworkReply::NetworkError error, const QString& errorText, QObject* parent);
    ~ErrorNetworkReply() override;

    void abort() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;
};
