/*
 * Keeps the process list in memory, one map per program keyed by role name, and shows it through a
 * filtered and sorted view that owns the list. Rule calls on the view go to the list, which
 * records them in its journal, checks the set answer and any index, and only then changes its
 * rows. The list's model signals make the view filter and sort again, and the list announces its
 * totals after them. The calls that fill or update rows for a test are not recorded.
 */
#include "support/qml/FakeTrafficShaperModels.h"

#include <QJSValue>

namespace qmlfakes {

namespace {

// The same numbers as `ShapingPolicyQml` and `ViewMode` in the header. Rows store the policy as an
// int and the view stores its mode as one, so both sets have to stay equal.
constexpr int kSecondaryPrio = 0;
constexpr int kBlock = 3;
constexpr int kModeRunningProcesses = 1;
constexpr int kModeMyPriorities = 2;

// A running program with no rule of its own.
QVariantMap defaultRow()
{
    // The keys are the names in `roleNames`, by which `data` looks values up; a key spelt
    // differently here would never be shown.
    return {
        { QStringLiteral("id"), QString() },
        { QStringLiteral("name"), QString() },
        { QStringLiteral("processName"), QString() },
        { QStringLiteral("showProcessName"), false },
        { QStringLiteral("policy"), kSecondaryPrio },
        { QStringLiteral("optimized"), false },
        { QStringLiteral("numProcesses"), 1 },
        { QStringLiteral("downloadSpeed"), 0 },
        { QStringLiteral("uploadSpeed"), 0 },
        { QStringLiteral("downloadLimit"), 0 },
        { QStringLiteral("uploadLimit"), 0 },
        { QStringLiteral("decoration"), QString() },
    };
}

QVariantMap plainMap(const QVariant& value)
{
    // A record written in QML may arrive wrapped as a QJSValue, which is unwrapped first. A value
    // that holds no map gives an empty one, so its row keeps all the defaults.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant().toMap();
    return value.toMap();
}

} // namespace

FakeTrafficShaperModel::FakeTrafficShaperModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int FakeTrafficShaperModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant FakeTrafficShaperModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size())
        return {};
    // The role number becomes a name and the name a key: 260 is `Policy`, so the row's "policy" is
    // read. DisplayRole reads the name, and a role without a name gives an invalid variant.
    const QByteArray name = roleNames().value(role == Qt::DisplayRole ? Name : role);
    return name.isEmpty() ? QVariant() : rows[index.row()].value(QString::fromLatin1(name));
}

bool FakeTrafficShaperModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Recorded before any check, so refused calls are in the journal too, with row -1 for an
    // invalid index. Only the policy and the two limits can be written; another role returns
    // false.
    const QVariant answer = journal->record(QStringLiteral("setData"), { index.row(), value, role });
    if (!index.isValid() || index.row() >= rows.size() || (answer.isValid() && !answer.toBool()))
        return false;
    switch (role) {
    case Policy: return applyRule(index.row(), { { QStringLiteral("policy"), value.toInt() } }, { Policy });
    case DownloadLimit:
        return applyRule(index.row(), { { QStringLiteral("downloadLimit"), value.toUInt() } }, { DownloadLimit });
    case UploadLimit:
        return applyRule(index.row(), { { QStringLiteral("uploadLimit"), value.toUInt() } }, { UploadLimit });
    default: return false;
    }
}

QHash<int, QByteArray> FakeTrafficShaperModel::roleNames() const
{
    return {
        { Qt::DecorationRole, "decoration" },
        { Id, "id" },
        { Name, "name" },
        { ProcessName, "processName" },
        { ShowProcessName, "showProcessName" },
        { Policy, "policy" },
        { Optimized, "optimized" },
        { NumProcesses, "numProcesses" },
        { DownloadSpeed, "downloadSpeed" },
        { UploadSpeed, "uploadSpeed" },
        { DownloadLimit, "downloadLimit" },
        { UploadLimit, "uploadLimit" },
    };
}

bool FakeTrafficShaperModel::setRule(const QModelIndex& index, ShapingPolicy policy, uint dl_limit, uint ul_limit)
{
    const QVariant answer = journal->record(
        QStringLiteral("setRule"), { index.isValid() ? index.row() : -1, int(policy), dl_limit, ul_limit });
    // An index of the view is refused here, because its row number would pick a different program
    // once the view is sorted or filtered. The journal has the call by then.
    if (!index.isValid() || index.model() != this || index.row() >= rows.size()
        || (answer.isValid() && !answer.toBool()))
        return false;
    return applyRule(index.row(),
        { { QStringLiteral("policy"), int(policy) }, { QStringLiteral("downloadLimit"), dl_limit },
            { QStringLiteral("uploadLimit"), ul_limit } },
        { Policy, DownloadLimit, UploadLimit });
}

