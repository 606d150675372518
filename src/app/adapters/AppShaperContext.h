#pragma once

#include "shaper/ShaperContext.h"

class BrevanoApp;

// What the traffic shaper, its process list and its controller ask of the application, answered
// from the application object: the settings store, the redirection driver, the Dr.Web probe of
// the packet drivers, the current engine, and the application's engine-made and driver-changed
// signals.
class AppShaperContext : public ShaperContext {
public:
    explicit AppShaperContext(BrevanoApp& app)
        : app(app)
    {
    }

    DiskStorage* storage() const override;
    std::optional<DivertDriver> divertDriver() const override;
    bool drWebConflict() const override;
    std::shared_ptr<TrafficShaper> trafficShaper() const override;
    void watchApplication(
        QObject* receiver, std::function<void()> loaded, std::function<void()> driverChanged) override;

private:
    BrevanoApp& app;
};
