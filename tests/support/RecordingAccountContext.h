#pragma once

#include "app/adapters/AppAccountContext.h"

#include <utility>
#include <vector>

namespace testsupport {

// The application's own account context that also keeps the analytics events the account flows
// send, for a controller made with it.
class RecordingAccountContext : public AppAccountContext {
public:
    using AppAccountContext::AppAccountContext;

    void sendTrackEvent(services::TrackEvent event, const QVariantMap& properties) override
    {
        events.emplace_back(event, properties);
        AppAccountContext::sendTrackEvent(event, properties);
    }

    std::vector<std::pair<services::TrackEvent, QVariantMap>> events;
};

} // namespace testsupport
