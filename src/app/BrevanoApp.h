#pragma once

#include "app/AppStatus.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>

#include <chrono>
#include <memory>
#include <string>

class CommandLineInterface;
class Connection;
class LocalServer;
class Socket;
class QTimer;
class QWindow;
class WinpkFilterThread;

// The one application object of the process: root of ownership and the program-wide signal hub.
// Constructed by main on its stack and reached by other code through appInstance. Every member
// is GUI-thread state unless its comment says otherwise.
class BrevanoApp : public QApplication {
    Q_OBJECT
public:
    BrevanoApp(int& argc, char** argv, const CommandLineInterface* commandLine);
    ~BrevanoApp() override;

    BrevanoApp(const BrevanoApp&) = delete;
    BrevanoApp& operator=(const BrevanoApp&) = delete;

    int getStatus() const { return status; }
    // Emits statusChanged, logs and reports a change; setting the current value does nothing.
    void setStatus(int newStatus);

    const CommandLineInterface* getCommandLine() const { return commandLine; }
    bool debugBanners() const;
    bool debugOverlay() const;
    bool isShortcutsEnabled() const;
    bool startMinimized() const;
    bool isDevMode() const { return false; }
    qint64 sessionDurationSeconds() const;
    bool enableMultiInternet() const { return multiInternetEnabled; }

    // The routing library's version: "1.2.3.0" is shortened to "1.2.3"; an empty text is not
    // cached, so the next call reads again.
    std::string libraryVersion();

    // Writes one memory report to standard error and the log (option "print-memory-usage").
    void printMemoryUsage();

    // The web service ended the session's authentication, or the user's password expired
    // (reported by the routing library, posted here by the client runtime). GUI thread.
    void onAuthenticationExpired();
    void onPasswordExpired();

    // Brings the main window to the front: leaves the minimised state, shows, raises, activates.
    void showMainWindow();
    // Queues showMainWindow, so the window comes forward after the caller has returned.
    void requestShowMainWindow();

    // Native handles of the QML windows "main" and "hud", recorded when the root is created.
    void setMainWindow(QWindow* window) { mainWindowHandle = window; }
    void setHudWindow(QWindow* window) { hudWindowHandle = window; }
    QWindow* mainWindow() const { return mainWindowHandle; }

Q_SIGNALS:
    void started();
    void restarted();
    void checkUpdates(bool done);
    void loggedIn();
    void onLogout();
    void loggedOut();
    void passwordExpired();
    void statusChanged(int status);
    void appsLoaded();
    void startNetworkMapAfterLogin();
    void mainScreenShown();
    void trafficShaperLoaded();
    void connection_created(std::shared_ptr<Connection> connection);
    void connection_closed(std::shared_ptr<Connection> connection);
    void first_app_connection_created(std::shared_ptr<Connection> connection);
    void last_app_connection_closed(ProcessID process_id);
    void local_server_is_about_to_start(std::shared_ptr<LocalServer> local_server);
    void winpkf_thread_is_about_to_start(std::shared_ptr<WinpkFilterThread> winpkf_thread);
    void proxy_started(DivertDriver driver);
    void proxy_stopped();
    void socket_created(std::shared_ptr<Socket> socket);
    void socket_closed(std::shared_ptr<Socket> socket);
    void newLogLine(const QString& msg);
    void enableMultiInternetChanged(bool val);
    void divertDriverChanged(DivertDriver driver);
    void dnsOptimizerInUseChanged(bool in_use);
    void brevanoStatsJsonChanged(const QString& stats);
    void remoteSurveysReady();
    void npsCloseModalRequested(bool eligible);
    void minimizeToTrayRequested();

protected:
    int status = Started;
    QTimer* memoryUsageTimer = nullptr;
    const CommandLineInterface* commandLine;
    QPointer<QWindow> mainWindowHandle;
    QPointer<QWindow> hudWindowHandle;
    std::string libraryVersionText;
    bool multiInternetEnabled = false;
    std::chrono::steady_clock::time_point createdAt;
};

// "1.2.3.0" becomes "1.2.3"; texts shorter than four characters stay as they are.
std::string shortenLibraryVersion(std::string text);

// Set by main right after construction, cleared before destruction. Read from any thread.
extern BrevanoApp* appInstance;
