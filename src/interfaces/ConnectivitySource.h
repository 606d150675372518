#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

// The system's own judgement of internet connectivity per interface and family.
struct InterfaceConnectivity {
    bool ipv4Internet = false;
    bool ipv6Internet = false;
};
// Interface index -> its state; an interface the system does not report is absent.
using OsConnectivity = QHash<int, InterfaceConnectivity>;

// Where the connectivity monitor gets the system's view: a connectivity service of the machine
// (NetworkManager on this platform), or a test's fake. Called on the monitor's thread.
class ConnectivitySource {
public:
    virtual ~ConnectivitySource() = default;

    // Subscribes to the system's connectivity events; `changed` runs on every event, on the
    // monitor's thread. False, with the reason in `error` and nothing held, when the service
    // cannot be used.
    virtual bool subscribe(std::function<void()> changed, QString& error) = 0;
    // Ends the subscription and releases the service; safe in any state.
    virtual void unsubscribe() = 0;
    // The current per-interface state; empty when it cannot be read.
    virtual OsConnectivity interfaceConnectivity() = 0;

    // This machine's source: NetworkManager over the system bus when the build has D-Bus and the
    // bus listens (at $DBUS_SYSTEM_BUS_ADDRESS, else at `systemBusSocket`), else a source whose
    // subscription always fails.
    static std::unique_ptr<ConnectivitySource> system(
        const QString& systemBusSocket = QStringLiteral("/var/run/dbus/system_bus_socket"));
};
