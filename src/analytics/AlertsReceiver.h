#pragma once

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace libbrevano {
class API;
}

// Alerts the service pushes to the signed-in user. One per login, made after login with the
// client runtime's library and the application object as parent; deleted later by the logout.
class AlertsReceiver : public QObject {
    Q_OBJECT
public:
    AlertsReceiver(std::shared_ptr<libbrevano::API> api, QObject* parent);

    // The routing library's alert callback. Any thread: copies the alert and hands it to the
    // GUI thread.
    static void on_alert_received(std::int64_t alertId, const char* json, std::size_t length);

private:
    std::shared_ptr<libbrevano::API> api;
};
