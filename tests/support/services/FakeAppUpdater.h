#pragma once

#include "app/services/AppUpdater.h"
#include "support/services/ServiceJournal.h"

#include <optional>
#include <thread>

namespace testsupport {

class FakeAppUpdater : public services::AppUpdater, public JournalEntry {
public:
    FakeAppUpdater(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void check_updates() override { ++checks; }
    // Reports the check's end from a thread of its own, as the real check does.
    void report(std::optional<services::AppUpdaterResponse> response);
    int checks = 0;
};

inline FakeAppUpdater::FakeAppUpdater(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::AppUpdater(parent)
    , JournalEntry(std::move(j), "AppUpdater")
{
}

inline void FakeAppUpdater::report(std::optional<services::AppUpdaterResponse> response)
{
    std::thread([this, response] { Q_EMIT updates_checked(response); }).join();
}

} // namespace testsupport
