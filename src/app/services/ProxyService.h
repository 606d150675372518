#pragma once

#include "app/core/ProxyErrorCode.h"
#include "app/storage/DivertDriver.h"

#include <QObject>
#include <QString>

#include <memory>

class LocalServer;
class WinpkFilterThread;

namespace services {

// The local proxy with its packet filter, as proxy control drives it. At most one exists; made
// by BrevanoApp::startProxy with the application object as parent. Its signals may come from
// other threads; the application connects them with the automatic type.
class ProxyService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Creates the connection table, the packet filter and the local server and starts them with
    // the driver; true when the filter runs. On false the proxy may or may not emit stopped.
    virtual bool start(DivertDriver driver) = 0;
    // Stops the local server and the filter; acts once. stopped follows when the filter has
    // stopped.
    virtual void stop() = 0;
    // As stop, without stopped: the proxy is being destroyed.
    virtual void stop_for_destruction() = 0;
    // The running packet filter; empty while none.
    virtual std::shared_ptr<WinpkFilterThread> winpkfThread() const = 0;

Q_SIGNALS:
    void local_server_is_about_to_start(std::shared_ptr<LocalServer> local_server);
    void winpkf_thread_is_about_to_start(std::shared_ptr<WinpkFilterThread> winpkf_thread);
    void stopped();
    void generic_error_occurred(QString text);
    void specific_error_occurred(ProxyErrorCode code);
    // Some flow of the app goes directly now, as no route would carry it, or none does any more.
    void app_goes_directly_changed(int appId, bool goesDirectly);
};

} // namespace services
