#include "tweaks/ram/RamOptimizer.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "tweaks/processes/DesktopEntries.h"

#include <QDateTime>
#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {
RamOptimizer::Options ramOptionsWithDefaults(RamOptimizer::Options options)
{
    if (!options.makeCleanup)
        options.makeCleanup = [] { return std::make_unique<RamCleanup>(); };
    if (!options.memoryStatus)
        options.memoryStatus = [](int& error) -> std::optional<win::MemoryStatus> {
            win::MemoryStatus status;
            error = win::globalMemoryStatus(status);
            if (error)
                return std::nullopt;
            return status;
        };
    if (!options.productName)
        options.productName = fileProductName;
    if (!options.now)
        options.now = [] { return QDateTime::currentSecsSinceEpoch(); };
    return options;
}
} // namespace

RamOptimizer::RamOptimizer(QObject* parent)
    : RamOptimizer(Options {}, parent)
{
}

RamOptimizer::RamOptimizer(Options options, QObject* parent)
    : QObject(parent)
    , options(ramOptionsWithDefaults(std::move(options)))
{
    loadExceptions();
    if (auto* store = this->options.storage) {
        const auto stored = static_cast<quint64>(store->ramOptimizer.lastOptimizationTstamp.read().toLongLong());
        change(lastRun, stored, &RamOptimizer::lastRunTstampChanged);
        const int type = store->ramOptimizer.optimizeRoutineType.read().toInt();
        change(routine, static_cast<RoutineType>(type), &RamOptimizer::routineTypeChanged);
        const QVariant hours = store->ramOptimizer.optimizeRoutineCycleH.read();
        change(cycle, hours.isValid() ? hours.toInt() : 12, &RamOptimizer::routineCycleChanged);
    }
    statsTimer.setInterval(this->options.statsInterval);
    connect(&statsTimer, &QTimer::timeout, this, &RamOptimizer::updateStats);
}

RamOptimizer::~RamOptimizer()
{
    // The tasks refer to this object and its back-end: end the run early and wait for both.
    stopRequested.exchange(true);
    runTask.waitForFinished();
    measureTask.waitForFinished();
}

template <class T, class Signal> void RamOptimizer::change(T& member, T value, Signal signal)
{
    if (member == value)
        return;
    member = value;
    if constexpr (std::is_invocable_v<Signal, RamOptimizer*, T>)
        Q_EMIT(this->*signal)(value);
    else
        Q_EMIT(this->*signal)();
}

RamCleanup& RamOptimizer::backEnd()
{
    if (!cleanup)
        cleanup = options.makeCleanup();
    return *cleanup;
}

bool RamOptimizer::isAvailable()
{
    return backEnd().available();
}

std::uint64_t RamOptimizer::usedPhysicalMemory()
{
    int error = 0;
    const auto status = options.memoryStatus(error);
    if (!status) {
        LOG(error, makeFormat("[RamCleanup] Could not get RAM usage: %1%") % static_cast<unsigned>(error));
        return 0;
    }
    return status->totalPhys - status->availPhys;
}

void RamOptimizer::onStartPeriodicStatsUpdate()
{
    cleanableEstimate = 0;
    estimateTicks = estimateRefreshTicks;
    statsTimer.start(options.statsInterval);
}

void RamOptimizer::onStopPeriodicStatsUpdate()
{
    statsTimer.stop();
}

void RamOptimizer::updateStats()
{
    int error = 0;
    const auto status = options.memoryStatus(error);
    if (!status) {
        LOG(error, makeFormat("[RamCleanup] Could not get RAM usage: %1%") % static_cast<unsigned>(error));
        return;
    }
    if (!backEnd().available()) {
        LOG(error, "[RamCleanup] Unavailable");
        return;
    }
    const std::uint64_t totalBytes = status->totalPhys;
    const std::uint64_t avail = status->availPhys;
    // A machine that reports no memory at all gives no shares rather than a division by zero.
    const std::uint64_t divisor = std::max<std::uint64_t>(totalBytes, 1);
    change(used, static_cast<int>((totalBytes - avail) >> 20), &RamOptimizer::ramUsedChanged);
    change(total, static_cast<int>(totalBytes >> 20), &RamOptimizer::ramTotalChanged);
    change(usagePerc, static_cast<int>((totalBytes - avail) * 100 / divisor), &RamOptimizer::ramUsagePercChanged);

    const auto delta = static_cast<std::int64_t>(lastAvailPhys - avail);
    if (delta < -estimateAdjustLimit || delta > estimateAdjustLimit)
        measureAsked = true;
    if (ticksSinceMeasure < measureSpacingTicks)
        ++ticksSinceMeasure;
    // The first tick, the one after a run and the refresh measure at once; what a move of memory
    // or an empty estimate asks for waits for its spacing since the last measurement.
    const bool refresh = estimateTicks >= estimateRefreshTicks;
    const bool wanted = refresh || measureAsked || cleanableEstimate == 0;
    if (wanted && (refresh || ticksSinceMeasure >= measureSpacingTicks)) {
        if (!measuring) {
            measuring = true;
            measureAsked = false;
            ticksSinceMeasure = 0;
            startMeasurement();
        }
    } else if (cleanableEstimate != 0) {
        if (delta >= 0)
            cleanableEstimate += static_cast<std::uint64_t>(delta);
        else if (cleanableEstimate > static_cast<std::uint64_t>(-delta))
            cleanableEstimate -= static_cast<std::uint64_t>(-delta);
        else
            cleanableEstimate = 0;
        ++estimateTicks;
    }
    lastAvailPhys = avail;

    change(wsSize, static_cast<int>(cleanableEstimate >> 20), &RamOptimizer::workingSetSizeChanged);
    change(wsPerc, static_cast<int>(std::min<std::uint64_t>(cleanableEstimate * 100 / divisor, 100)),
        &RamOptimizer::workingSetSizePercChanged);
    change(needed, wsPerc >= neededPercent, &RamOptimizer::ramOptimizationNeededChanged);
    checkNeedsCleaning();
}

