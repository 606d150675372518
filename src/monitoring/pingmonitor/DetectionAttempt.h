#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class Connection;
class Pinger;
class QNetworkReply;
class QTimer;

// One try at learning what to ping for a connection: the service's lookup and an ICMP echo to the
// game server race against one timer. A child of the monitor; its timer, reply and pinger are its
// children and go with it. Once finished, every later event of the attempt is ignored.
class DetectionAttempt : public QObject {
public:
    DetectionAttempt(int connection_id, std::weak_ptr<Connection> connection, int attempt, QObject* parent)
        : QObject(parent)
        , connection_id(connection_id)
        , connection(std::move(connection))
        , attempt(attempt)
    {
    }
    ~DetectionAttempt() override = default;

    // Marks the attempt ended before anything is torn down, so the reply's own finished, which
    // the abort may deliver at once, is ignored; the attempt goes at the next event-loop pass.
    void finish();

    const int connection_id;
    const std::weak_ptr<Connection> connection;
    const int attempt;
    bool icmp_replied = false;
    bool lookup_failed = false;
    QTimer* timer = nullptr;
    QPointer<QNetworkReply> reply;
    Pinger* pinger = nullptr;
    bool finished = false;
};
