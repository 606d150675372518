#pragma once

#include "diagnostics/monitor/DiagnosticServer.h"
#include "diagnostics/monitor/ServersAggregate.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class GatewayFinder;
class NetworkInterface;
class QTimer;

// The real-time monitoring of one network interface: its name, public address (as the scanner
// names it), default gateway and the time monitoring began, and three monitored servers bound to
// the interface's address: the two internet hosts as one `ServersAggregate`, the gateway (found at
// run time and found again whenever it stops answering) and a cloud endpoint probed by TCP on
// port 443.
//
// Contract: the real-time controller makes one per interface with a snapshot of its settings,
// starts it, forwards settings changes through the setters, calls `refresh` when the interface
// record changes, stops it when monitoring is switched off and releases it with deleteLater. No
// server is started by the constructor; a server without a host stays stopped until the next
// start. Search results arriving after a stop are dropped.
//
// Threads: GUI thread only; children are released with deferred deletion, never inside their own
// signal.
class DiagnosticInterface : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString publicIpAddress READ publicIpAddress NOTIFY publicIpAddressChanged)
    Q_PROPERTY(qlonglong sessionTimestamp READ sessionTimestamp NOTIFY sessionTimestampChanged)
    Q_PROPERTY(QString gatewayIpAddress READ gatewayIpAddress NOTIFY gatewayIpAddressChanged)
    Q_PROPERTY(DiagnosticServer* internetServer READ internetServer CONSTANT)
    Q_PROPERTY(DiagnosticServer* gatewayServer READ gatewayServer CONSTANT)
    Q_PROPERTY(DiagnosticServer* awsServer READ awsServer CONSTANT)
public:
    // What the controller's settings are when the object is made.
    struct Settings {
        QString awsEndpoint;
        QString internetHost1Address;
        QString internetHost2Address;
        Pinger::Protocol internetProtocol = Pinger::Protocol::Icmp;
        Pinger::Protocol gatewayProtocol = Pinger::Protocol::Icmp;
    };

    // The public web host whose route names the default gateway, and its port.
    static inline QString gatewaySearchHost = QStringLiteral("www.example.com");
    static inline std::uint16_t gatewaySearchPort = 443;
    static constexpr std::uint16_t awsPort = 443;

    DiagnosticInterface(std::shared_ptr<NetworkInterface> record, const Settings& settings, QObject* parent = nullptr);
    ~DiagnosticInterface() override;

    // The pause before a gateway search is repeated (tests shorten it).
    std::chrono::milliseconds gatewayRetryDelay { 3000 };
    // Runs on every gateway finder before its search starts (tests point it at fixtures).
    std::function<void(GatewayFinder&)> finderSetup;

    int index() const;
    QString name() const { return interfaceName; }
    QString publicIpAddress() const { return publicIp; }
    qlonglong sessionTimestamp() const { return session; }
    QString gatewayIpAddress() const { return gatewayIp; }
    DiagnosticServer* internetServer() const { return internet; }
    ServersAggregate* internetAggregate() const { return internet; }
    DiagnosticServer* gatewayServer() const { return gateway; }
    DiagnosticServer* awsServer() const { return aws; }
    bool isMonitoring() const { return monitoring; }
    bool isSearchingGateway() const { return finder != nullptr; }
    bool isGatewayRetryPending() const { return retryTimer != nullptr; }
    QHostAddress boundAddress() const { return bindAddress; }

    void startMonitoring();
    void stopMonitoring();
    // Re-reads the name, the public address and the bind address from the record.
    void refresh();

    void setAwsEndpoint(const QString& endpoint);
    void setInternetHost1(const QString& address);
    void setInternetHost2(const QString& address);
    void setInternetProtocol(Pinger::Protocol protocol);
    void setGatewayProtocol(Pinger::Protocol protocol);

Q_SIGNALS:
    void nameChanged(const QString& value);
    void publicIpAddressChanged(const QString& value);
    void sessionTimestampChanged(qlonglong value);
    void gatewayIpAddressChanged(const QString& value);

private:
    void startGatewayFinder();
    void releaseFinder();
    void onGatewayFound(const QString& address);
    void onGatewayNotFound(const QString& error);
    void scheduleGatewayRetry();
    void updateBindAddress();
    void setName(const QString& value);
    void setPublicIp(const QString& value);
    QString publicIpShown() const;

    std::shared_ptr<NetworkInterface> record;
    QString interfaceName;
    QString publicIp;
    qlonglong session = 0;
    QString gatewayIp;
    ServersAggregate* internet;
    DiagnosticServer* gateway;
    DiagnosticServer* aws;
    GatewayFinder* finder = nullptr;
    QTimer* retryTimer = nullptr;
    bool monitoring = false;
    QHostAddress bindAddress;
};
