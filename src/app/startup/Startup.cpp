#include "app/startup/Startup.h"

#include "account/LoginController.h"
#include "analytics/CachedImageProvider.h"
#include "app/BrevanoApp.h"
#include "app/HeapTrimmer.h"
#include "app/HighDpiSetting.h"
#include "app/ProxyRuleFileCheck.h"
#include "app/QuitLeavingWork.h"
#include "app/TerminationSignals.h"
#include "app/builtin/BuiltInServices.h"
#include "app/cli/CommandLineInterface.h"
#include "app/core/LeavingThreads.h"
#include "app/core/Version.h"
#include "app/crash/CrashReporting.h"
#include "app/display/QtDisplayProbe.h"
#include "app/display/ScreenEvents.h"
#include "app/display/WindowDisplayFilter.h"
#include "app/instance/SingleInstance.h"
#include "app/log/Log.h"
#include "app/log/StartStages.h"
#include "app/log/WinApiError.h"
#include "app/qml/BlurInterface.h"
#include "app/qml/LeftPageCollector.h"
#include "app/qml/PreloadedImages.h"
#include "app/qml/QmlConsoleLog.h"
#include "app/qml/QmlNetworkGuard.h"
#include "app/services/NetworkMapController.h"
#include "app/startup/BundledFonts.h"
#include "app/startup/GraphicsDriverWarmUp.h"
#include "app/startup/QmlEngine.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/qml/AppController.h"
#include "catalogue/qml/AppIconImageProvider.h"
#include "catalogue/qml/IconImageProvider.h"
#include "catalogue/qml/ProcessIconImageProvider.h"
#include "diagnostics/collector/Diagnostics.h"
#include "monitoring/views/ConnectionsModel.h"
#include "runtime/ClientBase.h"
#include "tweaks/PowerConfig.h"
#include "tweaks/WmiRepair.h"

#include <webview/WebRuntime.h>
#include <win/NamedMutex.h>
#include <win/StandInStore.h>
#include <win/memory.h>
#include <win/process.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocalServer>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QSysInfo>
#include <QtConcurrent>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

const char* graphicsApiName(int api)
{
    switch (api) {
    case 1: return "Software";
    case 2: return "OpenVG";
    case 3: return "OpenGL";
    case 4: return "Direct3D11";
    case 5: return "Vulkan";
    case 6: return "Metal";
    case 7: return "NULL";
    case 8: return "Direct3D12";
    default: return "Unknown";
    }
}
} // namespace

Startup::Startup(int argc, char** argv)
    : argc(argc)
    , argv(argv)
{
}

Startup::~Startup()
{
    // A start that ends early must not take the application away from under the fonts' worker
    // or the graphics driver's.
    bundledFonts.waitForFinished();
    graphicsDriver.waitForFinished();
}

QString Startup::appDataDirectory()
{
    return ::appDataDirectory().path();
}

