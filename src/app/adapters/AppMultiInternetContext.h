#pragma once

#include "ui/MultiInternetContext.h"

class BrevanoApp;

// What the multi-internet controller asks of the application object; installed by
// ApplicationContexts for the application's life.
class AppMultiInternetContext : public MultiInternetContext {
public:
    explicit AppMultiInternetContext(BrevanoApp& app)
        : app(app)
    {
    }

    bool enableMultiInternet() const override;
    bool setEnableMultiInternet(bool enable) override;
    bool multiInternetSwitchStored() const override;
    void watchMultiInternet(QObject* receiver, std::function<void(bool)> changed) override;
    services::NetworkInterfacesModel* interfacesModel() const override;
    services::GamePageNetworkInterfacesModel* gamePageNetworkInterfacesModel() const override;

private:
    BrevanoApp& app;
};
