#pragma once

#include "app/services/IconCache.h"
#include "support/services/ServiceJournal.h"

#include <functional>

namespace testsupport {

class FakeIconCache : public services::IconCache, public JournalEntry {
public:
    FakeIconCache(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void load_cached_paths(const InitialData&) override;
    void update_icons(const InitialData&) override { ++iconUpdates; }
    int activeDownloads() const override { return downloads; }
    void cancel_downloads() override;
    int downloads = 0;
    // Cancelled downloads report their end at once; otherwise never.
    bool endsWhenCancelled = true;
    // Runs inside load_cached_paths, on the apps-data task's thread.
    std::function<void()> duringLoad;
    int iconUpdates = 0;
};

inline FakeIconCache::FakeIconCache(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::IconCache(parent)
    , JournalEntry(std::move(j), "IconCache")
{
}

inline void FakeIconCache::load_cached_paths(const InitialData&)
{
    if (duringLoad)
        duringLoad();
    journal().add("icon paths loaded");
}

inline void FakeIconCache::cancel_downloads()
{
    journal().add("IconCache cancel");
    if (!endsWhenCancelled)
        return;
    downloads = 0;
    Q_EMIT icon_cache_completed();
}

} // namespace testsupport
