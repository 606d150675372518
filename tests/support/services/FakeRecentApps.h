#pragma once

#include "app/services/RecentApps.h"
#include "support/services/ServiceJournal.h"

#include <vector>

namespace testsupport {

class FakeRecentApps : public services::RecentApps, public JournalEntry {
public:
    FakeRecentApps(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void load() override { ++loads; }
    void add(App* app) override { added.push_back(app); }
    void on_app_enabled_changed(App*) override { ++enabledChanges; }
    int loads = 0;
    int enabledChanges = 0;
    std::vector<App*> added;
};

inline FakeRecentApps::FakeRecentApps(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::RecentApps(parent)
    , JournalEntry(std::move(j), "RecentApps")
{
}

} // namespace testsupport
