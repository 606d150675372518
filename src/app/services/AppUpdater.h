#pragma once

#include <QObject>
#include <QString>

#include <optional>
#include <string>

namespace services {

// What the update check offers: a newer version and where its package is (UTF-8). An empty
// package URL offers no update.
struct AppUpdaterResponse {
    std::string version;
    std::string package_url;
};

// The start-up update check. Made at most once per process, a child of the application object.
class AppUpdater : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the check (GUI thread). It ends with updates_checked: a value only when a newer
    // version is offered; empty when there is none, the check failed or the answer could not be
    // read. With a value the updater downloads and installs by itself and ends with
    // package_download_finished.
    virtual void check_updates() = 0;

Q_SIGNALS:
    void updates_checked(std::optional<services::AppUpdaterResponse> parsed_response);
    void package_download_progress(qlonglong bytes_received, qlonglong bytes_total);
    // True once the installer runs (the application is then asked to close); false when the
    // download, the package's check or the installer's start failed.
    void package_download_finished(bool succeeded);
};

} // namespace services
