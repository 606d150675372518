#pragma once

#include "app/services/ProxyService.h"
#include "support/services/ServiceJournal.h"

#include <memory>
#include <optional>

class LocalServer;

namespace testsupport {

// A proxy whose start and stop answer as the test sets them.
class FakeProxy : public services::ProxyService, public JournalEntry {
public:
    enum class StopMode {
        AtOnce, // stopped is emitted inside stop()
        Later, // stopped is emitted on the next turn of the event loop
        Never, // the test calls reportStopped, or nothing happens
    };
    FakeProxy(QObject* parent, std::shared_ptr<ServiceJournal> j);
    bool start(DivertDriver driver) override;
    void stop() override;
    void stop_for_destruction() override { journal().add("proxy stop for destruction"); }
    std::shared_ptr<WinpkFilterThread> winpkfThread() const override { return started ? packetFilter : nullptr; }
    void reportStopped() { Q_EMIT stopped(); }

    bool startResult = true;
    // A failed start that reports stopped itself (the packet filter could not start).
    bool failedStartStops = false;
    StopMode stopMode = StopMode::AtOnce;
    std::optional<DivertDriver> startedWith;
    int stops = 0;
    // Announced with local_server_is_about_to_start by start, as the real proxy does before it
    // starts its local server.
    std::shared_ptr<LocalServer> localServer;
    // Announced with winpkf_thread_is_about_to_start by start and the running filter from then
    // until the stop, as the real proxy's.
    std::shared_ptr<WinpkFilterThread> packetFilter;
    bool started = false;
};

} // namespace testsupport
