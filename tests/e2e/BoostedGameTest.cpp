// A real game program boosted end to end, inside a network namespace this test makes
// (unshare -rn) where 192.168.77.0/24 and fd00:192:168:77::/64 belong to the namespace's own
// loopback: the local service of the demo world runs its bridges on 127.0.0.11-20 and its game
// servers on 192.168.77.x and fd00:192:168:77::x; the client (the application with the built-in
// services, started with dont-ignore-19216800 and dont-ignore-fc00, signed
// in, its proxy started as the user starts it) boosts the stand-in game started with the capture
// library; its TCP connection and UDP datagrams travel through a bridge and back, and reach the
// application as connections with sockets, RTTs and a start report. Disabling the game closes
// its pools. Nothing is sent outside the namespace.
#include "support/LifecycleFixture.h"

#include "support/capture/EchoServer.h"
#include "support/capture/Game.h"
#include "support/capture/UdpPeer.h"
#include "support/nfapi/CaptureSocketOfTest.h"
#include "support/nfapi/NfapiTestSupport.h"

#include "app/Socket.h"
#include "app/qml/BlurInterface.h"
#include "app/qml/QmlEngine.h"
#include "app/qml/QmlNetworkGuard.h"
#include "app/services/BuiltInServices.h"
#include "catalogue/App.h"
#include "catalogue/AppIconImageProvider.h"
#include "catalogue/AppsRegistry.h"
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
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <thread>

namespace lifecycletest {
namespace {

constexpr const char* kInsideNamespace = "BREVANO_E2E_IN_NAMESPACE";
constexpr int kDemoGameId = 150; // the demo world's app for capture_test_game
constexpr int kFinalServerId = 101; // its region's final server, 192.168.77.17 and fd00:192:168:77::17
constexpr int kIpv4OnlyRegion = 2; // its other region: final server 102, which does not carry IPv6

// The connection reports that reached the local service, as JSON bodies.
std::vector<QJsonObject> connectionReports(const service::LocalService& service)
{
    std::vector<QJsonObject> bodies;
    for (const auto& event : service.events().received())
        if (event.name == "AppConnReport")
            bodies.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(event.body)).object());
    return bodies;
}

class BoostedGameTest : public LifecycleTest {
protected:
    static bool insideNamespace() { return qEnvironmentVariableIsSet(kInsideNamespace); }

    // Runs this very test again inside a fresh namespace and takes its verdict.
    void runInsideNamespace()
    {
        if (const auto refusal = capturetest::networkNamespaceRefusal(); !refusal.empty())
            GTEST_SKIP() << "network namespaces are refused here (unshare -rn): " << refusal;
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        const QString self = QFile::symLinkTarget("/proc/self/exe");
        QProcess inner;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kInsideNamespace, "1");
        inner.setProcessEnvironment(environment);
        inner.setProcessChannelMode(QProcess::MergedChannels);
        // The namespace's loopback gets the demo ranges, then the test runs again in there.
        const QString enter = QString::fromUtf8(capturetest::demoNamespaceSetup) + QStringLiteral("exec \"$@\"\n");
        inner.start("unshare",
            { "-rn", "sh", "-c", enter, "sh", self,
                QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name()) });
        const bool ended = inner.waitForFinished(100'000);
        if (!ended)
            inner.kill();
        const std::string output = inner.readAll().toStdString();
        std::cout << "---- inside the namespace ----\n" << output << "---- end ----" << std::endl;
        ASSERT_TRUE(ended) << "the run inside the namespace did not end";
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
        demoGame->enable();
        if (!demoGame->is_enabled() || !app->startProxy())
            return nullptr;
        return service->service().relays().gameServer(kFinalServerId);
    }

    // The demo world's service and the application signed in to it and running, nothing turned on,
    // as a returning user gets there: the first-run onboarding is behind them, so the window opens
    // on the pages.
    bool signInToDemoWorld()
    {
        service = std::make_unique<LocalService>(demoWorld());
        useFakes = false;
        makeApp({ "--skip-update", "--dont-ignore-19216800", "--dont-ignore-fc00" }, [this](DiskStorage& storage) {
            storage.state.generalOnboardingState.write(1);
            app->setServiceFactory(services);
        });
        app->timing.connectionRemovalDelay = 20ms;
        const auto data = signIn();
        EXPECT_TRUE(data);
        return data && app->getNetworkMapController()->startNetworkMap(false, data)
            && waitForStatus(AppStatus::Running, 60s);
    }

    // The program's window over the signed-in application, as after the first network map of a
    // sign-in: the home page with the games. `parts` carries what a test's screens need beyond
    // the network map; the engine goes before the guard.
    struct SignedInWindow {
        std::unique_ptr<QmlNetworkGuard> guard = std::make_unique<QmlNetworkGuard>();
        std::unique_ptr<QQmlApplicationEngine> engine;
        QQuickWindow* main = nullptr;
    };
    SignedInWindow openSignedInWindow(QmlEngineParts parts = {})
    {
        registerQmlTypes();
        BlurInterface::instance();
        SignedInWindow shown;
        parts.networkMapController = app->getNetworkMapController();
        shown.engine.reset(createQmlEngine(app.get(), shown.guard.get(), parts));
        shown.engine->load(rootQmlUrl);
        if (shown.engine->rootObjects().size() != 1)
            return shown;
        auto* window = shown.engine->rootObjects().front()->findChild<QQuickWindow*>(QStringLiteral("main"));
        if (window && QMetaObject::invokeMethod(window, "finishSignIn"))
            shown.main = window;
        return shown;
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
    QString extraRules;
    bool measureQuality = false;
};

