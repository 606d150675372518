#pragma once

#include "app/services/CommunityServersModel.h"
#include "support/services/ServiceJournal.h"

namespace testsupport {

class FakeCommunityServersModel : public services::CommunityServersModel, public JournalEntry {
public:
    FakeCommunityServersModel(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void loadServers(AppsRegistry*) override { ++loads; }
    int serverCount() const override { return servers; }
    int loads = 0;
    int servers = 0;
};

inline FakeCommunityServersModel::FakeCommunityServersModel(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::CommunityServersModel(parent)
    , JournalEntry(std::move(j), "CommunityServersModel")
{
}

} // namespace testsupport
