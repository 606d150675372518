#include "app/BrevanoApp.h"

#include "account/Account.h"
#include "app/MemoryReport.h"
#include "app/cli/CommandLineInterface.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "monitoring/PingRuleMonitor.h"
#include "runtime/ClientBase.h"

#include <libbrevano/version.h>

#include <QNetworkInformation>
#include <QQuickWindow>
#include <QTimer>
#include <QWindow>

#include <iostream>

BrevanoApp* appInstance = nullptr;

BrevanoApp::BrevanoApp(int& argc, char** argv, const CommandLineInterface* commandLine)
    : QApplication(argc, argv)
    , commandLine(commandLine)
    , createdAt(std::chrono::steady_clock::now())
{
    qRegisterMetaType<DivertDriver>("DivertDriver");
    qRegisterMetaType<ProcessID>("ProcessID");
    connect(
        this, &QCoreApplication::aboutToQuit, this,
        [] {
            if (Log::exists())
                Log::debug("About to quit");
        },
        Qt::DirectConnection);
}

BrevanoApp::~BrevanoApp() = default;

void BrevanoApp::setStatus(int newStatus)
{
    if (status.load() == newStatus)
        return;
    status.store(newStatus);
    Q_EMIT statusChanged(newStatus);
    if (Log::exists())
        Log::debug(makeFormat("App status: %1%") % appStatusName(newStatus));
}

bool BrevanoApp::debugBanners() const { return hasCommandLineOption("debug-banners"); }
bool BrevanoApp::debugOverlay() const { return hasCommandLineOption("debug-overlay"); }
bool BrevanoApp::isShortcutsEnabled() const { return hasCommandLineOption("enable-shortcuts"); }
bool BrevanoApp::startMinimized() const { return hasCommandLineOption("minimized"); }

qint64 BrevanoApp::sessionDurationSeconds() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - createdAt).count();
}

std::string shortenLibraryVersion(std::string text)
{
    if (text.size() >= 4 && text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

std::string BrevanoApp::libraryVersion()
{
    if (libraryVersionText.empty())
        libraryVersionText = shortenLibraryVersion(libbrevano::file_version());
    return libraryVersionText;
}

void BrevanoApp::printMemoryUsage()
{
    static win::ProcessMemoryCounters previous;
    const auto current = win::currentProcessMemory();
    if (!current) {
        if (Log::exists())
            Log::error("Cannot get memory process informations");
        return;
    }
    const std::string report = formatMemoryReport(*current, previous);
    previous = *current;
    std::cerr << report << '\n';
    if (Log::exists())
        Log::debug(report);
}

void BrevanoApp::showMainWindow()
{
    QWindow* window = nullptr;
    const auto windows = topLevelWindows();
    for (QWindow* w : windows) {
        if (w->objectName() == QLatin1String("main")) {
            window = w;
            break;
        }
    }
    if (!window) {
        for (QWindow* w : windows) {
            if (qobject_cast<QQuickWindow*>(w)) {
                window = w;
                break;
            }
        }
    }
    if (!window)
        return;
    window->showNormal();
    window->show();
    window->raise();
    window->requestActivate();
}

void BrevanoApp::requestShowMainWindow()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (Log::exists())
                Log::debug("Main window requested by another instance");
            showMainWindow();
        },
        Qt::QueuedConnection);
}

void BrevanoApp::onAuthenticationExpired()
{
    if (Log::exists())
        Log::warning("The web service reported that the authentication expired");
}

void BrevanoApp::onPasswordExpired()
{
    if (Log::exists())
        Log::warning("The web service reported that the password expired");
}

QString BrevanoApp::accountToken() const
{
    return account ? account->token : QString();
}

std::shared_ptr<Datacenters> BrevanoApp::currentDatacenters() const
{
    std::lock_guard lock(sessionMapsMutex);
    return datacenters;
}

void BrevanoApp::setCurrentDatacenters(std::shared_ptr<Datacenters> map)
{
    std::lock_guard lock(sessionMapsMutex);
    datacenters = std::move(map);
}

std::shared_ptr<Datacenter> BrevanoApp::findCurrentDatacenter(libbrevano::DatacenterID id) const
{
    const auto map = currentDatacenters();
    if (!map)
        return {};
    const auto it = map->find(id);
    return it == map->end() ? nullptr : it->second;
}

std::shared_ptr<libbrevano::IpGroups> BrevanoApp::currentIpGroups() const
{
    std::lock_guard lock(sessionMapsMutex);
    return ipGroups;
}

void BrevanoApp::setCurrentIpGroups(std::shared_ptr<libbrevano::IpGroups> groups)
{
    std::lock_guard lock(sessionMapsMutex);
    ipGroups = std::move(groups);
}

void BrevanoApp::setWebServices(const std::vector<std::pair<QString, quint16>>& services)
{
    QStringList list;
    for (const auto& [host, port] : services)
        list.append(QStringLiteral("https://%1:%2").arg(host).arg(port));
    endpoints = list;
}

QNetworkInformation* BrevanoApp::networkInformation()
{
    if (!networkInfoLoaded) {
        networkInfoLoaded = true;
        if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend() && Log::exists())
            Log::error("Cannot load network information backend");
        networkInfo = QNetworkInformation::instance();
    }
    return networkInfo;
}

DialogCallback* BrevanoApp::showError(const QString& title, const QString& message)
{
    if (Log::exists())
        Log::error(makeFormat("Error: %1% - %2%") % title.toStdString() % message.toStdString());
    return ErrorInterface::instance()->showDialog(title, message, Error);
}

void BrevanoApp::startAfterLogin(const QString& session)
{
    sessionId = session;
    Q_EMIT loggedIn();
}

void BrevanoApp::logout(bool flushCredentials)
{
    if (flushCredentials && settingsStore) {
        settingsStore->user.email.erase();
        settingsStore->user.jwtToken.erase();
        settingsStore->user.authTokenEnc2.erase();
    }
    if (Log::exists())
        Log::debug("Logout");
    account.reset();
    setStatus(Logout);
    Q_EMIT onLogout();
    if (pingRuleMonitor) {
        pingRuleMonitor->deleteLater();
        pingRuleMonitor = nullptr;
    }
    sessionId.clear();
    setCurrentDatacenters(nullptr);
    setCurrentIpGroups(nullptr);
    if (auto client = std::exchange(clientBase, nullptr))
        client->stop();
    Q_EMIT loggedOut();
    if (quitting)
        quit();
}

void BrevanoApp::requestClose(bool skipPrompts, bool minimizeToTray)
{
    if (quitting) {
        if (Log::exists())
            Log::debug("Stop already in progress");
        return;
    }
    minimizeToTrayOnClose = minimizeToTray;
    if (!skipPrompts && Log::exists())
        Log::debug("Close requested");
    if (minimizeToTray) {
        Q_EMIT minimizeToTrayRequested();
        return;
    }
    quitting = true;
    quit();
}
