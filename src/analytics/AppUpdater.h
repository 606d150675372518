#pragma once

#include "app/services/AppUpdater.h"

#include <libbrevano/web_service.h>

#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class FileDownloader;
class QNetworkReply;
namespace libbrevano {
class API;
}

struct AppUpdaterTiming {
    // A download that receives nothing for this long fails; it has no limit in total.
    std::chrono::milliseconds downloadStall { 60000 };
    // From the installer's start to the close request.
    std::chrono::milliseconds closeDelay { 500 };
};

// The start-up update check: ranks the service's web-service endpoints off the GUI thread, asks
// the best one once whether a newer client exists and, when one does, downloads its package into a
// private temporary folder, has it verified and starts it with "/SILENT", then asks the application
// to close. With no verifier at all the offer is logged and the check ends empty. A failed check,
// download, verification or start never stops the program: the check ends with an empty result,
// and a failed update ends with package_download_finished(false) after the "Update failed"
// dialog, after which the application starts as without an update. GUI thread (the ranking runs
// on Qt's global pool).
class AppUpdater : public services::AppUpdater {
    Q_OBJECT
public:
    using Timing = AppUpdaterTiming;

    // What the updater needs of the application and the platform.
    struct Hooks {
        // A private library object for the ranking, with the start-up's web-service override
        // applied; null makes the check end empty.
        std::function<std::shared_ptr<libbrevano::API>()> makeApi;
        std::function<bool()> isClosing;
        std::function<void(const QString& title, const QString& message)> showError;
        // Closes the application without prompts and without minimising to the tray.
        std::function<void()> requestClose;
        // The blur overlay: shown with a text, its progress line, hidden.
        std::function<void(const QString& text)> showOverlay;
        std::function<void(const QString& progress, bool finished)> overlayProgress;
        std::function<void()> hideOverlay;
        // True when the package comes from the service's own signer. Without a verifier an
        // offered update is neither downloaded nor started: the check ends empty.
        std::function<bool(const QString& file)> verify;
        // Starts the package; true when it runs.
        std::function<bool(const QString& file, const QStringList& arguments)> launch;
    };

    AppUpdater(QObject* parent, Hooks hooks, Timing timing = {});

    void check_updates() override;

    // The package's file name: the last segment of the URL's path, percent-decoded, without any
    // folder part; empty when none is left (a URL ending in "/", "." or "..").
    static QString packageFileName(const QString& url);
    static constexpr const char* checkPath = "/check_update?os=windows&version=%1&nocache=%2";

private:
    void on_endpoints_ranked(const libbrevano::RankedWebServiceEndpoints& endpoints);
    void request_update_info(const QStringList& endpoints);
    void handle_update_reply(QNetworkReply* reply);
    void apply_update(const services::AppUpdaterResponse& response);
    void download_package(const QString& url);
    void launch_installer(const QString& file);
    void report_update_failure(const QString& message);

    Hooks hooks;
    Timing timing;
    std::unique_ptr<QTemporaryDir> packageFolder;
    QPointer<FileDownloader> downloader;
};
