#include "catalogue/qml/AppsFilterModel.h"

#include "app/services/AppsModel.h"
#include "catalogue/CatalogueQmlContext.h"

#include <algorithm>

namespace {

QAbstractItemModel* applicationAppsModel()
{
    return CatalogueQmlContext::current().appsModel();
}

} // namespace

AppsFilterModel::AppsFilterModel(QObject* parent)
    : AppsFilterModel(applicationAppsModel(), parent)
{
}

AppsFilterModel::AppsFilterModel(QAbstractItemModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
    setSortRole(AppsModel::Name);
    sort(0, Qt::AscendingOrder);
}

void AppsFilterModel::setSourceModel(QAbstractItemModel* model)
{
    if (connectionContext)
        connectionContext->deleteLater();
    connectionContext = new QObject(this);
    QSortFilterProxyModel::setSourceModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::rowsInserted, connectionContext, [this] { invalidateFilter(); });
        connect(model, &QAbstractItemModel::rowsRemoved, connectionContext, [this] { invalidateFilter(); });
        connect(model, &QAbstractItemModel::modelReset, connectionContext, [this] { invalidateFilter(); });
    }
    invalidateFilter();
}

void AppsFilterModel::setSortAscending(bool ascending)
{
    sort(0, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    Q_EMIT sortAscendingChanged(ascending);
}

void AppsFilterModel::setFilter(const QString& text)
{
    filterText = text;
    invalidateFilter();
    Q_EMIT filterChanged(text);
    // What the signal's handlers changed is filtered too.
    invalidateFilter();
}

void AppsFilterModel::setCategory(const QString& text)
{
    categoryText = text;
    invalidateFilter();
    Q_EMIT categoryChanged(text);
    invalidateFilter();
}

void AppsFilterModel::setGamePingOnly(bool value)
{
    const bool changed = gamePingOnlyFlag != value;
    gamePingOnlyFlag = value;
    invalidateFilter();
    if (changed)
        Q_EMIT gamePingOnlyChanged(value);
}

void AppsFilterModel::setFilterSearchTags(bool value)
{
    const bool changed = searchTags != value;
    searchTags = value;
    invalidateFilter();
    if (changed)
        Q_EMIT filterSearchTagsChanged(value);
}

void AppsFilterModel::resetGamePingOnly()
{
    if (gamePingOnlyFlag)
        setProperty("gamePingOnly", false);
}

void AppsFilterModel::resetFilterSearchTags()
{
    if (!searchTags)
        setProperty("filterSearchTags", true);
}

bool AppsFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (filterText.isEmpty() && categoryText.isEmpty() && !gamePingOnlyFlag)
        return true;
    const auto* source = sourceModel();
    if (!source)
        return false;
    const QModelIndex index = source->index(sourceRow, 0, sourceParent);
    const QString name = source->data(index, AppsModel::Name).toString();
    const QString tags = source->data(index, AppsModel::Tags).toString();
    const QString category = source->data(index, AppsModel::Category).toString();

    const bool textPasses = filterText.isEmpty() || name.contains(filterText, Qt::CaseInsensitive)
        || (searchTags && tags.contains(filterText, Qt::CaseInsensitive));
    const bool categoryPasses = categoryText.isEmpty() || category.contains(categoryText, Qt::CaseInsensitive);
    const bool gamePingPasses = !gamePingOnlyFlag || source->data(index, AppsModel::GamePing).toBool();
    return textPasses && categoryPasses && gamePingPasses;
}

bool AppsFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    int role = sortRole();
    const auto* source = sourceModel();
    if (role == AppsModel::Enabled) {
        const bool leftInstalled = source->data(left, AppsModel::Installed).toBool();
        const bool rightInstalled = source->data(right, AppsModel::Installed).toBool();
        if (leftInstalled != rightInstalled)
            return leftInstalled;
        const bool leftEnabled = source->data(left, AppsModel::Enabled).toBool();
        const bool rightEnabled = source->data(right, AppsModel::Enabled).toBool();
        if (leftEnabled != rightEnabled)
            return leftEnabled;
        role = AppsModel::Name;
    }
    const QVariant leftValue = source->data(left, role);
    const QVariant rightValue = source->data(right, role);
    // Numbers (creation times) by value: as text, a shorter number would sort after a longer one.
    const auto isNumber = [](const QVariant& v) {
        const int type = v.typeId();
        return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
            || type == QMetaType::ULongLong || type == QMetaType::Double;
    };
    if (isNumber(leftValue) && isNumber(rightValue))
        return leftValue.toDouble() < rightValue.toDouble();
    return QString::localeAwareCompare(leftValue.toString(), rightValue.toString()) < 0;
}

void AppsFilterModel::loadMockedData()
{
    if (auto* apps = CatalogueQmlContext::current().appsModel())
        apps->loadMockedData();
}

void AppsFilterModel::updateAlphabeticalIndexes()
{
    letterIndex.clear();
    if (!sourceModel())
        return;
    // The jump bar scrolls the grid, which shows this view's own rows in this view's order.
    for (int row = 0; row < rowCount(); ++row) {
        const QString name = index(row, 0).data(AppsModel::Name).toString();
        if (name.isEmpty())
            continue;
        const QChar initial = name.front().toUpper();
        if (!letterIndex.contains(initial))
            letterIndex.insert(initial, row);
    }
}

int AppsFilterModel::getAlphabeticalIndex(QChar letter) const
{
    return letterIndex.value(letter.toUpper(), 0);
}
