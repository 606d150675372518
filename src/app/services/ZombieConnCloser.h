#pragma once

#include <QObject>

#include <memory>

class Connection;

namespace services {

// Closes stale direct connections of boosted games. Made for each proxy, with the proxy as
// parent. GUI thread.
class ZombieConnCloser : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the periodic checks.
    virtual void start() = 0;
    // A proxied TCP connection of a game, registered under the remote endpoint the game asked for.
    virtual void add_connection(std::shared_ptr<Connection> connection) = 0;
};

} // namespace services
