#pragma once

#include "routes/network/NetworkMap.h"

#include <libbrevano/types.h>

#include <QAbstractListModel>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// The game page's list of final servers to pick from, one row per server with the ping measured
// or estimated for it (0: not measured yet). Owned by the final-server selection controller,
// which builds it and writes the pings its worker finds. GUI thread only: the model never asks
// the network map itself, so no view waits for the routing library.
class FsListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum ModelRoles {
        Id = Qt::UserRole,
        Ping,
        CountryCode,
        RawPing,
        RawContinent,
        IsUpdatePingButton,
    };
    Q_ENUM(ModelRoles)

    struct Item {
        std::shared_ptr<const FinalServer> server;
        std::int32_t ping = 0;
    };

    using Pings = std::unordered_map<libbrevano::FinalServerID, std::int32_t>;

    FsListModel(std::vector<Item> items, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Sets the ping of every row whose server the table names; then one change of the ping role
    // over every row, also when the table names none.
    void updatePings(const Pings& pings);

    // The servers of the rows that have no ping yet (ping exactly 0), in row order.
    std::vector<libbrevano::FinalServerID> unmeasuredServers() const;
    // Fills the rows that still have no ping with the estimate of their server, or leaves 0 when
    // the table has none; rows with a ping are never re-estimated. Views re-read every row when at
    // least one row had no ping.
    void applyEstimates(const Pings& estimates);

    const std::vector<Item>& items() const { return rows; }

private:
    std::vector<Item> rows;
};
