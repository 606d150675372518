#pragma once

#include <QVariantMap>

namespace services {

// The analytics events the application object and its QML controllers send.
enum class TrackEvent : int {
    OPTIMIZATION_CONNECTION_START_USED = 177,
    LOGOUT_SUCCESS = 258,
    APP_SYSTEM_FIREWALL_BLOCK_WARNING = 280,
    APP_SYSTEM_PORTAL_API_REQUEST_ERROR = 281,
};

// Validates and sends analytics events. One per process. GUI thread.
class TrackEvents {
public:
    virtual ~TrackEvents() = default;

    virtual void sendTrackEvent(TrackEvent event, const QVariantMap& properties) = 0;
};

} // namespace services