TEST_F(BoostedGameTest, AGameProgramIsBoostedThroughABridgeAndSeenByTheApplication)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }

    nfapitest::CaptureSocketOfTest captureSocket;
    measureQuality = true;
    service = std::make_unique<LocalService>(demoWorld());
    useFakes = false;
    makeApp({ "--skip-update", "--dont-ignore-19216800", "--dont-ignore-fc00" },
        [this](DiskStorage&) { app->setServiceFactory(services); });
    // 60 report-lifetime seconds in about a second; RTTs several times a second, none dropped.
    app->timing.reportLifetimeSecond = 20ms;
    app->timing.socketRttWarmupSeconds = 0;
    app->timing.connectionRemovalDelay = 20ms;
    auto relayTiming = app->clientBase->api->get_relay_timing__threadsafe();
    relayTiming.socketPingPeriod = 100ms;
    app->clientBase->api->set_relay_timing__threadsafe(relayTiming);

    const auto data = signIn();
    ASSERT_TRUE(data);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running, 60s));
    auto* demoGame = AppsRegistry::current()->findApp(kDemoGameId);
    ASSERT_TRUE(demoGame);
    // As the user does: a region (its best final server is chosen automatically), then on.
    ASSERT_TRUE(demoGame->select_region(1));
    demoGame->enable();
    ASSERT_TRUE(demoGame->is_enabled());

    std::vector<std::shared_ptr<Connection>> connections;
    std::vector<std::shared_ptr<Socket>> sockets;
    QObject::connect(app.get(), &BrevanoApp::connection_created,
        [&](const std::shared_ptr<Connection>& c) { connections.push_back(c); });
    QObject::connect(
        app.get(), &BrevanoApp::socket_created, [&](const std::shared_ptr<Socket>& s) { sockets.push_back(s); });
    QSignalSpy closed(app.get(), &BrevanoApp::connection_closed);
    ASSERT_TRUE(app->startProxy());

    auto* gameServer = service->service().relays().gameServer(kFinalServerId);
    ASSERT_TRUE(gameServer);
    const std::string server = "192.168.77.17:" + std::to_string(gameServer->port());
    const auto tcpBefore = bridgeSessions(&service::Bridge::Counters::tcpSessions);
    const auto udpBefore = bridgeSessions(&service::Bridge::Counters::udpSessions);

    // The game sees the server's own address on both paths, and its answers come back.
    capturetest::Game game(nfapi::captureSocketPath(),
        { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "100" });
    EXPECT_EQ(game.waitLine("peer="), "peer=" + server) << game.errors();
    const QRegularExpression boosted(QRegularExpression::anchoredPattern(
        QString::fromStdString(R"(round=\d+ tcp=[0-9.]+ udp=[0-9.]+ from=)" + server)));
    ASSERT_TRUE(waitUntil([&] { return matches(boosted, lastLine(game.linesSoFar(), "round=")); }, 20s)) << lastLine(
        game.linesSoFar(), "round=") << "\n" << game.errors();
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpBefore + 1) << "a bridge carried the TCP";
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpBefore + 1) << "and the UDP flow";

    // One TCP and one UDP connection of the demo game, each with its library socket and RTTs.
    ASSERT_TRUE(waitUntil([&] { return connections.size() == 2 && sockets.size() >= 2; }, 20s));
    std::map<std::int32_t, std::shared_ptr<Connection>> byProtocol;
    for (const auto& c : connections) {
        EXPECT_EQ(c->app, demoGame);
        EXPECT_EQ(c->fs_id, kFinalServerId);
        byProtocol[c->protocol] = c;
    }
    ASSERT_EQ(byProtocol.size(), 2u) << "2 TCP, 4 UDP";
    // Named references, not a structured binding: clang 14 cannot capture a binding in a lambda.
    for (const auto& entry : byProtocol) {
        const auto& protocol = entry.first;
        const auto& connection = entry.second;
        const auto records = app->socketsOfConnection(connection->id);
        ASSERT_EQ(records.size(), 1u) << "protocol " << protocol;
        const auto record = records.front();
        ASSERT_TRUE(waitUntil([&] { return record->rtt.totals.count >= 3; }, 20s)) << "protocol " << protocol;
        EXPECT_LE(record->rtt.totals.min, record->rtt.totals.max);
        ASSERT_TRUE(record->rttSeries);
        EXPECT_TRUE(waitUntil([&] { return !record->rttSeries->samples.snapshot().empty(); }));
        EXPECT_GT(record->rttSeries->countForLastSeconds(3600), 0);

        // The record itself: the flow's endpoints, both byte counts and meters, the connection's
        // own RTT statistics, and where the world file places the game server.
        EXPECT_EQ(connection->remote_address.to_string() + ":" + std::to_string(connection->remote_port), server)
            << "protocol " << protocol;
        EXPECT_NE(connection->local_port, 0);
        EXPECT_TRUE(waitUntil([&] { return connection->bytes_sent > 0 && connection->bytes_received > 0; }))
            << "protocol " << protocol;
        EXPECT_TRUE(waitUntil([&] { return connection->received_meter.rate() > 0; }, 10s)) << "protocol " << protocol;
        EXPECT_TRUE(waitUntil([&] { return connection->last_rtt().has_value(); }, 20s)) << "protocol " << protocol;
        const auto rtt = connection->rtt_snapshot();
        EXPECT_LE(rtt.min, rtt.avg);
        EXPECT_LE(rtt.avg, rtt.max);
        EXPECT_EQ(connection->geolocation_text(*app->clientBase), "DE Frankfurt") << "protocol " << protocol;
    }

    // Both lived their (shortened) report lifetime: a start report each reaches the service.
    ASSERT_TRUE(waitUntil([&] { return connectionReports(service->service()).size() == 2; }, 30s));
    for (const auto& [protocol, connection] : byProtocol)
        EXPECT_TRUE(connection->start_report_sent) << "protocol " << protocol;

    // Disabled: the UDP pool ends for that reason, the proxied TCP connection is cut, and the game
    // goes on directly to its server.
    const auto udpPool = byProtocol[4]->bridge_pool;
    demoGame->disable();
    ASSERT_TRUE(waitUntil([&] { return closed.count() == 2; }, 20s));
    EXPECT_EQ(udpPool->close_reason(), "app was disabled");
    EXPECT_TRUE(app->connections.empty());
    const QRegularExpression direct(
        QRegularExpression::anchoredPattern(QString::fromStdString(R"(round=\d+ udp=[0-9.]+ from=)" + server)));
    EXPECT_TRUE(waitUntil([&] { return matches(direct, lastLine(game.linesSoFar(), "round=")); }, 20s))
        << lastLine(game.linesSoFar(), "round=");
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpBefore + 1) << "no bridge any more";

    // Closed after their start reports: an end report each.
    ASSERT_TRUE(waitUntil([&] { return connectionReports(service->service()).size() == 4; }, 30s));
    const auto token = app->accountToken();
    std::map<std::pair<QString, bool>, QJsonObject> reports;
    for (const auto& body : connectionReports(service->service())) {
        EXPECT_EQ(body.value("session").toObject().value("authentication_token").toString(), token);
        reports[{ body.value("connection_id").toString(), body.value("is_conn_end").toBool() }] = body;
    }
    for (const auto& event : service->service().events().received())
        EXPECT_TRUE(event.authorization.empty()) << "the credentials travel in the session only";
    for (const auto& [protocol, connection] : byProtocol) {
        SCOPED_TRACE(protocol);
        for (const bool end : { false, true }) {
            ASSERT_TRUE(reports.count(std::make_pair(connection->uuid, end))) << "end " << end;
            const auto& body = reports[std::make_pair(connection->uuid, end)];
            EXPECT_EQ(body.value("app_id").toInt(), kDemoGameId);
            EXPECT_EQ(body.value("fs_id").toInt(), kFinalServerId);
            EXPECT_EQ(body.value("ds_ip").toString(), QStringLiteral("192.168.77.17"));
            EXPECT_EQ(body.value("ds_port").toInt(), gameServer->port());
            EXPECT_EQ(body.value("ds_proto").toString(), protocol == 2 ? "tcp" : "udp");
            ASSERT_TRUE(body.value("routes").isArray());
            if (!end) {
                const auto routes = body.value("routes").toArray();
                ASSERT_EQ(routes.size(), 1);
                EXPECT_FALSE(routes.at(0).toObject().value("bridges_id").toArray().isEmpty());
                EXPECT_EQ(routes.at(0).toObject().value("protocol").toString(), protocol == 2 ? "tcp" : "udp");
            }
            EXPECT_EQ(body.contains("bytes_sent"), end);
            EXPECT_EQ(body.contains("prox_min_rtt"), end);
            // The server answers a TCP connect, so the direct pings of a TCP connection measure it.
            if (protocol == 2) {
                EXPECT_TRUE(body.contains("orig_min_rtt"));
            }
        }
    }
    const auto tcpEnd = reports[std::make_pair(byProtocol[2]->uuid, true)];
    EXPECT_GT(tcpEnd.value("bytes_sent").toInteger(), 0);

    app->stopProxy(false);
    EXPECT_TRUE(waitUntil([&] { return !app->hasProxy(); }, 10s));
}

