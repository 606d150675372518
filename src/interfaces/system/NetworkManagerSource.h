#pragma once

#include "interfaces/ConnectivitySource.h"

#include <QDBusConnection>
#include <QObject>

class QDBusMessage;
class QDBusPendingCallWatcher;

// NetworkManager's view of connectivity over the system bus: the devices' "Ip4Connectivity" and
// "Ip6Connectivity" (4, full, counts as internet), keyed by the index of the device's IP
// interface. Events are the service's property changes of connectivity or state.
//
// The bus is never waited on: `interfaceConnectivity` answers at once with the last state read
// and starts a fresh reading (unless one is under way) with asynchronous calls, each given up
// after `callTimeoutMs`. When a reading ends with another state than the one answered, the
// subscriber's `changed` runs, so the monitor asks again. A hung NetworkManager never holds the
// caller, but what it does not answer in time is not reported: a device list that times out ends
// the reading empty, a device whose properties time out is left out of it, and the monitor's own
// probes judge those interfaces instead. GUI thread (the thread of the event loop the replies
// arrive on).
class NetworkManagerSource : public QObject, public ConnectivitySource {
    Q_OBJECT
public:
    // The system bus; tests hand in a bus of their own.
    explicit NetworkManagerSource(QDBusConnection bus = QDBusConnection::systemBus());

    bool subscribe(std::function<void()> changed, QString& error) override;
    void unsubscribe() override;
    OsConnectivity interfaceConnectivity() override;

    int callTimeoutMs = 2000;

private Q_SLOTS:
    void onPropertiesChanged(const QDBusMessage& message);

private:
    void startReading();
    void onDevices(QDBusPendingCallWatcher* watcher);
    void onDevice(QDBusPendingCallWatcher* watcher, quint64 reading);
    void finishReading();

    QDBusConnection bus;
    std::function<void()> changed;
    OsConnectivity last;
    // The reading under way: its number (a later reading makes the replies of an earlier one
    // stale), the devices still to answer and what the answered ones gave.
    bool reading = false;
    bool readAgain = false;
    quint64 readingNumber = 0;
    int devicesPending = 0;
    OsConnectivity fresh;
};
