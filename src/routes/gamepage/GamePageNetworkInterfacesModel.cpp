#include "routes/gamepage/GamePageNetworkInterfacesModel.h"

#include "app/services/NetworkInterfacesModel.h"

#include <QCoreApplication>

GamePageNetworkInterfacesModel::GamePageNetworkInterfacesModel(
    services::NetworkInterfacesModel& source, QObject* parent)
    : services::GamePageNetworkInterfacesModel(parent)
    , source(&source)
    , entries { AllInterfaces {} }
{
    connect(&source, &services::NetworkInterfacesModel::miInterfacesModelChanged, this,
        &GamePageNetworkInterfacesModel::rebuild);
    rebuild();
}

int GamePageNetworkInterfacesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(entries.size());
}

QVariant GamePageNetworkInterfacesModel::data(const QModelIndex& index, int role) const
{
    if (role != ConnectionName)
        return {};
    const auto entry = index.isValid() ? entryAt(index.row()) : std::nullopt;
    if (!entry)
        return {};
    if (std::holds_alternative<AllInterfaces>(*entry))
        return QCoreApplication::translate("GamePageNetworkInterfacesModel", "All");
    if (const auto networkInterface = std::get<std::weak_ptr<services::NetworkInterface>>(*entry).lock())
        return networkInterface->name();
    return {};
}

QHash<int, QByteArray> GamePageNetworkInterfacesModel::roleNames() const
{
    return { { ConnectionName, "connectionName" } };
}

std::optional<GamePageNetworkInterfacesModel::Entry> GamePageNetworkInterfacesModel::entryAt(int row) const
{
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return std::nullopt;
    return entries[static_cast<std::size_t>(row)];
}

void GamePageNetworkInterfacesModel::rebuild()
{
    beginResetModel();
    entries.clear();
    entries.emplace_back(AllInterfaces {});
    if (source) {
        for (const auto& networkInterface : source->miInterfaces())
            if (networkInterface && networkInterface->miEnabled() && networkInterface->hasOnlineAddress())
                entries.emplace_back(std::weak_ptr<services::NetworkInterface>(networkInterface));
    }
    endResetModel();
}
