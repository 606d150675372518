#pragma once

// The QML singleton `DiagnosticsController`: real-time monitoring of the interfaces, its hosts
// and ping protocols. Its interfaces are `FakeDiagnosticInterface` objects a test sets.
#include "diagnostics/monitor/DiagnosticsLogLine.h"
#include "diagnostics/pingers/Pinger.h"
#include "monitoring/rtt/RTT_SamplesGenerator.h"
#include "support/qml/RecordingFake.h"

#include <QJsonArray>
#include <QList>

namespace qmlfakes {

// A monitored server of an interface (the gateway and the region's server); a test sets its
// figures with fakeSet. Its series are null.
class FakeDiagnosticServer : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QString host READ host NOTIFY hostChanged)
    Q_PROPERTY(ServerHealth health READ health NOTIFY healthChanged)
    Q_PROPERTY(MetricHealth latencyHealth READ latencyHealth NOTIFY latencyHealthChanged)
    Q_PROPERTY(MetricHealth packetLossHealth READ packetLossHealth NOTIFY packetLossHealthChanged)
    Q_PROPERTY(MetricHealth jitterHealth READ jitterHealth NOTIFY jitterHealthChanged)
    Q_PROPERTY(MetricHealth spikesHealth READ spikesHealth NOTIFY spikesHealthChanged)
    Q_PROPERTY(int minPing READ minPing NOTIFY minPingChanged)
    Q_PROPERTY(int maxPing READ maxPing NOTIFY maxPingChanged)
    Q_PROPERTY(int avgPing READ avgPing NOTIFY avgPingChanged)
    Q_PROPERTY(int lastPing READ lastPing NOTIFY lastPingChanged)
    Q_PROPERTY(int lostPackets READ lostPackets NOTIFY lostPacketsChanged)
    Q_PROPERTY(float packetLossPerc READ packetLossPerc NOTIFY packetLossPercChanged)
    Q_PROPERTY(int minJitter READ minJitter NOTIFY minJitterChanged)
    Q_PROPERTY(int avgJitter READ avgJitter NOTIFY avgJitterChanged)
    Q_PROPERTY(int maxJitter READ maxJitter NOTIFY maxJitterChanged)
    Q_PROPERTY(int spikes READ spikes NOTIFY spikesChanged)
    Q_PROPERTY(int filterNumber READ filterNumber NOTIFY filterNumberChanged)
    Q_PROPERTY(QList<DiagnosticsLogLine*> log READ log NOTIFY logChanged)
    Q_PROPERTY(Pinger::Protocol pingProtocol READ pingProtocol NOTIFY pingProtocolChanged)
    Q_PROPERTY(bool onlyPacketLoss READ onlyPacketLoss WRITE setOnlyPacketLoss NOTIFY onlyPacketLossChanged)
    Q_PROPERTY(
        bool onlyPingSuccessful READ onlyPingSuccessful WRITE setOnlyPingSuccessful NOTIFY onlyPingSuccessfulChanged)
    Q_PROPERTY(qint64 logFromTimestamp READ logFromTimestamp WRITE setLogFromTimestamp NOTIFY logFromTimestampChanged)
    Q_PROPERTY(qint64 logToTimestamp READ logToTimestamp WRITE setLogToTimestamp NOTIFY logToTimestampChanged)
    Q_PROPERTY(int periodMinutes READ periodMinutes WRITE setPeriodMinutes NOTIFY periodMinutesChanged)
    Q_PROPERTY(int avgPingForPeriod READ avgPingForPeriod NOTIFY periodStatsChanged)
    Q_PROPERTY(int minPingForPeriod READ minPingForPeriod NOTIFY periodStatsChanged)
    Q_PROPERTY(int maxPingForPeriod READ maxPingForPeriod NOTIFY periodStatsChanged)
    Q_PROPERTY(int avgJitterForPeriod READ avgJitterForPeriod NOTIFY periodStatsChanged)
    Q_PROPERTY(float packetLossPercForPeriod READ packetLossPercForPeriod NOTIFY periodStatsChanged)
    Q_PROPERTY(RTT_SamplesGenerator* source READ source CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* jitterSource READ jitterSource CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* packetLossSource READ packetLossSource CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* packetLossPercSource READ packetLossPercSource CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* uptimeSource READ uptimeSource CONSTANT)
