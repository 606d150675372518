#pragma once

// The QML singleton `ScannerController`: the scanner's tests (DNS, ping, speed test, MTR), their
// reports and the speed-test history.
#include "support/qml/RecordingFake.h"

#include <QJSValue>
#include <QJsonArray>
#include <QJsonObject>

namespace qmlfakes {

class FakeScannerController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(Test currentTest READ currentTest NOTIFY currentTestChanged)
    Q_PROPERTY(QString selectedInterfaceMac READ selectedInterfaceMac WRITE setSelectedInterfaceMac NOTIFY
            selectedInterfaceMacChanged)
    Q_PROPERTY(float speedtestDownloadSpeed READ speedtestDownloadSpeed NOTIFY speedtestDownloadSpeedChanged)
    Q_PROPERTY(float speedtestUploadSpeed READ speedtestUploadSpeed NOTIFY speedtestUploadSpeedChanged)
    Q_PROPERTY(int speedtestState READ speedtestState NOTIFY speedtestStateChanged)
public:
    enum Test { NoTest = 0, Dns = 1, Ping = 2, Speedtest = 3, Mtr = 4 };
    Q_ENUM(Test)
    using RecordingFake::RecordingFake;

    Test currentTest() const { return value<Test>("currentTest"); }
    QString selectedInterfaceMac() const { return value<QString>("selectedInterfaceMac"); }
    float speedtestDownloadSpeed() const { return value<float>("speedtestDownloadSpeed"); }
    float speedtestUploadSpeed() const { return value<float>("speedtestUploadSpeed"); }
    int speedtestState() const { return value<int>("speedtestState"); }

    // A test's answer is a script list of entries.
    Q_INVOKABLE QJsonArray getSpeedtestHistory()
    {
        QVariant given = record(QStringLiteral("getSpeedtestHistory"));
        if (given.metaType() == QMetaType::fromType<QJSValue>())
            given = given.value<QJSValue>().toVariant();
        return given.canConvert<QVariantList>() ? QJsonArray::fromVariantList(given.toList()) : QJsonArray();
    }
    Q_INVOKABLE bool startSpeedtest(bool testDl, bool testUl, bool bufferbloat)
    {
        return answer<bool>(QStringLiteral("startSpeedtest"),
            { QVariant::fromValue(testDl), QVariant::fromValue(testUl), QVariant::fromValue(bufferbloat) }, true);
    }
    Q_INVOKABLE void stop() { record(QStringLiteral("stop"), {}); }

public Q_SLOTS:
    void setSelectedInterfaceMac(QString value) { store("selectedInterfaceMac", QVariant::fromValue(value)); }

Q_SIGNALS:
    void currentTestChanged(Test value);
    void selectedInterfaceMacChanged(QString value);
    void speedtestDownloadSpeedChanged(float value);
    void speedtestUploadSpeedChanged(float value);
    void speedtestStateChanged(int value);
    void started(Test test, QJsonObject report);
    void updated(Test test, QJsonObject report);
    void finished(Test test, QJsonObject report);
    void errorOccurred(Test test, QString error);
};

} // namespace qmlfakes
