#pragma once

#include "interfaces/InterfacesContext.h"

// The application as the interface model sees it: a multi-internet switch, the stored
// multi-internet choices (in a store that may refuse them), the "no-nlm" option, and the routing
// library's runtime, network map and network-map controller, all set by the test.
class FakeInterfacesContext : public InterfacesContext {
public:
    bool multiInternet = false;
    QString macs;
    bool noNlm = false;
    int macWrites = 0;
    // The store refuses the choices: `macs` keeps what it held.
    bool refuseMacs = false;

    bool enableMultiInternet() const override { return multiInternet; }
    QString enabledMacAddresses() const override { return macs; }
    bool setEnabledMacAddresses(const QString& value) override
    {
        ++macWrites;
        if (refuseMacs)
            return false;
        macs = value;
        return true;
    }
    bool nlmDisabled() const override { return noNlm; }
    std::shared_ptr<ClientBase> clientBase() const override { return client; }
    std::shared_ptr<libbrevano::NetworkMap> networkMap() const override { return map; }
    services::NetworkMapController* networkMapController() const override { return controller; }

    std::shared_ptr<ClientBase> client;
    std::shared_ptr<libbrevano::NetworkMap> map;
    services::NetworkMapController* controller = nullptr;
};
