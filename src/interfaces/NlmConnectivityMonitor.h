#pragma once

#include "interfaces/ConnectivitySource.h"

#include <QObject>

#include <chrono>
#include <memory>

class QTimer;

// The interface model's window on what the system itself believes about internet connectivity.
// It subscribes to the system's connectivity events, folds each burst of them into one
// `connectivityChanged()` emitted a quiet second after the burst's last event, and answers which
// interfaces the system reports as reaching the internet per family.
//
// Contract: construct once with the model as parent; connect `connectivityChanged`; `start` when
// monitoring starts (unless the command line said "no-nlm" or `started()` already holds);
// `interfaceConnectivity` at every connectivity check; `stop` when monitoring stops. A failed
// `start` leaves nothing behind and may be tried again. Everything runs on the owner's thread
// (the GUI thread); the source's events are re-posted to it.
class NlmConnectivityMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds debounceInterval { 1000 };

    explicit NlmConnectivityMonitor(
        QObject* parent, std::unique_ptr<ConnectivitySource> source = ConnectivitySource::system());
    ~NlmConnectivityMonitor() override;

    // True when subscribed (also when it already was).
    bool start();
    void stop();
    bool started() const { return subscribed; }
    // Empty while not subscribed.
    OsConnectivity interfaceConnectivity();

    // Shortens the quiet time (tests); starts no timer.
    void setDebounceInterval(std::chrono::milliseconds interval);

    // One event of the system: (re)starts the quiet time through the event loop.
    void onSystemConnectivityChanged();

Q_SIGNALS:
    void connectivityChanged();

private:
    std::unique_ptr<ConnectivitySource> source;
    bool subscribed = false;
    QTimer* debounceTimer;
};
