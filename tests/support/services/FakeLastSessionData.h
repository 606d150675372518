#pragma once

#include "app/services/LastSessionData.h"
#include "catalogue/SessionStats.h"
#include "support/services/ServiceJournal.h"

#include <vector>

namespace testsupport {

class FakeLastSessionData : public services::LastSessionData, public JournalEntry {
public:
    FakeLastSessionData(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void load() override { ++loads; }
    void set(const SessionStats& session) override { sessions.push_back(session); }
    void keep(const SessionStats& session) override { running.push_back(session); }
    int loads = 0;
    std::vector<SessionStats> sessions;
    std::vector<SessionStats> running;
};

inline FakeLastSessionData::FakeLastSessionData(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::LastSessionData(parent)
    , JournalEntry(std::move(j), "LastSessionData")
{
}

} // namespace testsupport
