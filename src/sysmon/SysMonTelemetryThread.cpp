// The system monitor's telemetry thread: one reading of the machine and of the tracked game's
// frames per cycle, then a wait of `tickInterval` that a stop ends at once. Results reach the GUI
// thread queued on the monitor, so none arrives after it is gone.
#include "sysmon/SysMonController.h"

#include "app/log/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void SysMonController::run()
{
    if (!ramNameRead && !ramInfoFailed) {
        if (const auto name = telemetry->ramName()) {
            ramNameRead = true;
            QMetaObject::invokeMethod(
                this, [this, name = *name] { publishRamName(name); }, Qt::QueuedConnection);
        } else {
            LOG(warning, "[SystemMonitor] some RAM information is unavailable");
            ramInfoFailed = true;
        }
    }
    gpuEngineCounter = perfCounters.addCounter(L"\\GPU Engine(*)\\Utilization Percentage");
    if (gpuEngineCounter)
        LOG(debug, "[SystemMonitor] global gpu utilization counter enabled");
    std::uint32_t pid = trackedPid;
    if (pid != 0)
        startTracking(pid);
    std::unique_lock lock(mutex, std::defer_lock);
    for (;;) {
        TelemetrySample sample = telemetry->sample();
        if (const auto engines = readSystemGpuUsage())
            sample.systemGpuUsage = engines;
        QMetaObject::invokeMethod(
            this, [this, sample] { publish(sample); }, Qt::QueuedConnection);
        if (pid != 0)
            readFrameData(pid);
        lock.lock();
        // Taken after the readings: a cycle lasts the interval plus what the readings take.
        const auto deadline = std::chrono::steady_clock::now() + tickInterval;
        wake.wait_until(lock, deadline, [this] { return !running; });
        if (!running)
            break;
        const std::uint32_t next = trackedPid;
        if (next != pid) {
            if (pid != 0)
                stopTracking(pid);
            if (next != 0)
                startTracking(next);
            switchedProcess();
        }
        lock.unlock();
        pid = next;
    }
    lock.unlock();
    if (pid != 0)
        stopTracking(pid);
    if (gpuEngineCounter) {
        perfCounters.removeCounter(gpuEngineCounter);
        gpuEngineCounter = nullptr;
    }
}

// The load of every graphics engine instance, summed and capped at 100; nothing without the
// counter or its values.
std::optional<int> SysMonController::readSystemGpuUsage()
{
    if (!gpuEngineCounter)
        return std::nullopt;
    const auto values
        = perfCounters.formattedCounterArray(gpuEngineCounter, win::PDH_FMT_DOUBLE | win::PDH_FMT_NOCAP100);
    if (values.empty())
        return std::nullopt;
    double sum = 0;
    for (const auto& value : values)
        sum += value.doubleValue;
    return static_cast<int>(std::lround(std::min(sum, 100.0)));
}

bool SysMonController::startTracking(std::uint32_t pid)
{
    if (const PM_STATUS status = pmStartTrackingProcess(session, pid); status != PM_STATUS_SUCCESS) {
        LOG(error, makeFormat("[SystemMonitor] could not start tracking PID %1%: %2%") % pid % status);
        return false;
    }
    LOG(debug, makeFormat("[SystemMonitor] now tracking PID %1%") % pid);
    return true;
}

void SysMonController::stopTracking(std::uint32_t pid)
{
    pmStopTrackingProcess(session, pid);
}

// A new process: its own failures are reported afresh, and nothing of the old one is shown.
void SysMonController::switchedProcess()
{
    frameDataErrorLogged = false;
    dynamicDataErrorLogged = false;
    threadPresentMode = -1;
    QMetaObject::invokeMethod(
        this, [this] { publishFrames(0, -1); }, Qt::QueuedConnection);
}

void SysMonController::readFrameData(std::uint32_t pid)
{
    std::uint32_t last = 0;
    for (;;) {
        std::uint32_t count = frameBatch;
        const PM_STATUS status = pmConsumeFrames(frameQuery, pid, frameBuffer.data(), &count);
        if (status != PM_STATUS_SUCCESS) {
            if (!frameDataErrorLogged)
                LOG(warning,
                    makeFormat("[SystemMonitor] Could not get frame data for %1%: %2% (%3% / %4%)") % pid % status
                        % count % frameBatch);
            frameDataErrorLogged = true;
            break;
        }
        if (count != 0)
            last = count;
        // A full buffer: more frames may be waiting.
        if (count != frameBatch)
            break;
    }
    if (last == 0)
        return;
    for (const auto& element : frameElements)
        if (element.metric == PM_METRIC_PRESENT_MODE) {
            std::int32_t mode = 0;
            std::memcpy(
                &mode, frameBuffer.data() + std::size_t(last - 1) * frameBlobSize + element.dataOffset, sizeof mode);
            updatePresentMode(mode);
        }
    std::uint32_t swapChains = 1;
    const PM_STATUS polled = pmPollDynamicQuery(fpsQuery, pid, fpsBuffer.data(), &swapChains);
    if (polled != PM_STATUS_SUCCESS) {
        if (!dynamicDataErrorLogged)
            LOG(warning, makeFormat("[SystemMonitor] Could not get dynamic data: %1%") % polled);
        dynamicDataErrorLogged = true;
        return;
    }
    for (const auto& element : fpsElements)
        if (element.metric == PM_METRIC_PRESENTED_FPS) {
            double fps = 0;
            std::memcpy(&fps, fpsBuffer.data() + element.dataOffset, sizeof fps);
            const int whole = static_cast<int>(fps);
            QMetaObject::invokeMethod(
                this, [this, whole] { publishFrames(whole, std::nullopt); }, Qt::QueuedConnection);
        }
}

void SysMonController::updatePresentMode(int mode)
{
    if (mode == threadPresentMode)
        return;
    LOG(info,
        makeFormat("[SystemMonitor] Present mode changed: %1% -> %2% (%3%)") % presentModeName(threadPresentMode)
            % presentModeName(mode) % mode);
    if (isAvailable && overlayVisible && (mode == 1 || mode == 2))
        LOG(warning,
            makeFormat("[SystemMonitor] Legacy fullscreen present mode detected (%1%): the overlay won't show")
                % presentModeName(mode));
    threadPresentMode = mode;
    QMetaObject::invokeMethod(
        this, [this, mode] { publishFrames(std::nullopt, mode); }, Qt::QueuedConnection);
}