// The connection views follow the boosted game: one app row with its busiest connection and the
// other below, the game server placed once the lookup answers, figures and the play session fed
// each refresh, the details with the route; the rows go when the game is turned off.
TEST_F(BoostedGameTest, TheConnectionViewsFollowABoostedGame)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }

    nfapitest::CaptureSocketOfTest captureSocket;
    service = std::make_unique<LocalService>(
        std::make_shared<service::World>(service::World::fromFile(testsupport::sourcePath("service/world/demo.json"))));
    useFakes = false;
    makeApp({ "--skip-update", "--dont-ignore-19216800", "--dont-ignore-fc00" },
        [this](DiskStorage&) { app->setServiceFactory(services); });
    app->timing.connectionRemovalDelay = 20ms;
    ConnectionsModel::refreshIntervalMs = 50;
    ConnectionDetails::refreshIntervalMs = 50;

    const auto data = signIn();
    ASSERT_TRUE(data);
    ASSERT_TRUE(app->getNetworkMapController()->startNetworkMap(false, data));
    ASSERT_TRUE(waitForStatus(AppStatus::Running, 60s));
    auto* demoGame = AppsRegistry::current()->findApp(kDemoGameId);
    ASSERT_TRUE(demoGame);
    ASSERT_TRUE(demoGame->select_region(1));
    demoGame->enable();

    ConnectionsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    AppConnectionsModel others;
    others.setConnectionsModel(&model);
    others.setAppId(kDemoGameId);
    ASSERT_TRUE(app->startProxy());
    auto* gameServer = service->service().relays().gameServer(kFinalServerId);
    ASSERT_TRUE(gameServer);
    capturetest::Game game(nfapi::captureSocketPath(),
        { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "100" });

    ASSERT_TRUE(waitUntil([&] { return model.rowCount() == 1 && model.rowCount(model.index(0, 0)) == 1; }, 20s))
        << game.errors();
    const QModelIndex appRow = model.index(0, 0);
    EXPECT_EQ(appRow.data(ConnectionsModel::AppId).toInt(), kDemoGameId);
    EXPECT_EQ(appRow.data(ConnectionsModel::GameName).toString(), demoGame->m_name);
    EXPECT_EQ(others.rowCount(), 1);
    const QString port = QString::number(gameServer->port());
    for (const auto& cell : { model.index(0, 2), model.index(0, 2, appRow) })
        EXPECT_TRUE(waitUntil([&] { return cell.data().toString() == "DE Frankfurt\n192.168.77.17:" + port; }, 10s))
            << cell.data().toString().toStdString();
    EXPECT_TRUE(waitUntil([&] { return model.index(0, 6).data().toString() != "?"; }, 20s));
    EXPECT_TRUE(waitUntil([&] { return model.index(0, 5).data().toList().value(0).toULongLong() > 0; }, 20s));
    EXPECT_TRUE(
        waitUntil([&] { return demoGame->session_stats() && demoGame->session_stats()->avg_ping.count > 0; }, 20s))
        << "the refresh feeds the play session";

    ConnectionDetails details;
    details.setConnectionId(appRow.data(ConnectionsModel::Id).toInt());
    EXPECT_EQ(details.gameServer(), "DE Frankfurt (192.168.77.17)") << "the location is known by now";
    EXPECT_EQ(details.routes()->rowCount(), 1);
    EXPECT_NE(details.routes()->pingSeries(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return details.lastPing() > 0 || details.bytesReceived() > 0; }, 20s));

    QSignalSpy empty(&model, &ConnectionsModel::connectionsModelEmptyChanged);
    demoGame->disable();
    EXPECT_TRUE(waitUntil([&] { return model.connectionsModelEmpty(); }, 20s));
    EXPECT_EQ(others.rowCount(), 0);
    app->stopProxy(false);
    EXPECT_TRUE(waitUntil([&] { return !app->hasProxy(); }, 10s));
    ConnectionsModel::refreshIntervalMs = 1000;
    ConnectionDetails::refreshIntervalMs = 1000;
}

