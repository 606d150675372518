#pragma once

#include "app/services/MetricEdge.h"
#include "runtime/http/WsNetworkAccessManager.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

class QNetworkReply;
class QTimer;

struct MetricEdgeTiming {
    // A batch is posted this long after its first event, unless it fills up before.
    std::chrono::milliseconds batchInterval { 10000 };
    // The web-service client of each post (its deadline, transfer time-out and retry pauses).
    WsNetworkAccessManager::Timing request;
};

// The analytics sender of one sign-in. Each validated event is stamped with the time and the
// session's context, turned into one JSON event and collected into a batch; a batch is posted
// as {"events": [...]} (compact, keys sorted) with the login token, 50 events or the batch
// interval after its first event, whichever comes first. The answer's "uuids" say which events
// the service refused; those are only logged, nothing is re-sent by this class.
//
// Contract: GUI thread only. Made after login (a child of the application object), given its
// context at once, deleted at logout or quit; events still in the batch then are lost, posts
// under way go on to their end, and their answers are no longer read. events_send_completed follows each time the last
// unanswered post is answered while nothing is queued, or once when a deadline passes; after a
// deadline has passed no completion signal comes until a new one is armed.
//
// Address: "https://" + the start-up option "eventservice" when it names a loopback host (the
// login token travels with every post, so no other host is accepted), else the web-service
// endpoints of the sign-in, which serve the analytics path too.
class MetricEdge : public services::MetricEdge {
    Q_OBJECT
public:
    using Timing = MetricEdgeTiming;
    static constexpr int batchSize = 50;
    static constexpr const char* analyticsPath = "/v1/analytics";

    struct Context {
        QString userId;
        QString clientId;
        QString clientVersion;
        QString osName;
        QString deviceType;
        QString userCountry;

        QJsonObject to_json() const;
    };

    explicit MetricEdge(QObject* parent = nullptr, Timing timing = {});

    // Six texts: user id, client id, version, OS name, device type, country; missing ones stay
    // empty.
    void set_context(const QStringList& context) override;
    void enqueueEvent(const EventDescriptor& event) override;
    void flush() override { send_events(std::chrono::milliseconds(0)); }
    // Posts the batch now, if there is one. With a positive deadline it also arms the deadline
    // while any post is unanswered (earlier ones included), and signals completion from the
    // event loop when nothing is pending at all.
    void send_events(std::chrono::milliseconds deadline) override;
    bool has_pending() const override;
    bool deadlineReached() const override { return deadline_reached; }

    // The key under which an event's eventId stands in "props", by category; empty for a
    // category outside the table.
    static QString identifier_key(const QString& category);
    QJsonObject build_event(const EventDescriptor& event, qint64 timestamp) const;

private:
    void queue_event(const QJsonObject& event);
    void drop_batch();
    void post_batch(const QByteArray& body, const QString& token);
    void on_send_finished(QNetworkReply* reply, const QByteArray& body);
    void decrease_pending_sends();
    void on_send_deadline();

    QPointer<QTimer> batch_timer;
    Context context;
    std::optional<QJsonArray> batch;
    int pending_sends = 0;
    QPointer<QTimer> deadline_timer;
    bool deadline_reached = false;
    // "https://" + the accepted start-up option; empty: the web-service endpoints.
    QString endpointOverride;
    Timing timing;
};
