#pragma once

#include "app/cli/CommandLineInterface.h"
#include "app/context/InstalledContext.h"

#include <QString>

// What the interface model needs of the application: the multi-internet switch, the setting
// "mac_addrs" of "replication__text" and the command line's "no-nlm". Without an application
// multi-internet is off, nothing is stored and the option is read from the command line.
// GUI thread only.
class InterfacesContext : public InstalledContext<InterfacesContext> {
public:
    virtual ~InterfacesContext() = default;

    virtual bool enableMultiInternet() const { return false; }
    // The hardware addresses taken into multi-internet, separated by ",".
    virtual QString enabledMacAddresses() const { return {}; }
    virtual void setEnabledMacAddresses(const QString&) { }
    // The command line asks to judge connectivity by the fallback probes alone.
    virtual bool nlmDisabled() const { return hasCommandLineOption("no-nlm"); }
};
