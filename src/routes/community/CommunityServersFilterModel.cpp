#include "routes/community/CommunityServersFilterModel.h"

#include "routes/gamepage/GamePageContext.h"

#include <algorithm>

CommunityServersFilterModel::CommunityServersFilterModel(QObject* parent)
    : CommunityServersFilterModel(GamePageContext::current().communityServersModel(), parent)
{
}

CommunityServersFilterModel::CommunityServersFilterModel(QAbstractItemModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
    setSortRole(CreatedAt);
    sort(0, Qt::AscendingOrder);
}

void CommunityServersFilterModel::setSearch(const QString& text)
{
    searchText = text;
    invalidateFilter();
    Q_EMIT searchChanged(searchText);
}

void CommunityServersFilterModel::setGenre(const QString& text)
{
    genreText = text;
    invalidateFilter();
    Q_EMIT genreChanged(genreText);
}

void CommunityServersFilterModel::setRegions(const QStringList& list)
{
    regionList = list;
    invalidateFilter();
    Q_EMIT regionsFilterChanged(regionList);
}

void CommunityServersFilterModel::setSortAscending(bool ascending)
{
    sort(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The page's sort menu sorts the view directly: the order's property follows every sort.
void CommunityServersFilterModel::sort(int column, Qt::SortOrder order)
{
    QSortFilterProxyModel::sort(column, order);
    Q_EMIT sortAscendingChanged(order == Qt::AscendingOrder);
}

bool CommunityServersFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (searchText.isEmpty() && genreText.isEmpty() && regionList.isEmpty())
        return true;
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    const QModelIndex at = source->index(sourceRow, 0, sourceParent);
    if (!searchText.isEmpty()) {
        const QString name = source->data(at, Name).toString();
        const QString game = source->data(at, GameName).toString();
        if (!name.contains(searchText, Qt::CaseInsensitive) && !game.contains(searchText, Qt::CaseInsensitive))
            return false;
    }
    if (!genreText.isEmpty()) {
        const QStringList genres = source->data(at, Genres).toStringList();
        if (!genres.contains(genreText, Qt::CaseInsensitive))
            return false;
    }
    if (!regionList.isEmpty()) {
        const QString region = source->data(at, Region).toString();
        const bool listed = std::any_of(regionList.begin(), regionList.end(),
            [&](const QString& wanted) { return QString::localeAwareCompare(region, wanted) == 0; });
        if (!listed)
            return false;
    }
    return true;
}

bool CommunityServersFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant a = sourceModel()->data(left, sortRole());
    const QVariant b = sourceModel()->data(right, sortRole());
    // Creation times are seconds since 1970 in 64 bits: cut to 32 bits, times past 2106 and
    // negative ones would sort among the oldest.
    if (sortRole() == CreatedAt)
        return a.toLongLong() < b.toLongLong();
    return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
}
