#include "support/services/FakeProxy.h"

#include <QTimer>

namespace testsupport {

FakeProxy::FakeProxy(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::ProxyService(parent)
    , JournalEntry(std::move(j), "Proxy")
{
}

bool FakeProxy::start(DivertDriver driver)
{
    startedWith = driver;
    journal().add(std::string("proxy start ") + packetDriverName(driver).toStdString());
    if (localServer)
        Q_EMIT local_server_is_about_to_start(localServer);
    if (packetFilter)
        Q_EMIT winpkf_thread_is_about_to_start(packetFilter);
    if (!startResult && failedStartStops)
        stop();
    started = startResult;
    return startResult;
}

void FakeProxy::stop()
{
    ++stops;
    started = false;
    journal().add("proxy stop");
    if (stops > 1)
        return;
    switch (stopMode) {
    case StopMode::AtOnce: Q_EMIT stopped(); break;
    case StopMode::Later: QTimer::singleShot(0, this, [this] { Q_EMIT stopped(); }); break;
    case StopMode::Never: break;
    }
}

} // namespace testsupport
