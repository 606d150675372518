#pragma once

#include "analytics/AnalyticsContext.h"

class BrevanoApp;

// The tracker's, the analytics sender's and the picture cache's view of the application: the
// sign-in's sender, its apps, its login token and country, the start-up options "eventservice"
// and "debug-banners".
class AppAnalyticsContext : public AnalyticsContext {
public:
    explicit AppAnalyticsContext(BrevanoApp& app)
        : app(app)
    {
    }

    services::MetricEdge* metricEdge() override;
    std::optional<TrackedApp> findApp(int appId) const override;
    QString accountToken() const override;
    QString eventServiceOverride() const override;
    bool debugBanners() const override;
    QString accountCountryCode() const override;

private:
    BrevanoApp& app;
};
