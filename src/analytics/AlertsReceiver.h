#pragma once

#include <cstddef>
#include <cstdint>

// Alerts the service pushes to the signed-in user.
class AlertsReceiver {
public:
    // The routing library's alert callback. Any thread: copies the alert and hands it to the
    // GUI thread.
    static void on_alert_received(std::int64_t alertId, const char* json, std::size_t length);
};
