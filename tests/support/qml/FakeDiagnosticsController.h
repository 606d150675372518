#pragma once

// The QML singleton `DiagnosticsController`: real-time monitoring of the interfaces, its hosts
// and ping protocols.
#include "support/qml/RecordingFake.h"

#include <QJsonArray>
#include <QList>

namespace qmlfakes {

class FakeDiagnosticsController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled RESET resetEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString awsEndpoint READ awsEndpoint WRITE setAwsEndpoint NOTIFY awsEndpointChanged)
    Q_PROPERTY(QList<QObject*> interfaces READ interfaces NOTIFY interfacesChanged)
    Q_PROPERTY(
        QObject* selectedInterface READ selectedInterface WRITE setSelectedInterface NOTIFY selectedInterfaceChanged)
    Q_PROPERTY(QString internetHost1 READ internetHost1 WRITE setInternetHost1 NOTIFY internetHost1Changed)
    Q_PROPERTY(QString internetHost2 READ internetHost2 WRITE setInternetHost2 NOTIFY internetHost2Changed)
    Q_PROPERTY(QJsonArray internetHosts READ internetHosts CONSTANT)
    Q_PROPERTY(Protocol internetProtocol READ internetProtocol WRITE setInternetProtocol NOTIFY internetProtocolChanged)
    Q_PROPERTY(Protocol gatewayProtocol READ gatewayProtocol WRITE setGatewayProtocol NOTIFY gatewayProtocolChanged)
public:
    enum Protocol { Icmp = 0, Tcp = 1, Udp = 2 };
    Q_ENUM(Protocol)
    using RecordingFake::RecordingFake;

    bool enabled() const { return value<bool>("enabled"); }
    QString awsEndpoint() const { return value<QString>("awsEndpoint"); }
    QList<QObject*> interfaces() const { return value<QList<QObject*>>("interfaces"); }
    QObject* selectedInterface() const { return value<QObject*>("selectedInterface"); }
    QString internetHost1() const { return value<QString>("internetHost1"); }
    QString internetHost2() const { return value<QString>("internetHost2"); }
    QJsonArray internetHosts() const { return value<QJsonArray>("internetHosts"); }
    Protocol internetProtocol() const { return value<Protocol>("internetProtocol"); }
    Protocol gatewayProtocol() const { return value<Protocol>("gatewayProtocol"); }

public Q_SLOTS:
    void setEnabled(bool value) { store("enabled", QVariant::fromValue(value)); }
    void resetEnabled()
    {
        record(QStringLiteral("resetEnabled"));
        forget("enabled");
    }
    void setAwsEndpoint(QString value) { store("awsEndpoint", QVariant::fromValue(value)); }
    void setSelectedInterface(QObject* value) { store("selectedInterface", QVariant::fromValue(value)); }
    void setInternetHost1(QString value) { store("internetHost1", QVariant::fromValue(value)); }
    void setInternetHost2(QString value) { store("internetHost2", QVariant::fromValue(value)); }
    void setInternetProtocol(Protocol value) { store("internetProtocol", QVariant::fromValue(value)); }
    void setGatewayProtocol(Protocol value) { store("gatewayProtocol", QVariant::fromValue(value)); }

Q_SIGNALS:
    void enabledChanged(bool value);
    void awsEndpointChanged(QString endpoint);
    void interfacesChanged(QList<QObject*> interfaces);
    void selectedInterfaceChanged(QObject* iface);
    void internetHost1Changed(QString value);
    void internetHost2Changed(QString value);
    void internetProtocolChanged(Protocol value);
    void gatewayProtocolChanged(Protocol value);
};

} // namespace qmlfakes
