#pragma once

// The QML singleton `RamOptimizer`: RAM cleans, their allow list and the automatic routines.
#include "support/qml/RecordingFake.h"

#include <QJsonArray>
#include <QStringList>

namespace qmlfakes {

class FakeRamOptimizer : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(bool optimizationRunning READ optimizationRunning NOTIFY optimizationRunningChanged)
    Q_PROPERTY(QJsonArray exceptions READ exceptions NOTIFY exceptionsChanged)
    Q_PROPERTY(quint64 lastRunTstamp READ lastRunTstamp NOTIFY lastRunTstampChanged)
    Q_PROPERTY(int ramTotal READ ramTotal NOTIFY ramTotalChanged)
    Q_PROPERTY(int ramUsed READ ramUsed NOTIFY ramUsedChanged)
    Q_PROPERTY(int ramUsagePerc READ ramUsagePerc NOTIFY ramUsagePercChanged)
    Q_PROPERTY(int workingSetSize READ workingSetSize NOTIFY workingSetSizeChanged)
    Q_PROPERTY(int workingSetSizePerc READ workingSetSizePerc NOTIFY workingSetSizePercChanged)
    Q_PROPERTY(bool ramOptimizationNeeded READ ramOptimizationNeeded NOTIFY ramOptimizationNeededChanged)
    Q_PROPERTY(RoutineType routineType READ routineType WRITE setRoutineType NOTIFY routineTypeChanged)
    Q_PROPERTY(int routineCycle READ routineCycle WRITE setRoutineCycle NOTIFY routineCycleChanged)
public:
    enum RoutineType { NotSet = 0, AppSessionStarted = 1, NeedsCleaningDetection = 2 };
    Q_ENUM(RoutineType)
    using RecordingFake::RecordingFake;

    bool optimizationRunning() const { return value<bool>("optimizationRunning"); }
    QJsonArray exceptions() const { return value<QJsonArray>("exceptions"); }
    quint64 lastRunTstamp() const { return value<quint64>("lastRunTstamp"); }
    int ramTotal() const { return value<int>("ramTotal"); }
    int ramUsed() const { return value<int>("ramUsed"); }
    int ramUsagePerc() const { return value<int>("ramUsagePerc"); }
    int workingSetSize() const { return value<int>("workingSetSize"); }
    int workingSetSizePerc() const { return value<int>("workingSetSizePerc"); }
    bool ramOptimizationNeeded() const { return value<bool>("ramOptimizationNeeded"); }
    RoutineType routineType() const { return value<RoutineType>("routineType", NotSet); }
    void setRoutineType(RoutineType value) { store("routineType", QVariant::fromValue(value)); }
    void setRoutineCycle(int value) { store("routineCycle", QVariant::fromValue(value)); }
    int routineCycle() const { return value<int>("routineCycle"); }

    Q_INVOKABLE bool isAvailable() { return answer<bool>(QStringLiteral("isAvailable"), {}, true); }
    Q_INVOKABLE bool optimizeRam() { return answer<bool>(QStringLiteral("optimizeRam"), {}, true); }
    Q_INVOKABLE void abortOptimization() { record(QStringLiteral("abortOptimization"), {}); }
    Q_INVOKABLE void updateStats() { record(QStringLiteral("updateStats"), {}); }
    Q_INVOKABLE bool clearExceptions() { return answer<bool>(QStringLiteral("clearExceptions"), {}, true); }
    // Every path is new unless the test answers a number (false: none stored).
    Q_INVOKABLE int addExceptions(QStringList exePaths)
    {
        return answer<int>(QStringLiteral("addExceptions"), { QVariant::fromValue(exePaths) }, int(exePaths.size()));
    }
    Q_INVOKABLE bool removeExceptions(QStringList exePaths)
    {
        return answer<bool>(QStringLiteral("removeExceptions"), { QVariant::fromValue(exePaths) }, true);
    }

public Q_SLOTS:
    void onAppSessionStarted() { record(QStringLiteral("onAppSessionStarted"), {}); }
    void onStartPeriodicStatsUpdate() { record(QStringLiteral("onStartPeriodicStatsUpdate"), {}); }
    void onStopPeriodicStatsUpdate() { record(QStringLiteral("onStopPeriodicStatsUpdate"), {}); }

Q_SIGNALS:
    void optimizationRunningChanged(bool value);
    void exceptionsChanged(QJsonArray exceptions);
    void lastRunTstampChanged();
    void ramTotalChanged(int value);
    void ramUsedChanged(int value);
    void ramUsagePercChanged(int value);
    void workingSetSizeChanged(int value);
    void workingSetSizePercChanged(int value);
    void ramOptimizationNeededChanged(bool value);
    void routineTypeChanged();
    void routineCycleChanged();
    void ramOptimizationDone(bool success, int mbSaved);
};

} // namespace qmlfakes
