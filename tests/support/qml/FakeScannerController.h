#pragma once

// The QML singleton `ScannerController`: the scanner's tests (DNS, ping, speed test, MTR), their
// reports and the speed-test history.
#include "diagnostics/pingers/Pinger.h"
#include "diagnostics/speedtest/Speedtest.h"
#include "support/qml/RecordingFake.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>

namespace qmlfakes {

class FakeScannerController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(Test currentTest READ currentTest NOTIFY currentTestChanged)
    Q_PROPERTY(QString selectedInterfaceMac READ selectedInterfaceMac WRITE setSelectedInterfaceMac RESET
            resetSelectedInterfaceMac NOTIFY selectedInterfaceMacChanged)
    Q_PROPERTY(float speedtestDownloadSpeed READ speedtestDownloadSpeed NOTIFY speedtestDownloadSpeedChanged)
    Q_PROPERTY(float speedtestUploadSpeed READ speedtestUploadSpeed NOTIFY speedtestUploadSpeedChanged)
    Q_PROPERTY(::Speedtest::State speedtestState READ speedtestState NOTIFY speedtestStateChanged)
    // The tools' settings.
    Q_PROPERTY(int pingIntervalMs READ pingIntervalMs WRITE setPingIntervalMs RESET resetPingIntervalMs NOTIFY
            pingIntervalMsChanged)
    Q_PROPERTY(int tcpPingIntervalMs READ tcpPingIntervalMs WRITE setTcpPingIntervalMs RESET resetTcpPingIntervalMs
            NOTIFY tcpPingIntervalMsChanged)
    Q_PROPERTY(int mtrIntervalMs READ mtrIntervalMs WRITE setMtrIntervalMs RESET resetMtrIntervalMs NOTIFY
            mtrIntervalMsChanged)
    Q_PROPERTY(int mtrPingSize READ mtrPingSize WRITE setMtrPingSize RESET resetMtrPingSize NOTIFY mtrPingSizeChanged)
    Q_PROPERTY(int tcpPort READ tcpPort WRITE setTcpPort RESET resetTcpPort NOTIFY tcpPortChanged)
    Q_PROPERTY(int defaultPingIntervalMs READ defaultPingIntervalMs CONSTANT)
    Q_PROPERTY(int defaultTcpPingIntervalMs READ defaultTcpPingIntervalMs CONSTANT)
    Q_PROPERTY(int defaultMtrIntervalMs READ defaultMtrIntervalMs CONSTANT)
    Q_PROPERTY(int defaultTcpPort READ defaultTcpPort CONSTANT)
public:
    enum Test { NoTest = 0, Dns = 1, Ping = 2, Speedtest = 3, Mtr = 4 };
    Q_ENUM(Test)
    using RecordingFake::RecordingFake;

    Test currentTest() const { return value<Test>("currentTest"); }
    QString selectedInterfaceMac() const { return value<QString>("selectedInterfaceMac"); }
    float speedtestDownloadSpeed() const { return value<float>("speedtestDownloadSpeed"); }
    float speedtestUploadSpeed() const { return value<float>("speedtestUploadSpeed"); }
    ::Speedtest::State speedtestState() const
    {
        return value<::Speedtest::State>("speedtestState", ::Speedtest::Ready);
    }

    // A test's answer is a script list of entries.
    Q_INVOKABLE QJsonArray getSpeedtestHistory()
    {
        QVariant given = record(QStringLiteral("getSpeedtestHistory"));
        if (given.metaType() == QMetaType::fromType<QJSValue>())
            given = given.value<QJSValue>().toVariant();
        return given.canConvert<QVariantList>() ? QJsonArray::fromVariantList(given.toList()) : QJsonArray();
    }
    Q_INVOKABLE QJsonArray testInterfaces()
    {
        QVariant given = record(QStringLiteral("testInterfaces"));
        if (given.metaType() == QMetaType::fromType<QJSValue>())
            given = given.value<QJSValue>().toVariant();
        return given.canConvert<QVariantList>() ? QJsonArray::fromVariantList(given.toList()) : QJsonArray();
    }
    Q_INVOKABLE bool startSpeedtest(bool testDl = true, bool testUl = true, bool bufferbloat = false)
    {
        return answer<bool>(QStringLiteral("startSpeedtest"),
            { QVariant::fromValue(testDl), QVariant::fromValue(testUl), QVariant::fromValue(bufferbloat) }, true);
    }
    Q_INVOKABLE void stop() { record(QStringLiteral("stop"), {}); }
    Q_INVOKABLE void stopTest() { record(QStringLiteral("stopTest"), {}); }