int FakeTrafficShaperModel::resetRules()
{
    // Answered with a ResetOutcome (false: refused), the rows follow unless it was refused.
    const QVariant answer = journal->record(QStringLiteral("resetRules"));
    // With no answer set the outcome is `ResetDone`. `ResetPartly` clears every row just the same;
    // only the returned number differs.
    const int outcome = answer.isValid() ? answer.toInt() : ResetDone;
    if (outcome == ResetRefused)
        return ResetRefused;
    for (QVariantMap& row : rows) {
        row.insert(QStringLiteral("policy"), kSecondaryPrio);
        row.insert(QStringLiteral("downloadLimit"), 0);
        row.insert(QStringLiteral("uploadLimit"), 0);
    }
    // An empty list has no first or last index to report, but the counts are still announced.
    if (!rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(static_cast<int>(rows.size()) - 1), { Policy, DownloadLimit, UploadLimit });
    announceCounts();
    return outcome;
}

qulonglong FakeTrafficShaperModel::totDownloadSpeed() const
{
    qulonglong total = 0;
    for (const QVariantMap& row : rows)
        total += row.value(QStringLiteral("downloadSpeed")).toULongLong();
    return total;
}

qulonglong FakeTrafficShaperModel::totUploadSpeed() const
{
    qulonglong total = 0;
    for (const QVariantMap& row : rows)
        total += row.value(QStringLiteral("uploadSpeed")).toULongLong();
    return total;
}

int FakeTrafficShaperModel::numBlockedRules() const
{
    int count = 0;
    for (const QVariantMap& row : rows)
        count += row.value(QStringLiteral("policy")).toInt() == kBlock;
    return count;
}

int FakeTrafficShaperModel::numOptimized() const
{
    int count = 0;
    for (const QVariantMap& row : rows)
        count += row.value(QStringLiteral("optimized")).toBool();
    return count;
}

void FakeTrafficShaperModel::fakeSetRows(const QVariantList& given)
{
    beginResetModel();
    rows.clear();
    // Each record is laid over the defaults: one with only a name and policy 3 keeps the other ten
    // default values and counts as a blocked rule.
    for (const QVariant& value : given) {
        QVariantMap row = defaultRow();
        const QVariantMap set = plainMap(value);
        for (auto it = set.cbegin(); it != set.cend(); ++it)
            row.insert(it.key(), it.value());
        rows.append(row);
    }
    endResetModel();
    announceCounts();
}

void FakeTrafficShaperModel::fakeUpdateRow(int row, const QVariantMap& values)
{
    if (row < 0 || row >= rows.size())
        return;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        rows[row].insert(it.key(), it.value());
    // Sent without roles, which tells views that any value may have changed, since `values` can
    // hold any key.
    Q_EMIT dataChanged(index(row), index(row));
    announceCounts();
}

void FakeTrafficShaperModel::fakeReset()
{
    journal->fakeReset();
    fakeSetRows({});
}

// Writes the rule into a row the caller has already checked. Setting policy 3 on a row that has 3
// emits nothing but still returns true, because the rule holds. QVariant compares numbers across
// types, so an unsigned limit of 0 equals the default int 0 and is no change.
bool FakeTrafficShaperModel::applyRule(int row, const QVariantMap& rule, const QList<int>& roles)
{
    bool changed = false;
    for (auto it = rule.cbegin(); it != rule.cend(); ++it) {
        if (rows[row].value(it.key()) != it.value()) {
            rows[row].insert(it.key(), it.value());
            changed = true;
        }
    }
    if (changed) {
        Q_EMIT dataChanged(index(row), index(row), roles);
        announceCounts();
    }
    return true;
}

void FakeTrafficShaperModel::announceCounts()
{
    Q_EMIT totDownloadSpeedChanged(totDownloadSpeed());
    Q_EMIT totUploadSpeedChanged(totUploadSpeed());
    Q_EMIT numBlockedRulesChanged(numBlockedRules());
    Q_EMIT numOptimizedChanged(numOptimized());
}

FakeTrafficShaperFilterModel::FakeTrafficShaperFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(list);
    setDynamicSortFilter(true);
    setSortRole(FakeTrafficShaperModel::Name);
    // Until `sort` is called once, the proxy keeps the order of the list and does not use
    // `lessThan`.
    sort(0, Qt::AscendingOrder);
    // Totals and blocked rules are passed on from the whole list. The list's `numOptimizedChanged`
    // is left out, because the view counts only the rows it shows.
    connect(list, &FakeTrafficShaperModel::totDownloadSpeedChanged, this,
        &FakeTrafficShaperFilterModel::totDownloadSpeedChanged);
    connect(list, &FakeTrafficShaperModel::totUploadSpeedChanged, this,
        &FakeTrafficShaperFilterModel::totUploadSpeedChanged);
    connect(list, &FakeTrafficShaperModel::numBlockedRulesChanged, this,
        &FakeTrafficShaperFilterModel::numBlockedRulesChanged);
    // The view's own counts follow any change of its rows.
    connect(this, &QAbstractItemModel::modelReset, this, &FakeTrafficShaperFilterModel::announceCounts);
    connect(this, &QAbstractItemModel::layoutChanged, this, &FakeTrafficShaperFilterModel::announceCounts);
    connect(this, &QAbstractItemModel::rowsInserted, this, &FakeTrafficShaperFilterModel::announceCounts);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &FakeTrafficShaperFilterModel::announceCounts);
    connect(this, &QAbstractItemModel::dataChanged, this, &FakeTrafficShaperFilterModel::announceCounts);
}

