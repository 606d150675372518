#pragma once

// The fixture of the end-to-end boost tests: the demo world's local service, the application
// signed in to it inside a network namespace the test makes (it runs itself again in there), the
// demo game boosted, and the program's window over it.
#include "support/LifecycleFixture.h"

#include "support/capture/EchoServer.h"
#include "support/capture/Game.h"
#include "support/capture/UdpPeer.h"
#include "support/nfapi/CaptureSocketOfTest.h"
#include "support/nfapi/NfapiTestSupport.h"

#include "analytics/CachedImageProvider.h"
#include "app/Socket.h"
#include "app/builtin/BuiltInServices.h"
#include "app/qml/BlurInterface.h"
#include "app/qml/QmlNetworkGuard.h"
#include "app/startup/BundledFonts.h"
#include "app/startup/QmlEngine.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/qml/AppIconImageProvider.h"
#include "catalogue/qml/IconImageProvider.h"
#include "catalogue/qml/ProcessIconImageProvider.h"
#include "diagnostics/dns/DnsMessage.h"
#include "diagnostics/dns/DomainNameServer.h"
#include "monitoring/connection/Connection.h"
#include "monitoring/views/AppConnectionsModel.h"
#include "monitoring/views/ConnectionDetails.h"
#include "monitoring/views/ConnectionsModel.h"
#include "routes/NetworkMapController.h"
#include "service/Bridge.h"
#include "service/GameServer.h"
#include "service/RelayNetwork.h"

#include <libbrevano/bridge_pool.h>
#include <nfapi/capture.h>

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <thread>

namespace lifecycletest {

constexpr const char* kInsideNamespace = "BREVANO_E2E_IN_NAMESPACE";
constexpr int kDemoGameId = 150; // the demo world's app for capture_test_game
constexpr int kFinalServerId = 101; // its region's final server, 192.168.77.17 and fd00:192:168:77::17
constexpr int kIpv4OnlyRegion = 2; // its other region: final server 102, which does not carry IPv6

// The connection reports that reached the local service, as JSON bodies.
inline std::vector<QJsonObject> connectionReports(const service::LocalService& service)
{
    std::vector<QJsonObject> bodies;
    for (const auto& event : service.events().received())
        if (event.name == "AppConnReport")
            bodies.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(event.body)).object());
    return bodies;
}

// The log's lines about the games' traffic (the local proxy's, its connections' and the routing
// library's) from the `from`th on.
inline std::vector<std::string> trafficLines(const std::vector<std::string>& lines, std::size_t from)
{
    std::vector<std::string> found;
    for (auto line = lines.begin() + static_cast<std::ptrdiff_t>(std::min(from, lines.size())); line != lines.end();
         ++line)
        for (const char* source : { "[Proxy]", "[Connection #", "[libbrevano]" })
            if (line->find(source) != std::string::npos) {
                found.push_back(*line);
                break;
            }
    return found;
}

// The image providers the program's start-up hands its engine, for a test's window over the
// application: every image source of the screens has its provider, as in the program.
// A QML expression evaluated in the context of `item` (a window's context imports the singletons),
// as the screens read it; an error fails the test.
inline QVariant evaluateIn(QObject* item, const QString& expression)
{
    QQmlExpression script(qmlContext(item), item, expression);
    const QVariant result = script.evaluate();
    EXPECT_FALSE(script.hasError()) << script.error().toString().toStdString();
    return result;
}

struct StartupImageProviders {
    AppIconImageProvider appIcons;
    ProcessIconImageProvider processIcons;
    IconImageProvider fileIcons;
    CachedImageProvider cachedImages;

    QmlEngineParts parts()
    {
        QmlEngineParts parts;
        parts.appIconProvider = &appIcons;
        parts.processIconProvider = &processIcons;
        parts.iconProvider = &fileIcons;
        parts.cachedImageProvider = &cachedImages;
        return parts;
    }
};

// A virtual X display while it lives: Xvfb on a display number it picks itself.
struct VirtualDisplay {
    QProcess server;
    QString name;
    std::string failure;

