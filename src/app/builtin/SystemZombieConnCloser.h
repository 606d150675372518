#pragma once

#include "app/services/ZombieConnCloser.h"
#include "proxy/closers/ZombieConnections.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class ClientBase;

namespace services {

// The zombie connection closer over this machine's TCP tables: every `interval` (5 s) one check
// of IPv4 and one of IPv6, each on its own timer, from `start` until the closer is destroyed
// with its proxy. A zombie's pool goes to `closePool` with the reason, which closes it on the
// client runtime's I/O thread (`closeOnIoThread`). GUI thread.
class SystemZombieConnCloser : public ZombieConnCloser {
    Q_OBJECT
public:
    using ClosePool = std::function<void(std::shared_ptr<libbrevano::BridgePool> pool, std::string reason)>;

    SystemZombieConnCloser(
        QObject* parent, ClosePool closePool, std::chrono::milliseconds interval = std::chrono::milliseconds(5000));
    // Posts the close to `clientBase`'s I/O context, never inline; nothing without a runtime.
    static ClosePool closeOnIoThread(std::shared_ptr<ClientBase> clientBase);

    void start() override;
    void add_connection(std::shared_ptr<Connection> connection) override;
    void check_connections(int family);

private:
    const ClosePool close_pool;
    const std::chrono::milliseconds interval;
    std::unique_ptr<ZombieConnections> watch;
};

} // namespace services