// The visual descendant of `root` with this object name (a repeater's items have no QObject parent).
QQuickItem* itemNamed(QQuickItem* root, const QString& name)
{
    for (auto* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = itemNamed(child, name))
            return found;
    }
    return nullptr;
}

// The user turns the boost off in the window while the game's connections are live: the interim
// shell's views (status row, live-connection count, games list, the turn-off question) follow the
// proxy's stop and the connections' end without the window going away.
TEST_F(BoostedGameTest, TurningTheBoostOffWithLiveConnectionsKeepsTheWindow)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    auto* gameServer = boostDemoGame();
    ASSERT_TRUE(gameServer);

    auto shown = openSignedInWindow();
    auto* window = shown.main;
    ASSERT_TRUE(window);

    int live = 0;
    QObject::connect(app.get(), &BrevanoApp::connection_created, [&] { ++live; });
    capturetest::Game game(nfapi::captureSocketPath(),
        { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "50" });
    ASSERT_TRUE(waitUntil([&] { return live == 2; }, 20s)) << game.errors();
    auto* connectionsLabel = window->findChild<QObject*>("connectionsLabel");
    ASSERT_TRUE(connectionsLabel);
    EXPECT_TRUE(waitUntil([&] { return connectionsLabel->property("text").toString().endsWith(": 2"); }));

    // As the switch does: the question, then its right button, "Yes, turn off?".
    app->stopProxy(true);
    QObject* loader = itemNamed(window->contentItem(), "modalDialogForErrorInterface");
    ASSERT_TRUE(loader);
    QObject* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = loader->property("item").value<QObject*>();
        return dialog && dialog->property("opened").toBool();
    }));
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog, "rightButtonClicked"));
    ASSERT_TRUE(waitUntil([&] { return !app->hasProxy(); }, 10s));
    // The views settle over several frames: polish, layout and the connections' removal.
    for (int frame = 0; frame < 20; ++frame) {
        window->grabWindow();
        waitUntil([] { return false; }, 20ms);
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(app->connections.empty());
    EXPECT_TRUE(connectionsLabel->property("text").toString().endsWith(": 0"))
        << connectionsLabel->property("text").toString().toStdString();
    EXPECT_EQ(window->findChild<QObject*>("proxySwitch")->property("checked").toBool(), false);
    shown.engine.reset();
}

