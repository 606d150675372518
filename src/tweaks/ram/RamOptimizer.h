#pragma once

#include "tweaks/ram/RamCleanup.h"

#include <win/memory.h>

#include <QFuture>
#include <QJsonArray>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class DiskStorage;

// The RAM cleaner of the PC boost screens (a QML singleton of module `brevano`).
//
// Statistics: between `onStartPeriodicStatsUpdate` (sign-in) and `onStopPeriodicStatsUpdate`
// (sign-out) `updateStats` runs every `statsInterval`: memory in use, total, the usage share, and
// an estimate of what a cleaning can give back (the processes' working sets, measured on the
// pool and carried forward between measurements by the changes of available memory).
//
// Cleaning: `optimizeRam` runs the four steps of `RamCleanup` on Qt's global pool, one run at a
// time; `finalizeDelay` after the worker ends the final step (GUI thread) stores the run's time
// and reports `ramOptimizationDone` with the memory freed, unless the run was stopped. Runs also
// start by themselves by the chosen routine: at every game session start (`onAppSessionStarted`,
// the application's `appSessionStarted`) or when cleaning is advisable and `routineCycle` hours
// (at least one) have passed since the last run.
//
// Exceptions: the user's programs (full executable paths) whose working sets a run leaves alone,
// kept in the settings store as a JSON array; a change applies from the next run on.
//
// Threads: the GUI thread owns every member; the worker reads only the back-end, `stopRequested`
// and its own copy of the exception paths (taken under `exceptionsMutex`); the measurement calls
// only `totalProcessesWorkingSet`. The destructor stops a run and waits for both tasks.
class RamOptimizer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ramUsed READ ramUsed NOTIFY ramUsedChanged)
    Q_PROPERTY(int ramUsagePerc READ ramUsagePerc NOTIFY ramUsagePercChanged)
    Q_PROPERTY(int ramTotal READ ramTotal NOTIFY ramTotalChanged)
    Q_PROPERTY(int workingSetSize READ workingSetSize NOTIFY workingSetSizeChanged)
    Q_PROPERTY(int workingSetSizePerc READ workingSetSizePerc NOTIFY workingSetSizePercChanged)
    Q_PROPERTY(bool ramOptimizationNeeded READ ramOptimizationNeeded NOTIFY ramOptimizationNeededChanged)
    Q_PROPERTY(bool optimizationRunning READ optimizationRunning NOTIFY optimizationRunningChanged)
    Q_PROPERTY(QJsonArray exceptions READ exceptions NOTIFY exceptionsChanged)
    Q_PROPERTY(quint64 lastRunTstamp READ lastRunTstamp NOTIFY lastRunTstampChanged)
    Q_PROPERTY(RoutineType routineType READ routineType WRITE setRoutineType NOTIFY routineTypeChanged)
    Q_PROPERTY(int routineCycle READ routineCycle WRITE setRoutineCycle NOTIFY routineCycleChanged)
public:
    enum RoutineType { NotSet = 0, AppSessionStarted = 1, NeedsCleaningDetection = 2 };
    Q_ENUM(RoutineType)

    static constexpr int estimateRefreshTicks = 120;
    static constexpr std::int64_t estimateAdjustLimit = 52428800; // 50 MiB
    static constexpr int neededPercent = 45;

    struct Options {
        // The settings; none: the defaults, nothing stored.
        DiskStorage* storage = nullptr;
        // The back-end, made at its first need; default: this machine's.
        std::function<std::unique_ptr<RamCleanup>()> makeCleanup;
        // Physical memory now; nothing when it cannot be read (the system error in `error`).
        std::function<std::optional<win::MemoryStatus>(int& error)> memoryStatus;
        // An executable's product name (empty when it has none).
        std::function<std::wstring(const std::wstring& path)> productName;
        // Seconds since 1970-01-01 UTC.
        std::function<std::int64_t()> now;
        std::chrono::milliseconds statsInterval { 1000 };
        std::chrono::milliseconds finalizeDelay { 1000 };
    };

    explicit RamOptimizer(QObject* parent = nullptr);
    RamOptimizer(Options options, QObject* parent);
    ~RamOptimizer() override;

    int ramUsed() const { return used; }
    int ramUsagePerc() const { return usagePerc; }
    int ramTotal() const { return total; }
    int workingSetSize() const { return wsSize; }
    int workingSetSizePerc() const { return wsPerc; }
    bool ramOptimizationNeeded() const { return needed; }
    bool optimizationRunning() const { return running; }
    QJsonArray exceptions() const { return exceptionsView; }
    quint64 lastRunTstamp() const { return lastRun; }
    RoutineType routineType() const { return routine; }
    void setRoutineType(RoutineType value);
    int routineCycle() const { return cycle; }
    void setRoutineCycle(int hours);

    Q_INVOKABLE bool isAvailable();
    Q_INVOKABLE bool optimizeRam();
    Q_INVOKABLE void abortOptimization();
    Q_INVOKABLE void updateStats();
    // The allow list's changes, each kept only once the store holds it (else undone): the number
    // of programs added (0: the list held them all already; -1: not stored), whether any was
    // removed, whether the list was emptied.
    Q_INVOKABLE int addExceptions(const QStringList& exePaths);
    Q_INVOKABLE bool removeExceptions(const QStringList& exePaths);
    Q_INVOKABLE bool clearExceptions();

    bool isMeasuring() const { return measuring; }

public Q_SLOTS:
    void onAppSessionStarted();
    void onStartPeriodicStatsUpdate();
    void onStopPeriodicStatsUpdate();

Q_SIGNALS:
    void ramUsedChanged(int value);
    void ramUsagePercChanged(int value);
    void ramTotalChanged(int value);
    void workingSetSizeChanged(int value);
    void workingSetSizePercChanged(int value);
    void ramOptimizationNeededChanged(bool value);
    void ramOptimizationDone(bool success, int mbSaved);
    void exceptionsChanged(const QJsonArray& exceptions);
    void lastRunTstampChanged();
    void routineTypeChanged();
    void routineCycleChanged();
    void optimizationRunningChanged(bool val);

private:
    struct ExceptionEntry {
        QString path;
        QString name;
    };

    RamCleanup& backEnd();
    std::uint64_t usedPhysicalMemory();
    void startMeasurement();
    void finishRun(std::uint64_t before, bool success);
    void checkNeedsCleaning();
    template <class T, class Signal> void change(T& member, T value, Signal signal);

    // The exceptions list (RamOptimizerExceptions.cpp).
    void loadExceptions();
    void resetExceptions();
    [[nodiscard]] bool saveExceptions();
    // Stores the changed list and shows it; when the store refuses, `previous` comes back.
    [[nodiscard]] bool commitExceptions(std::vector<ExceptionEntry> previous);
    void publishExceptions();

    Options options;
    int used = 0;
    int usagePerc = 0;
    int total = 0;
    int wsSize = 0;
    int wsPerc = 0;
    bool needed = false;
    std::unique_ptr<RamCleanup> cleanup;
    bool running = false;
    std::atomic<bool> stopRequested { false };
    quint64 lastRun = 0;
    RoutineType routine = NotSet;
    int cycle = 12;
    QTimer statsTimer;
    std::uint64_t cleanableEstimate = 0;
    std::uint64_t lastAvailPhys = 0;
    int estimateTicks = 0;
    bool measuring = false;
    QFuture<void> runTask;
    QFuture<void> measureTask;

    std::vector<ExceptionEntry> exceptionEntries;
    std::unordered_set<std::wstring> exceptionPaths;
    std::mutex exceptionsMutex;
    QJsonArray exceptionsView;
};
