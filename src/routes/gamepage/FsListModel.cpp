#include "routes/gamepage/FsListModel.h"

#include <utility>

FsListModel::FsListModel(std::vector<Item> items, QObject* parent)
    : QAbstractListModel(parent)
    , rows(std::move(items))
{
}

int FsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

QVariant FsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(rows.size()))
        return {};
    const Item& row = rows[static_cast<std::size_t>(index.row())];
    if (!row.server)
        return {};
    switch (role) {
    case Qt::DisplayRole: return row.server->name;
    case Id: return static_cast<int>(row.server->id);
    case Ping: return row.ping > 0 ? QString::number(row.ping) : QStringLiteral("-");
    case CountryCode: return QString::fromStdString(row.server->country_code);
    case RawPing: return row.ping;
    case RawContinent: return static_cast<int>(row.server->continent);
    case IsUpdatePingButton: return row.ping == 0;
    default: return {};
    }
}

QHash<int, QByteArray> FsListModel::roleNames() const
{
    return {
        { Qt::DisplayRole, "display" },
        { Id, "id" },
        { Ping, "ping" },
        { CountryCode, "countryCode" },
        { RawPing, "rawPing" },
        { RawContinent, "rawContinent" },
        { IsUpdatePingButton, "isUpdatePingButton" },
    };
}

void FsListModel::updatePings(const Pings& pings)
{
    for (Item& row : rows) {
        if (!row.server)
            continue;
        if (const auto it = pings.find(row.server->id); it != pings.end())
            row.ping = it->second;
    }
    if (rows.empty())
        return;
    Q_EMIT dataChanged(index(0), index(static_cast<int>(rows.size()) - 1), { Ping });
}

std::vector<libbrevano::FinalServerID> FsListModel::unmeasuredServers() const
{
    std::vector<libbrevano::FinalServerID> ids;
    for (const Item& row : rows)
        if (row.server && row.ping == 0)
            ids.push_back(row.server->id);
    return ids;
}

void FsListModel::applyEstimates(const Pings& estimates)
{
    bool visited = false;
    for (Item& row : rows) {
        if (!row.server || row.ping != 0)
            continue;
        visited = true;
        const auto it = estimates.find(row.server->id);
        row.ping = it == estimates.end() ? 0 : it->second;
    }
    if (!visited)
        return;
    beginResetModel();
    endResetModel();
}
