#pragma once

#include "diagnostics/pingers/Pinger.h"
#include "diagnostics/speedtest/Speedtest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class DiagnosticTest;
class DiagnosticToolsContext;
class Mtr;
class QJSEngine;
class QQmlEngine;

// The native side of the network analyzer's on-demand tests: one DNS, ping or speed test at a
// time, and beside it at most one MTR test. Each test is bound to the interface the screen chose
// by MAC address (empty: the primary one) and reported to QML as report objects through
// `started`, `updated`, `finished` and `errorOccurred`; a failing test sends `finished` (without
// "result") before its error. The speed test's state and speeds are mirrored as properties; the
// tools' settings and the history of finished speed tests live in the settings store.
//
// A QML singleton of module `brevano`, made by the engine on first use over the installed
// `DiagnosticToolsContext`. GUI thread only; tests are its children and are released with
// deleteLater when they finish or when their start is refused.
class ScannerController : public QObject {
    Q_OBJECT
    Q_PROPERTY(Test currentTest READ currentTest NOTIFY currentTestChanged)
    Q_PROPERTY(QString selectedInterfaceMac READ selectedInterfaceMac WRITE setSelectedInterfaceMac RESET
            resetSelectedInterfaceMac NOTIFY selectedInterfaceMacChanged)
    Q_PROPERTY(Speedtest::State speedtestState READ speedtestState NOTIFY speedtestStateChanged)
    Q_PROPERTY(float speedtestDownloadSpeed READ speedtestDownloadSpeed NOTIFY speedtestDownloadSpeedChanged)
    Q_PROPERTY(float speedtestUploadSpeed READ speedtestUploadSpeed NOTIFY speedtestUploadSpeedChanged)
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
    enum class Test { NoTest = 0, Dns = 1, Ping = 2, Speedtest = 3, Mtr = 4 };
    Q_ENUM(Test)

    static constexpr int historyLimit = 20;
    static constexpr int dnsTestMs = 5000;
    static constexpr int minIntervalMs = 500;

    explicit ScannerController(QObject* parent = nullptr);
    ~ScannerController() override;

    // The QML engine's instance (the engine is its parent).
    static ScannerController* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    static QString testName(Test test);

    Test currentTest() const { return currentTest_; }
    QString selectedInterfaceMac() const { return selectedInterfaceMac_; }
    ::Speedtest::State speedtestState() const { return speedtestState_; }
    float speedtestDownloadSpeed() const { return downloadSpeed; }
    float speedtestUploadSpeed() const { return uploadSpeed; }

    int pingIntervalMs() const;
    int tcpPingIntervalMs() const;
    int mtrIntervalMs() const;
    int mtrPingSize() const;
    int tcpPort() const;
    void setPingIntervalMs(int value);
    void setTcpPingIntervalMs(int value);
    void setMtrIntervalMs(int value);
    void setMtrPingSize(int value);
    void setTcpPort(int value);
    int defaultPingIntervalMs() const { return 1000; }
    int defaultTcpPingIntervalMs() const { return 1000; }
    int defaultMtrIntervalMs() const { return 1000; }
    int defaultTcpPort() const { return 0; }

    Q_INVOKABLE bool startPingTest(Pinger::Protocol proto, const QString& host, int pingCount = 4, int port = 0);
    Q_INVOKABLE bool startDnsTest(const QString& host);
    Q_INVOKABLE bool startSpeedtest(bool testDl = true, bool testUl = true, bool bufferbloat = false);
    Q_INVOKABLE bool startMtrTest(const QString& host);
    // `stop` ends the running test and the trace; `stopTest` the test only, `stopMtr` the trace
    // only (a ping stopped beside a trace leaves the trace running).
    Q_INVOKABLE void stop();
    Q_INVOKABLE void stopTest();
    Q_INVOKABLE void stopMtr();
    Q_INVOKABLE QJsonArray getSpeedtestHistory() const;
    // The interfaces a test can run over (those with an address to bind it to), by priority: each
    // the interface model's record, with the provider and public address a test's report gives
    // for it, so that the choice of interface and the test's result name them alike.
    Q_INVOKABLE QJsonArray testInterfaces() const;
    Q_INVOKABLE void resetPingIntervalMs();
    Q_INVOKABLE void resetTcpPingIntervalMs();
    Q_INVOKABLE void resetMtrIntervalMs();
    Q_INVOKABLE void resetMtrPingSize();
    Q_INVOKABLE void resetTcpPort();

public Q_SLOTS:
    void setSelectedInterfaceMac(const QString& val);
    void resetSelectedInterfaceMac();

Q_SIGNALS:
    void currentTestChanged(ScannerController::Test value);
    void selectedInterfaceMacChanged(const QString& value);
    void speedtestStateChanged(::Speedtest::State value);
    void speedtestDownloadSpeedChanged(float value);
    void speedtestUploadSpeedChanged(float value);
    void errorOccurred(ScannerController::Test test, const QString& error);
    void started(ScannerController::Test test, const QJsonObject& report);
    void updated(ScannerController::Test test, const QJsonObject& report);
    void finished(ScannerController::Test test, const QJsonObject& report);
    void pingIntervalMsChanged(int val);
    void tcpPingIntervalMsChanged(int val);
    void mtrIntervalMsChanged(int val);
    void mtrPingSizeChanged(int val);
    void tcpPortChanged(int val);

private:
    struct Binding {
        std::optional<QJsonObject> interfaceJson;
        QHostAddress address;
        QJsonObject startKeys;
    };

    // The interface of the next test and the start keys of its report; none when the start is
    // refused (logged).
    std::optional<Binding> chooseInterface();
    // `accepted` runs once the start is taken, before it is announced: a refusal changes nothing.
    bool startTest(DiagnosticTest* test, Test kind, const std::function<void()>& accepted = {});
    bool startMtr(::Mtr* test);
    void onFinished(Test kind, DiagnosticTest::Result* result);
    void onMtrFinished(DiagnosticTest::Result* result);
    void addToHistory(const QJsonObject& report);
    void setCurrentTest(Test value);
    void setSpeedtestState(::Speedtest::State value);
    void setDownloadSpeed(float value);
    void setUploadSpeed(float value);
    int readInterval(bool tcp) const;
    void writeInterval(bool tcp, int value);

    DiagnosticToolsContext& context;
    Test currentTest_ = Test::NoTest;
    ::Speedtest::State speedtestState_ = ::Speedtest::Ready;
    float downloadSpeed = 0;
    float uploadSpeed = 0;
    QJsonObject report;
    std::chrono::steady_clock::time_point startTime;
    QPointer<DiagnosticTest> testObject;
    bool stoppedByUser = false;
    QJsonObject mtrReport;
    std::chrono::steady_clock::time_point mtrStartTime;
    QPointer<::Mtr> mtrTestObject;
    QString selectedInterfaceMac_;
};
