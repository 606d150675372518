#include "app/adapters/AppShaperContext.h"

#include "app/BrevanoApp.h"
#include "app/services/PacketDrivers.h"
#include "shaper/TrafficShaper.h"

DiskStorage* AppShaperContext::storage() const
{
    return app.storage();
}

std::optional<DivertDriver> AppShaperContext::divertDriver() const
{
    return app.getDivertDriver();
}

bool AppShaperContext::drWebConflict() const
{
    auto* drivers = app.getPacketDrivers();
    if (!drivers)
        return false;
    drivers->detectConflictingDrivers(false);
    return drivers->drWebPresent();
}

std::shared_ptr<TrafficShaper> AppShaperContext::trafficShaper() const
{
    // The application holds the engine by its own narrow interface; this build's is the engine.
    return std::dynamic_pointer_cast<TrafficShaper>(app.getTrafficShaper());
}

void AppShaperContext::watchApplication(
    QObject* receiver, std::function<void()> loaded, std::function<void()> driverChanged)
{
    QObject::connect(&app, &BrevanoApp::trafficShaperLoaded, receiver, std::move(loaded));
    QObject::connect(&app, &BrevanoApp::divertDriverChanged, receiver,
        [driverChanged = std::move(driverChanged)](DivertDriver) { driverChanged(); });
}
