#pragma once

#include "diagnostics/tools/DiagnosticToolsContext.h"

class BrevanoApp;

// What the analyzer's tools ask of the application: its settings store, its network-interfaces
// model and the signed-in account's location.
class AppDiagnosticToolsContext : public DiagnosticToolsContext {
public:
    explicit AppDiagnosticToolsContext(BrevanoApp& app)
        : app(app)
    {
    }

    DiskStorage* storage() const override;
    bool hasInterfacesModel() const override;
    std::optional<Interface> primaryInterface() const override;
    std::vector<Interface> activeInterfaces() const override;
    std::optional<Interface> interfaceByMac(const QString& mac) const override;
    std::optional<Location> accountLocation() const override;

private:
    BrevanoApp& app;
};
