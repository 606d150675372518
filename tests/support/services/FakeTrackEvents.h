#pragma once

#include "app/services/TrackEvents.h"
#include "support/services/ServiceJournal.h"

#include <utility>
#include <vector>

namespace testsupport {

class FakeTrackEvents : public services::TrackEvents, public JournalEntry {
public:
    explicit FakeTrackEvents(std::shared_ptr<ServiceJournal> j);
    void sendTrackEvent(services::TrackEvent event, const QVariantMap& properties) override;
    std::vector<std::pair<int, QVariantMap>> events;
};

inline FakeTrackEvents::FakeTrackEvents(std::shared_ptr<ServiceJournal> j)
    : JournalEntry(std::move(j), "TrackEvents")
{
}

inline void FakeTrackEvents::sendTrackEvent(services::TrackEvent event, const QVariantMap& properties)
{
    events.emplace_back(static_cast<int>(event), properties);
}

} // namespace testsupport