    int pingIntervalMs() const { return value<int>("pingIntervalMs", 1000); }
    int tcpPingIntervalMs() const { return value<int>("tcpPingIntervalMs", 1000); }
    int mtrIntervalMs() const { return value<int>("mtrIntervalMs", 1000); }
    int mtrPingSize() const { return value<int>("mtrPingSize", 64); }
    int tcpPort() const { return value<int>("tcpPort", 0); }
    void setPingIntervalMs(int v) { store("pingIntervalMs", v); }
    void setTcpPingIntervalMs(int v) { store("tcpPingIntervalMs", v); }
    void setMtrIntervalMs(int v) { store("mtrIntervalMs", v); }
    void setMtrPingSize(int v) { store("mtrPingSize", v); }
    void setTcpPort(int v) { store("tcpPort", v); }
    int defaultPingIntervalMs() const { return 1000; }
    int defaultTcpPingIntervalMs() const { return 1000; }
    int defaultMtrIntervalMs() const { return 1000; }
    int defaultTcpPort() const { return 0; }

    // The protocol is recorded as its number (Icmp 0, Tcp 1, Udp 2).
    Q_INVOKABLE bool startPingTest(Pinger::Protocol proto, QString host, int pingCount = 4, int port = 0)
    {
        return answer<bool>(QStringLiteral("startPingTest"),
            { QVariant::fromValue(int(proto)), QVariant::fromValue(host), QVariant::fromValue(pingCount),
                QVariant::fromValue(port) },
            true);
    }
    Q_INVOKABLE bool startDnsTest(QString host)
    {
        return answer<bool>(QStringLiteral("startDnsTest"), { QVariant::fromValue(host) }, true);
    }
    Q_INVOKABLE bool startMtrTest(QString host)
    {
        return answer<bool>(QStringLiteral("startMtrTest"), { QVariant::fromValue(host) }, true);
    }
    Q_INVOKABLE void stopMtr() { record(QStringLiteral("stopMtr"), {}); }
    Q_INVOKABLE void resetPingIntervalMs()
    {
        record(QStringLiteral("resetPingIntervalMs"));
        if (!writeRefused("pingIntervalMs"))
            forget("pingIntervalMs");
    }
    Q_INVOKABLE void resetTcpPingIntervalMs()
    {
        record(QStringLiteral("resetTcpPingIntervalMs"));
        if (!writeRefused("tcpPingIntervalMs"))
            forget("tcpPingIntervalMs");
    }
    Q_INVOKABLE void resetMtrIntervalMs()
    {
        record(QStringLiteral("resetMtrIntervalMs"));
        if (!writeRefused("mtrIntervalMs"))
            forget("mtrIntervalMs");
    }
    Q_INVOKABLE void resetMtrPingSize()
    {
        record(QStringLiteral("resetMtrPingSize"));
        if (!writeRefused("mtrPingSize"))
            forget("mtrPingSize");
    }
    Q_INVOKABLE void resetTcpPort()
    {
        record(QStringLiteral("resetTcpPort"));
        if (!writeRefused("tcpPort"))
            forget("tcpPort");
    }

public Q_SLOTS:
    void setSelectedInterfaceMac(QString value) { store("selectedInterfaceMac", QVariant::fromValue(value)); }
    void resetSelectedInterfaceMac()
    {
        record(QStringLiteral("resetSelectedInterfaceMac"));
        forget("selectedInterfaceMac");
    }

Q_SIGNALS:
    void currentTestChanged(Test value);
    void selectedInterfaceMacChanged(QString value);
    void speedtestDownloadSpeedChanged(float value);
    void speedtestUploadSpeedChanged(float value);
    void speedtestStateChanged(::Speedtest::State value);
    void started(Test test, QJsonObject report);
    void updated(Test test, QJsonObject report);
    void finished(Test test, QJsonObject report);
    void errorOccurred(Test test, QString error);
    void pingIntervalMsChanged(int value);
    void tcpPingIntervalMsChanged(int value);
    void mtrIntervalMsChanged(int value);
    void mtrPingSizeChanged(int value);
    void tcpPortChanged(int value);
};

} // namespace qmlfakes
