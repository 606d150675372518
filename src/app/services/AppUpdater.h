#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace services {

// What the update check offers: a newer version.
struct AppUpdaterResponse {
    QString version;
};

// The start-up update check. Made at most once per process, a child of the application object.
class AppUpdater : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the check on the thread pool (GUI thread). It ends with updates_checked, emitted on
    // the pool thread: a value only when a newer version is offered; empty when there is none,
    // the check failed or the answer could not be read. With a value the updater downloads and
    // installs by itself.
    virtual void check_updates() = 0;

Q_SIGNALS:
    void updates_checked(std::optional<services::AppUpdaterResponse> parsed_response);
};

} // namespace services
