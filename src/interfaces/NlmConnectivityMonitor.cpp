#include "interfaces/NlmConnectivityMonitor.h"

#include "app/log/Log.h"

#include <QTimer>

NlmConnectivityMonitor::NlmConnectivityMonitor(QObject* parent, std::unique_ptr<ConnectivitySource> source)
    : QObject(parent)
    , source(std::move(source))
    , debounceTimer(new QTimer(this))
{
    debounceTimer->setSingleShot(true);
    // A coarse timer may end up to 5% early, inside the quiet time.
    debounceTimer->setTimerType(Qt::PreciseTimer);
    debounceTimer->setInterval(debounceInterval);
    connect(debounceTimer, &QTimer::timeout, this, &NlmConnectivityMonitor::connectivityChanged);
}

NlmConnectivityMonitor::~NlmConnectivityMonitor()
{
    stop();
}

bool NlmConnectivityMonitor::start()
{
    if (subscribed)
        return true;
    if (!source) {
        LOG(error, "[NLM] Failed to create NetworkListManager: no connectivity service in this build");
        return false;
    }
    QString error;
    if (!source->subscribe([this] { onSystemConnectivityChanged(); }, error)) {
        LOG(error, makeFormat("[NLM] Failed to subscribe to events: %1%") % error.toStdString());
        return false;
    }
    subscribed = true;
    LOG(info, "[NLM] Connectivity monitor started");
    return true;
}

void NlmConnectivityMonitor::stop()
{
    // The quiet time is left running: a burst that ended just before still gets its one signal.
    if (!subscribed)
        return;
    source->unsubscribe();
    subscribed = false;
}

OsConnectivity NlmConnectivityMonitor::interfaceConnectivity()
{
    return subscribed ? source->interfaceConnectivity() : OsConnectivity();
}

void NlmConnectivityMonitor::setDebounceInterval(std::chrono::milliseconds interval)
{
    debounceTimer->setInterval(interval);
}

void NlmConnectivityMonitor::onSystemConnectivityChanged()
{
    LOG(debug, "[NLM] Global connectivity changed");
    // Queued, never direct: the event may come from inside the source's own call.
    QMetaObject::invokeMethod(debounceTimer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}
