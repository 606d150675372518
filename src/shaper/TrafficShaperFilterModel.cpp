/*
 * Keeps a sorted and filtered view over the process list, together with a few figures the page
 * reads beside it. The constructor wires everything: totals and the blocked count are copied as
 * the list signals them, while the optimised count and the custom-rule flag are worked out again
 * after row or data changes. The setters store their value first, then refilter, then recount and
 * signal, so a handler reads finished state. Rules are neither held nor checked here; both rule
 * operations go straight to the list, and their effect returns through its dataChanged signal.
 */
#include "shaper/TrafficShaperFilterModel.h"

namespace {

// Ascending policy order: primary, custom limit, the default, blocked.
int policyRank(int policy)
{
    // The ranks, not the enum's own numbers, decide the Policy sort. A value not listed here ranks
    // 0, level with the primary priority.
    switch (policy) {
    case TrafficShaperModel::PrimaryPrio: return 0;
    case TrafficShaperModel::CustomLimit: return 1;
    case TrafficShaperModel::SecondaryPrio: return 2;
    case TrafficShaperModel::Block: return 3;
    default: return 0;
    }
}

} // namespace

TrafficShaperFilterModel::TrafficShaperFilterModel(TrafficShaperModel* source)
    : QSortFilterProxyModel(source)
    , list(source)
{
    setSourceModel(source);
    setSortRole(TrafficShaperModel::Policy);
    // Until sort() names a column the proxy keeps the list's own order; from here on it also
    // places later rows by lessThan.
    sort(0, Qt::AscendingOrder);

    connect(source, &TrafficShaperModel::totDownloadSpeedChanged, this, [this](qulonglong value) {
        if (value == totalDownload)
            return;
        totalDownload = value;
        Q_EMIT totDownloadSpeedChanged(value);
    });
    connect(source, &TrafficShaperModel::totUploadSpeedChanged, this, [this](qulonglong value) {
        if (value == totalUpload)
            return;
        totalUpload = value;
        Q_EMIT totUploadSpeedChanged(value);
    });
    connect(source, &TrafficShaperModel::numBlockedRulesChanged, this, [this](int value) {
        if (value == blockedCount)
            return;
        blockedCount = value;
        Q_EMIT numBlockedRulesChanged(value);
    });
    // Read once by hand: the list may have counted its stored rules before this object connected,
    // and that signal won't come again.
    blockedCount = source->numBlockedRules();

    // Several list changes in a row queue several recounts. The later ones find the same figure
    // and stay silent, and calls still queued when this object dies are dropped with it.
    const auto countLater = [this] {
        QMetaObject::invokeMethod(
            this, [this] { updateNumOptimized(); }, Qt::QueuedConnection);
    };
    const auto flagLater = [this] {
        QMetaObject::invokeMethod(
            this, [this] { updateCustomRulesEnabled(); }, Qt::QueuedConnection);
    };
    connect(source, &QAbstractItemModel::dataChanged, this,
        [countLater](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            // In Qt an empty role list means that any role may have changed, so it has to count as
            // a match.
            if (roles.isEmpty() || roles.contains(TrafficShaperModel::Optimized))
                countLater();
        });
    connect(source, &QAbstractItemModel::rowsInserted, this, countLater);
    connect(source, &QAbstractItemModel::rowsRemoved, this, countLater);
    connect(source, &QAbstractItemModel::modelReset, this, countLater);
    updateNumOptimized();
    connect(source, &QAbstractItemModel::dataChanged, this,
        [this, flagLater](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
            if (!roles.isEmpty() && !roles.contains(TrafficShaperModel::Policy))
                return;
            // A policy decides both whether a row passes ModeMyPriorities and where it sorts, so
            // filter and order are redone together. Updates that name only other roles, such as
            // speeds, return before this costly step.
            invalidate();
            flagLater();
        });
    connect(source, &QAbstractItemModel::rowsInserted, this, flagLater);
    connect(source, &QAbstractItemModel::rowsRemoved, this, flagLater);
}

void TrafficShaperFilterModel::setSearch(const QString& text)
{
    if (text == searchText)
        return;
    searchText = text;
    // Must come before the recount, which walks the rows left visible by the new text.
    invalidateFilter();
    updateNumOptimized();
    Q_EMIT searchChanged(text);
}

void TrafficShaperFilterModel::setViewMode(TrafficShaperModel::ViewMode val)
{
    if (val == mode)
        return;
    mode = val;
    invalidateFilter();
    updateCustomRulesEnabled();
    Q_EMIT viewModeChanged(val);
}

void TrafficShaperFilterModel::resetViewMode()
{
    // The property write ends in setViewMode, so the refilter and the change signal happen there.
    if (mode != TrafficShaperModel::ModeAll)
        setProperty("viewMode", QVariant::fromValue(TrafficShaperModel::ModeAll));
}

