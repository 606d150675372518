#pragma once

#include "app/context/InstalledContext.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace services {
class MetricEdge;
}

// What the tracker and the analytics sender need of the application. Without an application
// there is no sender (events are validated and dropped), no app and no token. GUI thread.
class AnalyticsContext : public InstalledContext<AnalyticsContext> {
public:
    // The fields of a catalogue app that trackApp adds to an event.
    struct TrackedApp {
        std::uint32_t id = 0;
        QString name;
        QString category;
    };

    virtual ~AnalyticsContext() = default;

    // The sender of the current sign-in; null before login and after logout.
    virtual services::MetricEdge* metricEdge() { return nullptr; }
    // The app of the sign-in's registry with that id; nullopt without a registry or such an app.
    virtual std::optional<TrackedApp> findApp(int appId) const { return std::nullopt; }
    // The signed-in account's login token; empty while nobody is signed in.
    virtual QString accountToken() const { return {}; }
    // The start-up option "eventservice" (host[:port]); empty when not given.
    virtual QString eventServiceOverride() const { return {}; }
    // The start-up option "debug-banners": remote pictures bypass their disk cache.
    virtual bool debugBanners() const { return false; }
    // The signed-in account's country code; empty while nobody is signed in.
    virtual QString accountCountryCode() const { return {}; }
};
