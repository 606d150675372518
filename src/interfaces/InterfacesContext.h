#pragma once

#include "app/cli/CommandLineInterface.h"
#include "app/context/InstalledContext.h"
#include "runtime/ClientBase.h"

#include <QString>

#include <memory>

namespace libbrevano {
class NetworkMap;
}
namespace services {
class NetworkMapController;
}

// What the interface model needs of the application: the multi-internet switch, the setting
// "mac_addrs" of "replication__text", the command line's "no-nlm", and the routing library's
// runtime and network-map controller that the multi-internet set is handed to. Without an application
// multi-internet is off, nothing is stored and the option is read from the command line.
// GUI thread only.
class InterfacesContext : public InstalledContext<InterfacesContext> {
public:
    virtual ~InterfacesContext() = default;

    virtual bool enableMultiInternet() const { return false; }
    // The hardware addresses taken into multi-internet, separated by ",".
    virtual QString enabledMacAddresses() const { return {}; }
    // False when the choice was not stored (no application stores nothing).
    [[nodiscard]] virtual bool setEnabledMacAddresses(const QString&) { return false; }
    // The command line asks to judge connectivity by the fallback probes alone.
    virtual bool nlmDisabled() const { return hasCommandLineOption("no-nlm"); }
    // The routing library's runtime; none before the application started one.
    virtual std::shared_ptr<ClientBase> clientBase() const { return nullptr; }
    // The routing library's current network map; none before a start of the library made one.
    virtual std::shared_ptr<libbrevano::NetworkMap> networkMap() const
    {
        const auto client = clientBase();
        return client ? client->api->get_nullable_network_map() : nullptr;
    }
    // Runs the route pings; none without an application.
    virtual services::NetworkMapController* networkMapController() const { return nullptr; }
};