// The text of the cell (row, column) of the connection page's table: the text its content shows.
QString tableCellText(QQuickItem* root, int row, int column)
{
    QQuickItem* cell = itemNamed(root, QStringLiteral("connectionCell_%1_%2").arg(row).arg(column));
    QQuickItem* text = cell ? itemNamed(cell, QStringLiteral("cellText")) : nullptr;
    return text ? text->property("text").toString() : QString();
}

// The connection page lists a boosted game live: its row with the game's name, the relay server,
// the protocol, a measured ping and the badge of its further connection, while the game plays.
TEST_F(BoostedGameTest, TheConnectionPageListsABoostedGameLive)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    ConnectionsModel::refreshIntervalMs = 50;
    auto* gameServer = boostDemoGame();
    ASSERT_TRUE(gameServer);

    // The page's model and the games' icons, as the program's start-up gives them.
    ConnectionsModel connections;
    AppIconImageProvider icons;
    QmlEngineParts parts;
    parts.connectionsModel = &connections;
    parts.appIconProvider = &icons;
    auto shown = openSignedInWindow(parts);
    auto* window = shown.main;
    ASSERT_TRUE(window);
    auto* pages = window->findChild<QObject*>(QStringLiteral("pagesLoader"));
    ASSERT_TRUE(pages);
    ASSERT_TRUE(QMetaObject::invokeMethod(pages, "navigate",
        Q_ARG(QVariant, QStringLiteral("views/ConnectionPage/ConnectionPage.qml")),
        Q_ARG(QVariant, QStringLiteral("ConnectionPage")), Q_ARG(QVariant, QVariant()), Q_ARG(QVariant, false)));
    QQuickItem* root = window->contentItem();
    // The game is on and nothing is captured yet: the page waits.
    ASSERT_TRUE(waitUntil([&] { return itemNamed(root, "connectionsWaitingConnection") != nullptr; }, 10s));

    capturetest::Game game(nfapi::captureSocketPath(),
        { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "50" });
    EXPECT_TRUE(waitUntil([&] { return tableCellText(root, 0, 0) == demoGame->m_name; }, 20s)) << game.errors();
    EXPECT_EQ(itemNamed(root, "connectionsWaitingConnection"), nullptr);
    EXPECT_FALSE(tableCellText(root, 0, 1).isEmpty()) << "the relay server's name";
    EXPECT_TRUE(tableCellText(root, 0, 3) == "TCP" || tableCellText(root, 0, 3) == "UDP");
    EXPECT_TRUE(waitUntil([&] { return tableCellText(root, 0, 6).endsWith(" ms"); }, 20s))
        << tableCellText(root, 0, 6).toStdString();
    // Its TCP connection and its UDP socket: one row for the game, the other connection below.
    EXPECT_TRUE(waitUntil(
        [&] {
            auto* cell = itemNamed(root, "connectionCell_0_0");
            auto* badge = cell ? itemNamed(cell, "connectionsBadgeText") : nullptr;
            return badge && badge->property("text").toString() == "1";
        },
        20s));
    EXPECT_TRUE(waitUntil([&] { return tableCellText(root, 0, 5).contains("\n"); }, 20s)) << "received bytes and rate";
    // Expanded, the game's other connection shows below it, with the other protocol.
    QQuickItem* tree = itemNamed(root, "connectionsTreeView");
    ASSERT_TRUE(tree);
    ASSERT_TRUE(QMetaObject::invokeMethod(tree, "toggleExpanded", Q_ARG(int, 0)));
    EXPECT_TRUE(waitUntil(
        [&] {
            const QString child = tableCellText(root, 1, 3);
            return !child.isEmpty() && child != tableCellText(root, 0, 3);
        },
        20s))
        << tableCellText(root, 1, 3).toStdString();

    demoGame->disable();
    EXPECT_TRUE(waitUntil([&] { return itemNamed(root, "connectionsEmptyState") != nullptr; }, 20s));
    app->stopProxy(false);
    EXPECT_TRUE(waitUntil([&] { return !app->hasProxy(); }, 10s));
    shown.engine.reset();
    ConnectionsModel::refreshIntervalMs = 1000;
}

