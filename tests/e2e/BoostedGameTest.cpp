// A real game program boosted end to end, inside a network namespace this test makes
// (unshare -rn) where 192.168.77.0/24 and fd00:192:168:77::/64 belong to the namespace's own
// loopback: the local service of the demo world runs its bridges on 127.0.0.11-20 and its game
// servers on 192.168.77.x and fd00:192:168:77::x; the client (the application with the built-in
// services, started with dont-ignore-19216800 and dont-ignore-fc00, signed
// in, its proxy started as the user starts it) boosts the stand-in game started with the capture
// library; its TCP connection and UDP datagrams travel through a bridge and back, and reach the
// application as connections with sockets, RTTs and a start report. Disabling the game closes
// its pools. Nothing is sent outside the namespace.

#include "BoostedGameFixture.h"

#include <libbrevano/relay.h>

#include <QFileInfo>
#include <QStandardPaths>

namespace lifecycletest {
namespace {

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
    ASSERT_TRUE(waitForStatus(AppStatus::Running));
    auto* demoGame = AppsRegistry::current()->findApp(kDemoGameId);
    ASSERT_TRUE(demoGame);
    // As the user does: a region (its best final server is chosen automatically), then on.
    ASSERT_TRUE(demoGame->select_region(1));
    EXPECT_TRUE(demoGame->enable());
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
    ASSERT_TRUE(waitUntil([&] { return matches(boosted, lastLine(game.linesSoFar(), "round=")); })) << lastLine(
        game.linesSoFar(), "round=") << "\n" << game.errors();
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpBefore + 1) << "a bridge carried the TCP";
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpBefore + 1) << "and the UDP flow";

    // One TCP and one UDP connection of the demo game, each with its library socket and RTTs.
    ASSERT_TRUE(waitUntil([&] { return connections.size() == 2 && sockets.size() >= 2; }));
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
        ASSERT_TRUE(waitUntil([&] { return record->rtt.totals.count >= 3; })) << "protocol " << protocol;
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
        EXPECT_TRUE(waitUntil([&] { return connection->received_meter.rate() > 0; })) << "protocol " << protocol;
        EXPECT_TRUE(waitUntil([&] { return connection->last_rtt().has_value(); })) << "protocol " << protocol;
        const auto rtt = connection->rtt_snapshot();
        EXPECT_LE(rtt.min, rtt.avg);
        EXPECT_LE(rtt.avg, rtt.max);
        EXPECT_EQ(connection->geolocation_text(*app->clientBase), "DE Frankfurt") << "protocol " << protocol;
    }

    // Both lived their (shortened) report lifetime: a start report each reaches the service.
    ASSERT_TRUE(waitUntil([&] { return connectionReports(service->service()).size() == 2; }));
    for (const auto& [protocol, connection] : byProtocol)
        EXPECT_TRUE(connection->start_report_sent) << "protocol " << protocol;

    // Disabled: the UDP pool ends for that reason, the proxied TCP connection is cut, and the game
    // goes on directly to its server.
    const auto udpPool = byProtocol[4]->bridge_pool;
    EXPECT_TRUE(demoGame->disable());
    ASSERT_TRUE(waitUntil([&] { return closed.count() == 2; }));
    EXPECT_EQ(udpPool->close_reason(), "app was disabled");
    EXPECT_TRUE(app->connections.empty());
    const QRegularExpression direct(
        QRegularExpression::anchoredPattern(QString::fromStdString(R"(round=\d+ udp=[0-9.]+ from=)" + server)));
    EXPECT_TRUE(waitUntil([&] { return matches(direct, lastLine(game.linesSoFar(), "round=")); }))
        << lastLine(game.linesSoFar(), "round=");
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpBefore + 1) << "no bridge any more";

    // Closed after their start reports: an end report each.
    ASSERT_TRUE(waitUntil([&] { return connectionReports(service->service()).size() == 4; }));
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
    EXPECT_TRUE(waitUntil([&] { return !app->hasProxy(); }));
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
    ASSERT_TRUE(waitForStatus(AppStatus::Running));
    auto* demoGame = AppsRegistry::current()->findApp(kDemoGameId);
    ASSERT_TRUE(demoGame);
    ASSERT_TRUE(demoGame->select_region(1));
    EXPECT_TRUE(demoGame->enable());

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

    ASSERT_TRUE(waitUntil([&] { return model.rowCount() == 1 && model.rowCount(model.index(0, 0)) == 2; }))
        << game.errors();
    const QModelIndex appRow = model.index(0, 0);
    EXPECT_EQ(appRow.data(ConnectionsModel::AppId).toInt(), kDemoGameId);
    EXPECT_EQ(appRow.data(ConnectionsModel::GameName).toString(), demoGame->m_name);
    EXPECT_EQ(others.rowCount(), 2);
    // The game's one row says what it stands for, whichever flow is the busier: both protocols
    // and the number of its connections, each of which has its row below it.
    EXPECT_EQ(model.index(0, 3).data().toString(), "TCP/UDP");
    EXPECT_EQ(appRow.data(ConnectionsModel::Connections).toInt(), 2);
    QStringList below { model.index(0, 3, appRow).data().toString(), model.index(1, 3, appRow).data().toString() };
    below.sort();
    EXPECT_EQ(below, (QStringList { "TCP", "UDP" }));
    const QString port = QString::number(gameServer->port());
    for (const auto& cell : { model.index(0, 2), model.index(0, 2, appRow) })
        EXPECT_TRUE(waitUntil([&] { return cell.data().toString() == "DE Frankfurt\n192.168.77.17:" + port; }))
            << cell.data().toString().toStdString();
    EXPECT_TRUE(waitUntil([&] { return model.index(0, 6).data().toString() != "?"; }));
    EXPECT_TRUE(waitUntil([&] { return model.index(0, 5).data().toList().value(0).toULongLong() > 0; }));
    EXPECT_TRUE(waitUntil([&] { return demoGame->session_stats() && demoGame->session_stats()->avg_ping.count > 0; }))
        << "the refresh feeds the play session";

    ConnectionDetails details;
    details.setConnectionId(appRow.data(ConnectionsModel::Id).toInt());
    EXPECT_EQ(details.gameServer(), "DE Frankfurt (192.168.77.17)") << "the location is known by now";
    EXPECT_EQ(details.routes()->rowCount(), 1);
    EXPECT_NE(details.routes()->pingSeries(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return details.lastPing() > 0 || details.bytesReceived() > 0; }));

    QSignalSpy empty(&model, &ConnectionsModel::connectionsModelEmptyChanged);
    EXPECT_TRUE(demoGame->disable());
    EXPECT_TRUE(waitUntil([&] { return model.connectionsModelEmpty(); }));
    EXPECT_EQ(others.rowCount(), 0);
    app->stopProxy(false);
    EXPECT_TRUE(waitUntil([&] { return !app->hasProxy(); }));
    ConnectionsModel::refreshIntervalMs = 1000;
    ConnectionDetails::refreshIntervalMs = 1000;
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

