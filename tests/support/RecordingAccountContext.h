#pragma once

#include "app/adapters/AppAccountContext.h"

#include <utility>
#include <vector>

namespace testsupport {

// The application's own account context that also keeps the analytics events and the snackbars
// of the account flows, for a controller made with it.
class RecordingAccountContext : public AppAccountContext {
public:
    using AppAccountContext::AppAccountContext;

    void sendTrackEvent(services::TrackEvent event, const QVariantMap& properties) override
    {
        events.emplace_back(event, properties);
        AppAccountContext::sendTrackEvent(event, properties);
    }

    void showSnackbar(const QString& title, const QString& message, const QString& severity) override
    {
        snackbars.push_back(title + " | " + message + " | " + severity);
    }

    std::vector<std::pair<services::TrackEvent, QVariantMap>> events;
    std::vector<QString> snackbars;
};

} // namespace testsupport