// Programs as a new user runs them boosted: a TCP connection to an address in the rule's
// datacenter range that is no game server of the world, one UDP socket to a game port and a
// second port of the server, and a connected UDP socket that sends with the sendmmsg system call
// itself (as libuv does). Each works as it does directly, through a bridge where it is proxified.
TEST_F(BoostedGameTest, ProgramsBeyondTheDemoGameWorkBoosted)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    auto* gameServer = boostDemoGame();
    ASSERT_TRUE(gameServer);
    const auto tcpBefore = bridgeSessions(&service::Bridge::Counters::tcpSessions);

    // Frankfurt's range is 192.168.77.16/28; its game server is .17.
    capturetest::EchoServer unlisted("192.168.77.20");
    capturetest::Game tcp(
        nfapi::captureSocketPath(), { "tcp", "192.168.77.20", QString::number(unlisted.port()), "hello" });
    ASSERT_TRUE(tcp.finish()) << tcp.errors();
    EXPECT_EQ(tcp.value("echo"), "hello");
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpBefore + 1) << "it went through a bridge";

    // A voice port beside the game port of the same server.
    capturetest::UdpPeer voice("192.168.77.17");
    const QString gamePort = QString::number(gameServer->port());
    capturetest::Game twoPorts(nfapi::captureSocketPath(),
        { "udp", "192.168.77.17", gamePort, "game", "--replies", "1", "--then", "voice", "--then-port",
            QString::number(voice.address().port), "--then-replies", "1" });
    const auto heard = voice.receive();
    ASSERT_TRUE(heard) << twoPorts.errors();
    EXPECT_EQ(heard->data, "voice");
    ASSERT_TRUE(voice.sendTo(heard->source, "voice answer"));
    ASSERT_TRUE(twoPorts.finish()) << twoPorts.errors();
    std::vector<std::string> replies;
    for (const auto& line : twoPorts.lines())
        if (line.rfind("reply from=", 0) == 0)
            replies.push_back(line);
    EXPECT_EQ(replies,
        (std::vector<std::string> { "reply from=192.168.77.17:" + gamePort.toStdString() + " data=game",
            "reply from=" + voice.address().toString() + " data=voice answer" }));

    // Connected, sending with the system call itself: the first answer arrives through the client
    // and the raw send after it still reaches the server through the bridge.
    capturetest::Game raw(nfapi::captureSocketPath(),
        { "udp", "192.168.77.17", gamePort, "first", "--connected", "--replies", "1", "--then", "raw", "--send-then",
            "raw", "--then-replies", "1" });
    ASSERT_TRUE(raw.finish()) << raw.errors();
    replies.clear();
    for (const auto& line : raw.lines())
        if (line.rfind("reply from=", 0) == 0 || line.rfind("send-error", 0) == 0)
            replies.push_back(line);
    const std::string server = "reply from=192.168.77.17:" + gamePort.toStdString();
    EXPECT_EQ(replies, (std::vector<std::string> { server + " data=first", server + " data=raw" }));
}

// An IPv6 game server (the namespace's unique-local range, which dont-ignore-fc00 leaves to the
// rules): the game's TCP connection and UDP datagrams go through a bridge of its region's final
// server, which carries IPv6, and the answers come as from the server. In the region whose final
// server carries IPv4 only the routing library cannot relay them, so they are not redirected (the
// game would only reach [::1] and fail): the game reaches its server directly.
TEST_F(BoostedGameTest, AnIpv6GameServerIsBoostedOrReachedDirectly)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    auto* gameServer = boostDemoGame();
    ASSERT_TRUE(gameServer);
    ASSERT_TRUE(gameServer->plan().ipv6);
    const QString host = QString::fromStdString(gameServer->plan().ipv6->to_string());
    const QString port = QString::number(gameServer->port());
    const std::string server = "[" + host.toStdString() + "]:" + port.toStdString();
    std::vector<std::shared_ptr<Connection>> connections;
    QObject::connect(app.get(), &BrevanoApp::connection_created,
        [&](const std::shared_ptr<Connection>& c) { connections.push_back(c); });

    struct Pass {
        int region;
        std::uint64_t bridgeSessions; // each of TCP and UDP, from this pass
    };
    for (const auto [region, sessions] : { Pass { 1, 1 }, Pass { kIpv4OnlyRegion, 0 } }) {
        SCOPED_TRACE("region " + std::to_string(region));
        ASSERT_TRUE(demoGame->select_region(region));
        const auto tcpBefore = bridgeSessions(&service::Bridge::Counters::tcpSessions);
        const auto udpBefore = bridgeSessions(&service::Bridge::Counters::udpSessions);

        capturetest::Game tcp(nfapi::captureSocketPath(), { "tcp", host, port, "hello over IPv6" });
        ASSERT_TRUE(tcp.finish()) << tcp.errors();
        EXPECT_EQ(tcp.value("peer"), server) << "the game sees its server's address";
        EXPECT_EQ(tcp.value("echo"), "hello over IPv6");
        capturetest::Game udp(
            nfapi::captureSocketPath(), { "udp", host, port, "datagram over IPv6", "--replies", "1" });
        ASSERT_TRUE(udp.finish()) << udp.errors();
        EXPECT_EQ(udp.value("reply from"), server + " data=datagram over IPv6");

        EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpBefore + sessions);
        EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpBefore + sessions);
    }
    ASSERT_TRUE(waitUntil([&] { return connections.size() == 2; }));
    for (const auto& connection : connections) {
        EXPECT_EQ(connection->fs_id, kFinalServerId);
        EXPECT_TRUE(connection->remote_is_ipv6);
    }
    EXPECT_EQ(LogKeeper::count("won't be proxified: No final server of the choice carries IPv6", 1), 2)
        << "the TCP connection and the datagrams' destination, in the IPv4-only region";
}

