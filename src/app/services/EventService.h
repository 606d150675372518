#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <chrono>

namespace services {

// The event-service client of one login (error texts, connection and ping reports). Made after
// login with the account and the session id, a child of the application object, deleted later
// by the logout. GUI thread.
class EventService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void sendError(const QString& text) = 0;
    // The service's address (the built-in default or the start-up option's value).
    virtual QString address() const { return {}; }
    // The session object every event body carries (the login's session and client facts).
    virtual QJsonObject session() const { return {}; }
    // Posts a ready body to `path` (e.g. "/event.v1.EventService/UserPingsReport"); `attempt`
    // counts the tries made so far.
    virtual void sendData(const QString& path, const QByteArray& body, int attempt) { }
    virtual int pendingRequests() const = 0;
    // all_requests_finished follows at once when nothing is pending, else when the last pending
    // request ends or when `deadline` passes, whichever is first.
    virtual void waitForPendingRequests(std::chrono::milliseconds deadline) = 0;

Q_SIGNALS:
    void all_requests_finished();
};

} // namespace services
