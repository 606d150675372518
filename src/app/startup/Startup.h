#pragma once

#include <QFuture>
#include <QString>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class AppIconImageProvider;
class CachedImageProvider;
class BrevanoApp;
class CommandLineInterface;
class DiskStorage;
class HeapTrimmer;
class IconImageProvider;
class LeftPageCollector;
class Log;
class ProcessIconImageProvider;
class QLocalServer;
class QQmlApplicationEngine;
class QmlNetworkGuard;
class ScreenEvents;
class WindowDisplayFilter;
class DisplayProbe;
namespace win {
class NamedMutex;
}

// The program's start-up and shutdown order. main() only calls run(); every step is a method
// so the order reads top to bottom.
class Startup {
public:
    Startup(int argc, char** argv);
    ~Startup();

    // Runs start-up, the event loop and shutdown; returns the process exit code.
    int run();

    // The program's main: a start-up error ends the process with code 1 and says why on stderr.
    static int main(int argc, char** argv);

    // The writable generic configuration location plus "/Brevano".
    static QString appDataDirectory();

private:
    void parseCommandLine();
    void createAppDataFolder();
    bool takeInstanceMutex();
    void raisePriority();
    void createApplication();
    // False when the diagnostics collector was asked for and cannot be reached.
    bool createLog();
    // The "start" and "network_adapters" reports of a new diagnostics connection.
    void sendDiagnosticsStart();
    void startInstanceServer();
    void writeLogHeader();
    void openStorage();
    void preloadFirstViewPicture();
    void preloadSignInLoadingPicture();
    void startCrashReporting();
    void requireStorage();
    void setApplicationIdentity();
    void loadQml();
    void logRhiBackend();
    void installDisplayFilter();
    void startHeapTrimming();
    // Checks the management instrumentation and offers its repair.
    void checkManagementService();
    // Re-applies the program's power plan settings when that plan is the active one.
    void applyPowerPlanSettings();
    int exec();
    // Takes down what exists, in reverse order; early exits skip the event-loop steps.
    void shutdown(bool afterEventLoop);

    int argc;
    char** argv;
    std::unique_ptr<CommandLineInterface> cli;
    std::unique_ptr<win::NamedMutex> instanceMutex;
    // Holds storage.db with the instance lock and activation socket that guard it.
    QString appDataDir;
    QString osText;
    std::shared_ptr<Log> log;
    std::unique_ptr<BrevanoApp> app;
    DiskStorage* storage = nullptr; // a child of the application object
    QString storageError;
    std::unique_ptr<QLocalServer> instanceServer;
    // The engine's program icon providers (it gets wrappers); they outlive the engine.
    std::unique_ptr<IconImageProvider> iconProvider;
    std::unique_ptr<ProcessIconImageProvider> processIconProvider;
    // The engine's "appicon" provider (it gets a wrapper); it outlives the engine.
    std::unique_ptr<AppIconImageProvider> appIconProvider;
    // The engine's "cache" provider of remote pictures (it gets a wrapper); it outlives the engine.
    std::unique_ptr<CachedImageProvider> cachedImageProvider;
    std::unique_ptr<QmlNetworkGuard> networkGuard;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Whether the first view is the first-run onboarding (read from the store at start).
    bool onboarding = false;
    // The bundled fonts, registered on a worker thread during the start.
    QFuture<void> bundledFonts;
    // The graphics driver, loaded on a worker thread during the start (GraphicsDriverWarmUp.h).
    QFuture<void> graphicsDriver;
    std::unique_ptr<DisplayProbe> displayProbe;
    std::unique_ptr<WindowDisplayFilter> displayFilter;
    std::unique_ptr<ScreenEvents> screenEvents;
    std::unique_ptr<HeapTrimmer> heapTrimmer;
    std::unique_ptr<LeftPageCollector> pageCollector;
    // Lines of the steps before the log header, with their level.
    std::vector<std::pair<int, std::string>> pendingNotes;
    bool headerWritten = false;
};
