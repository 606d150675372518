#pragma once

#include "diagnostics/realtime/DiagnosticInterface.h"

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class DiskStorage;
class NetworkInterface;
class NetworkInterfacesModel;
class QJSEngine;
class QQmlEngine;

// The native side of the network analyzer's real-time monitoring tab, a QML singleton of module
// `brevano`. While enabled it keeps one `DiagnosticInterface` per interface of the network
// interfaces model, follows interfaces as they appear, change and disappear, and holds the
// selected one (which outlives its interface's disappearance until the selection moves or the
// interface comes back). It keeps the monitoring settings (two internet hosts by name from a
// fixed table of public DNS providers, the cloud endpoint, two probe protocols): each change is
// stored and then applied at once to every interface's servers, also while disabled; a change
// the store refuses is applied nowhere and said by `settingRefused`.
//
// Threads: GUI thread only (QML and the interfaces model call it there). The model and the
// settings store outlive the controller.
class DiagnosticsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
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
    Q_PROPERTY(QList<DiagnosticInterface*> interfaces READ interfaces NOTIFY interfacesChanged)
    Q_PROPERTY(DiagnosticInterface* selectedInterface READ selectedInterface WRITE setSelectedInterface NOTIFY
            selectedInterfaceChanged)
public:
    // `store` may be null (nothing is stored then: reads give the defaults).
    DiagnosticsController(NetworkInterfacesModel& model, DiskStorage* store, QObject* parent = nullptr);

    // The QML engine's instance, over the application's interface model and settings store.
    static DiagnosticsController* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Runs on every interface object made, before it starts (tests hand in pingers).
    std::function<void(DiagnosticInterface&)> interfaceSetup;

    bool enabled() const { return isEnabled; }
    QString awsEndpoint() const;
    QString internetHost1() const;
    QString internetHost2() const;
    Pinger::Protocol internetProtocol() const;
    Pinger::Protocol gatewayProtocol() const;
    QJsonArray internetHosts() const;
    QList<DiagnosticInterface*> interfaces() const { return entries; }
    DiagnosticInterface* selectedInterface() const { return selected; }

    void setAwsEndpoint(const QString& endpoint);
    void resetAwsEndpoint();
    void setInternetHost1(const QString& name);
    void resetInternetHost1();
    void setInternetHost2(const QString& name);
    void resetInternetHost2();
    void setInternetProtocol(Pinger::Protocol protocol);
    void resetInternetProtocol();
    void setGatewayProtocol(Pinger::Protocol protocol);
    void resetGatewayProtocol();
    void setSelectedInterface(DiagnosticInterface* iface);

    // The address of a host of the table by name; empty for a name not in it.
    static QString primaryAddress(const QString& name);

public Q_SLOTS:
    void setEnabled(bool val);
    void resetEnabled();

Q_SIGNALS:
    void enabledChanged(bool value);
    void interfaceRemoved(int ifindex);
    void interfacesChanged(const QList<DiagnosticInterface*>& interfaces);
    void selectedInterfaceChanged(DiagnosticInterface* iface);
    void awsEndpointChanged(const QString& endpoint);
    void internetInternetHost1Changed(const QString& host);
    void internetInternetHost2Changed(const QString& host);
    void internetProtocolChanged(Pinger::Protocol protocol);
    void gatewayProtocolChanged(Pinger::Protocol protocol);
    // The store refused a new value of `property` (its Q_PROPERTY name), or its reset: nothing
    // changed, the monitors keep the stored value and no change signal comes.
    void settingRefused(const QString& property);

private:
    DiagnosticInterface::Settings snapshot() const;
    DiagnosticInterface* makeInterface(const std::shared_ptr<NetworkInterface>& record);
    DiagnosticInterface* find(int index) const;
    void removeEntry(DiagnosticInterface* entry);
    void onInterfaceAdded(const std::shared_ptr<NetworkInterface>& record);
    void onInterfaceChanged(const std::shared_ptr<NetworkInterface>& record);
    void onInterfaceRemoved(int ifindex);
    QString readHost(int which) const;
    void writeHost(int which, const QString& name);
    void resetHost(int which);
    void applyHost(int which, const QString& name);

    NetworkInterfacesModel& model;
    DiskStorage* storage;
    bool isEnabled = false;
    QList<DiagnosticInterface*> entries;
    DiagnosticInterface* selected = nullptr;
    int pendingRemovalIndex = -1;
};
