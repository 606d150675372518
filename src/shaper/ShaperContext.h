#pragma once

#include "app/context/InstalledContext.h"
#include "app/storage/DivertDriver.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class DiskStorage;
class TrafficShaper;

// What the traffic shaper, its process list and its controller need of the application. The
// application installs its adapter and removes it before it goes; without one, current() answers
// as a process without an application would (no store, no driver, no engine).
//
// Threads: `storage` from any thread (the engine writes settings on the runtime's thread too);
// the rest on the GUI thread.
class ShaperContext : public InstalledContext<ShaperContext> {
public:
    virtual ~ShaperContext() = default;

    // The settings store; none without an application (reads give defaults, writes are refused).
    virtual DiskStorage* storage() const { return nullptr; }
    // The packet-redirection driver in use; none when neither is available.
    virtual std::optional<DivertDriver> divertDriver() const { return std::nullopt; }
    // The Dr.Web network filter is present (probed once per process, then remembered). Here it
    // is asked whatever the driver; the controller asks only with the NetFilter driver.
    virtual bool drWebConflict() const { return false; }

    // The application's current engine; empty before the client runtime starts and between two.
    virtual std::shared_ptr<TrafficShaper> trafficShaper() const { return nullptr; }
    // Calls `loaded` whenever the application has made a new engine, and `driverChanged` whenever
    // the redirection driver changed, while `receiver` lives.
    virtual void watchApplication(QObject* receiver, std::function<void()> loaded, std::function<void()> driverChanged)
    {
    }
};
