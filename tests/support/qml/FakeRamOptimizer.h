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
    Q_PROPERTY(qulonglong lastRunTstamp READ lastRunTstamp NOTIFY lastRunTstampChanged)
    Q_PROPERTY(qulonglong ramTotal READ ramTotal NOTIFY ramTotalChanged)
    Q_PROPERTY(qulonglong ramUsed READ ramUsed NOTIFY ramUsedChanged)
    Q_PROPERTY(bool ramOptimizationNeeded READ ramOptimizationNeeded NOTIFY ramOptimizationNeededChanged)
    Q_PROPERTY(int routineType READ routineType WRITE setRoutineType NOTIFY routineTypeChanged)
    Q_PROPERTY(int routineCycle READ routineCycle WRITE setRoutineCycle NOTIFY routineCycleChanged)
public:
    enum RoutineType { NotSet = 0, AppSessionStarted = 1, NeedsCleaningDetection = 2 };
    Q_ENUM(RoutineType)
    using RecordingFake::RecordingFake;

    bool optimizationRunning() const { return value<bool>("optimizationRunning"); }
    QJsonArray exceptions() const { return value<QJsonArray>("exceptions"); }
    qulonglong lastRunTstamp() const { return value<qulonglong>("lastRunTstamp"); }
    qulonglong ramTotal() const { return value<qulonglong>("ramTotal"); }
    qulonglong ramUsed() const { return value<qulonglong>("ramUsed"); }
    bool ramOptimizationNeeded() const { return value<bool>("ramOptimizationNeeded"); }
    int routineType() const { return value<int>("routineType"); }
    int routineCycle() const { return value<int>("routineCycle"); }

    Q_INVOKABLE bool isAvailable() { return answer<bool>(QStringLiteral("isAvailable"), {}, true); }
    Q_INVOKABLE bool optimizeRam() { return answer<bool>(QStringLiteral("optimizeRam"), {}, true); }
    Q_INVOKABLE void abortOptimization() { record(QStringLiteral("abortOptimization"), {}); }
    Q_INVOKABLE bool addExceptions(QStringList exePaths)
    {
        return answer<bool>(QStringLiteral("addExceptions"), { QVariant::fromValue(exePaths) }, true);
    }
    Q_INVOKABLE bool removeExceptions(QStringList exePaths)
    {
        return answer<bool>(QStringLiteral("removeExceptions"), { QVariant::fromValue(exePaths) }, true);
    }

public Q_SLOTS:
    void setRoutineType(int value) { store("routineType", QVariant::fromValue(value)); }
    void setRoutineCycle(int value) { store("routineCycle", QVariant::fromValue(value)); }

Q_SIGNALS:
    void optimizationRunningChanged(bool value);
    void exceptionsChanged(QJsonArray exceptions);
    void lastRunTstampChanged(qulonglong value);
    void ramTotalChanged(qulonglong value);
    void ramUsedChanged(qulonglong value);
    void ramOptimizationNeededChanged(bool value);
    void routineTypeChanged(int value);
    void routineCycleChanged(int value);
    void ramOptimizationDone(bool success, int mbSaved);
};

} // namespace qmlfakes
