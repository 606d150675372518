#pragma once

#include "sysmon/PerfCounterQuery.h"
#include "sysmon/SystemTelemetry.h"

#include <PresentMonAPI2.h>

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class OverlaySource;
class QJSEngine;
class QQmlEngine;
class StorageSetting;

// What the monitor asks of the machine while it is made. An empty check passes: the
// performance counters are on, no virtual machine, the process may keep a window above games.
struct SysMonEnvironment {
    std::function<bool()> perfCountersDisabled;
    // A code other than 0 names a virtual machine; it may throw, which counts as none.
    std::function<unsigned()> virtualMachine;
    std::function<bool()> uiAccess;
    // The overlay controller to relay; none relays nothing.
    OverlaySource* overlay = nullptr;
    // The performance counters the adapters' load is read from; none: this machine's.
    std::optional<PerfCounterQuery::Calls> perfCounters;
};

// The QML singleton `SysMonController` of the module `brevano`: the machine's processor, graphics
// and memory figures and the frame rate and present mode of the game the overlay follows, read on
// a telemetry thread every `tickInterval` while some screen has started it, and published as
// properties on the GUI thread (each change signal only when its value differs). It also relays
// the overlay controller to the overlay's window: position, ping, and `show` (only while the
// user's switch is on) and `hide`.
//
// Whether the machine can be measured (`available`) is decided once, while it is made; an
// unavailable monitor never starts and relays nothing of the overlay.
//
// Starts are counted: the first `start` of an available, enabled monitor starts the thread and
// each `start` adds one; `stop` takes one away and, at zero, ends the thread and waits for it.
// Changing the switch stops it at once, whatever the count.
//
// Files: SysMonController.cpp (construction, switch, starts and stops, the overlay relay),
// SysMonTelemetryThread.cpp (the thread's loop and the frame readings).
//
// Made by the application during its start-up (GUI thread), which keeps it for its whole run;
// the QML engine gets that instance with C++ ownership. All public members are for the GUI thread.
class SysMonController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool fseSupported READ fseSupported NOTIFY fseSupportedChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled RESET resetEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString cpuName READ cpuName NOTIFY cpuNameChanged)
    Q_PROPERTY(int cpuUsage READ cpuUsage NOTIFY cpuUsageChanged)
    Q_PROPERTY(int cpuFreq READ cpuFreq NOTIFY cpuFreqChanged)
    Q_PROPERTY(QString gpuName READ gpuName NOTIFY gpuNameChanged)
    Q_PROPERTY(int gpuUsage READ gpuUsage NOTIFY gpuUsageChanged)
    Q_PROPERTY(int systemGpuUsage READ systemGpuUsage NOTIFY systemGpuUsageChanged)
    Q_PROPERTY(int gpuFreq READ gpuFreq NOTIFY gpuFreqChanged)
    Q_PROPERTY(QString ramName READ ramName NOTIFY ramNameChanged)
    Q_PROPERTY(int ramUsage READ ramUsage NOTIFY ramUsageChanged)
    Q_PROPERTY(int ramTotal READ ramTotal NOTIFY ramTotalChanged)
    Q_PROPERTY(int ramUsed READ ramUsed NOTIFY ramUsedChanged)
    Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)
    Q_PROPERTY(int presentMode READ presentMode NOTIFY presentModeChanged)
    Q_PROPERTY(int overlayPing READ overlayPing NOTIFY overlayPingChanged)
    Q_PROPERTY(int overlayScreenX READ overlayScreenX NOTIFY overlayScreenXChanged)
    Q_PROPERTY(int overlayScreenY READ overlayScreenY NOTIFY overlayScreenYChanged)
    Q_PROPERTY(int overlayScreenWidth READ overlayScreenWidth NOTIFY overlayScreenWidthChanged)

public:
    // The pause between two readings; tests shorten it.
    static inline std::chrono::milliseconds tickInterval { 250 };
    // Frames taken from the frame-statistics session per call.
    static constexpr std::uint32_t frameBatch = 32;

    using Environment = SysMonEnvironment;

    // `enabledSetting` is the stored switch ("is_enabled" of "sys_monitor__integer"); without one
    // the monitor is off and a switch is not kept.
    SysMonController(std::unique_ptr<SystemTelemetry> telemetry, StorageSetting* enabledSetting,
        Environment environment = {}, QObject* parent = nullptr);
    ~SysMonController() override;

    // The instance the application made, or null.
    static SysMonController* instance();
    static SysMonController* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    bool available() const { return isAvailable; }
    bool fseSupported() const { return uiAccessGranted; }
    bool enabled() const;
    QString cpuName() const { return cpu; }
    QString gpuName() const { return gpu; }
    QString ramName() const { return ram; }
    int cpuUsage() const { return current.cpuUsage; }
    int cpuFreq() const { return current.cpuFreq; }
    int gpuUsage() const { return current.gpuUsage; }
    int gpuFreq() const { return current.gpuFreq; }
    int systemGpuUsage() const { return current.systemGpuUsage; }
    int ramUsage() const { return current.ramUsage; }
    int ramTotal() const { return current.ramTotal; }
    int ramUsed() const { return current.ramUsed; }
    int fps() const { return current.fps; }
    int presentMode() const { return current.presentMode; }
    int overlayPing() const { return overlay.ping; }
    int overlayScreenX() const { return overlay.screenX; }
    int overlayScreenY() const { return overlay.screenY; }
    int overlayScreenWidth() const { return overlay.screenWidth; }

    // Counts a start (the first one starts sampling) and says whether it counted: it does not while
    // the monitor is unavailable or disabled. A caller stops only after a start that counted.
    Q_INVOKABLE bool start();
    Q_INVOKABLE void stop();
    bool isRunning() const { return worker.has_value(); }

    // The log's name of a present mode.
    static const char* presentModeName(int mode);

