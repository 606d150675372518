#pragma once

#include <QJsonArray>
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
    // Connectivity as the interfaces show it; a model that does not watch it answers online.
    virtual bool hasInternetConnection() const { return true; }
    virtual bool ipv4Online() const { return true; }
    virtual bool ipv6Online() const { return true; }
    // The active interfaces, one JSON object each.
    virtual QJsonArray activeInterfaces() const { return {}; }

Q_SIGNALS:
    // An interface change was applied (whether or not it re-ran the route pings).
    void miInterfacesApplied();
    void hasInternetConnectionChanged(bool value);
    void ipv4OnlineChanged(bool value);
    void ipv6OnlineChanged(bool value);
    void activeInterfacesModelChanged(const QJsonArray& value);
};

} // namespace services
