#pragma once

#include "app/AppStatus.h"
#include "routes/network/Datacenter.h"

#include <libbrevano/records.h>

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class Account;
class ClientBase;
class CommandLineInterface;
class Connection;
class DialogCallback;
class DiskStorage;
class PingRuleMonitor;
class QNetworkInformation;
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

    // Any thread may read the status.
    int getStatus() const { return status.load(); }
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

    // --- The session ---

    // The current user: replaced by every sign-in attempt, filled when it succeeds, emptied by
    // the logout. GUI thread; readers copy the pointer and never replace it.
    std::shared_ptr<Account> account;
    // The client runtime; empty before the first start and between a stop and the next start.
    // GUI thread; copies are handed to other threads.
    std::shared_ptr<ClientBase> clientBase;
    // The session's ping-rule monitor, a child of this object; null until a sign-in succeeds.
    PingRuleMonitor* pingRuleMonitor = nullptr;
    // Set once the close sequence goes ahead.
    bool quitting = false;

    // The current account's session token; empty without an account.
    QString accountToken() const;

    // The settings store, set by start-up once it is open; null before.
    DiskStorage* storage() const { return settingsStore; }
    void setStorage(DiskStorage* store) { settingsStore = store; }

    // The service's datacenters and address groups of the session, replaced whole by the
    // sign-in. Any thread: readers get their own copy of the pointer.
    std::shared_ptr<Datacenters> currentDatacenters() const;
    void setCurrentDatacenters(std::shared_ptr<Datacenters> datacenters);
    std::shared_ptr<Datacenter> findCurrentDatacenter(libbrevano::DatacenterID id) const;
    std::shared_ptr<libbrevano::IpGroups> currentIpGroups() const;
    void setCurrentIpGroups(std::shared_ptr<libbrevano::IpGroups> groups);

    // The web services the routing library measured, best first, as (host, port). Replaces the
    // endpoint list with "https://host:port" per service, in that order.
    void setWebServices(const std::vector<std::pair<QString, quint16>>& services);
    QStringList webServiceEndpoints() const { return endpoints; }

    // The process's network information, loaded on the first call; null when this system has
    // no back end for it (logged once).
    QNetworkInformation* networkInformation();

    // Logs "Error: <title> - <message>" and shows an error dialog.
    DialogCallback* showError(const QString& title, const QString& message);

    // After a successful sign-in: starts the signed-in services of the session `sessionId`,
    // then emits loggedIn.
    void startAfterLogin(const QString& sessionId);
    QString currentSessionId() const { return sessionId; }

    // Ends the session: with flushCredentials erases the saved e-mail, password and session
    // token; empties the account, sets the status to logout, emits onLogout, releases the
    // session's services and stops the client runtime, then emits loggedOut, and quits when the
    // close sequence asked for it.
    void logout(bool flushCredentials);

    // The close request: with minimizeToTray only asks QML to hide the window; otherwise sets
    // quitting and quits. A second request while closing does nothing.
    void requestClose(bool skipPrompts, bool minimizeToTray);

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
    std::atomic<int> status { Started };
    QTimer* memoryUsageTimer = nullptr;
    const CommandLineInterface* commandLine;
    QPointer<QWindow> mainWindowHandle;
    QPointer<QWindow> hudWindowHandle;
    std::string libraryVersionText;
    bool multiInternetEnabled = false;
    std::chrono::steady_clock::time_point createdAt;
    DiskStorage* settingsStore = nullptr;
    QStringList endpoints;
    QString sessionId;
    QNetworkInformation* networkInfo = nullptr;
    bool networkInfoLoaded = false;
    bool minimizeToTrayOnClose = false;
    mutable std::mutex sessionMapsMutex;
    std::shared_ptr<Datacenters> datacenters;
    std::shared_ptr<libbrevano::IpGroups> ipGroups;
};

// "1.2.3.0" becomes "1.2.3"; texts shorter than four characters stay as they are.
std::string shortenLibraryVersion(std::string text);

// Set by main right after construction, cleared before destruction. Read from any thread.
extern BrevanoApp* appInstance;