// A real, unmodified program that asks a resolver inside the namespace with its own UDP socket
// (the C library's resolver is not seen by the capture): the DNS server's watch learns the game
// domain's address only from the resolver asked, so the program's connection to it is boosted by
// the demo game's domain rule; a forged answer from another source teaches nothing; the answer
// for a name of a `[dns] redirect` rule arrives rewritten.
TEST_F(BoostedGameTest, AProgramsResolvedGameDomainIsBoostedAndOnlyTheResolverAskedTeaches)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    extraRules = QStringLiteral("proxify tcp via 1 tcp {\n  file: python3*;\n  domain_name: play.demo.example;\n}\n"
                                "[dns] redirect moved.demo.example to 192.168.77.99;\n");
    auto* gameServer = boostDemoGame();
    ASSERT_TRUE(gameServer);

    // The namespace's resolver on 192.168.77.53:53, and a forger on 192.168.77.54:53 that answers
    // the game domain first, with the query's id and name.
    struct Stub {
        int fd = -1;
        explicit Stub(const char* host)
        {
            fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            const auto [address, length] = capturetest::socketAddress(host, 53);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
                ::close(fd);
                fd = -1;
            }
        }
        ~Stub()
        {
            if (fd >= 0)
                ::close(fd);
        }
        void answer(const std::vector<std::uint8_t>& query, const sockaddr_storage& to, socklen_t length,
            const char* address) const
        {
            const dns::MessageReader reader(query);
            const auto header = reader.header();
            const auto question = reader.question(dns::headerSize);
            if (!header || !question)
                return;
            dns::Header h;
            h.id = header->id;
            h.flags = 0x8180;
            h.questions = 1;
            h.answers = 1;
            in_addr a {};
            ::inet_pton(AF_INET, address, &a);
            const auto message = dns::MessageWriter()
                                     .header(h)
                                     .question(dns::joinLabels(question->name), dns::typeA)
                                     .record(dns::headerSize, dns::typeA, dns::classIn, 60,
                                         { reinterpret_cast<const std::uint8_t*>(&a), 4 })
                                     .take();
            ::sendto(fd, message.data(), message.size(), 0, reinterpret_cast<const sockaddr*>(&to), length);
        }
    };
    const Stub resolver("192.168.77.53");
    const Stub forger("192.168.77.54");
    ASSERT_GE(resolver.fd, 0);
    ASSERT_GE(forger.fd, 0);
    std::atomic<bool> stop { false };
    std::thread answering([&] {
        while (!stop) {
            pollfd entry { resolver.fd, POLLIN, 0 };
            if (::poll(&entry, 1, 50) <= 0)
                continue;
            std::vector<std::uint8_t> query(512);
            sockaddr_storage from {};
            socklen_t length = sizeof from;
            const auto got
                = ::recvfrom(resolver.fd, query.data(), query.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (got <= 0)
                continue;
            query.resize(std::size_t(got));
            const auto question = dns::MessageReader(query).question(dns::headerSize);
            const std::string name = question ? dns::joinLabels(question->name) : std::string();
            if (name == "play.demo.example") {
                forger.answer(query, from, length, "192.168.77.18");
                resolver.answer(query, from, length, "192.168.77.17");
            } else {
                resolver.answer(query, from, length, "192.168.77.30");
            }
        }
    });
    struct Join {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~Join()
        {
            stop = true;
            thread.join();
        }
    } join { stop, answering };

    const auto tcpBefore = bridgeSessions(&service::Bridge::Counters::tcpSessions);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", QString::fromStdString(capturetest::preloadLibrary()));
    environment.insert("BREVANO_CAPTURE_SOCKET", QString::fromStdString(nfapi::captureSocketPath()));
    capturetest::Game program(QStringLiteral("/usr/bin/python3.11"),
        { testsupport::sourcePath("tests/e2e/resolve_and_connect.py"), "192.168.77.53",
            QString::number(gameServer->port()), "play.demo.example", "moved.demo.example" },
        environment);
    ASSERT_TRUE(program.finish()) << program.errors();
    const auto lines = program.linesSoFar();
    const auto has
        = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("ignored from=192.168.77.54")) << "the forged answer reached the program, unused";
    EXPECT_TRUE(has("answer name=play.demo.example address=192.168.77.17"));
    EXPECT_TRUE(has("answer name=moved.demo.example address=192.168.77.99")) << "rewritten by the dns rule";
    EXPECT_TRUE(has("tcp data=hello")) << "echoed by the game server";

    const auto learnt = demoGame->find_ip_group("play.demo.example");
    ASSERT_TRUE(learnt);
    in_addr real {}, forged {};
    ::inet_pton(AF_INET, "192.168.77.17", &real);
    ::inet_pton(AF_INET, "192.168.77.18", &forged);
    EXPECT_TRUE(learnt->containsIpv4(real.s_addr));
    EXPECT_FALSE(learnt->containsIpv4(forged.s_addr)) << "an answer from another source teaches nothing";
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpBefore + 1)
        << "the connection to the learnt address went through a bridge";
}

// The JavaScript expression evaluated in the context of `item`, as a screen of the window would.
QVariant evaluateIn(QObject* item, const QString& expression)
{
    QQmlExpression script(qmlContext(item), item, expression);
    const QVariant result = script.evaluate();
    EXPECT_FALSE(script.hasError()) << script.error().toString().toStdString();
    return result;
}

