#pragma once

#include <QObject>

namespace services {

// Network-interface discovery for multi-internet. Made once by BrevanoApp::init, a child of the
// application object. GUI thread.
class NetworkInterfacesModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void startMonitoring() = 0;
    virtual void stopMonitoring() = 0;
    // Re-applies the multi-internet selection when monitoring is on.
    virtual void refresh() = 0;
    // The multi-internet interfaces have been applied at least once.
    virtual bool interfacesApplied() const = 0;
    // Whether an applied interface change may re-run the route pings. The network-map start
    // turns it off when the apps are loaded and on when the first map is done.
    virtual void setRoutePingAllowed(bool allowed) = 0;

Q_SIGNALS:
    // An interface change was applied (whether or not it re-ran the route pings).
    void miInterfacesApplied();
};

} // namespace services
