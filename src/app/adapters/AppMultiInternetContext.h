#pragma once

#include "ui/MultiInternetContext.h"

// What the multi-internet controller asks of the application object (`appInstance`; without one
// it answers as `MultiInternetContext` does).
class AppMultiInternetContext : public MultiInternetContext {
public:
    bool enableMultiInternet() const override;
    bool setEnableMultiInternet(bool enable) override;
    void watchMultiInternet(QObject* receiver, std::function<void(bool)> changed) override;
    services::NetworkInterfacesModel* interfacesModel() const override;
    services::GamePageNetworkInterfacesModel* gamePageNetworkInterfacesModel() const override;
};