int Startup::main(int argc, char** argv)
{
    // Before any thread: the threads share one arena, so that what one frees the others reuse; with
    // an arena each, or two shared by lot, each held memory the others freed. Pictures, textures,
    // glyph caches and the scene's batches come and go in blocks of 128 kB and more: with mappings
    // of their own they go back as they are freed, where from the heap they left holes only blocks
    // of their size could use. Together about 8 MB signed in at home and 11 in the library.
    startstages::begin();
    win::limitHeapArenas(1);
    win::mapLargeBlocks(128 * 1024);
    int result = 0;
    try {
        Startup startup(argc, argv);
        result = startup.run();
        // While the start's log is still there to say it.
        quitleavingwork::endIfStillRunning(result, quitleavingwork::stillRunning());
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    awaitLeavingThreads(std::chrono::seconds(1));
    return result;
}

int Startup::run()
{
    TerminationSignals::install();
    parseCommandLine();
    createAppDataFolder();
    if (!takeInstanceMutex())
        return 0;
    raisePriority();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // The user's scaling choice of the last run; Qt reads it only while the application is made.
    HighDpiSetting::apply(HighDpiSetting::read(appDataDir));
    createApplication();
    startstages::note("application made");
    if (!createLog())
        return 1;
    // Registered on a worker thread beside the rest of the start; the start waits for them before
    // the first document is made (loadBundledFonts returns once, for every caller, when they are in).
    bundledFonts = QtConcurrent::run([] {
        loadBundledFonts();
        startstages::note("fonts registered");
    });
    startInstanceServer();
    writeLogHeader();
    checkManagementService();
    openStorage();
    startstages::note("storage open");
    preloadFirstViewPicture();
    startCrashReporting();
    requireStorage();
    app->init(storage);
    startstages::note("application initialised");
    // The sign-in's controller is there before the first client start, which begins the saved
    // sign-in; the update check and that start then run beside the QML engine's load.
    LoginController::create(nullptr, nullptr);
    app->startNow();
    preloadSignInLoadingPicture();
    // Now, not with the application object: the driver's libraries are loaded under the dynamic
    // loader's lock, which the settings store and the client runtime need for their own libraries.
    graphicsDriver = warmUpGraphicsDriver();
    applyPowerPlanSettings();
    setApplicationIdentity();
    previousMessageHandler = qInstallMessageHandler(qtMessageHandler);
    LOG(info, "libbrevano version: " + app->libraryVersion());
    qputenv("QML_DISABLE_DISK_CACHE", "0");
    qputenv("QT_QUICK_FLICKABLE_WHEEL_DECELERATION", "5000");
    // The scene graph gathers small pictures in one atlas texture sized after the window (2048x1024,
    // 8 MB, for any window over 1024x512), whole from the first picture on: in a window drawn in
    // software that is the process's own memory. A smaller one holds the screens' icons; a picture
    // that finds no room gets a texture of its own.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") && !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "1024");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
    if (hasCommandLineOption("verify-proxy-rule")) {
        checkProxyRuleFile(cli->verifyProxyRule);
        shutdown(false);
        return 0;
    }
    loadQml();
    startstages::note("root made");
    logRhiBackend();
    installDisplayFilter();
    startHeapTrimming();
    startstages::note("event loop");
    const int result = exec();
    shutdown(true);
    return result;
}

void Startup::parseCommandLine()
{
    cli = std::make_unique<CommandLineInterface>(argc, argv);
}

void Startup::createAppDataFolder()
{
    appDataDir = appDataDirectory();
    QDir(appDataDir).mkpath(QStringLiteral("."));
    // What would change the system (the logon task, for one) is kept here instead.
    win::StandInStore::setDefaultFolder(QFile::encodeName(appDataDir + QStringLiteral("/system")).toStdString());
    win::StandInStore::setWarningHandler([](const std::string& text) { LOG(warning, "[StandInStore] " + text); });
}

bool Startup::takeInstanceMutex()
{
    instanceMutex = std::make_unique<win::NamedMutex>(instance::mutexName, QFile::encodeName(appDataDir).toStdString());
    if (instanceMutex->outcome() == win::NamedMutex::Outcome::Failed) {
        // Refusing would keep the user out of the program over a broken lock folder: the start
        // goes on unguarded, and the log says so.
        pendingNotes.emplace_back(Log::Error,
            "Cannot create the single-instance lock (error " + std::to_string(instanceMutex->error())
                + "), starting without it");
        return true;
    }
    if (instanceMutex->created())
        return true;
    // Only Qt's own output exists this early: no application object, log or window.
    instance::sendShowToRunningInstance(instance::serverPath(appDataDir));
    instanceMutex.reset();
    return false;
}

void Startup::raisePriority()
{
    // A failure, as on the client's home system, but not the end of the start: the real-time class
    // does not exist on this machine, and refusing to start over its stand-in would stop every run
    // of a user who may not raise priorities.
    if (const auto code = win::raiseProcessPriority())
        pendingNotes.emplace_back(Log::Error, WinApiError("Failed to increase process priority", code).what());
}

void Startup::createApplication()
{
    app = std::make_unique<BrevanoApp>(argc, argv, cli.get());
    appInstance = app.get();
    // A session end or kill request from the system quits like any other quit, once the loop runs.
    new TerminationSignals(app.get());
    osText = QStringLiteral("%1 (%2)").arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture());
}

