#include "app/BrevanoApp.h"

#include "app/MemoryReport.h"
#include "app/cli/CommandLineInterface.h"
#include "app/log/Log.h"

#include <libbrevano/version.h>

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
    if (status == newStatus)
        return;
    status = newStatus;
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
