#pragma once

#include <QObject>

#include <memory>

class Connection;

namespace services {

// Monitors the pings of proxied connections (option "enable-ping-monitoring"). Made after
// login, a child of the application object, deleted later by the logout. GUI thread.
class PingMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // A proxied connection opened: monitoring starts a second later, through a weak reference.
    virtual void on_connection_opened(std::shared_ptr<Connection> connection) = 0;
    // It is gone from the connection list: monitoring it stops.
    virtual void on_connection_closed(std::shared_ptr<Connection> connection) = 0;
};

} // namespace services
