#pragma once

#include <QObject>

#include <memory>
#include <vector>

class Connection;
namespace libbrevano {
class BridgePoolSocket;
}

namespace services {

// The report of one proxied connection to the event service: kind 0 when the connection has
// lived its required lifetime (start report), kind 1 when its close began after a start report
// went out (end report). Made by the application object on the GUI thread with the login's event
// service as sender and the application as parent; the application deletes it later once it
// emits finished.
class ConnectionReport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Called once, on the GUI thread, right after construction: builds and sends the report for
    // the connection; `sockets` are the connection's library sockets still alive when its close
    // began (empty for a start report). Returns at once; finished follows, also when it gives up.
    virtual void create_and_send(
        const Connection* connection, std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>>&& sockets)
        = 0;

Q_SIGNALS:
    void finished();
};

} // namespace services
