#pragma once

#include "app/services/GamePageNetworkInterfacesModel.h"
#include "support/services/ServiceJournal.h"

namespace testsupport {

class FakeGamePageNetworkInterfacesModel : public services::GamePageNetworkInterfacesModel, public JournalEntry {
public:
    FakeGamePageNetworkInterfacesModel(QObject* parent, std::shared_ptr<ServiceJournal> j);

    // Only the "All" row.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    std::optional<Entry> entryAt(int row) const override
    {
        return row == 0 ? std::optional<Entry>(AllInterfaces {}) : std::nullopt;
    }
};

inline FakeGamePageNetworkInterfacesModel::FakeGamePageNetworkInterfacesModel(
    QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::GamePageNetworkInterfacesModel(parent)
    , JournalEntry(std::move(j), "GamePageNetworkInterfacesModel")
{
}

} // namespace testsupport
