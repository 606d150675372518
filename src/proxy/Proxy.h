#pragma once

#include "app/core/Countable.h"
#include "app/services/ProxyService.h"
#include "app/storage/DivertDriver.h"
#include "proxy/redirection/PacketFilter.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class LocalServer;

// One run of the redirection: the control-block table, the packet filter and the local server,
// made in a fixed order by `start` and ended once by `stop`. The application makes a new one for
// every start; a stopped `Proxy` is never started again.
//
// It is the application's `services::ProxyService`: its signals are that interface's, and
// `winpkf_thread_is_about_to_start` carries the capture engine (empty when the filter is another
// `PacketFilter`, a test's fake).
//
// Threads: GUI thread only. The filter's signals arrive queued from its own threads.
class Proxy : public services::ProxyService, public Countable<Proxy> {
    Q_OBJECT
public:
    Proxy(PacketFilterFactory filterFactory, QObject* parent = nullptr);
    ~Proxy() override;

    // Builds and starts the run with `driver`; true when the filter started. A failure to build
    // the local server gives false; a socket failure of its start throws
    // boost::system::system_error, leaving the filter unstarted.
    bool start(DivertDriver driver) override;
    // Stops the local server and the filter; effective once.
    void stop() override;
    // The same while the object is being destroyed: the filter stops synchronously and no
    // `stopped` is emitted.
    void stop_for_destruction() override;
    std::shared_ptr<WinpkFilterThread> winpkfThread() const override;

    // The pieces of the run; empty before `start` made them.
    std::shared_ptr<LocalServer> localServer() const { return local_server; }
    std::shared_ptr<PacketFilter> packetFilter() const { return filter; }

    // local_server_is_about_to_start: the server exists and has opened no socket yet, the moment
    // to install its callbacks. winpkf_thread_is_about_to_start: the filter knows the server's
    // ports and has not started yet.

private:
    const PacketFilterFactory filterFactory;
    bool destructing = false;
    std::atomic<bool> stop_called { false };
    std::shared_ptr<LocalServer> local_server;
    std::shared_ptr<PacketFilter> filter;
};