public:
    enum class ServerHealth { Unknown = 0, Stable = 1, Unstable = 2, Critical = 3 };
    Q_ENUM(ServerHealth)
    enum class MetricHealth { Unknown = 0, Good = 1, Bad = 2 };
    Q_ENUM(MetricHealth)
    using RecordingFake::RecordingFake;

    QString host() const { return value<QString>("host"); }
    ServerHealth health() const { return value<ServerHealth>("health", ServerHealth::Unknown); }
    MetricHealth latencyHealth() const { return value<MetricHealth>("latencyHealth", MetricHealth::Unknown); }
    MetricHealth packetLossHealth() const { return value<MetricHealth>("packetLossHealth", MetricHealth::Unknown); }
    MetricHealth jitterHealth() const { return value<MetricHealth>("jitterHealth", MetricHealth::Unknown); }
    MetricHealth spikesHealth() const { return value<MetricHealth>("spikesHealth", MetricHealth::Unknown); }
    int minPing() const { return value<int>("minPing"); }
    int maxPing() const { return value<int>("maxPing"); }
    int avgPing() const { return value<int>("avgPing"); }
    int lastPing() const { return value<int>("lastPing"); }
    int lostPackets() const { return value<int>("lostPackets"); }
    float packetLossPerc() const { return value<float>("packetLossPerc"); }
    int minJitter() const { return value<int>("minJitter"); }
    int avgJitter() const { return value<int>("avgJitter"); }
    int maxJitter() const { return value<int>("maxJitter"); }
    int spikes() const { return value<int>("spikes"); }
    int filterNumber() const { return value<int>("filterNumber"); }
    QList<DiagnosticsLogLine*> log() const { return value<QList<DiagnosticsLogLine*>>("log"); }
    Pinger::Protocol pingProtocol() const { return value<Pinger::Protocol>("pingProtocol", Pinger::Protocol::Icmp); }
    bool onlyPacketLoss() const { return value<bool>("onlyPacketLoss"); }
    void setOnlyPacketLoss(bool value) { store("onlyPacketLoss", QVariant::fromValue(value)); }
    bool onlyPingSuccessful() const { return value<bool>("onlyPingSuccessful"); }
    void setOnlyPingSuccessful(bool value) { store("onlyPingSuccessful", QVariant::fromValue(value)); }
    qint64 logFromTimestamp() const { return value<qint64>("logFromTimestamp"); }
    void setLogFromTimestamp(qint64 value) { store("logFromTimestamp", QVariant::fromValue(value)); }
    qint64 logToTimestamp() const { return value<qint64>("logToTimestamp"); }
    void setLogToTimestamp(qint64 value) { store("logToTimestamp", QVariant::fromValue(value)); }
    int periodMinutes() const { return value<int>("periodMinutes", 1); }
    void setPeriodMinutes(int value) { store("periodMinutes", QVariant::fromValue(value)); }
    int avgPingForPeriod() const { return value<int>("avgPingForPeriod", -1); }
    int minPingForPeriod() const { return value<int>("minPingForPeriod", -1); }
    int maxPingForPeriod() const { return value<int>("maxPingForPeriod", -1); }
    int avgJitterForPeriod() const { return value<int>("avgJitterForPeriod", -1); }
    float packetLossPercForPeriod() const { return value<float>("packetLossPercForPeriod", -1.0f); }
    RTT_SamplesGenerator* source() const { return nullptr; }
    RTT_SamplesGenerator* jitterSource() const { return nullptr; }
    RTT_SamplesGenerator* packetLossSource() const { return nullptr; }
    RTT_SamplesGenerator* packetLossPercSource() const { return nullptr; }
    RTT_SamplesGenerator* uptimeSource() const { return nullptr; }

public Q_SLOTS:
    void bumpSampleTick() { record(QStringLiteral("bumpSampleTick"), {}); }

Q_SIGNALS:
    void rttMeasured(int rtt);
    void messageLogged(DiagnosticsLogLine* line);
    void unreacheable();
    void periodStatsChanged();
    void consecutiveLostPacketsChanged(int value);
    void hostChanged(QString value);
    void healthChanged(ServerHealth value);
    void latencyHealthChanged(MetricHealth value);
    void packetLossHealthChanged(MetricHealth value);
    void jitterHealthChanged(MetricHealth value);
    void spikesHealthChanged(MetricHealth value);
    void minPingChanged(int value);
    void maxPingChanged(int value);
    void avgPingChanged(int value);
    void lastPingChanged(int value);
    void lostPacketsChanged(int value);
    void packetLossPercChanged(float value);
    void minJitterChanged(int value);
    void avgJitterChanged(int value);
    void maxJitterChanged(int value);
    void spikesChanged(int value);
    void filterNumberChanged(qint64 value);
    void logChanged(QList<DiagnosticsLogLine*> value);
    void pingProtocolChanged(Pinger::Protocol value);
    void onlyPacketLossChanged(bool value);
    void onlyPingSuccessfulChanged(bool value);
    void logFromTimestampChanged(qint64 value);
    void logToTimestampChanged(qint64 value);
    void periodMinutesChanged(int value);
};

