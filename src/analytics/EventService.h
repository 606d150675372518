#pragma once

#include "app/services/EventService.h"

#include <QByteArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class Account;
class QNetworkReply;
class QTimer;

struct EventServiceTiming {
    // Without any byte in this time an attempt fails (and is re-sent while attempts remain).
    std::chrono::milliseconds transferTimeout { 30000 };
};

// The event-service client of one login: posts JSON bodies over HTTPS to paths under one address,
// re-sends a post that got no HTTP answer at all (three attempts in all), counts the posts not
// ended yet and lets the application wait for them with a deadline. Posts go through the shared
// access manager and trust the service's own authority, like the web service's requests. GUI
// thread.
//
// The session object (user id, login token, session id) travels in report bodies; it is never
// written to the log.
class EventService : public services::EventService {
    Q_OBJECT
public:
    using Timing = EventServiceTiming;
    static constexpr int maxAttempts = 3;
    static constexpr const char* errorPath = "/event.v1.EventService/Error";

    // `addressOverride` is the start-up option "eventservice" (empty when not given). It would
    // receive the session with its token, so only a loopback host is accepted (a service on this
    // machine, as tests and the local service run); any other value is refused with a warning and
    // the built-in address stays. The built-in address is the host and port of the service's best
    // web-service endpoint at construction, which serves the event paths too, else
    // `fallbackAddress`.
    EventService(std::shared_ptr<const Account> account, const QString& sessionId, const QString& addressOverride,
        QObject* parent, Timing timing = {});

    void sendError(const QString& message) override;
    QString address() const override { return serviceAddress; }
    QJsonObject session() const override { return sessionObject; }
    void sendData(const QString& path, const QByteArray& body, bool withAuthorization) override;
    void sendDataReporting(const QString& path, const QByteArray& body, bool withAuthorization,
        std::function<void(bool accepted)> done) override;
    int pendingRequests() const override { return pending; }
    void waitForPendingRequests(std::chrono::milliseconds deadline) override;

    // "host[:port]" with a loopback host (127.0.0.0/8, ::1 in brackets, "localhost") and, when
    // given, a port from 1 to 65535.
    static bool isAcceptedOverride(const QString& address);
    static constexpr const char* fallbackAddress = "events.brevano.net";

private:
    struct Request {
        QNetworkReply* reply = nullptr;
        QPointer<EventService> service;
        QString path;
        QByteArray body;
        bool withAuthorization = false;
        int attempt = 1;
        std::function<void(bool accepted)> done;
    };

    void post(const QString& path, const QByteArray& body, bool withAuthorization, int attempt,
        std::function<void(bool accepted)> done = {});
    static void onReplyFinished(const Request& request);
    void decreasePendingRequests();
    void onDeadline();

    QString serviceAddress;
    QJsonObject sessionObject;
    int pending = 0;
    QTimer* deadlineTimer = nullptr;
    Timing timing;
};
