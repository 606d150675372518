#pragma once

#include "shaper/TrafficShaperModel.h"

#include <QSortFilterProxyModel>

// The process list as the traffic-shaper page shows it: filtered by view mode (all, running, with
// a priority of their own) and by a search in the names, sorted by the page's role with optimised
// programs always on top and names breaking ties. It mirrors the list's totals, counts the visible
// optimised rows, tells whether any program has a priority of its own, and passes the two rule
// operations on to the list.
//
// Owned by its list (the QObject parent). GUI thread only; the counts that depend on the proxy's
// rows are taken in queued calls, after the proxy has followed the list's change.
class TrafficShaperFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(qulonglong totDownloadSpeed READ totDownloadSpeed NOTIFY totDownloadSpeedChanged)
    Q_PROPERTY(qulonglong totUploadSpeed READ totUploadSpeed NOTIFY totUploadSpeedChanged)
    Q_PROPERTY(int numBlockedRules READ numBlockedRules NOTIFY numBlockedRulesChanged)
    Q_PROPERTY(int numOptimized READ numOptimized NOTIFY numOptimizedChanged)
    Q_PROPERTY(TrafficShaperModel::ViewMode viewMode READ viewMode WRITE setViewMode RESET resetViewMode NOTIFY
            viewModeChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE setSortAscending NOTIFY sortAscendingChanged)
    Q_PROPERTY(bool customRulesEnabled READ customRulesEnabled NOTIFY customRulesEnabledChanged)
public:
    explicit TrafficShaperFilterModel(TrafficShaperModel* source);

    qulonglong totDownloadSpeed() const { return totalDownload; }
    qulonglong totUploadSpeed() const { return totalUpload; }
    int numBlockedRules() const { return blockedCount; }
    int numOptimized() const { return optimizedCount; }
    TrafficShaperModel::ViewMode viewMode() const { return mode; }
    QString search() const { return searchText; }
    void setSearch(const QString& text);
    bool sortAscending() const { return sortOrder() == Qt::AscendingOrder; }
    void setSortAscending(bool ascending);
    bool customRulesEnabled() const { return customRules; }

    // `index` is an index of the list, not of this view.
    Q_INVOKABLE bool setRule(const QModelIndex& index, ShapingPolicy policy, uint dl_limit, uint ul_limit);
    // The list's TrafficShaperModel::ResetOutcome.
    Q_INVOKABLE int resetRules();

public Q_SLOTS:
    void setViewMode(TrafficShaperModel::ViewMode val);
    void resetViewMode();

Q_SIGNALS:
    void totDownloadSpeedChanged(qulonglong value);
    void totUploadSpeedChanged(qulonglong value);
    void numBlockedRulesChanged(int value);
    void numOptimizedChanged(int value);
    void viewModeChanged(TrafficShaperModel::ViewMode value);
    void sortAscendingChanged(bool value);
    void searchChanged(QString value);
    void customRulesEnabledChanged(bool enable);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    bool nameLessThan(const QModelIndex& left, const QModelIndex& right) const;
    void updateNumOptimized();
    void updateCustomRulesEnabled();

    quint64 totalDownload = 0;
    quint64 totalUpload = 0;
    int blockedCount = 0;
    int optimizedCount = 0;
    TrafficShaperModel* list;
    TrafficShaperModel::ViewMode mode = TrafficShaperModel::ModeAll;
    QString searchText;
    bool customRules = false;
};