    bool start()
    {
        server.start("Xvfb", { "-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp" });
        if (!server.waitForStarted(10'000)) {
            failure = server.errorString().toStdString();
            return false;
        }
        // It writes its number once it accepts clients.
        QByteArray number;
        while (!number.contains('\n') && server.waitForReadyRead(20'000))
            number += server.readAllStandardOutput();
        if (!number.contains('\n')) {
            failure = "it reported no display: " + server.readAllStandardError().toStdString();
            return false;
        }
        name = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        return true;
    }

    ~VirtualDisplay()
    {
        if (server.state() == QProcess::NotRunning)
            return;
        server.terminate();
        if (!server.waitForFinished(10'000)) {
            server.kill();
            server.waitForFinished();
        }
    }
};

class BoostedGameTest : public LifecycleTest {
protected:
    static bool insideNamespace() { return qEnvironmentVariableIsSet(kInsideNamespace); }

    // Where the run inside the namespace draws the program's window.
    enum class Display {
        Offscreen,
        // A virtual X display of its own, as a user's window is drawn (the offscreen platform
        // writes warnings of its own that no user sees), with runtime and temporary folders of
        // its own.
        X,
    };

    // Runs this very test again inside a fresh namespace and takes its verdict. The run ends when
    // its own steps do, each waiting for its event; no bound is set on the whole of it, which a
    // loaded machine stretches (ctest ends one that hangs). What it writes is passed on as it
    // comes, so a run ended from outside still shows how far it got.
    void runInsideNamespace(Display on = Display::Offscreen)
    {
        if (const auto refusal = capturetest::networkNamespaceRefusal(); !refusal.empty())
            GTEST_SKIP() << "network namespaces are refused here (unshare -rn): " << refusal;
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        const QString self = QFile::symLinkTarget("/proc/self/exe");
        QProcess inner;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kInsideNamespace, "1");
        VirtualDisplay display;
        testsupport::TempDir runtime;
        testsupport::TempDir temporary;
        if (on == Display::X) {
            if (!display.start())
                GTEST_SKIP() << "no virtual X display (Xvfb, which scripts/setup installs): " << display.failure;
            environment.insert("QT_QPA_PLATFORM", "xcb");
            environment.insert("DISPLAY", display.name);
            environment.insert("XDG_RUNTIME_DIR", runtime.path());
            // A temporary folder of its own, which no other client or test of the machine writes
            // into under this run's screens (the user folders are the program's own already).
            environment.insert("TMPDIR", temporary.path());
            // There the graphics driver and D-Bus keep memory until the end, in libraries
            // unloaded by then, which a suppression cannot name: a sanitized run finds memory
            // errors but not leaks, as for the pixel tests.
            const QString sanitizer = environment.value("ASAN_OPTIONS");
            environment.insert("ASAN_OPTIONS", sanitizer.isEmpty() ? "detect_leaks=0" : sanitizer + ":detect_leaks=0");
        }
        inner.setProcessEnvironment(environment);
        inner.setProcessChannelMode(QProcess::MergedChannels);
        // The namespace's loopback gets the demo ranges, then the test runs again in there.
        const QString enter = QString::fromUtf8(capturetest::demoNamespaceSetup) + QStringLiteral("exec \"$@\"\n");
        inner.start("unshare",
            { "-rn", "sh", "-c", enter, "sh", self,
                QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name()) });
        std::string output;
        const auto passOn = [&] {
            const QByteArray part = inner.readAll();
            output += part.toStdString();
            std::cout << part.toStdString() << std::flush;
        };
        std::cout << "---- inside the namespace ----" << std::endl;
        while (inner.waitForReadyRead(-1))
            passOn();
        inner.waitForFinished(-1);
        passOn();
        std::cout << "---- end ----" << std::endl;
        EXPECT_EQ(inner.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(inner.exitCode(), 0);
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << "it ran and passed, not skipped";
    }

    std::uint64_t bridgeSessions(std::atomic<std::uint64_t> service::Bridge::Counters::*counter)
    {
        std::uint64_t total = 0;
        for (const auto& bridge : service->service().relays().bridges())
            total += (bridge->counters().*counter).load();
        return total;
    }

    // The last line of the game that starts with `prefix`.
    static std::string lastLine(const std::vector<std::string>& lines, const std::string& prefix)
    {
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind(prefix, 0) == 0)
                return *it;
        return {};
    }

    static bool matches(const QRegularExpression& pattern, const std::string& line)
    {
        return pattern.match(QString::fromStdString(line)).hasMatch();
    }

    // A failed run shows what the client logged.
    void TearDown() override
    {
        if (insideNamespace() && HasFailure())
            for (const auto& line : LogKeeper::lines())
                std::cout << "log: " << line << "\n";
        LifecycleTest::TearDown();
    }

    // The demo world's service, the application signed in and running with the demo game turned
    // on in `region` and the proxy started, as the user gets there; the game server of the demo
    // game's first region.
    service::GameServer* boostDemoGame(int region = 1)
    {
        if (!signInToDemoWorld())
            return nullptr;
        demoGame = AppsRegistry::current()->findApp(kDemoGameId);
        if (!demoGame || !demoGame->select_region(region))
            return nullptr;
        EXPECT_TRUE(demoGame->enable());
        if (!demoGame->is_enabled() || !app->startProxy())
            return nullptr;
        return service->service().relays().gameServer(kFinalServerId);
    }

    // The demo world's service and the application signed in to it and running, nothing turned on,
    // as a returning user gets there: the first-run onboarding is behind them, so the window opens
    // on the pages.
    bool signInToDemoWorld()
    {
        service = demoService();
        useFakes = false;
        makeApp({ "--skip-update", "--dont-ignore-19216800", "--dont-ignore-fc00" }, [this](DiskStorage& storage) {
            EXPECT_TRUE(storage.state.generalOnboardingState.write(1));
            app->setServiceFactory(services);
        });
        app->timing.connectionRemovalDelay = 20ms;
        const auto data = signIn();
        EXPECT_TRUE(data);
        return data && app->getNetworkMapController()->startNetworkMap(false, data)
            && waitForStatus(AppStatus::Running);
    }

    // The program's window over the signed-in application, as after the first network map of a
    // sign-in: the home page with the games, with the start-up's image providers. The engine
    // goes before the providers and the guard.
    struct SignedInWindow {
        std::unique_ptr<QmlNetworkGuard> guard = std::make_unique<QmlNetworkGuard>();
        std::unique_ptr<StartupImageProviders> images;
        std::unique_ptr<QQmlApplicationEngine> engine;
        QQuickWindow* main = nullptr;
    };
    // With `signedIn` false the window stays on its sign-in page.
    SignedInWindow openSignedInWindow(bool signedIn = true)
    {
        registerQmlTypes();
        BlurInterface::instance();
        SignedInWindow shown;
        shown.images = std::make_unique<StartupImageProviders>();
        shown.engine.reset(createQmlEngine(app.get(), shown.guard.get(), shown.images->parts()));
        shown.engine->load(rootQmlUrl);
        if (shown.engine->rootObjects().size() != 1)
            return shown;
        auto* window = shown.engine->rootObjects().front()->findChild<QQuickWindow*>(QStringLiteral("main"));
        if (window && (!signedIn || QMetaObject::invokeMethod(window, "finishSignIn")))
            shown.main = window;
        return shown;
    }

    // Where the tests of a service that goes away start: the demo world's service, the
    // application signed in to it with the program's window over it, the service's answer asked
    // for every `serviceCheckPeriod` (100 ms, and while it does not answer every
    // `serviceRecheckPeriod`), routes pinged every 100 ms, a bridge ping given 300 ms and a bridge that
    // went away asked again after 600 ms (past the ping's time-out, so that the pace a test sees
    // is the pause's), and the demo game boosted in its first region. The service serves its
    // drawn pictures, as brevano-service does: the home page's provider notice shows one. The
    // demo game's game server, or null.
    service::GameServer* boostUnderTheWindow(SignedInWindow& shown)
    {
        service = demoService();
        return boostDemoGameUnder(shown) ? service->service().relays().gameServer(kFinalServerId) : nullptr;
    }

    // The same with the service the test gave (`service`, or where `connectToService` points);
    // whether the game is boosted.
    bool boostDemoGameUnder(SignedInWindow& shown)
    {
        useFakes = false;
        makeApp({ "--skip-update", "--dont-ignore-19216800", "--dont-ignore-fc00" }, [this](DiskStorage& storage) {
            EXPECT_TRUE(storage.state.generalOnboardingState.write(1));
            app->setServiceFactory(services);
        });
        app->timing.connectionRemovalDelay = 20ms;
        app->timing.serviceCheckPeriod = serviceCheckPeriod;
        app->timing.serviceRecheckPeriod = serviceRecheckPeriod;
        auto relayTiming = app->clientBase->api->get_relay_timing__threadsafe();
        relayTiming.bridgePingTimeout = 300ms;
        relayTiming.socketPingPeriod = 100ms;
        relayTiming.unreachableRetry = 2 * relayTiming.bridgePingTimeout;
        app->clientBase->api->set_relay_timing__threadsafe(relayTiming);
        const auto data = signIn();
        EXPECT_TRUE(data);
        if (!data)
            return false;
        shown = openSignedInWindow();
        EXPECT_TRUE(shown.main);
        if (!shown.main || !app->getNetworkMapController()->startNetworkMap(false, data)
            || !waitForStatus(AppStatus::Running))
            return false;
        demoGame = AppsRegistry::current()->findApp(kDemoGameId);
        if (!demoGame || !demoGame->select_region(1))
            return false;
        EXPECT_TRUE(demoGame->enable());
        return app->startProxy();
    }

    // The window's views make delegates ahead of need, between frames; an engine that goes
    // while some are in the making warns of them (as many as a loaded machine left). Waits for
    // the last to be made before the engine goes.
    static bool delegatesMade(QQmlEngine* engine)
    {
        QQmlIncubationController* incubation = engine ? engine->incubationController() : nullptr;
        return waitUntil([&] { return !incubation || incubation->incubatingObjectCount() == 0; });
    }

    // The demo world's service as brevano-service plays it, its drawn pictures (the games' icons,
    // the account's provider picture) served from beside the world file.
    std::unique_ptr<LocalService> demoService()
    {
        return std::make_unique<LocalService>(
            demoWorld(), testsupport::sourcePath("service/world/pictures").toStdString());
    }

    // The demo world, with `extraRules` added to the demo game's rules.
    std::shared_ptr<service::World> demoWorld()
    {
        const QString path = testsupport::sourcePath("service/world/demo.json");
        if (extraRules.isEmpty() && !measureQuality)
            return std::make_shared<service::World>(service::World::fromFile(path));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonValue root = QJsonDocument::fromJson(file.readAll()).object();
        const std::function<void(QJsonValue&)> extend = [&](QJsonValue& value) {
            if (value.isArray()) {
                QJsonArray array = value.toArray();
                for (auto item : array) {
                    QJsonValue inner = item;
                    extend(inner);
                    item = inner;
                }
                value = array;
            } else if (value.isObject()) {
                QJsonObject object = value.toObject();
                if (object.value("id").toInt() == kDemoGameId && object.contains("rules")) {
                    object["rules"] = object.value("rules").toString() + extraRules;
                    if (measureQuality) {
                        // Every port of either protocol is measured, and reports ping directly too.
                        object["qualityRules"] = QJsonArray { QJsonObject { { "protocol", 2 },
                            { "portRanges", QJsonArray { QJsonObject { { "first", 1 }, { "last", 65535 } } } } } };
                        QJsonObject flags = object.value("flags").toObject();
                        flags["directRtt"] = true;
                        object["flags"] = flags;
                    }
                }
                for (auto it = object.begin(); it != object.end(); ++it) {
                    QJsonValue inner = it.value();
                    extend(inner);
                    it.value() = inner;
                }
                value = object;
            }
        };
        extend(root);
        return std::make_shared<service::World>(
            service::World::fromJson(QJsonDocument(root.toObject()).toJson(), "demo world"));
    }

    std::shared_ptr<services::BuiltInServices> services = std::make_shared<services::BuiltInServices>();
    App* demoGame = nullptr;
    // How often boostUnderTheWindow's client asks whether the service answers, and while it does
    // not.
    std::chrono::milliseconds serviceCheckPeriod = 100ms;
    std::chrono::milliseconds serviceRecheckPeriod = 100ms;
    QString extraRules;
    bool measureQuality = false;
};

} // namespace lifecycletest
