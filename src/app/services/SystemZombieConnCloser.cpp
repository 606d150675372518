#include "app/services/SystemZombieConnCloser.h"

#include "proxy/BridgePoolClosing.h"
#include "runtime/ClientBase.h"

#include <QTimer>

#include <unistd.h>

namespace services {

SystemZombieConnCloser::SystemZombieConnCloser(
    QObject* parent, std::shared_ptr<ClientBase> clientBase, std::chrono::milliseconds checkInterval)
    : ZombieConnCloser(parent)
    , client_base(std::move(clientBase))
    , interval(checkInterval)
{
}

void SystemZombieConnCloser::start()
{
    if (watch)
        return;
    watch = std::make_unique<ZombieConnections>(
        static_cast<std::uint32_t>(::getpid()), [runtime = client_base](std::shared_ptr<libbrevano::BridgePool> pool) {
            if (!runtime || !pool)
                return;
            // Posted, never inline: the pool closes on the I/O thread after this check.
            boost::asio::post(*runtime->ioContext, [pool = std::move(pool)] {
                pool->close("Original connection does not exist");
            });
        });
    for (const int family : { 0, 1 }) {
        auto* timer = new QTimer(this);
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, [this, family] { check_connections(family); });
        timer->start();
    }
}

void SystemZombieConnCloser::add_connection(std::shared_ptr<Connection> connection)
{
    if (watch)
        watch->add_connection(connection);
}

void SystemZombieConnCloser::check_connections(int family)
{
    if (watch)
        watch->check_connections(family);
}

} // namespace services