void TrafficShaperFilterModel::setSortAscending(bool ascending)
{
    // Only the direction changes; the sort role stays as the page set it.
    sort(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    Q_EMIT sortAscendingChanged(ascending);
}

bool TrafficShaperFilterModel::setRule(const QModelIndex& index, ShapingPolicy policy, uint dl_limit, uint ul_limit)
{
    // The index is passed on unmapped. An index of this proxy carries a view row, which after
    // sorting or filtering would name another program in the list.
    return list->setRule(index, policy, dl_limit, ul_limit);
}

int TrafficShaperFilterModel::resetRules()
{
    return list->resetRules();
}

bool TrafficShaperFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // With no search and no mode every row passes, so no role has to be read.
    if (searchText.isEmpty() && mode == TrafficShaperModel::ModeAll)
        return true;
    const QModelIndex at = list->index(sourceRow, 0, sourceParent);
    const QString name = at.data(TrafficShaperModel::Name).toString();
    const int policy = at.data(TrafficShaperModel::Policy).toInt();
    const int processes = at.data(TrafficShaperModel::NumProcesses).toInt();
    // Search and mode must both accept a row: with "fox" typed in ModeRunningProcesses, a Firefox
    // row with 0 processes is still hidden.
    if (!searchText.isEmpty() && !name.contains(searchText, Qt::CaseInsensitive))
        return false;
    switch (mode) {
    case TrafficShaperModel::ModeMyPriorities: return policy != TrafficShaperModel::SecondaryPrio;
    case TrafficShaperModel::ModeRunningProcesses: return processes > 0;
    case TrafficShaperModel::ModeAll: break;
    }
    return true;
}

bool TrafficShaperFilterModel::nameLessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return QString::localeAwareCompare(
               left.data(TrafficShaperModel::Name).toString(), right.data(TrafficShaperModel::Name).toString())
        < 0;
}

bool TrafficShaperFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int role = sortRole();
    const QVariant leftValue = left.data(role);
    const QVariant rightValue = right.data(role);
    const bool leftOptimized = left.data(TrafficShaperModel::Optimized).toBool();
    const bool rightOptimized = right.data(TrafficShaperModel::Optimized).toBool();
    if (leftOptimized != rightOptimized) {
        // The proxy turns the result round for descending order: optimised rows stay on top.
        const bool ascending = sortOrder() == Qt::AscendingOrder;
        // Take a descending sort with the left row optimised: this call gives false and the
        // swapped call true, so the plain row counts as the smaller one and is shown below.
        return leftOptimized ? ascending : !ascending;
    }
    switch (role) {
    case Qt::DisplayRole:
    case TrafficShaperModel::Name: {
        const QString leftName = leftValue.toString();
        const QString rightName = rightValue.toString();
        if (leftName == rightName)
            return false;
        return QString::localeAwareCompare(leftName, rightName) < 0;
    }
    case TrafficShaperModel::Policy: {
        // A blocked program (3) sorts after one with a custom limit (1) when ascending; equal
        // ranks fall through to the names.
        const int leftRank = policyRank(leftValue.toInt());
        const int rightRank = policyRank(rightValue.toInt());
        if (leftRank != rightRank)
            return leftRank < rightRank;
        return nameLessThan(left, right);
    }
    case TrafficShaperModel::DownloadSpeed:
    case TrafficShaperModel::UploadSpeed: {
        const qint32 leftSpeed = static_cast<qint32>(leftValue.toLongLong());
        const qint32 rightSpeed = static_cast<qint32>(rightValue.toLongLong());
        if (leftSpeed != rightSpeed)
            return leftSpeed < rightSpeed;
        // Programs of equal speed, for instance idle ones at 0, are ordered by name. A descending
        // sort turns that name order round too, since the proxy reverses the whole result.
        return nameLessThan(left, right);
    }
    default:
        if (leftValue == rightValue)
            return nameLessThan(left, right);
        return QSortFilterProxyModel::lessThan(left, right);
    }
}

void TrafficShaperFilterModel::updateNumOptimized()
{
    int count = 0;
    // When the list has no optimised program the view can't have one either, so the walk is
    // skipped. Otherwise only visible rows count: of 3 optimised programs with 2 hidden by the
    // search, the result is 1.
    if (list->numOptimized() != 0) {
        for (int row = 0; row < rowCount(); ++row)
            count += index(row, 0).data(TrafficShaperModel::Optimized).toBool() ? 1 : 0;
    }
    if (count == optimizedCount)
        return;
    optimizedCount = count;
    Q_EMIT numOptimizedChanged(count);
}

void TrafficShaperFilterModel::updateCustomRulesEnabled()
{
    // Looks through the list itself, not the view, so a rule on a program hidden by search or mode
    // still counts. The first one found ends the loop.
    bool found = false;
    for (int row = 0; list && row < list->rowCount() && !found; ++row)
        found = list->index(row).data(TrafficShaperModel::Policy).toInt() != TrafficShaperModel::SecondaryPrio;
    if (found == customRules)
        return;
    customRules = found;
    Q_EMIT customRulesEnabledChanged(found);
}
