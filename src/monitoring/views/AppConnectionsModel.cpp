#include "monitoring/views/AppConnectionsModel.h"

#include "app/log/Log.h"
#include "monitoring/views/ConnectionsModel.h"

AppConnectionsModel::AppConnectionsModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

QObject* AppConnectionsModel::connectionsModel() const
{
    return source.data();
}

void AppConnectionsModel::setConnectionsModel(QObject* model)
{
    if (source) {
        LOG(error, "App connections: changing model not supported");
        return;
    }
    auto* connections = qobject_cast<ConnectionsModel*>(model);
    if (!connections)
        return;
    source = connections;
    Q_EMIT connectionsModelChanged(model);
    if (m_appId >= 0)
        reload();
}

void AppConnectionsModel::setAppId(int id)
{
    if (id == m_appId)
        return;
    m_appId = id;
    Q_EMIT appIdChanged(id);
    if (source)
        reload();
}

void AppConnectionsModel::resetAppId()
{
    if (m_appId != -1)
        setAppId(-1);
}

int AppConnectionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows;
}

int AppConnectionsModel::columnCount(const QModelIndex& parent) const
{
    return !parent.isValid() && source ? source->columnCount() : 0;
}

QHash<int, QByteArray> AppConnectionsModel::roleNames() const
{
    return source ? source->roleNames() : QAbstractTableModel::roleNames();
}

QVariant AppConnectionsModel::data(const QModelIndex& index, int role) const
{
    if (!source || !appIndex.isValid() || !index.isValid())
        return {};
    return source->data(source->index(index.row(), index.column(), appIndex), role);
}

QModelIndex AppConnectionsModel::findApp(int first, int last) const
{
    for (int row = first; row <= last; ++row) {
        const QModelIndex candidate = source->index(row, 0);
        const QVariant id = candidate.data(ConnectionsModel::AppId);
        if (id.isValid() && id.toInt() == m_appId) {
            LOG(debug, makeFormat("[AppConnectionsModel] app found at index %1%") % row);
            return candidate;
        }
    }
    return {};
}

void AppConnectionsModel::reload()
{
    if (!connected) {
        connect(source, &QAbstractItemModel::modelReset, this, &AppConnectionsModel::reload);
        connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, &AppConnectionsModel::onAboutToInsert);
        connect(source, &QAbstractItemModel::rowsInserted, this, &AppConnectionsModel::onInserted);
        connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &AppConnectionsModel::onAboutToRemove);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &AppConnectionsModel::onRemoved);
        connect(source, &QAbstractItemModel::dataChanged, this, &AppConnectionsModel::onDataChanged);
        connected = true;
    }
    const QModelIndex found = m_appId >= 0 ? findApp(0, source->rowCount() - 1) : QModelIndex();
    beginResetModel();
    appIndex = found;
    rows = found.isValid() ? source->rowCount(found) : 0;
    endResetModel();
    LOG(debug, makeFormat("[AppConnectionsModel] initial rows is %1%") % rows);
}

bool AppConnectionsModel::isAppRow(const QModelIndex& parent) const
{
    return parent.isValid() && appIndex.isValid() && parent == QModelIndex(appIndex);
}

// The source's changes under the app's row are mirrored between its own begin and end, so both
// sides agree on the rows at every step.
void AppConnectionsModel::onAboutToInsert(const QModelIndex& parent, int first, int last)
{
    if (m_appId < 0 || !parent.isValid())
        return;
    if (!appIndex.isValid()) {
        // An app row shows nothing until its first connection is in; it is found at its first child.
        const QModelIndex found = findApp(parent.row(), parent.row());
        if (!found.isValid())
            return;
        const int children = source->rowCount(found);
        if (children > 0)
            beginInsertRows({}, 0, children - 1);
        appIndex = found;
        rows = children;
        if (children > 0)
            endInsertRows();
    }
    if (!isAppRow(parent))
        return;
    beginInsertRows({}, first, last);
    inserting = true;
}

void AppConnectionsModel::onInserted(const QModelIndex& parent, int first, int last)
{
    if (m_appId < 0)
        return;
    if (!parent.isValid()) {
        // A new app row: it may be the app's, back after its last connection went.
        if (appIndex.isValid())
            return;
        const QModelIndex found = findApp(first, last);
        if (!found.isValid())
            return;
        const int children = source->rowCount(found);
        if (children > 0)
            beginInsertRows({}, 0, children - 1);
        appIndex = found;
        rows = children;
        if (children > 0)
            endInsertRows();
        return;
    }
    if (!inserting)
        return;
    rows += last - first + 1;
    inserting = false;
    endInsertRows();
    LOG(debug, makeFormat("[AppConnectionsModel] insert %1% rows: now has %2% rows") % (last - first + 1) % rows);
}

void AppConnectionsModel::onAboutToRemove(const QModelIndex& parent, int first, int last)
{
    if (m_appId < 0 || !appIndex.isValid())
        return;
    if (!parent.isValid()) {
        // The app's row goes: its rows go with it.
        if (appIndex.row() < first || appIndex.row() > last)
            return;
        if (rows > 0) {
            beginRemoveRows({}, 0, rows - 1);
            rows = 0;
            appIndex = QPersistentModelIndex();
            endRemoveRows();
        } else {
            appIndex = QPersistentModelIndex();
        }
        return;
    }
    if (!isAppRow(parent))
        return;
    beginRemoveRows({}, first, last);
    removing = true;
}

void AppConnectionsModel::onRemoved(const QModelIndex&, int first, int last)
{
    if (!removing)
        return;
    rows = std::max(0, rows - (last - first + 1));
    removing = false;
    endRemoveRows();
    LOG(debug, makeFormat("[AppConnectionsModel] remove %1% rows: now has %2% rows") % (last - first + 1) % rows);
}

void AppConnectionsModel::onDataChanged(
    const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (!topLeft.isValid() || !isAppRow(topLeft.parent()))
        return;
    const int bottom = std::min(bottomRight.row(), rows - 1);
    if (bottom < 0 || bottom < topLeft.row())
        return;
    LOG(debug, makeFormat("[AppConnectionsModel] update rows %1% - %2%") % topLeft.row() % bottom);
    Q_EMIT dataChanged(index(topLeft.row(), topLeft.column()), index(bottom, bottomRight.column()), roles);
}
