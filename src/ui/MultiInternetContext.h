#pragma once

#include "app/context/InstalledContext.h"

#include <functional>

class QObject;
namespace services {
class GamePageNetworkInterfacesModel;
class NetworkInterfacesModel;
} // namespace services

// What the multi-internet controller needs of the application: the multi-internet switch (which
// the application may refuse to turn on) and its change signal, the interface model and the game
// page's interface list. Without an application: off, and none of them. GUI thread.
class MultiInternetContext : public InstalledContext<MultiInternetContext> {
public:
    virtual ~MultiInternetContext() = default;
    virtual bool enableMultiInternet() const { return false; }
    // False when the application refused or nothing changed. Switching off happens even when the
    // store refuses it, for this run.
    virtual bool setEnableMultiInternet(bool enable) { return false; }
    // The store holds the switch in force: false after a switch-off the store refused.
    virtual bool multiInternetSwitchStored() const { return true; }
    // Calls `changed` (on the GUI thread, with `receiver` as context) whenever the switch changes.
    virtual void watchMultiInternet(QObject* receiver, std::function<void(bool)> changed) { }
    virtual services::NetworkInterfacesModel* interfacesModel() const { return nullptr; }
    virtual services::GamePageNetworkInterfacesModel* gamePageNetworkInterfacesModel() const { return nullptr; }
};
