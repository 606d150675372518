#include "sysmon/SysMonController.h"

#include "app/log/Log.h"
#include "app/storage/StorageSetting.h"

#include <QQmlEngine>

namespace {

SysMonController* theInstance = nullptr;

bool isUnknownCpu(const QString& name)
{
    return name.compare(QLatin1String("UNKNOWN_CPU"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("UNKOWN_CPU"), Qt::CaseInsensitive) == 0;
}

} // namespace

SysMonController::SysMonController(std::unique_ptr<SystemTelemetry> source, StorageSetting* setting, QObject* parent)
    : QObject(parent)
    , telemetry(std::move(source))
    , enabledSetting(setting)
{
    if (telemetry) {
        cpu = telemetry->cpuName().trimmed();
        if (isUnknownCpu(cpu))
            cpu.clear();
        gpu = telemetry->gpuName();
    }
    isAvailable = telemetry && !cpu.isEmpty();
    if (!theInstance)
        theInstance = this;
}

SysMonController::~SysMonController()
{
    endThread();
    if (theInstance == this)
        theInstance = nullptr;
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
    enabledSetting->write(int(value));
    startCount = 0;
    endThread();
    if (!value)
        Q_EMIT hideOverlay();
    Q_EMIT enabledChanged(value);
}

void SysMonController::start()
{
    if (!isAvailable)
        return;
    if (!enabled()) {
        LOG(info, "[SystemMonitor] Won't be started because it's disabled");
        return;
    }
    if (startCount++ > 0)
        return;
    {
        std::lock_guard lock(mutex);
        stopping = false;
    }
    worker = std::thread([this] { run(); });
    LOG(info, "[SystemMonitor] started");
}

void SysMonController::stop()
{
    if (startCount == 0)
        return;
    if (--startCount == 0)
        endThread();
}

void SysMonController::endThread()
{
    if (!worker.joinable())
        return;
    LOG(info, "[SystemMonitor] stopping...");
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
    LOG(info, "[SystemMonitor] stopped");
}

// The telemetry thread: the modules' name once, then a reading per tick until asked to stop.
// Results reach the GUI thread queued on this object, so none arrives after it is gone.
void SysMonController::run()
{
    if (const auto name = telemetry->ramName())
        QMetaObject::invokeMethod(
            this, [this, name = *name] { publishRamName(name); }, Qt::QueuedConnection);
    else
        LOG(warning, "[SystemMonitor] some RAM information is unavailable");
    std::unique_lock lock(mutex);
    while (!stopping) {
        lock.unlock();
        const TelemetrySample sample = telemetry->sample();
        QMetaObject::invokeMethod(
            this, [this, sample] { publish(sample); }, Qt::QueuedConnection);
        lock.lock();
        wake.wait_for(lock, tickInterval, [this] { return stopping; });
    }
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
    update(sample.gpuFreq, &Figures::gpuFreq, &SysMonController::gpuFreqChanged);
    update(sample.systemGpuUsage, &Figures::systemGpuUsage, &SysMonController::systemGpuUsageChanged);
    update(sample.ramUsage, &Figures::ramUsage, &SysMonController::ramUsageChanged);
    update(sample.ramTotal, &Figures::ramTotal, &SysMonController::ramTotalChanged);
    update(sample.ramUsed, &Figures::ramUsed, &SysMonController::ramUsedChanged);
}
