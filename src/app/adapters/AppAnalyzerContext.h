#pragma once

#include "diagnostics/AnalyzerContext.h"

// What the network analyzer's controllers ask of the application object (`appInstance`; without
// one it answers as `AnalyzerContext` does).
class AppAnalyzerContext : public AnalyzerContext {
public:
    services::NetworkInterfacesModel* interfacesModel() const override;
    DiskStorage* storage() const override;
    App* findApp(int appId) const override;
    const CityData* findLocation(std::uint32_t id) const override;
};
