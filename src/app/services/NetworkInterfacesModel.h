#pragma once

#include <QJsonArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace services {

// One network interface as other areas read it. GUI thread.
class NetworkInterface {
public:
    virtual ~NetworkInterface() = default;
    // The system's interface index (also the routing library's interface id).
    virtual std::int32_t index() const = 0;
    virtual QString name() const = 0;
    // Multi-internet is switched on for it.
    virtual bool miEnabled() const = 0;
    // Any of its addresses is online.
    virtual bool hasOnlineAddress() const = 0;
};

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
    // The multi-internet interfaces, in the model's order; miInterfacesModelChanged tells a change.
    virtual std::vector<std::shared_ptr<NetworkInterface>> miInterfaces() const { return {}; }
    // The interface with that index; empty when the model knows none.
    virtual std::shared_ptr<NetworkInterface> interfaceByIndex(std::int32_t index) const { return nullptr; }
    // Stops the connectivity checks for a while (a network reset takes the interfaces down); a
    // model that does not check ignores it.
    virtual void pauseConnectivityCheck(std::chrono::milliseconds duration) { }

Q_SIGNALS:
    // An interface change was applied (whether or not it re-ran the route pings).
    void miInterfacesApplied();
    void hasInternetConnectionChanged(bool value);
    void ipv4OnlineChanged(bool value);
    void ipv6OnlineChanged(bool value);
    void activeInterfacesModelChanged(const QJsonArray& value);
    // The JSON of the multi-internet interface list changed.
    void miInterfacesModelChanged(const QJsonArray& value);
};

} // namespace services