bool Startup::createLog()
{
    std::shared_ptr<Diagnostics> collector;
    if (hasCommandLineOption("diagnostics")) {
        collector = Diagnostics::instance();
        if (!collector->connect(cli->diagnostics))
            return false;
    }
    if (hasCommandLineOption("debug-banners")) {
        log = Log::obtain();
        log->addWriter(QmlConsoleLog::forDebugBanners());
    }
    if (cli->isLoggingEnabled()) {
        log = Log::obtain();
        addFileLog(log, "client.log", false);
        if (hasCommandLineOption("log-to-console"))
            log->addWriter(std::make_shared<ConsoleLog>());
    }
    // Added last, the collector's writer comes first in the list (the log delivers in reverse
    // order of addition).
    if (collector) {
        log = Log::obtain();
        log->addWriter(collector);
        sendDiagnosticsStart();
    }
    // Without a log the terminal is the user's: the debug and info lines of the screens and of Qt
    // are left out (QT_LOGGING_RULES still turns them on); warnings and errors stay.
    if (!Log::exists())
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    return true;
}

void Startup::sendDiagnosticsStart()
{
    Diagnostics::report("start",
        QJsonObject { { QStringLiteral("version"), QString::fromLatin1(build::version) },
            { QStringLiteral("os"), osText },
            { QStringLiteral("concurrency"), static_cast<int>(std::thread::hardware_concurrency()) } });
    // The physical adapters: those the kernel backs with a device (virtual ones have none).
    QJsonArray adapters;
    const QDir classNet(QStringLiteral("/sys/class/net"));
    for (const QString& name : classNet.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        if (!QFileInfo::exists(classNet.filePath(name + QStringLiteral("/device"))))
            continue;
        const auto iface = QNetworkInterface::interfaceFromName(name);
        adapters.append(QJsonObject { { QStringLiteral("device_id"), name },
            { QStringLiteral("product_name"), iface.isValid() ? iface.humanReadableName() : name } });
    }
    Diagnostics::report("network_adapters", adapters);
}

void Startup::startInstanceServer()
{
    const QString name = instance::serverPath(appDataDir);
    QLocalServer::removeServer(name);
    instanceServer = std::make_unique<QLocalServer>();
    instanceServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!instanceServer->listen(name)) {
        LOG(warning, "Failed to start IPC server for single instance activation");
        return;
    }
    auto* handler = new instance::ActivationHandler(instanceServer.get(), app.get());
    QObject::connect(handler, &instance::ActivationHandler::showRequested, app.get(),
        [app = app.get()] { app->requestShowMainWindow(); });
}

