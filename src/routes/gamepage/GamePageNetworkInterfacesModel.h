#pragma once

#include "app/services/GamePageNetworkInterfacesModel.h"

#include <QPointer>

#include <vector>

namespace services {
class NetworkInterfacesModel;
}

// The list behind the route diagram's choice of interface: "All" first, then every interface of
// the source's multi-internet list that is switched on for multi-internet and has an online
// address, in the source's order. Rebuilt (a model reset) whenever the source says its list
// changed; an interface that goes away in between stays as a row without a name. GUI thread.
class GamePageNetworkInterfacesModel : public services::GamePageNetworkInterfacesModel {
    Q_OBJECT
public:
    enum Roles { ConnectionName = Qt::UserRole + 1 };

    // `source` must outlive the model or be its ancestor.
    GamePageNetworkInterfacesModel(services::NetworkInterfacesModel& source, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    std::optional<Entry> entryAt(int row) const override;

    void rebuild();

private:
    QPointer<services::NetworkInterfacesModel> source;
    std::vector<Entry> entries;
};