public Q_SLOTS:
    void setEnabled(bool value);
    void resetEnabled();

Q_SIGNALS:
    void availableChanged(bool value);
    void fseSupportedChanged(bool value);
    void enabledChanged(bool value);
    void cpuNameChanged(QString value);
    void cpuUsageChanged(int value);
    void cpuFreqChanged(int value);
    void gpuNameChanged(QString value);
    void gpuUsageChanged(int value);
    void systemGpuUsageChanged(int value);
    void gpuFreqChanged(int value);
    void ramNameChanged(QString value);
    void ramUsageChanged(int value);
    void ramTotalChanged(int value);
    void ramUsedChanged(int value);
    void fpsChanged(int value);
    void presentModeChanged(int value);
    void overlayPingChanged(int value);
    void overlayScreenXChanged(int value);
    void overlayScreenYChanged(int value);
    void overlayScreenWidthChanged(int value);
    void showOverlay();
    void hideOverlay();

private:
    struct Figures {
        int cpuUsage = 0;
        int cpuFreq = 0;
        int gpuUsage = 0;
        int gpuFreq = 0;
        int systemGpuUsage = 0;
        int ramUsage = 0;
        int ramTotal = 0;
        int ramUsed = 0;
        int fps = 0;
        int presentMode = -1;
    };
    struct OverlayFigures {
        int ping = 0;
        int screenX = 0;
        int screenY = 0;
        int screenWidth = 0;
    };

    bool construct(const Environment& environment);
    void unavailable(const char* why);
    bool openFrameStatistics();
    void linkOverlay(OverlaySource* source);
    void stopTelemetry(bool force);

    // SysMonTelemetryThread.cpp: the telemetry thread only.
    void run();
    bool startTracking(std::uint32_t pid);
    void stopTracking(std::uint32_t pid);
    void readFrameData(std::uint32_t pid);
    void updatePresentMode(int mode);
    void switchedProcess();
    std::optional<int> readSystemGpuUsage();

    // GUI thread: what the thread measured.
    void publish(const TelemetrySample& sample);
    void publishRamName(const QString& name);
    void publishFrames(std::optional<int> fps, std::optional<int> presentMode);
    void setOverlayFigure(int OverlayFigures::*field, int value, void (SysMonController::*changed)(int));

    std::unique_ptr<SystemTelemetry> telemetry;
    StorageSetting* enabledSetting;
    OverlaySource* overlaySource = nullptr;
    QString cpu;
    QString gpu;
    QString ram;
    bool isAvailable = true;
    bool uiAccessGranted = true;
    Figures current;
    OverlayFigures overlay;

    // The frame-statistics session and its two queries; made during construction, released by
    // the destructor, used by the telemetry thread in between.
    PM_SESSION_HANDLE session = nullptr;
    PM_FRAME_QUERY_HANDLE frameQuery = nullptr;
    std::vector<PM_QUERY_ELEMENT> frameElements;
    std::vector<std::uint8_t> frameBuffer;
    std::uint32_t frameBlobSize = 0;
    PM_DYNAMIC_QUERY_HANDLE fpsQuery = nullptr;
    std::vector<PM_QUERY_ELEMENT> fpsElements;
    std::vector<std::uint8_t> fpsBuffer;
    // Telemetry thread: each failure is logged once per tracked process.
    bool frameDataErrorLogged = false;
    bool dynamicDataErrorLogged = false;
    // Telemetry thread: the present mode it last published.
    int threadPresentMode = -1;
    // Telemetry thread: the memory's name is read at most once, successfully or not.
    bool ramNameRead = false;
    bool ramInfoFailed = false;
    // Telemetry thread: the counter of every graphics engine's load, while the thread runs.
    PerfCounterQuery perfCounters;
    win::PDH_HCOUNTER gpuEngineCounter = nullptr;

    std::optional<std::thread> worker;
    int startCount = 0;
    // The process whose frames are read; 0 for none. Written on the GUI thread.
    std::atomic<std::uint32_t> trackedPid { 0 };
    // The overlay's last request was `show`; read by the telemetry thread.
    std::atomic<bool> overlayVisible { false };
    std::mutex mutex;
    std::condition_variable wake;
    bool running = false;
};
