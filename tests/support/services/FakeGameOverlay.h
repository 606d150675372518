#pragma once

#include "app/services/GameOverlay.h"
#include "support/services/ServiceJournal.h"

namespace testsupport {

class FakeGameOverlay : public services::GameOverlay, public JournalEntry {
public:
    FakeGameOverlay(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void loadSupportedApps(AppsRegistry*, services::RemoteConfig*) override { ++supportedAppLoads; }
    void clear() override { ++clears; }
    bool isEnabled() const override { return enabled; }
    // Switches the overlay and tells it.
    void setEnabled(bool value);
    bool enabled = false;
    int supportedAppLoads = 0;
    int clears = 0;
};

inline FakeGameOverlay::FakeGameOverlay(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::GameOverlay(parent)
    , JournalEntry(std::move(j), "GameOverlay")
{
}

inline void FakeGameOverlay::setEnabled(bool value)
{
    enabled = value;
    Q_EMIT enabledChanged(value);
}

} // namespace testsupport
