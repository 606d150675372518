#pragma once

#include <QObject>

namespace services {

// Monitors the pings of proxied connections (option "enable-ping-monitoring"). Made after
// login, a child of the application object, deleted later by the logout. GUI thread.
class PingMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace services
