#pragma once

#include "app/services/ShaperService.h"
#include "support/services/ServiceJournal.h"

namespace testsupport {

class FakeTrafficShaper : public services::ShaperService, public JournalEntry {
public:
    FakeTrafficShaper(std::shared_ptr<ServiceJournal> j, bool enabled);
    bool isEnabled() const override { return enabled; }
    bool onlyShapeOnSlowProxy() const override { return false; }
    bool setEnabled(bool value) override
    {
        enabled = value;
        return value;
    }
    void onPingSpike() override { ++pingSpikes; }
    bool enabled;
    int pingSpikes = 0;
};

inline FakeTrafficShaper::FakeTrafficShaper(std::shared_ptr<ServiceJournal> j, bool enabled)
    : JournalEntry(std::move(j), "TrafficShaper")
    , enabled(enabled)
{
}

} // namespace testsupport
