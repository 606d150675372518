#pragma once

#include <QVariantMap>

namespace services {

// The analytics events the application object, its QML controllers and the account flows send.
enum class TrackEvent : int {
    APP_GUIDED_TOUR_FINISH_USED = 126,
    HOME_ONBOARDING_COMPLETED = 134,
    OPTIMIZATION_CONNECTION_START_USED = 177,
    LOGOUT_SUCCESS = 258,
    APP_SYSTEM_FIREWALL_BLOCK_WARNING = 280,
    APP_SYSTEM_PORTAL_API_REQUEST_ERROR = 281,
    APP_SYSTEM_REMOTE_CONFIG_FETCH_ERROR = 282,
};

// Validates and sends analytics events. One per process. GUI thread.
class TrackEvents {
public:
    virtual ~TrackEvents() = default;

    virtual void sendTrackEvent(TrackEvent event, const QVariantMap& properties) = 0;
};

} // namespace services
