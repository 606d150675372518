#include "sysmon/SysMonController.h"

#include "app/log/Log.h"
#include "app/services/OverlaySource.h"
#include "app/storage/StorageSetting.h"
#include "sysmon/LaunchChecks.h"

#include <QQmlEngine>

namespace {

SysMonController* theInstance = nullptr;

// The names the frame-statistics library gives a processor it cannot name (its own spelling too).
bool isUnknownCpu(const QString& name)
{
    return name == QLatin1String("UNKNOWN_CPU") || name == QLatin1String("UNKOWN_CPU");
}

} // namespace

SysMonController::SysMonController(
    std::unique_ptr<SystemTelemetry> source, StorageSetting* setting, Environment environment, QObject* parent)
    : QObject(parent)
    , telemetry(std::move(source))
    , enabledSetting(setting)
    , perfCounters(environment.perfCounters ? *environment.perfCounters : PerfCounterQuery::Calls::system())
{
    // Asked by the switch even when nothing of it is relayed.
    overlaySource = environment.overlay;
    if (construct(environment))
        linkOverlay(environment.overlay);
    if (!theInstance)
        theInstance = this;
}

SysMonController::~SysMonController()
{
    if (worker)
        stopTelemetry(true);
    if (frameQuery)
        pmFreeFrameQuery(frameQuery);
    if (fpsQuery)
        pmFreeDynamicQuery(fpsQuery);
    if (session)
        pmCloseSession(session);
    if (theInstance == this)
        theInstance = nullptr;
}

// The checks of the machine in their order; false, logged, at the first that fails.
bool SysMonController::construct(const Environment& environment)
{
    if (Log::exists()) {
        logRunAsAdminFlag();
        logSecureLocation();
    }
    uiAccessGranted = environment.uiAccess ? environment.uiAccess() : true;
    if (!uiAccessGranted) {
        Q_EMIT fseSupportedChanged(false);
        LOG(warning, "[SystemMonitor] uiAccess not granted, overlay won't work in FSE mode");
    }
    if (environment.perfCountersDisabled && environment.perfCountersDisabled()) {
        unavailable("[SystemMonitor] Not available, because performance counters are disabled");
        return false;
    }
    try {
        if (environment.virtualMachine && environment.virtualMachine() != 0) {
            unavailable("[SystemMonitor] Not available, because virtual machine detected");
            return false;
        }
    } catch (const std::exception&) {
        // A machine that cannot be told is measured as a physical one.
    }
    if (!telemetry) {
        unavailable("[SystemMonitor] Not available: no source of the machine's figures");
        return false;
    }
    const PM_STATUS opened = pmOpenSession(&session);
    if (opened != PM_STATUS_SUCCESS) {
        session = nullptr;
        LOG(warning, makeFormat("[SystemMonitor] Not available: status=%1%") % opened);
        unavailable(nullptr);
        return false;
    }
    if (const PM_STATUS flushed = pmSetEtwFlushPeriod(session, 8); flushed != PM_STATUS_SUCCESS)
        LOG(warning, makeFormat("[SystemMonitor] Could not set ETW flush period: status=%1%") % flushed);
    cpu = telemetry->cpuName().trimmed();
    if (isUnknownCpu(cpu))
        cpu.clear();
    if (cpu.isEmpty()) {
        unavailable("[SystemMonitor] Not available, because of empty cpu name (performance counters unavailable?)");
        return false;
    }
    Q_EMIT cpuNameChanged(cpu);
    gpu = telemetry->gpuName().trimmed();
    if (!gpu.isEmpty())
        Q_EMIT gpuNameChanged(gpu);
    return openFrameStatistics();
}

void SysMonController::unavailable(const char* why)
{
    if (why)
        LOG(warning, why);
    isAvailable = false;
    Q_EMIT availableChanged(false);
}

