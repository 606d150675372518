#pragma once

#include "app/services/ZombieConnCloser.h"
#include "proxy/closers/ZombieConnections.h"

#include <chrono>
#include <memory>

class ClientBase;
class QTimer;

namespace services {

// The zombie connection closer over this machine's TCP tables: every `interval` (5 s) one check
// of IPv4 and one of IPv6, each on its own timer, from `start` until the closer is destroyed
// with its proxy. Bridge pools are closed on the client runtime's I/O thread. GUI thread.
class SystemZombieConnCloser : public ZombieConnCloser {
    Q_OBJECT
public:
    SystemZombieConnCloser(QObject* parent, std::shared_ptr<ClientBase> clientBase,
        std::chrono::milliseconds interval = std::chrono::milliseconds(5000));

    void start() override;
    void add_connection(std::shared_ptr<Connection> connection) override;
    void check_connections(int family);

private:
    const std::shared_ptr<ClientBase> client_base;
    const std::chrono::milliseconds interval;
    std::unique_ptr<ZombieConnections> watch;
};

} // namespace services
