#include "app/builtin/SystemZombieConnCloser.h"

#include "proxy/redirection/BridgePoolClosing.h"
#include "runtime/ClientBase.h"

#include <QTimer>

#include <unistd.h>

namespace services {

SystemZombieConnCloser::SystemZombieConnCloser(
    QObject* parent, ClosePool closePool, std::chrono::milliseconds checkInterval)
    : ZombieConnCloser(parent)
    , close_pool(std::move(closePool))
    , interval(checkInterval)
{
}

SystemZombieConnCloser::ClosePool SystemZombieConnCloser::closeOnIoThread(std::shared_ptr<ClientBase> clientBase)
{
    return [runtime = std::move(clientBase)](std::shared_ptr<libbrevano::BridgePool> pool, std::string reason) {
        if (!runtime || !pool)
            return;
        boost::asio::post(
            *runtime->ioContext, [pool = std::move(pool), reason = std::move(reason)] { pool->close(reason); });
    };
}

void SystemZombieConnCloser::start()
{
    if (watch)
        return;
    watch = std::make_unique<ZombieConnections>(
        static_cast<std::uint32_t>(::getpid()), [this](std::shared_ptr<libbrevano::BridgePool> pool) {
            if (close_pool)
                close_pool(std::move(pool), "Original connection does not exist");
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
