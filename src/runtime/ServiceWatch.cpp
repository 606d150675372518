#include "runtime/ServiceWatch.h"

#include "runtime/ClientBase.h"

#include <libbrevano/api.h>

#include <QPointer>
#include <QThreadPool>

ServiceWatch::ServiceWatch(std::weak_ptr<ClientBase> runtime, std::chrono::milliseconds period, QObject* parent)
    : QObject(parent)
    , runtime(std::move(runtime))
{
    connect(&timer, &QTimer::timeout, this, &ServiceWatch::ask);
    timer.start(period);
}

ServiceWatch::~ServiceWatch() = default;

void ServiceWatch::setPeriod(std::chrono::milliseconds period)
{
    timer.start(period);
}

void ServiceWatch::ask()
{
    const auto client = runtime.lock();
    auto api = client ? client->api : nullptr;
    if (asking || !api)
        return;
    asking = true;
    QPointer<ServiceWatch> self(this);
    QThreadPool::globalInstance()->start([self, api] {
        const bool answering = !api->web_service->ping_webservices_and_sort_by_ping__threadsafe().empty();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, answering] {
                if (!self)
                    return;
                self->asking = false;
                Q_EMIT self->answered(answering);
            },
            Qt::QueuedConnection);
    });
}