// The frame query (the present mode of every frame) and the frame-rate query.
bool SysMonController::openFrameStatistics()
{
    frameElements = { PM_QUERY_ELEMENT { PM_METRIC_PRESENT_MODE, PM_STAT_NONE, 0, 0, 0, 0 } };
    if (const PM_STATUS status
        = pmRegisterFrameQuery(session, &frameQuery, frameElements.data(), frameElements.size(), &frameBlobSize);
        status != PM_STATUS_SUCCESS) {
        frameQuery = nullptr;
        LOG(warning, makeFormat("[SystemMonitor] Register frame query failed: status=%1%") % status);
        unavailable(nullptr);
        return false;
    }
    frameBuffer.assign(std::size_t(frameBlobSize) * frameBatch, 0);
    fpsElements = { PM_QUERY_ELEMENT { PM_METRIC_PRESENTED_FPS, PM_STAT_AVG, 0, 0, 0, 0 } };
    if (const PM_STATUS status
        = pmRegisterDynamicQuery(session, &fpsQuery, fpsElements.data(), fpsElements.size(), 1000.0, 32.0);
        status != PM_STATUS_SUCCESS) {
        fpsQuery = nullptr;
        LOG(warning, makeFormat("[SystemMonitor] Register dynamic query failed: status=%1%") % status);
        unavailable(nullptr);
        return false;
    }
    std::size_t size = 0;
    for (const auto& element : fpsElements)
        size += element.dataSize;
    fpsBuffer.assign(size, 0);
    return true;
}

void SysMonController::linkOverlay(OverlaySource* source)
{
    if (!source)
        return;
    connect(source, &OverlaySource::show, this, [this] {
        overlayVisible = true;
        if (enabled())
            Q_EMIT showOverlay();
    });
    connect(source, &OverlaySource::hide, this, [this] {
        overlayVisible = false;
        Q_EMIT hideOverlay();
    });
    connect(source, &OverlaySource::appPingChanged, this,
        [this](int value) { setOverlayFigure(&OverlayFigures::ping, value, &SysMonController::overlayPingChanged); });
    connect(source, &OverlaySource::screenXChanged, this, [this](int value) {
        setOverlayFigure(&OverlayFigures::screenX, value, &SysMonController::overlayScreenXChanged);
    });
    connect(source, &OverlaySource::screenYChanged, this, [this](int value) {
        setOverlayFigure(&OverlayFigures::screenY, value, &SysMonController::overlayScreenYChanged);
    });
    connect(source, &OverlaySource::screenWidthChanged, this, [this](int value) {
        setOverlayFigure(&OverlayFigures::screenWidth, value, &SysMonController::overlayScreenWidthChanged);
    });
    connect(source, &OverlaySource::appPidChanged, this, [this](std::uint32_t pid) { trackedPid = pid; });
    // Present-mode changes are published on the GUI thread, where the overlay lives.
    connect(this, &SysMonController::presentModeChanged, source, &OverlaySource::raiseOverlayWindow);
    trackedPid = source->appPid();
    overlayVisible = source->isVisible();
    setOverlayFigure(&OverlayFigures::screenX, source->screenX(), &SysMonController::overlayScreenXChanged);
    setOverlayFigure(&OverlayFigures::screenY, source->screenY(), &SysMonController::overlayScreenYChanged);
    setOverlayFigure(&OverlayFigures::screenWidth, source->screenWidth(), &SysMonController::overlayScreenWidthChanged);
}

void SysMonController::setOverlayFigure(int OverlayFigures::*field, int value, void (SysMonController::*changed)(int))
{
    if (overlay.*field == value)
        return;
    overlay.*field = value;
    Q_EMIT(this->*changed)(value);
}

SysMonController* SysMonController::instance()
{
    return theInstance;
}

