#pragma once

#include "catalogue/ProcessPickerModel.h"

#include <QObject>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// The running programs of this machine for the user to tick: while monitoring, a snapshot of the
// processes every second adds a row for each executable not seen before (rows stay when their
// process exits). The QML singleton `ProcessPicker` of the module "brevano" (the add-app drawer's;
// made by the engine, which owns it); the game request controller keeps a private one.
//
// Idle (no timer) or monitoring (timer running). startMonitor empties rows, ticks and the seen
// process ids first and scans at once; stopMonitor keeps everything; clear empties rows and ticks
// but keeps the seen ids, so only processes started afterwards come back. Each process id is
// examined once per start of monitoring, also when its path cannot be read. The program's own
// process and the paths of the ignore list (exact match) are never listed. GUI thread only.
class ProcessPicker : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* model READ model CONSTANT)
    Q_PROPERTY(uint numSelected READ numSelected NOTIFY numSelectedProcessesChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
public:
    struct SelectedProcess {
        QString exePath;
        std::uint32_t firstPid = 0;
    };

    explicit ProcessPicker(QObject* parent = nullptr);

    // The filtering view over the rows: case-insensitive fixed text on the display role.
    QAbstractItemModel* model() const { return proxy; }
    // The rows themselves, whatever the filter.
    ProcessPickerModel* sourceModel() const { return rows; }
    uint numSelected() const { return rows->numSelected(); }
    // The filter as it reads back: the escaped form of the text set.
    QString filter() const;
    void setFilter(QString text);
    bool isMonitoring() const { return refreshTimer != nullptr; }

    Q_INVOKABLE void startMonitor(QStringList ignoreList = {});
    Q_INVOKABLE void stopMonitor();
    // The executable paths of the ticked rows, in row order, also those the filter hides.
    Q_INVOKABLE QStringList getSelectedProcesses() const;
    Q_INVOKABLE void clear();

    // The ticked rows with their first process ids, in row order.
    std::vector<SelectedProcess> selectedProcessesWithPid() const;
    // One scan: the new processes of a fresh snapshot.
    void refreshProcesses();

Q_SIGNALS:
    void numSelectedProcessesChanged(uint val);
    void filterChanged();

private:
    ProcessPickerModel* rows;
    QSortFilterProxyModel* proxy;
    QPointer<QTimer> refreshTimer;
    std::unordered_set<std::wstring> ignoredPaths;
    std::unordered_set<std::uint32_t> seenPids;
};
