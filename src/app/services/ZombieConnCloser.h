#pragma once

#include <QObject>

namespace services {

// Closes stale direct connections of boosted games. Made for each proxy, with the proxy as
// parent. GUI thread.
class ZombieConnCloser : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the periodic checks.
    virtual void start() = 0;
};

} // namespace services
