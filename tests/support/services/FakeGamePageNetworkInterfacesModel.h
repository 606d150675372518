#pragma once

#include "app/services/GamePageNetworkInterfacesModel.h"
#include "support/services/ServiceJournal.h"

namespace testsupport {

class FakeGamePageNetworkInterfacesModel : public services::GamePageNetworkInterfacesModel, public JournalEntry {
public:
    FakeGamePageNetworkInterfacesModel(QObject* parent, std::shared_ptr<ServiceJournal> j);
};

inline FakeGamePageNetworkInterfacesModel::FakeGamePageNetworkInterfacesModel(
    QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::GamePageNetworkInterfacesModel(parent)
    , JournalEntry(std::move(j), "GamePageNetworkInterfacesModel")
{
}

} // namespace testsupport
