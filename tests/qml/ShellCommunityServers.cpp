#include "ShellCommunityServers.h"

ShellCommunityServersSource& shellCommunityServers()
{
    static ShellCommunityServersSource source;
    return source;
}

ShellCommunityServersSource::ShellCommunityServersSource(QObject* parent)
    : QAbstractListModel(parent)
    , names(CommunityServersModel(nullptr).roleNames())
{
}

void ShellCommunityServersSource::setServers(const QVariantList& servers)
{
    beginResetModel();
    rows = servers;
    refusing = false;
    endResetModel();
}

int ShellCommunityServersSource::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant ShellCommunityServersSource::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size())
        return {};
    const QVariantMap row = rows.at(index.row()).toMap();
    if (role == CommunityServersModel::Genres)
        return row.value(QStringLiteral("genres")).toStringList();
    if (!names.contains(role))
        return {};
    return row.value(QString::fromLatin1(names.value(role)));
}

bool ShellCommunityServersSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (refusing || role != CommunityServersModel::Favorite || !index.isValid() || index.row() >= rows.size())
        return false;
    QVariantMap row = rows.at(index.row()).toMap();
    row.insert(QStringLiteral("favorite"), value.toBool());
    rows[index.row()] = row;
    Q_EMIT dataChanged(index, index, { role });
    return true;
}

ShellCommunityServersModel::ShellCommunityServersModel(QObject* parent)
    : CommunityServersFilterModel(&shellCommunityServers(), parent)
{
}
