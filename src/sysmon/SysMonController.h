#pragma once

#include "sysmon/SystemTelemetry.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class QJSEngine;
class QQmlEngine;
class StorageSetting;

// The QML singleton `SysMonController` of the module `brevano`: the machine's processor, graphics
// and memory figures, read on a telemetry thread every `tickInterval` while some screen has started
// it, and published as properties on the GUI thread (each change signal only when its value
// differs; every figure is 0 until the first reading).
//
// Starts are counted: the first `start` of an available, enabled monitor starts the thread and
// each `start` adds one; `stop` takes one away and, at zero, ends the thread and waits for it.
// Switching the monitor off stops it at once, whatever the count.
//
// Made by the application during its start-up (GUI thread), which keeps it for its whole run;
// the QML engine gets that instance with C++ ownership. All members are for the GUI thread.
class SysMonController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString cpuName READ cpuName CONSTANT)
    Q_PROPERTY(QString gpuName READ gpuName CONSTANT)
    Q_PROPERTY(QString ramName READ ramName NOTIFY ramNameChanged)
    Q_PROPERTY(int cpuUsage READ cpuUsage NOTIFY cpuUsageChanged)
    Q_PROPERTY(int cpuFreq READ cpuFreq NOTIFY cpuFreqChanged)
    Q_PROPERTY(int gpuFreq READ gpuFreq NOTIFY gpuFreqChanged)
    Q_PROPERTY(int systemGpuUsage READ systemGpuUsage NOTIFY systemGpuUsageChanged)
    Q_PROPERTY(int ramUsage READ ramUsage NOTIFY ramUsageChanged)
    Q_PROPERTY(int ramTotal READ ramTotal NOTIFY ramTotalChanged)
    Q_PROPERTY(int ramUsed READ ramUsed NOTIFY ramUsedChanged)

public:
    // The pause between two readings; tests shorten it.
    static inline std::chrono::milliseconds tickInterval { 250 };

    // `enabledSetting` is the stored switch ("is_enabled" of "sys_monitor__integer"); without one
    // the monitor is off and a switch is not kept.
    SysMonController(
        std::unique_ptr<SystemTelemetry> telemetry, StorageSetting* enabledSetting, QObject* parent = nullptr);
    ~SysMonController() override;

    // The instance the application made, or null.
    static SysMonController* instance();
    static SysMonController* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    bool available() const { return isAvailable; }
    bool enabled() const;
    void setEnabled(bool value);
    QString cpuName() const { return cpu; }
    QString gpuName() const { return gpu; }
    QString ramName() const { return ram; }
    int cpuUsage() const { return current.cpuUsage; }
    int cpuFreq() const { return current.cpuFreq; }
    int gpuFreq() const { return current.gpuFreq; }
    int systemGpuUsage() const { return current.systemGpuUsage; }
    int ramUsage() const { return current.ramUsage; }
    int ramTotal() const { return current.ramTotal; }
    int ramUsed() const { return current.ramUsed; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    bool isRunning() const { return worker.joinable(); }

Q_SIGNALS:
    void enabledChanged(bool value);
    void hideOverlay();
    void ramNameChanged(QString value);
    void cpuUsageChanged(int value);
    void cpuFreqChanged(int value);
    void gpuFreqChanged(int value);
    void systemGpuUsageChanged(int value);
    void ramUsageChanged(int value);
    void ramTotalChanged(int value);
    void ramUsedChanged(int value);

private:
    struct Figures {
        int cpuUsage = 0;
        int cpuFreq = 0;
        int gpuFreq = 0;
        int systemGpuUsage = 0;
        int ramUsage = 0;
        int ramTotal = 0;
        int ramUsed = 0;
    };

    void run();
    void endThread();
    void publish(const TelemetrySample& sample);
    void publishRamName(const QString& name);

    std::unique_ptr<SystemTelemetry> telemetry;
    StorageSetting* enabledSetting;
    QString cpu;
    QString gpu;
    QString ram;
    bool isAvailable = false;
    Figures current;
    int startCount = 0;

    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
};