SysMonController* SysMonController::create(QQmlEngine* engine, QJSEngine*)
{
    if (!theInstance) {
        LOG(error, "[SystemMonitor] No system monitor for QML");
        return nullptr;
    }
    if (engine && engine->thread() != theInstance->thread()) {
        LOG(error, "[SystemMonitor] The QML engine does not run on the monitor's thread");
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(theInstance, QQmlEngine::CppOwnership);
    return theInstance;
}

bool SysMonController::enabled() const
{
    return enabledSetting && enabledSetting->read().toBool();
}

void SysMonController::setEnabled(bool value)
{
    if (!enabledSetting || value == enabled())
        return;
    if (!enabledSetting->write(int(value))) {
        // The switch goes back to the stored state.
        Q_EMIT enabledChanged(enabled());
        return;
    }
    // The thread ends whichever way the switch goes; switching on never starts it.
    if (startCount > 0)
        stopTelemetry(true);
    if (value && overlaySource && overlaySource->isVisible())
        Q_EMIT showOverlay();
    if (!value)
        Q_EMIT hideOverlay();
    Q_EMIT enabledChanged(value);
}

void SysMonController::resetEnabled()
{
    if (enabled())
        setProperty("enabled", false);
}

bool SysMonController::start()
{
    if (!isAvailable)
        return false;
    if (!enabled()) {
        LOG(debug, "[SystemMonitor] Won't be started because it's disabled");
        return false;
    }
    if (startCount == 0) {
        std::lock_guard lock(mutex);
        running = true;
        worker.emplace([this] { run(); });
        LOG(debug, "[SystemMonitor] started");
    }
    ++startCount;
    return true;
}

void SysMonController::stop()
{
    stopTelemetry(false);
}

void SysMonController::stopTelemetry(bool force)
{
    if (startCount <= 0)
        return;
    if (force)
        startCount = 0;
    else if (--startCount > 0)
        return;
    {
        std::lock_guard lock(mutex);
        running = false;
    }
    wake.notify_all();
    LOG(debug, "[SystemMonitor] stopping...");
    if (worker) {
        worker->join();
        worker.reset();
    }
    LOG(debug, "[SystemMonitor] stopped");
}

void SysMonController::publishRamName(const QString& name)
{
    if (name == ram)
        return;
    ram = name;
    Q_EMIT ramNameChanged(ram);
}

void SysMonController::publish(const TelemetrySample& sample)
{
    const auto update
        = [this](const std::optional<int>& value, int Figures::*field, void (SysMonController::*changed)(int)) {
              if (!value || *value == current.*field)
                  return;
              current.*field = *value;
              Q_EMIT(this->*changed)(*value);
          };
    update(sample.cpuUsage, &Figures::cpuUsage, &SysMonController::cpuUsageChanged);
    update(sample.cpuFreq, &Figures::cpuFreq, &SysMonController::cpuFreqChanged);
    update(sample.gpuUsage, &Figures::gpuUsage, &SysMonController::gpuUsageChanged);
    update(sample.gpuFreq, &Figures::gpuFreq, &SysMonController::gpuFreqChanged);
    update(sample.systemGpuUsage, &Figures::systemGpuUsage, &SysMonController::systemGpuUsageChanged);
    update(sample.ramUsage, &Figures::ramUsage, &SysMonController::ramUsageChanged);
    update(sample.ramTotal, &Figures::ramTotal, &SysMonController::ramTotalChanged);
    update(sample.ramUsed, &Figures::ramUsed, &SysMonController::ramUsedChanged);
}

void SysMonController::publishFrames(std::optional<int> fps, std::optional<int> presentMode)
{
    if (fps && *fps != current.fps) {
        current.fps = *fps;
        Q_EMIT fpsChanged(current.fps);
    }
    if (presentMode && *presentMode != current.presentMode) {
        current.presentMode = *presentMode;
        Q_EMIT presentModeChanged(current.presentMode);
    }
}

const char* SysMonController::presentModeName(int mode)
{
    switch (mode) {
    case 0: return "Unknown";
    case 1: return "Hardware: Legacy Flip";
    case 2: return "Hardware: Legacy Copy to Front Buffer";
    case 3: return "Hardware: Independent Flip";
    case 4: return "Composed: Flip";
    case 5: return "Composed: Copy with GPU GDI";
    case 6: return "Composed: Copy with CPU GDI";
    case 8: return "Hardware Composed: Independent Flip";
    default: return "Invalid";
    }
}
