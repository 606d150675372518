#pragma once

#include "app/services/TrackReasons.h"

#include <QObject>
#include <QStringList>

#include <chrono>

namespace services {

// The analytics sender of one login. Made after login, a child of the application object,
// deleted later by the logout. GUI thread.
class MetricEdge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The context sent with every event: user id, client id, version, OS, platform, location.
    virtual void set_context(const QStringList& context) = 0;
    // Sends are under way or events are queued.
    virtual bool has_pending() const = 0;
    // The deadline of the last send_events with a deadline has passed.
    virtual bool deadlineReached() const = 0;
    // Sends the queued events as one batch. With a positive deadline, events_send_completed
    // follows when the last pending send ends or when the deadline passes, whichever is first,
    // also when only earlier sends are pending; it follows at once when nothing is pending.
    virtual void send_events(std::chrono::milliseconds deadline) = 0;
    // Sends the queued events at once, without a deadline.
    virtual void flush() = 0;
    // Takes one validated event into the current batch.
    virtual void enqueueEvent(const EventDescriptor& event) = 0;

Q_SIGNALS:
    void events_send_completed();
};

} // namespace services
