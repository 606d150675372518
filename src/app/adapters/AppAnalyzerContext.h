#pragma once

#include "diagnostics/AnalyzerContext.h"

class BrevanoApp;

// What the network analyzer's controllers ask of the application object; installed by
// ApplicationContexts for the application's life.
class AppAnalyzerContext : public AnalyzerContext {
public:
    explicit AppAnalyzerContext(BrevanoApp& app)
        : app(app)
    {
    }

    services::NetworkInterfacesModel* interfacesModel() const override;
    DiskStorage* storage() const override;
    App* findApp(int appId) const override;
    const CityData* findLocation(std::uint32_t id) const override;

private:
    BrevanoApp& app;
};
