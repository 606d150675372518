#pragma once

#include "capture/ShapingClass.h"
#include "shaper/ShaperProcesses.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class TrafficShaper;

// The programs the traffic-shaper page lists, each with its bandwidth priority: one entry per
// shaping class (an executable's full path, or "@winapp" for the system processes). Entries of
// stored rules stay while their program is not running; entries of running programs come and go
// with the process monitor, which scans the processes once a second while the page is open and
// refreshes every entry's optimised flag and live rates from the engine's byte counters.
//
// Files: TrafficShaperModel.cpp (roles, rules, name groups), TrafficShaperModelScan.cpp (the
// process monitor and the merge of its scans).
//
// The engine is the application's current one, taken afresh for every operation (it may be
// absent, and is replaced at every client start, after which the model loads the new engine's
// rules). Threads: GUI thread only; the scan runs on Qt's global thread pool with its own tables
// and a strong reference to the engine, and comes back through a future watcher.
class TrafficShaperModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(qulonglong totDownloadSpeed READ totDownloadSpeed NOTIFY totDownloadSpeedChanged)
    Q_PROPERTY(qulonglong totUploadSpeed READ totUploadSpeed NOTIFY totUploadSpeedChanged)
    Q_PROPERTY(int numBlockedRules READ numBlockedRules NOTIFY numBlockedRulesChanged)
    Q_PROPERTY(int numOptimized READ numOptimized NOTIFY numOptimizedChanged)
public:
    enum ModelRoles {
        Id = 256,
        Name,
        ProcessName,
        ShowProcessName,
        Policy,
        Optimized,
        NumProcesses,
        DownloadSpeed,
        UploadSpeed,
        DownloadLimit,
        UploadLimit,
    };
    Q_ENUM(ModelRoles)
    enum ShapingPolicyQml { SecondaryPrio = 0, PrimaryPrio = 1, CustomLimit = 2, Block = 3 };
    Q_ENUM(ShapingPolicyQml)
    enum ViewMode { ModeAll = 0, ModeRunningProcesses = 1, ModeMyPriorities = 2 };
    Q_ENUM(ViewMode)
    enum ResetOutcome { ResetRefused = 0, ResetDone = 1, ResetPartly = 2 };
    Q_ENUM(ResetOutcome)

    // What one scan found (built on a pool thread).
    struct ProcessClass {
        int rootPid = 0;
        QString classId;
    };
    struct ClassInfo {
        QString name;
        QString processName;
        QString icon;
    };
    struct ProcessesData {
        RunningProcesses processes;
        QHash<std::uint32_t, ProcessClass> processClasses;
        QHash<QString, ClassInfo> classInfos;
    };

    // `processes` lists the machine's processes and names programs; `ownPid` is this program,
    // whose processes are never listed; `nanoseconds` is the monotonic clock of the rates.
    explicit TrafficShaperModel(QObject* parent = nullptr,
        std::shared_ptr<ShaperProcesses> processes = systemShaperProcesses(), std::uint32_t ownPid = currentProcessId(),
        std::function<qint64()> nanoseconds = {});
    ~TrafficShaperModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // Gives the row's program a rule; false when the row does not exist, there is no engine, or
    // the engine refuses the rule. The stored rule gets no label.
    Q_INVOKABLE bool setRule(const QModelIndex& index, ShapingPolicy policy, uint dl_limit, uint ul_limit);
    // Every program back to the default priority: a ResetOutcome. ResetRefused (nothing changes)
    // without an engine or when the store refused; ResetPartly when the driver kept some
    // program's old limits until the next start.
    Q_INVOKABLE int resetRules();

    qulonglong totDownloadSpeed() const { return totalDownload; }
    qulonglong totUploadSpeed() const { return totalUpload; }
    int numBlockedRules() const { return blockedCount; }
    int numOptimized() const { return optimizedCount; }

    // The process monitor: scans now and then every `monitorInterval`; stopping empties the list
    // down to the entries of the stored rules.
    void startProcessMonitor();
    void stopProcessMonitor();
    void setMonitorInterval(int milliseconds) { monitorInterval = milliseconds; }
    // One scan now, unless one is under way (the monitor's tick).
    void scheduleProcessesCheck();
    bool isScanning() const { return scanInFlight; }

    static QString processDisplayName(const ShaperProcesses& processes, const QString& id, std::uint32_t pid);
    static QString processIconUrl(const QString& id);
    // The file name part of a class id (after the last "/" or "\\"); "@winapp" as it is.
    static QString processFileName(const QString& id);
    // The scan's body; any thread.
    static ProcessesData scanProcesses(
        const ShaperProcesses& processes, const std::shared_ptr<TrafficShaper>& engine, std::uint32_t ownPid);

Q_SIGNALS:
    void totDownloadSpeedChanged(qulonglong value);
    void totUploadSpeedChanged(qulonglong value);
    void numBlockedRulesChanged(int value);
    void numOptimizedChanged(int value);

private:
    struct ProcessEntry {
        QString id;
        QString name;
        QString processName;
        QString icon;
        QList<std::uint32_t> pids;
        ShapingRule rule;
        bool optimized = false;
        bool showProcessName = false;
        bool hasSample = false;
        qint64 sampleTime = 0;
        quint64 lastDownloadBytes = 0;
        quint64 lastUploadBytes = 0;
        quint64 downloadSpeed = 0;
        quint64 uploadSpeed = 0;
    };
    struct Totals {
        quint64 download = 0;
        quint64 upload = 0;
    };

    void attachShaper();
    void loadRuleEntries();
    void addToNameGroup(ProcessEntry* entry);
    void removeFromNameGroup(ProcessEntry* entry);
    QModelIndex indexOfEntry(const ProcessEntry* entry) const;
    void updateNumBlockedRules();
    void setNumOptimized(int value);
    void onClassRateReduced(const QString& classid, const ShapingRule& rule);
    void onClassesStatsReset();
    void applyProcesses(const ProcessesData& data);
    void updateEntryStats(ProcessEntry& entry, const QModelIndex& index, qint64 now, Totals& totals);

    const std::shared_ptr<ShaperProcesses> processes;
    const std::uint32_t ownPid;
    const std::function<qint64()> nanoseconds;
    quint64 totalDownload = 0;
    quint64 totalUpload = 0;
    int blockedCount = 0;
    int optimizedCount = 0;
    QHash<int, QByteArray> roles;
    std::vector<std::unique_ptr<ProcessEntry>> rows;
    QTimer* monitorTimer = nullptr;
    int monitorInterval = 1000;
    bool scanInFlight = false;
    QHash<QString, ProcessEntry*> rowsById;
    QHash<QString, QList<ProcessEntry*>> nameGroups;
    // The engine whose signals are connected, so a new one is connected once.
    std::weak_ptr<TrafficShaper> attached;
};