// Datagrams as long as a relay datagram carries (65491 bytes) go through the bridge both ways, as
// directly; longer ones cannot be relayed: the bridge (and the client, upstream) drops them, each
// flow's first logged and the rest counted, and what follows still comes through.
TEST_F(BoostedGameTest, LargeDatagramsAreRelayedUpToWhatARelayDatagramCarries)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    auto* gameServer = boostDemoGame();
    ASSERT_TRUE(gameServer);
    const QString gamePort = QString::number(gameServer->port());
    const std::string server = "192.168.77.17:" + gamePort.toStdString();
    const auto udpBefore = bridgeSessions(&service::Bridge::Counters::udpSessions);

    // Longer than 16384 bytes, to the echoing game server and back.
    const std::string large(20000, 'u');
    capturetest::Game echo(nfapi::captureSocketPath(),
        { "udp", "192.168.77.17", gamePort, QString::fromStdString(large), "--replies", "1" });
    EXPECT_TRUE(echo.finish()) << echo.errors();
    EXPECT_EQ(echo.value("reply from"), server + " data=" + large);
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpBefore + 1) << "through a bridge";

    // From a server, one too long for a relay datagram: the bridge drops it, logs it and counts
    // it, and passes on the next, as long as a relay datagram carries.
    const auto maxRelayed = libbrevano::relay::maxDatagramPayload;
    capturetest::UdpPeer peer("192.168.77.17");
    capturetest::Game down(nfapi::captureSocketPath(),
        { "udp", "192.168.77.17", QString::number(peer.address().port), "hello", "--replies", "1" });
    const auto heard = peer.receive();
    ASSERT_TRUE(heard) << down.errors();
    EXPECT_EQ(heard->data, "hello");
    ASSERT_TRUE(peer.sendTo(heard->source, std::string(maxRelayed + 1, 'd')));
    const std::string relayed(maxRelayed, 'r');
    ASSERT_TRUE(peer.sendTo(heard->source, relayed));
    EXPECT_TRUE(down.finish()) << down.errors();
    EXPECT_EQ(down.value("reply from"), peer.address().toString() + " data=" + relayed);
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::oversized), 1u);
}

