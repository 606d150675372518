#pragma once

#include "app/context/InstalledContext.h"

#include <cstdint>

class App;
class DiskStorage;
struct CityData;
namespace services {
class NetworkInterfacesModel;
}

// What the network analyzer's controllers need of the application: the interface model, the
// settings store, the apps of the session and the location table. The application's adapter
// answers from the application object; these defaults answer as an application with no model, no
// store and no session would. GUI thread.
class AnalyzerContext : public InstalledContext<AnalyzerContext> {
public:
    virtual ~AnalyzerContext() = default;

    // Made before QML is loaded and kept for the application's life; null without one.
    virtual services::NetworkInterfacesModel* interfacesModel() const { return nullptr; }
    virtual DiskStorage* storage() const { return nullptr; }
    // The app with that id; null before the first sign-in or when the registry holds none.
    virtual App* findApp(int appId) const { return nullptr; }
    // The location record of a datacenter's location id; null when absent. Valid until logout.
    virtual const CityData* findLocation(std::uint32_t id) const { return nullptr; }
};