void Startup::writeLogHeader()
{
    if (!Log::exists())
        return;
    installLibrarySinks();
    services::installCaptureLogSink(cli->isLoggingEnabled() && hasCommandLineOption("log-to-console"));
    LOG(info, "Started: " + QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss dd/MM/yyyy")).toStdString());
    LOG(info, std::string("Version: ") + build::version);
    LOG(info, "Executable: " + QCoreApplication::applicationFilePath().toStdString());
    LOG(info, osText.toStdString());
    LOG(info, "Hardware concurrency: " + std::to_string(std::thread::hardware_concurrency()));
    std::string arguments = "Arguments: ";
    for (int i = 1; i < argc; ++i)
        arguments += std::string(argv[i]) + " ";
    LOG(info, arguments);
    headerWritten = true;
    for (const auto& [level, note] : pendingNotes)
        Log::write(level, note);
    pendingNotes.clear();
}

void Startup::openStorage()
{
    storage = new DiskStorage(app.get());
    if (!storage->init(QDir(appDataDir), storageError)) {
        delete storage;
        storage = nullptr;
    }
}

void Startup::preloadFirstViewPicture()
{
    // The one large picture of the first frame, decoded on a worker thread while the GUI thread
    // goes on: the first-run onboarding's first page until the onboarding is done, else the
    // sign-in view's background (as the window decides from the same stored state).
    onboarding = storage && storage->state.generalOnboardingState.read().toInt() == 0;
    PreloadedImages::start({ PreloadedImageProvider::moduleImages()
        + (onboarding ? QStringLiteral("/generalOnboarding/firstPage.png")
                      : QStringLiteral("/login/bg-image-login.png")) });
}

void Startup::preloadSignInLoadingPicture()
{
    // A saved sign-in runs now, and the loading screen it moves to draws one large picture: decoded
    // on a worker thread while the sign-in and the first screen run. A sign-in that fails leaves it.
    auto* login = LoginController::instance();
    if (!login || !login->isLoginInProgress())
        return;
    const QString picture = PreloadedImageProvider::moduleImages() + QStringLiteral("/loading-bday.png");
    PreloadedImages::start({ picture });
    QObject::connect(
        login, &LoginController::loginFailed, app.get(), [picture] { PreloadedImages::forget(picture); },
        Qt::SingleShotConnection);
}

void Startup::requireStorage()
{
    // Raised only now, so that crash reporting already covers the failed start.
    if (!storage)
        throw std::runtime_error("Cannot open disk storage: " + storageError.toStdString());
}

void Startup::startCrashReporting()
{
    CrashReportingOptions options;
    options.libraryVersion = app->libraryVersion();
    if (::startCrashReporting(QDir(appDataDir), storage, options) || !Log::exists())
        return;
    const QString handler = crashHandlerFile();
    if (!QFileInfo::exists(handler))
        LOG(error, "Could not set up crash handler: Missing " + handler.toStdString());
    else
        LOG(error, "Could not set up crash handler");
}

void Startup::setApplicationIdentity()
{
    QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    QCoreApplication::setApplicationName(QStringLiteral("brevano"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/qt/qml/brevano/content/assets/images/icons/logo.svg")));
}

void Startup::loadQml()
{
    registerQmlTypes();
    // No browser engine is built in: the reCAPTCHA page and any other web view open in the
    // user's own browser, through the same allow-list as every other link.
    webview::installRuntime(std::make_shared<webview::SystemBrowserRuntime>(&AppController::openForWebRuntime));
    // The blur channel emits on the thread it lives in: make it here, on the GUI thread.
    BlurInterface::instance();
    networkGuard = std::make_unique<QmlNetworkGuard>();
    // The live connections for the pages (the module's singleton ConnectionsModel) and the
    // overlay; a child of the application.
    new ConnectionsModel(app.get());
    QmlEngineParts parts;
    iconProvider = std::make_unique<IconImageProvider>();
    processIconProvider = std::make_unique<ProcessIconImageProvider>();
    parts.iconProvider = iconProvider.get();
    parts.processIconProvider = processIconProvider.get();
    appIconProvider = std::make_unique<AppIconImageProvider>();
    parts.appIconProvider = appIconProvider.get();
    cachedImageProvider = std::make_unique<CachedImageProvider>();
    parts.cachedImageProvider = cachedImageProvider.get();
    engine.reset(createQmlEngine(app.get(), networkGuard.get(), parts));
    // Exceptions must not cross Qt's signal delivery: keep the failure and raise it afterwards.
    std::exception_ptr failure;
    QObject::connect(
        engine.get(), &QQmlApplicationEngine::objectCreated, app.get(), [&failure](QObject* object, const QUrl& url) {
            try {
                onRootObjectCreated(object, url);
            } catch (...) {
                failure = std::current_exception();
            }
        });
    {
        // The engine reads the first frame's types on its loader thread, while this thread makes
        // a first Qt Quick window, which picks the render loop and probes the graphics stack; the
        // load below then takes the types read meanwhile. The modules are imported first, so that
        // the loader thread needs nothing of this one during the probe.
        startstages::note("engine made");
        importModulesAhead(*engine, firstFrameImportsUrl);
        startstages::note("modules imported");
        std::vector<std::unique_ptr<QQmlComponent>> early;
        for (const QUrl& document : firstFrameDocuments(onboarding))
            early.push_back(std::make_unique<QQmlComponent>(engine.get(), document, QQmlComponent::Asynchronous));
        graphicsDriver.waitForFinished();
        {
            const QQuickWindow probe;
        }
        startstages::note("graphics probed");
        // The first text is laid out while the root is made; until then the fonts' worker runs on.
        useBundledTextFaceByDefault();
        engine->load(rootQmlUrl);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void Startup::logRhiBackend()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (qobject_cast<QQuickWindow*>(window)) {
            LOG(info, std::string("RHI backend: ") + graphicsApiName(QQuickWindow::graphicsApi()));
            return;
        }
    }
}

void Startup::installDisplayFilter()
{
    displayProbe = std::make_unique<QtDisplayProbe>();
    displayFilter = std::make_unique<WindowDisplayFilter>(
        *displayProbe, WindowDisplayFilter::Timing {}, [app = app.get()](const QString& name, QWindow* window) {
            if (name == QLatin1String("main"))
                app->setMainWindow(window);
            else
                app->setHudWindow(window);
        });
    app->installNativeEventFilter(displayFilter.get());
    screenEvents = std::make_unique<ScreenEvents>(*displayFilter);
}

void Startup::startHeapTrimming()
{
    heapTrimmer = std::make_unique<HeapTrimmer>();
    heapTrimmer->start();
    for (QObject* root : engine->rootObjects()) {
        if (auto* pages = root->findChild<QObject*>(QStringLiteral("pagesLoader"))) {
            pageCollector = std::make_unique<LeftPageCollector>(*engine, *pages);
            // What the collection freed goes back to the system at once, not a period later.
            QObject::connect(pageCollector.get(), &LeftPageCollector::collected, heapTrimmer.get(),
                [trimmer = heapTrimmer.get()] { trimmer->look(); });
            return;
        }
    }
    LOG(warning, "[Memory] The window has no page loader: left pages are collected only as scripts run");
}

int Startup::exec()
{
    return QApplication::exec();
}

void Startup::shutdown(bool afterEventLoop)
{
    if (afterEventLoop) {
        LOG(debug, "QApplication::exec returned");
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (displayFilter)
            app->removeNativeEventFilter(displayFilter.get());
        if (auto client = app->clientBase) {
            LOG(info, "Stopping client base (main)");
            client->stop();
        }
    }
    heapTrimmer.reset();
    pageCollector.reset();
    engine.reset();
    appInstance = nullptr;
    screenEvents.reset();
    displayFilter.reset();
    displayProbe.reset();
    networkGuard.reset();
    iconProvider.reset();
    cachedImageProvider.reset();
    processIconProvider.reset();
    appIconProvider.reset();
    instanceServer.reset();
    log.reset();
    bundledFonts.waitForFinished();
    graphicsDriver.waitForFinished();
    app.reset();
    instanceMutex.reset();
}

void Startup::checkManagementService()
{
    // Before any window: plain message boxes without owner. The diagnostics collector does not
    // exist yet, so the check's status is only logged.
    WmiRepairOptions options;
    options.ask = [](const QString& caption, const QString& text) {
        return QMessageBox::question(nullptr, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    options.showError
        = [](const QString& caption, const QString& text) { QMessageBox::critical(nullptr, caption, text); };
    options.exitProcess = [] { std::exit(0); };
    repairWmi(options);
}

void Startup::applyPowerPlanSettings()
{
    // The program's plan keeps its wake timers off even when the system rewrote them meanwhile.
    if (PowerConfig::isAvailable() && PowerConfig::isUltimatePlanActive())
        PowerConfig::applyPlanSettings();
}
