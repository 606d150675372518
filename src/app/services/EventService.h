#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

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
    // Posts a ready JSON body to `path` (e.g. "/event.v1.EventService/UserPingsReport"), with
    // the login's bearer token only when `withAuthorization` is set.
    virtual void sendData(const QString& path, const QByteArray& body, bool withAuthorization) { }
    // Like sendData, and `done` (when set) learns the outcome once, on the GUI thread: true when
    // the service accepted the post, false when it failed for good. The default cannot know and
    // reports a failure.
    virtual void sendDataReporting(
        const QString& path, const QByteArray& body, bool withAuthorization, std::function<void(bool accepted)> done)
    {
        sendData(path, body, withAuthorization);
        if (done)
            done(false);
    }
    // The same with `body` serialised compactly.
    void sendJson(const QString& path, const QJsonObject& body, bool withAuthorization)
    {
        sendData(path, QJsonDocument(body).toJson(QJsonDocument::Compact), withAuthorization);
    }
    // Posts begun and not ended yet (a post being re-sent stays counted).
    virtual int pendingRequests() const = 0;
    bool hasPendingRequests() const { return pendingRequests() > 0; }
    // all_requests_finished follows at once when nothing is pending, else when the last pending
    // request ends or when `deadline` passes, whichever is first.
    virtual void waitForPendingRequests(std::chrono::milliseconds deadline) = 0;

Q_SIGNALS:
    void all_requests_finished();
};

} // namespace services
