#pragma once

#include "analytics/AnalyticsContext.h"
#include "app/services/MetricEdge.h"

#include <QPointer>

#include <map>

// Stands in for the application object as the tracker and the analytics sender see it: a sender
// (null: nobody signed in), the apps of the sign-in by id, the login token and the start-up
// option "eventservice", all set by the test. Installed while it lives.
class FakeAnalyticsContext : public AnalyticsContext {
public:
    FakeAnalyticsContext() { AnalyticsContext::install(*this); }
    ~FakeAnalyticsContext() override { AnalyticsContext::uninstall(*this); }

    services::MetricEdge* metricEdge() override { return sender.data(); }
    std::optional<TrackedApp> findApp(int appId) const override
    {
        const auto found = apps.find(appId);
        return found == apps.end() ? std::nullopt : std::optional<TrackedApp>(found->second);
    }
    QString accountToken() const override { return token; }
    QString eventServiceOverride() const override { return eventService; }
    bool debugBanners() const override { return bannersDebugged; }
    QString accountCountryCode() const override { return countryCode; }

    QPointer<services::MetricEdge> sender;
    std::map<int, TrackedApp> apps;
    QString token;
    QString eventService;
    bool bannersDebugged = false;
    QString countryCode;
};