void RamOptimizer::startMeasurement()
{
    RamCleanup* backend = cleanup.get();
    measureTask = QtConcurrent::run([this, backend] {
        const std::uint64_t result = backend->totalProcessesWorkingSet();
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                cleanableEstimate = result;
                estimateTicks = 0;
                measuring = false;
            },
            Qt::QueuedConnection);
    });
}

void RamOptimizer::checkNeedsCleaning()
{
    if (!needed || running || routine != NeedsCleaningDetection)
        return;
    // In 100-nanosecond units, compared as signed numbers, so that a stored time in the future
    // waits rather than wraps.
    const std::int64_t now = options.now() * 10'000'000;
    const std::int64_t last = static_cast<std::int64_t>(lastRun) * 10'000'000;
    // A stored cycle below one hour (which the screen shows as 1 h) waits one hour, so that it
    // never cleans at every tick.
    if (now - last < static_cast<std::int64_t>(std::max(cycle, 1)) * 36'000'000'000)
        return;
    LOG(debug, "[RamOptimizer] Starting automatic optimization by NeedsCleaningDetection routine");
    optimizeRam();
}

bool RamOptimizer::optimizeRam()
{
    if (!backEnd().available())
        return false;
    if (running) {
        LOG(warning, "[RamCleanup] Already in progress");
        return false;
    }
    const std::uint64_t before = usedPhysicalMemory();
    running = true;
    Q_EMIT optimizationRunningChanged(true);
    LOG(info, "[RamCleanup] Starting");
    stopRequested.exchange(false);
    RamCleanup* backend = cleanup.get();
    runTask = QtConcurrent::run([this, backend, before] {
        std::unordered_set<std::wstring> excepted;
        {
            std::lock_guard lock(exceptionsMutex);
            excepted = exceptionPaths;
        }
        bool success = backend->optimizeProcessesWorkingSet(excepted, &stopRequested);
        if (stopRequested.load())
            success = false;
        // The later steps' results are not the run's: it succeeded when working sets were emptied.
        for (auto step :
            { &RamCleanup::optimizeSystemWorkingSet, &RamCleanup::flushModifiedPagesList, &RamCleanup::combinePages }) {
            if (stopRequested.load()) {
                success = false;
                break;
            }
            (backend->*step)();
        }
        if (stopRequested.load())
            success = false;
        LOG(debug, "[RamCleanup] Finalizing");
        QMetaObject::invokeMethod(
            this,
            [this, before, success] {
                QTimer::singleShot(
                    options.finalizeDelay, this, [this, before, success] { finishRun(before, success); });
            },
            Qt::QueuedConnection);
    });
    return true;
}

void RamOptimizer::finishRun(std::uint64_t before, bool success)
{
    running = false;
    Q_EMIT optimizationRunningChanged(false);
    cleanableEstimate = 0;
    estimateTicks = estimateRefreshTicks;
    lastRun = static_cast<quint64>(options.now());
    // The time shown is this run's; a store that refuses it shows the last one stored after a restart.
    if (options.storage && !options.storage->ramOptimizer.lastOptimizationTstamp.write(static_cast<qint64>(lastRun)))
        LOG(warning, "[RamOptimizer] The time of the run was not stored");
    Q_EMIT lastRunTstampChanged();
    if (stopRequested.load())
        return;
    const std::uint64_t after = usedPhysicalMemory();
    const int mbSaved = static_cast<int>((after < before ? before - after : 0) >> 20);
    LOG(debug, makeFormat("[RamCleanup] Completed: success=%1%, %2% MB saved") % (success ? 1 : 0) % mbSaved);
    Q_EMIT ramOptimizationDone(success, mbSaved);
}

void RamOptimizer::abortOptimization()
{
    if (!running || stopRequested.load())
        return;
    stopRequested.exchange(true);
    LOG(debug, "[RamCleanup] Stop the running optimization");
}

void RamOptimizer::onAppSessionStarted()
{
    if (running || routine != AppSessionStarted)
        return;
    LOG(debug, "[RamOptimizer] Starting optimization by GameConnection routine");
    optimizeRam();
}

void RamOptimizer::setRoutineType(RoutineType value)
{
    if (value == routine)
        return;
    // Kept only once stored, so a restart finds the routine the screen showed.
    if (options.storage && !options.storage->ramOptimizer.optimizeRoutineType.write(static_cast<int>(value))) {
        LOG(error, "[RamCleanup] the routine could not be stored; it stays as it was");
        Q_EMIT routineTypeChanged();
        return;
    }
    const RoutineType old = routine;
    routine = value;
    Q_EMIT routineTypeChanged();
    // A routine just chosen may clean at the next tick, whenever the last run was.
    if (old == NotSet && value != NotSet)
        lastRun = 0;
}

void RamOptimizer::setRoutineCycle(int hours)
{
    if (hours == cycle)
        return;
    if (options.storage && !options.storage->ramOptimizer.optimizeRoutineCycleH.write(hours)) {
        LOG(error, "[RamCleanup] the routine's interval could not be stored; it stays as it was");
        Q_EMIT routineCycleChanged();
        return;
    }
    cycle = hours;
    Q_EMIT routineCycleChanged();
}
