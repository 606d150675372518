#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <chrono>
#include <optional>

class QTcpSocket;
class QTimer;

// Whether one local address of one IP family reaches the internet: a TCP connection to port 443,
// alternating between the service's web endpoint (its first web-service address) and a public
// resolver, once every two minutes while online and with a doubling back-off (1, 2, 4 ... s, at
// most 120 s) while failing. `onlineChanged` reports the first verdict and every change; an
// online address goes offline only at its third failure in a row.
//
// Contract: construct, `setAddress`, connect `onlineChanged` (queued), `start`. `stop` aborts an
// attempt in flight and returns at once; the verdict is kept. GUI thread only.
class ConnectivityProbe : public QObject {
    Q_OBJECT
public:
    // The probe's time constants; tests shorten them.
    struct Tuning {
        std::chrono::milliseconds connectTimeout { 1500 };
        std::chrono::milliseconds onlineInterval { 120000 };
        std::chrono::milliseconds firstRetry { 1000 };
        std::chrono::milliseconds longestInterval { 120000 };
    };

    // family: 0 for IPv4, 1 for IPv6.
    explicit ConnectivityProbe(int family, QObject* parent = nullptr);

    const int family;
    QString label;
    int consecutiveFailures = 0;
    int intervalMs = 1000;
    bool useResolverTarget = false;
    bool running = false;
    QHostAddress bindAddress;
    // The interface every attempt leaves through (0: wherever the routes send it).
    int interfaceIndex = 0;
    std::optional<bool> online;

    Tuning tuning;
    // The public resolver of the family on port 443 (PublicTargets); tests point it at loopback.
    QString resolverHost;
    quint16 resolverPort;

    void setAddress(const QHostAddress& address);
    void setInterface(int index) { interfaceIndex = index; }
    void start();
    void stop();

Q_SIGNALS:
    void onlineChanged(bool online);
    // Each connection attempt as it starts, with its target.
    void attemptStarted(const QString& host, quint16 port);

private:
    void probe();
    void onProbeFailed();
    void onProbeSucceeded();
    void scheduleNext();

    QTcpSocket* socket;
    QTimer* intervalTimer;
    QTimer* connectTimer;
};
