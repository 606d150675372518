#pragma once

#include "interfaces/ConnectivitySource.h"

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;

// NetworkManager's view of connectivity over the system bus: the devices' "Ip4Connectivity" and
// "Ip6Connectivity" (4, full, counts as internet), keyed by the index of the device's IP
// interface. Events are the service's property changes of connectivity or state. The bus calls
// block for at most `callTimeoutMs` each. GUI thread.
class NetworkManagerSource : public QObject, public ConnectivitySource {
    Q_OBJECT
public:
    static constexpr int callTimeoutMs = 2000;

    NetworkManagerSource();

    bool subscribe(std::function<void()> changed, QString& error) override;
    void unsubscribe() override;
    OsConnectivity interfaceConnectivity() override;

private Q_SLOTS:
    void onPropertiesChanged(const QDBusMessage& message);

private:
    QDBusConnection bus;
    std::function<void()> changed;
};
