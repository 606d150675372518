#pragma once

#include "interfaces/InterfacesContext.h"

class BrevanoApp;

// What the interface model asks of the application: its multi-internet switch and the stored
// multi-internet choices. The model owns it.
class AppInterfacesContext : public InterfacesContext {
public:
    explicit AppInterfacesContext(BrevanoApp& app)
        : app(app)
    {
    }

    bool enableMultiInternet() const override;
    QString enabledMacAddresses() const override;
    [[nodiscard]] bool setEnabledMacAddresses(const QString& macs) override;
    std::shared_ptr<ClientBase> clientBase() const override;
    services::NetworkMapController* networkMapController() const override;

private:
    BrevanoApp& app;
};
