#pragma once

#include "interfaces/InterfacesContext.h"

// The application as the interface model sees it: a multi-internet switch, the stored
// multi-internet choices and the "no-nlm" option, all set by the test.
class FakeInterfacesContext : public InterfacesContext {
public:
    bool multiInternet = false;
    QString macs;
    bool noNlm = false;
    int macWrites = 0;

    bool enableMultiInternet() const override { return multiInternet; }
    QString enabledMacAddresses() const override { return macs; }
    void setEnabledMacAddresses(const QString& value) override
    {
        macs = value;
        ++macWrites;
    }
    bool nlmDisabled() const override { return noNlm; }
};