// With three optimised programs and a search that hides two, this returns 1 while the list's own
// count stays 3.
int FakeTrafficShaperFilterModel::numOptimized() const
{
    int count = 0;
    for (int row = 0; row < rowCount(); ++row)
        count += index(row, 0).data(FakeTrafficShaperModel::Optimized).toBool();
    return count;
}

void FakeTrafficShaperFilterModel::setViewMode(FakeTrafficShaperModel::ViewMode value)
{
    // The mode is stored before the filter runs, because `filterAcceptsRow` reads it, and the
    // signal comes last, so that its receivers find the new rows. `setSearch` keeps the same
    // order.
    mode = value;
    invalidateFilter();
    Q_EMIT viewModeChanged(value);
}

void FakeTrafficShaperFilterModel::setSearch(const QString& value)
{
    searchText = value;
    invalidateFilter();
    Q_EMIT searchChanged(value);
}

void FakeTrafficShaperFilterModel::setSortAscending(bool value)
{
    sort(0, value ? Qt::AscendingOrder : Qt::DescendingOrder);
    Q_EMIT sortAscendingChanged(value);
}

bool FakeTrafficShaperFilterModel::customRulesEnabled() const
{
    // Asks the list, so a rule counts even if the view hides its row. Only the policy matters: a
    // row with policy 0 and a download limit of 500 does not count.
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->index(row).data(FakeTrafficShaperModel::Policy).toInt() != kSecondaryPrio)
            return true;
    return false;
}

bool FakeTrafficShaperFilterModel::setRule(const QModelIndex& index, ShapingPolicy policy, uint dl_limit, uint ul_limit)
{
    // Passed on unmapped; a caller that holds an index of the view has to use `mapToSource` first.
    return list->setRule(index, policy, dl_limit, ul_limit);
}

int FakeTrafficShaperFilterModel::resetRules()
{
    return list->resetRules();
}

void FakeTrafficShaperFilterModel::fakeReset()
{
    list->fakeReset();
    // Goes through the setters, so that their signals tell bindings about the restored order,
    // search and mode.
    setSortRole(FakeTrafficShaperModel::Name);
    setSortAscending(true);
    setSearch(QString());
    setViewMode(FakeTrafficShaperModel::ModeAll);
}

bool FakeTrafficShaperFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex at = list->index(sourceRow, 0, sourceParent);
    // Search and mode must both accept a row. The search looks in the name alone, anywhere and in
    // any case: "game" finds "MyGame".
    if (!searchText.isEmpty()
        && !at.data(FakeTrafficShaperModel::Name).toString().contains(searchText, Qt::CaseInsensitive))
        return false;
    if (mode == kModeRunningProcesses)
        return at.data(FakeTrafficShaperModel::NumProcesses).toInt() > 0;
    if (mode == kModeMyPriorities)
        return at.data(FakeTrafficShaperModel::Policy).toInt() != kSecondaryPrio;
    return true;
}

bool FakeTrafficShaperFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const bool leftOptimized = left.data(FakeTrafficShaperModel::Optimized).toBool();
    // The proxy turns the comparison round for descending order, so the answer turns with it to
    // keep optimised programs on top. Ascending, an optimised left row is less and comes first;
    // descending, the row that is not optimised is less and so comes last.
    if (leftOptimized != right.data(FakeTrafficShaperModel::Optimized).toBool())
        return leftOptimized == sortAscending();
    const QVariant leftValue = left.data(sortRole());
    const QVariant rightValue = right.data(sortRole());
    if (leftValue != rightValue)
        return QSortFilterProxyModel::lessThan(left, right);
    // Reached only when the sort values are equal, such as two programs at speed 0; their names
    // then decide, in the same direction as the sort.
    return left.data(FakeTrafficShaperModel::Name).toString() < right.data(FakeTrafficShaperModel::Name).toString();
}

void FakeTrafficShaperFilterModel::announceCounts()
{
    Q_EMIT numOptimizedChanged(numOptimized());
    Q_EMIT customRulesEnabledChanged(customRulesEnabled());
}

} // namespace qmlfakes
