#pragma once

// The QML singleton `DiagnosticsController`: real-time monitoring of the interfaces, its hosts
// and ping protocols. Its interfaces are `FakeDiagnosticInterface` objects a test sets.
#include "diagnostics/pingers/Pinger.h"
#include "support/qml/RecordingFake.h"

#include <QJsonArray>
#include <QList>

namespace qmlfakes {

// One monitored interface as the controller lists it; a test sets its properties with fakeSet.
class FakeDiagnosticInterface : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString publicIpAddress READ publicIpAddress NOTIFY publicIpAddressChanged)
    Q_PROPERTY(qlonglong sessionTimestamp READ sessionTimestamp NOTIFY sessionTimestampChanged)
    Q_PROPERTY(QString gatewayIpAddress READ gatewayIpAddress NOTIFY gatewayIpAddressChanged)
    // The monitored servers, any object with a server's face (a QML object in tests).
    Q_PROPERTY(QObject* internetServer READ internetServer NOTIFY internetServerChanged)
    Q_PROPERTY(QObject* gatewayServer READ gatewayServer NOTIFY gatewayServerChanged)
    Q_PROPERTY(QObject* awsServer READ awsServer NOTIFY awsServerChanged)
public:
    using RecordingFake::RecordingFake;

    QString name() const { return value<QString>("name"); }
    QString publicIpAddress() const { return value<QString>("publicIpAddress"); }
    qlonglong sessionTimestamp() const { return value<qlonglong>("sessionTimestamp"); }
    QString gatewayIpAddress() const { return value<QString>("gatewayIpAddress"); }
    QObject* internetServer() const { return value<QObject*>("internetServer"); }
    QObject* gatewayServer() const { return value<QObject*>("gatewayServer"); }
    QObject* awsServer() const { return value<QObject*>("awsServer"); }

Q_SIGNALS:
    void nameChanged(QString name);
    void publicIpAddressChanged(QString address);
    void sessionTimestampChanged(qlonglong timestamp);
    void gatewayIpAddressChanged(QString address);
    void internetServerChanged();
    void gatewayServerChanged();
    void awsServerChanged();
};

class FakeDiagnosticsController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled RESET resetEnabled NOTIFY enabledChanged)
    Q_PROPERTY(
        QString awsEndpoint READ awsEndpoint WRITE setAwsEndpoint RESET resetAwsEndpoint NOTIFY awsEndpointChanged)
    Q_PROPERTY(QString internetHost1 READ internetHost1 WRITE setInternetHost1 RESET resetInternetHost1 NOTIFY
            internetInternetHost1Changed)
    Q_PROPERTY(QString internetHost2 READ internetHost2 WRITE setInternetHost2 RESET resetInternetHost2 NOTIFY
            internetInternetHost2Changed)
    Q_PROPERTY(Pinger::Protocol internetProtocol READ internetProtocol WRITE setInternetProtocol RESET
            resetInternetProtocol NOTIFY internetProtocolChanged)
    Q_PROPERTY(Pinger::Protocol gatewayProtocol READ gatewayProtocol WRITE setGatewayProtocol RESET resetGatewayProtocol
            NOTIFY gatewayProtocolChanged)
    Q_PROPERTY(QJsonArray internetHosts READ internetHosts CONSTANT)
    Q_PROPERTY(QList<qmlfakes::FakeDiagnosticInterface*> interfaces READ interfaces NOTIFY interfacesChanged)
    Q_PROPERTY(qmlfakes::FakeDiagnosticInterface* selectedInterface READ selectedInterface WRITE setSelectedInterface
            NOTIFY selectedInterfaceChanged)
public:
    using RecordingFake::RecordingFake;

    bool enabled() const { return value<bool>("enabled"); }
    QString awsEndpoint() const { return value<QString>("awsEndpoint"); }
    QString internetHost1() const { return value<QString>("internetHost1"); }
    QString internetHost2() const { return value<QString>("internetHost2"); }
    Pinger::Protocol internetProtocol() const { return value<Pinger::Protocol>("internetProtocol"); }
    Pinger::Protocol gatewayProtocol() const { return value<Pinger::Protocol>("gatewayProtocol"); }
    QJsonArray internetHosts() const { return value<QJsonArray>("internetHosts"); }
    QList<FakeDiagnosticInterface*> interfaces() const { return value<QList<FakeDiagnosticInterface*>>("interfaces"); }
    FakeDiagnosticInterface* selectedInterface() const { return value<FakeDiagnosticInterface*>("selectedInterface"); }

    void setAwsEndpoint(const QString& value) { store("awsEndpoint", QVariant::fromValue(value)); }
    void resetAwsEndpoint() { reset("resetAwsEndpoint", "awsEndpoint"); }
    void setInternetHost1(const QString& value) { store("internetHost1", QVariant::fromValue(value)); }
    void resetInternetHost1() { reset("resetInternetHost1", "internetHost1"); }
    void setInternetHost2(const QString& value) { store("internetHost2", QVariant::fromValue(value)); }
    void resetInternetHost2() { reset("resetInternetHost2", "internetHost2"); }
    void setInternetProtocol(Pinger::Protocol value) { store("internetProtocol", QVariant::fromValue(value)); }
    void resetInternetProtocol() { reset("resetInternetProtocol", "internetProtocol"); }
    void setGatewayProtocol(Pinger::Protocol value) { store("gatewayProtocol", QVariant::fromValue(value)); }
    void resetGatewayProtocol() { reset("resetGatewayProtocol", "gatewayProtocol"); }
    void setSelectedInterface(FakeDiagnosticInterface* value)
    {
        store("selectedInterface", QVariant::fromValue(value));
    }

    // A new monitored interface, owned by the controller, for a test to fill and list.
    Q_INVOKABLE qmlfakes::FakeDiagnosticInterface* fakeMakeInterface() { return new FakeDiagnosticInterface(this); }
    // Lists these interfaces (made by fakeMakeInterface) and emits interfacesChanged, as the
    // controller does on every rebuild of its list.
    Q_INVOKABLE void fakeSetInterfaces(const QVariantList& list)
    {
        QList<FakeDiagnosticInterface*> interfaces;
        for (const QVariant& entry : list) {
            if (auto* iface = qobject_cast<FakeDiagnosticInterface*>(entry.value<QObject*>()))
                interfaces.append(iface);
        }
        store("interfaces", QVariant::fromValue(interfaces), true);
    }

public Q_SLOTS:
    void setEnabled(bool value) { store("enabled", QVariant::fromValue(value)); }
    void resetEnabled() { reset("resetEnabled", "enabled"); }

Q_SIGNALS:
    void enabledChanged(bool value);
    void interfaceRemoved(int ifindex);
    void interfacesChanged(QList<qmlfakes::FakeDiagnosticInterface*> interfaces);
    void selectedInterfaceChanged(qmlfakes::FakeDiagnosticInterface* iface);
    void awsEndpointChanged(QString endpoint);
    void internetInternetHost1Changed(QString host);
    void internetInternetHost2Changed(QString host);
    void internetProtocolChanged(Pinger::Protocol protocol);
    void gatewayProtocolChanged(Pinger::Protocol protocol);

private:
    void reset(const char* method, const char* property)
    {
        record(QString::fromLatin1(method));
        forget(property);
    }
};

} // namespace qmlfakes