// The internet hosts' aggregate: a server with the members of its second host. Its series are
// null.
class FakeServersAggregate : public FakeDiagnosticServer {
    Q_OBJECT
    Q_PROPERTY(bool server2Available READ server2Available NOTIFY server2AvailableChanged)
    Q_PROPERTY(QString host2 READ host2 NOTIFY host2Changed)
    Q_PROPERTY(RTT_SamplesGenerator* source2 READ source2 CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* jitterSource2 READ jitterSource2 CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* packetLossSource2 READ packetLossSource2 CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* packetLossPercSource2 READ packetLossPercSource2 CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* uptimeSource2 READ uptimeSource2 CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* aggregatePacketLossSource READ aggregatePacketLossSource CONSTANT)
    Q_PROPERTY(RTT_SamplesGenerator* aggregateUptimeSource READ aggregateUptimeSource CONSTANT)
    Q_PROPERTY(int lastPingHost1 READ lastPingHost1 NOTIFY lastPingHost1Changed)
    Q_PROPERTY(int lastPingHost2 READ lastPingHost2 NOTIFY lastPingHost2Changed)
public:
    using FakeDiagnosticServer::FakeDiagnosticServer;

    bool server2Available() const { return value<bool>("server2Available"); }
    QString host2() const { return value<QString>("host2"); }
    RTT_SamplesGenerator* source2() const { return nullptr; }
    RTT_SamplesGenerator* jitterSource2() const { return nullptr; }
    RTT_SamplesGenerator* packetLossSource2() const { return nullptr; }
    RTT_SamplesGenerator* packetLossPercSource2() const { return nullptr; }
    RTT_SamplesGenerator* uptimeSource2() const { return nullptr; }
    RTT_SamplesGenerator* aggregatePacketLossSource() const { return nullptr; }
    RTT_SamplesGenerator* aggregateUptimeSource() const { return nullptr; }
    int lastPingHost1() const { return value<int>("lastPingHost1"); }
    int lastPingHost2() const { return value<int>("lastPingHost2"); }

Q_SIGNALS:
    void server2AvailableChanged(bool value);
    void host2Changed(QString host);
    void lastPingHost1Changed(int value);
    void lastPingHost2Changed(int value);
};

// One monitored interface as the controller lists it; a test sets its properties with fakeSet.
class FakeDiagnosticInterface : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString publicIpAddress READ publicIpAddress NOTIFY publicIpAddressChanged)
    Q_PROPERTY(qlonglong sessionTimestamp READ sessionTimestamp NOTIFY sessionTimestampChanged)
    Q_PROPERTY(QString gatewayIpAddress READ gatewayIpAddress NOTIFY gatewayIpAddressChanged)
    // The monitored servers, made with the interface as the real ones are.
    Q_PROPERTY(qmlfakes::FakeDiagnosticServer* internetServer READ internetServer CONSTANT)
    Q_PROPERTY(qmlfakes::FakeDiagnosticServer* gatewayServer READ gatewayServer CONSTANT)
    Q_PROPERTY(qmlfakes::FakeDiagnosticServer* awsServer READ awsServer CONSTANT)
public:
    using RecordingFake::RecordingFake;

    QString name() const { return value<QString>("name"); }
    QString publicIpAddress() const { return value<QString>("publicIpAddress"); }
    qlonglong sessionTimestamp() const { return value<qlonglong>("sessionTimestamp"); }
    QString gatewayIpAddress() const { return value<QString>("gatewayIpAddress"); }
    FakeDiagnosticServer* internetServer() const { return internet; }
    FakeDiagnosticServer* gatewayServer() const { return gateway; }
    FakeDiagnosticServer* awsServer() const { return aws; }

Q_SIGNALS:
    void nameChanged(QString name);
    void publicIpAddressChanged(QString address);
    void sessionTimestampChanged(qlonglong timestamp);
    void gatewayIpAddressChanged(QString address);

private:
    FakeDiagnosticServer* internet = new FakeServersAggregate(this);
    FakeDiagnosticServer* gateway = new FakeDiagnosticServer(this);
    FakeDiagnosticServer* aws = new FakeDiagnosticServer(this);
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

    void setAwsEndpoint(const QString& value) { write("awsEndpoint", QVariant::fromValue(value)); }
    void resetAwsEndpoint() { reset("resetAwsEndpoint", "awsEndpoint"); }
    void setInternetHost1(const QString& value) { write("internetHost1", QVariant::fromValue(value)); }
    void resetInternetHost1() { reset("resetInternetHost1", "internetHost1"); }
    void setInternetHost2(const QString& value) { write("internetHost2", QVariant::fromValue(value)); }
    void resetInternetHost2() { reset("resetInternetHost2", "internetHost2"); }
    void setInternetProtocol(Pinger::Protocol value) { write("internetProtocol", QVariant::fromValue(value)); }
    void resetInternetProtocol() { reset("resetInternetProtocol", "internetProtocol"); }
    void setGatewayProtocol(Pinger::Protocol value) { write("gatewayProtocol", QVariant::fromValue(value)); }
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
    void settingRefused(QString property);

private:
    // A refused write is said as the controller says a refusal of its store.
    void write(const char* property, const QVariant& value)
    {
        if (!store(property, value))
            Q_EMIT settingRefused(QString::fromLatin1(property));
    }
    void reset(const char* method, const char* property)
    {
        record(QString::fromLatin1(method));
        forget(property);
    }
};

} // namespace qmlfakes