// A game's threads open their sockets at the same moment: every one of them is boosted, each flow
// through a bridge to the game server and back, and the capture of the program never ends.
TEST_F(BoostedGameTest, ThreadsOpeningSocketsAtOnceAreEachBoosted)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    auto* gameServer = boostDemoGame();
    ASSERT_TRUE(gameServer);
    struct Crowd {
        const char* name;
        QStringList args; // after "crowd PROTOCOL HOST PORT"
        bool udp;
        int threads;
    };
    const Crowd crowds[] = {
        { "UDP sendto", {}, true, 32 },
        { "UDP connect and send", { "--connected" }, true, 16 },
        { "TCP connect", {}, false, 16 },
    };
    for (const auto& crowd : crowds) {
        SCOPED_TRACE(crowd.name);
        const auto udpBefore = bridgeSessions(&service::Bridge::Counters::udpSessions);
        const auto tcpBefore = bridgeSessions(&service::Bridge::Counters::tcpSessions);
        const auto datagramsBefore = gameServer->counters().datagrams.load();
        capturetest::Game game(nfapi::captureSocketPath(),
            QStringList { "crowd", crowd.udp ? "udp" : "tcp", "192.168.77.17", QString::number(gameServer->port()),
                "--threads", QString::number(crowd.threads) }
                << crowd.args);
        ASSERT_TRUE(game.finish()) << game.errors();
        EXPECT_EQ(game.value("echoed"), std::to_string(crowd.threads)) << testing::PrintToString(game.lines());
        EXPECT_EQ(game.errors().find("running uncaptured"), std::string::npos) << game.errors();
        const auto flows = static_cast<std::uint64_t>(crowd.threads);
        EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpBefore + (crowd.udp ? flows : 0));
        EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpBefore + (crowd.udp ? 0 : flows));
        if (crowd.udp) {
            EXPECT_EQ(gameServer->counters().datagrams.load(), datagramsBefore + flows);
        }
    }
    for (const auto& line : LogKeeper::lines())
        EXPECT_EQ(line.find("malformed message"), std::string::npos) << line;
}

// An empty datagram is a datagram: the first of a new socket, then another, go through a bridge
// to the game server and their echoes come back, as directly.
TEST_F(BoostedGameTest, AnEmptyFirstDatagramIsBoostedAsAnyOther)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    auto* gameServer = boostDemoGame();
    ASSERT_TRUE(gameServer);
    const QString gamePort = QString::number(gameServer->port());
    const std::string echo = "reply from=192.168.77.17:" + gamePort.toStdString() + " data=";
    for (const QStringList& call :
        { QStringList { "--send", "sendto" }, QStringList { "--connected", "--send", "send" } }) {
        SCOPED_TRACE(call.join(' ').toStdString());
        const auto udpBefore = bridgeSessions(&service::Bridge::Counters::udpSessions);
        const auto datagramsBefore = gameServer->counters().datagrams.load();
        capturetest::Game game(nfapi::captureSocketPath(),
            QStringList { "udp", "192.168.77.17", gamePort, "", "", "--replies", "2" } << call);
        EXPECT_TRUE(game.finish()) << game.errors();
        std::vector<std::string> seen;
        for (const auto& line : game.lines())
            if (line.rfind("sent=", 0) == 0 || line.rfind("reply ", 0) == 0 || line == "timeout")
                seen.push_back(line);
        EXPECT_EQ(seen, (std::vector<std::string> { "sent=", "sent=", echo, echo }));
        EXPECT_EQ(gameServer->counters().datagrams.load(), datagramsBefore + 2);
        EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::udpSessions), udpBefore + 1) << "through a bridge";
    }
}

// A closed port of a game server: the bridge's connect there is refused, and the program, whose
// connect the client took, has its connection reset as soon as the bridge says so, as a refused
// connect shows directly, and never an empty answer (an end of stream with nothing in it).
TEST_F(BoostedGameTest, AClosedPortOfAGameServerResetsTheBoostedConnection)
{
    if (!insideNamespace()) {
        runInsideNamespace();
        return;
    }
    nfapitest::CaptureSocketOfTest captureSocket;
    ASSERT_TRUE(boostDemoGame());
    // A port of the game server's range with nothing listening: bound and let go.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at {};
    at.sin_family = AF_INET;
    ::inet_pton(AF_INET, "192.168.77.20", &at.sin_addr);
    socklen_t size = sizeof at;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&at), &size), 0);
    ::close(probe);
    const QString closedPort = QString::number(ntohs(at.sin_port));
    const auto tcpBefore = bridgeSessions(&service::Bridge::Counters::tcpSessions);

    capturetest::Game tcp(nfapi::captureSocketPath(), { "tcp", "192.168.77.20", closedPort, "hello" });
    tcp.finish();
    const auto lines = tcp.lines();
    const auto reset = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line == "read-error=ECONNRESET" || line == "write-error=ECONNRESET" || line == "write-error=EPIPE";
    });
    EXPECT_NE(reset, lines.end()) << testing::PrintToString(lines) << tcp.errors();
    EXPECT_EQ(tcp.value("echo"), "");
    EXPECT_EQ(bridgeSessions(&service::Bridge::Counters::tcpSessions), tcpBefore + 1) << "a bridge was asked";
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
    // The interpreter as the capture sees it: the file itself, whatever link names it, so that
    // the rule's "python3*" matches.
    const QString python = QFileInfo(QStandardPaths::findExecutable(QStringLiteral("python3"))).canonicalFilePath();
    if (python.isEmpty())
        GTEST_SKIP() << "no python3 interpreter on the path to play the resolving program";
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
    capturetest::Game program(python,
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

} // namespace
} // namespace lifecycletest
