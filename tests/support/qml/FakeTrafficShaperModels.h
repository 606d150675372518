#pragma once

// The process list behind `TrafficShaperController.model`: the list itself (one row per program,
// the real list's roles and rule operations) and the filtered, sorted view the page shows. A test
// fills the list with `fakeSetRows` (records with the role names as keys; missing ones take the
// defaults of a running program with no rule) and reads or scripts the rule calls through the
// view's or the list's `fakeJournal` (its `fakeCallCount`, `fakeArgs` and `fakeAnswer`: an answer
// false for "setRule", "setData" or "resetRules" makes the list refuse and keep its rows).
#include "capture/ShapingClass.h"
#include "support/qml/RecordingFake.h"

#include <QAbstractListModel>
#include <QList>
#include <QSortFilterProxyModel>
#include <QVariantMap>

namespace qmlfakes {

// The calls made on a model fake, which cannot be a recording fake itself.
class FakeModelJournal : public RecordingFake {
    Q_OBJECT
public:
    using RecordingFake::answer;
    using RecordingFake::record;
    using RecordingFake::RecordingFake;
};

class FakeTrafficShaperModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(qulonglong totDownloadSpeed READ totDownloadSpeed NOTIFY totDownloadSpeedChanged)
    Q_PROPERTY(qulonglong totUploadSpeed READ totUploadSpeed NOTIFY totUploadSpeedChanged)
    Q_PROPERTY(int numBlockedRules READ numBlockedRules NOTIFY numBlockedRulesChanged)
    Q_PROPERTY(int numOptimized READ numOptimized NOTIFY numOptimizedChanged)
    Q_PROPERTY(QObject* fakeJournal READ fakeJournal CONSTANT)
public:
    // The real list's role numbers.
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

    explicit FakeTrafficShaperModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    // The policy is recorded as its number.
    Q_INVOKABLE bool setRule(const QModelIndex& index, ShapingPolicy policy, uint dl_limit, uint ul_limit);
    Q_INVOKABLE int resetRules();

    qulonglong totDownloadSpeed() const;
    qulonglong totUploadSpeed() const;
    int numBlockedRules() const;
    int numOptimized() const;
    QObject* fakeJournal() const { return journal; }

    Q_INVOKABLE void fakeSetRows(const QVariantList& rows);
    // One row's values changed, as the process monitor changes them.
    Q_INVOKABLE void fakeUpdateRow(int row, const QVariantMap& values);
    Q_INVOKABLE void fakeReset();

Q_SIGNALS:
    void totDownloadSpeedChanged(qulonglong value);
    void totUploadSpeedChanged(qulonglong value);
    void numBlockedRulesChanged(int value);
    void numOptimizedChanged(int value);

private:
    bool applyRule(int row, const QVariantMap& rule, const QList<int>& roles);
    void announceCounts();

    QList<QVariantMap> rows;
    FakeModelJournal* journal = new FakeModelJournal(this);
};

// The view as the real one filters and sorts: view mode and search, optimised programs on top,
// then the sort role with names breaking ties; counts of the shown optimised rows.
class FakeTrafficShaperFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    Q_PROPERTY(qulonglong totDownloadSpeed READ totDownloadSpeed NOTIFY totDownloadSpeedChanged)
    Q_PROPERTY(qulonglong totUploadSpeed READ totUploadSpeed NOTIFY totUploadSpeedChanged)
    Q_PROPERTY(int numBlockedRules READ numBlockedRules NOTIFY numBlockedRulesChanged)
    Q_PROPERTY(int numOptimized READ numOptimized NOTIFY numOptimizedChanged)
    Q_PROPERTY(qmlfakes::FakeTrafficShaperModel::ViewMode viewMode READ viewMode WRITE setViewMode RESET resetViewMode
            NOTIFY viewModeChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending WRITE setSortAscending NOTIFY sortAscendingChanged)
    Q_PROPERTY(bool customRulesEnabled READ customRulesEnabled NOTIFY customRulesEnabledChanged)
    Q_PROPERTY(QObject* fakeJournal READ fakeJournal CONSTANT)
public:
    explicit FakeTrafficShaperFilterModel(QObject* parent = nullptr);

    qulonglong totDownloadSpeed() const { return list->totDownloadSpeed(); }
    qulonglong totUploadSpeed() const { return list->totUploadSpeed(); }
    int numBlockedRules() const { return list->numBlockedRules(); }
    int numOptimized() const;
    FakeTrafficShaperModel::ViewMode viewMode() const { return FakeTrafficShaperModel::ViewMode(mode); }
    QString search() const { return searchText; }
    void setSearch(const QString& value);
    bool sortAscending() const { return sortOrder() == Qt::AscendingOrder; }
    void setSortAscending(bool value);
    bool customRulesEnabled() const;
    QObject* fakeJournal() const { return list->fakeJournal(); }

    // `index` is an index of the list, not of this view.
    Q_INVOKABLE bool setRule(const QModelIndex& index, ShapingPolicy policy, uint dl_limit, uint ul_limit);
    Q_INVOKABLE int resetRules();

    Q_INVOKABLE void fakeSetRows(const QVariantList& rows) { list->fakeSetRows(rows); }
    Q_INVOKABLE void fakeUpdateRow(int row, const QVariantMap& values) { list->fakeUpdateRow(row, values); }
    // The list emptied and the view as made: all programs, by name, no search.
    Q_INVOKABLE void fakeReset();

public Q_SLOTS:
    void setViewMode(qmlfakes::FakeTrafficShaperModel::ViewMode value);
    void resetViewMode() { setViewMode(FakeTrafficShaperModel::ModeAll); }

Q_SIGNALS:
    void totDownloadSpeedChanged(qulonglong value);
    void totUploadSpeedChanged(qulonglong value);
    void numBlockedRulesChanged(int value);
    void numOptimizedChanged(int value);
    void viewModeChanged(qmlfakes::FakeTrafficShaperModel::ViewMode value);
    void sortAscendingChanged(bool value);
    void searchChanged(QString value);
    void customRulesEnabledChanged(bool enable);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void announceCounts();

    FakeTrafficShaperModel* list = new FakeTrafficShaperModel(this);
    int mode = 0;
    QString searchText;
};

} // namespace qmlfakes