// The user boosts the game from its page in the window: the game's page opened by navigation, an
// automatic region picked (as the region selection writes it), "Apply routes" while the proxy is
// off, then "Enable and Apply Routes" in the dialog that asks: the proxy starts, the game is on
// and its traffic goes through a bridge, and the window moves to the connection page.
TEST_F(BoostedGameTest, AGameIsBoostedFromItsPage)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    ASSERT_TRUE(signInToDemoWorld());
    auto* game = AppsRegistry::current()->findApp(kDemoGameId);
    ASSERT_TRUE(game);
    ASSERT_FALSE(game->is_enabled());
    ASSERT_FALSE(app->hasProxy());

    auto shown = openSignedInWindow();
    auto* window = shown.main;
    ASSERT_TRUE(window);
    auto* pages = window->findChild<QObject*>(QStringLiteral("pagesLoader"));
    ASSERT_TRUE(pages);

    const QVariantMap gameData { { "appId", kDemoGameId }, { "gameName", game->m_name }, { "gameIcon", QString() },
        { "category", QString() } };
    ASSERT_TRUE(
        QMetaObject::invokeMethod(pages, "navigate", Q_ARG(QVariant, QStringLiteral("views/GamePage/GamePage.qml")),
            Q_ARG(QVariant, QStringLiteral("GamePage")), Q_ARG(QVariant, gameData), Q_ARG(QVariant, false)));
    auto* page = pages->property("item").value<QQuickItem*>();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->objectName(), "gamePageItem");
    EXPECT_EQ(page->property("appId").toInt(), kDemoGameId);
    EXPECT_EQ(evaluateIn(page, "GamePageController.appId").toInt(), kDemoGameId);
    // The game's servers are known once its pre-load ping run has ended.
    ASSERT_TRUE(waitUntil([&] { return evaluateIn(page, "GamePageController.fsAvailable").toBool(); }, 30s));

    // What the region selection writes for an automatic region, then back on this page.
    evaluateIn(page,
        "GamePageController.automaticFs = true; GamePageController.autoFsRegion = 1;"
        "GamePageController.continentSet = true; main.resetRouteSettings = true");
    auto* apply = itemNamed(page, "step6");
    ASSERT_TRUE(apply);
    ASSERT_TRUE(waitUntil([&] { return apply->isEnabled(); }, 30s)) << evaluateIn(page,
        "JSON.stringify({ can: GamePageController.canApplyRoutes, routes: GamePageController.routes.length,"
        " diagram: GamePageController.diagramVisible, unavailable: GamePageController.serverUnavailable,"
        " automatic: GamePageController.automaticFs, region: GamePageController.autoFsRegion,"
        " tcp: GamePageController.supportsTcp, udp: GamePageController.supportsUdp,"
        " c: [GamePageController.numTcpRoutesForTcp, GamePageController.numUdpRoutesForTcp,"
        " GamePageController.numTcpRoutesForUdp, GamePageController.numUdpRoutesForUdp] })")
                                                                           .toString()
                                                                           .toStdString();
    EXPECT_TRUE(page->property("movingGradientAnimation").toBool()) << "the choice waits to be applied";

    // The proxy is off: the page asks instead of applying.
    ASSERT_TRUE(QMetaObject::invokeMethod(apply, "clicked"));
    EXPECT_FALSE(game->is_enabled());
    auto* ask = itemNamed(page, "modalProxyDisabled");
    ASSERT_TRUE(ask);
    auto* dialog = ask->property("item").value<QObject*>();
    ASSERT_TRUE(dialog);
    auto* footer = dialog->property("footer").value<QQuickItem*>();
    ASSERT_TRUE(footer);
    auto* confirm = itemNamed(footer, "rightButton");
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(QMetaObject::invokeMethod(confirm, "clicked"));

    EXPECT_TRUE(app->hasProxy());
    EXPECT_TRUE(game->is_enabled());
    EXPECT_EQ(pages->property("currentPage").toString(), "ConnectionPage");
    EXPECT_FALSE(window->property("resetRouteSettings").toBool());
    EXPECT_FALSE(window->property("overlay").toBool());

    // The game's traffic now goes through a bridge to its server.
    auto* gameServer = service->service().relays().gameServer(kFinalServerId);
    ASSERT_TRUE(gameServer);
    const std::string server = "192.168.77.17:" + std::to_string(gameServer->port());
    const auto tcpBefore = bridgeSessions(&service::Bridge::Counters::tcpSessions);
    capturetest::Game program(nfapi::captureSocketPath(),
        { "play", "192.168.77.17", QString::number(gameServer->port()), "--interval", "100" });
    const QRegularExpression boosted(QRegularExpression::anchoredPattern(
        QString::fromStdString(R"(round=\d+ tcp=[0-9.]+ udp=[0-9.]+ from=)" + server)));
    ASSERT_TRUE(waitUntil([&] { return matches(boosted, lastLine(program.linesSoFar(), "round=")); }, 20s)) << lastLine(
        program.linesSoFar(), "round=") << "\n" << program.errors();
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpBefore + 1) << "a bridge carried the TCP";

    game->disable();
    app->stopProxy(false);
    EXPECT_TRUE(waitUntil([&] { return !app->hasProxy(); }, 10s));
    shown.engine.reset();
}

} // namespace
} // namespace lifecycletest
