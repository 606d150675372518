#pragma once

#include "analytics/AnalyticsContext.h"

class BrevanoApp;

// The tracker's and the analytics sender's view of the application: the sign-in's sender, its
// apps, its login token and the start-up option "eventservice".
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

private:
    BrevanoApp& app;
};
