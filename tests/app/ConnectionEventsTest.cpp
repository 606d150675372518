// Connection and socket events as the application sees them: the routing library's socket
// callbacks and the local server's connection callbacks, called as the I/O thread calls them, and
// what follows on the GUI thread: the report timing, the socket table with its statistics, the
// per-process signals, the notices, and the closing of open connections when the proxy stops.
#include "support/LifecycleFixture.h"

#include "app/Socket.h"
#include "app/services/ProxyService.h"
#include "catalogue/App.h"
#include "proxy/LocalServer.h"
#include "proxy/redirection/ProtocolControlBlocks.h"
#include "support/StubBridgePool.h"

#include <libbrevano/bridge_pool.h>

#include <QElapsedTimer>

namespace lifecycletest {
namespace {

using testsupport::FakeProxy;
using testsupport::ReportRequest;
using testsupport::StubBridgePool;
using testsupport::stubConnection;
using testsupport::stubSocket;
using LibrarySocket = std::shared_ptr<libbrevano::BridgePoolSocket>;

class ConnectionEventsTest : public LifecycleTest {
protected:
    // The application with short connection timings, signed in (so it has its event service)
    // unless asked otherwise, and a running proxy whose local server got the application's
    // callbacks when the proxy announced it.
    void startProxy(std::vector<std::string> options = { "--skip-update" }, bool signedIn = true,
        const std::function<void(DiskStorage&)>& prepare = {})
    {
        factory->configureProxy = [](FakeProxy& p) {
            p.localServer
                = std::make_shared<LocalServer>(DivertDriver::NetFilter, std::make_shared<ProtocolControlBlocks>());
        };
        makeApp(options, prepare);
        app->timing.reportLifetimeSecond = 10ms;
        app->timing.connectionRemovalDelay = 20ms;
        app->timing.socketRttWarmupSeconds = 0;
        if (signedIn) {
            app->account = std::make_shared<Account>();
            app->startAfterLogin(QStringLiteral("session"));
        }
        ASSERT_TRUE(app->startProxy());
        server = factory->latest.proxy->localServer;
        ASSERT_TRUE(server && server->on_connection_created && server->on_close_initiated) << "installed at once";
    }

    // The library's reports, made as its I/O thread makes them.
    static void reportSocket(const std::shared_ptr<libbrevano::BridgePool>& pool, const LibrarySocket& socket)
    {
        libbrevano::BridgePoolSocketStartupInfo info;
        info.pool = pool;
        info.socket = socket;
        info.route.first_bridge_id = socket->bridges[0];
        info.route.second_bridge_id = socket->bridges[1];
        info.route.reserved[0] = 0xAB;
        info.route.reserved[1] = 0xCD;
        info.start_time = socket->start_time;
        info.protocol = socket->protocol;
        info.ip_version = 6;
        brevano_callback_connection_socket_created.load()(&info);
    }
    static void reportRtt(const LibrarySocket& socket, std::uint16_t rtt)
    {
        brevano_callback_connection_socket_rtt_measured.load()(socket, rtt);
    }
    static void reportClosed(const LibrarySocket& socket) { brevano_callback_connection_socket_closed.load()(socket); }
    static void reportDeleted(const libbrevano::BridgePoolSocket* socket)
    {
        brevano_callback_connection_socket_deleted.load()(socket);
    }

    // The local server's reports: created, close begun, closed (the record marked closed first).
    void created(const std::shared_ptr<Connection>& c) { server->on_connection_created(c); }
    void closeBegins(const std::shared_ptr<Connection>& c) { server->on_close_initiated(c); }
    void closed(const std::shared_ptr<Connection>& c)
    {
        c->closed = true;
        server->on_connection_closed(c);
    }

    // Runs what the callbacks posted.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    std::shared_ptr<Socket> record(int connectionId, const LibrarySocket& socket)
    {
        for (const auto& r : app->socketsOfConnection(connectionId))
            if (r->bridgePoolSocket.lock() == socket)
                return r;
        return nullptr;
    }

    App* makeGame(QObject* owner)
    {
        auto entry = std::make_shared<libbrevano::AppRecord>();
        entry->id = 34;
        entry->supports_tcp = entry->supports_udp = true;
        AppDescriptor descriptor;
        descriptor.record = entry;
        descriptor.id = 34;
        descriptor.name = QStringLiteral("Game");
        descriptor.finalServerIds = { 101 };
        auto* game = new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, owner);
        EXPECT_TRUE(game->switch_to_static_fs(101));
        EXPECT_TRUE(game->enable());
        return game;
    }

    std::shared_ptr<LocalServer> server;
};

struct LifetimeCase {
    const char* name;
    std::vector<std::string> options;
    std::optional<std::int64_t> ruleLifetime;
    int seconds;
};

TEST_F(ConnectionEventsTest, ReportsWaitForTheRequiredLifetime)
{
    const LifetimeCase cases[] = {
        { "default", {}, std::nullopt, 60 },
        { "the rule's own", {}, 30, 30 },
        { "debug-report", { "--debug-report" }, std::nullopt, 10 },
        { "debug-report over the rule's own", { "--debug-report" }, 30, 10 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        factory = std::make_shared<testsupport::FakeServiceFactory>();
        std::vector<std::string> options { "--skip-update" };
        options.insert(options.end(), c.options.begin(), c.options.end());
        startProxy(options);

        auto early = stubConnection(11, nullptr, 100, c.ruleLifetime);
        auto pool = std::make_shared<StubBridgePool>(12);
        auto kept = stubSocket(1);
        auto dropped = stubSocket(2, 3);
        pool->sockets = { kept, dropped };
        auto lasting = stubConnection(12, nullptr, 100, c.ruleLifetime, {}, pool);
        reportSocket(pool, kept);
        reportSocket(pool, dropped);
        QElapsedTimer clock;
        clock.start();
        created(early);
        created(lasting);
        settle();
        EXPECT_EQ(
            LogKeeper::count(
                "[Connection #12] Required lifetime to send report is " + std::to_string(c.seconds) + " seconds", 4),
            1);

        // Closed before its lifetime: never reported. The other is reported when it is due.
        closeBegins(early);
        closed(early);
        ASSERT_TRUE(waitUntil([&] { return !factory->reports->empty(); }));
        EXPECT_GE(clock.elapsed() + 2, c.seconds * 10);
        ASSERT_EQ(factory->reports->size(), 1u) << "the earlier one's timer has run too";
        EXPECT_EQ((*factory->reports)[0].kind, 0);
        EXPECT_EQ((*factory->reports)[0].connectionId, 12);
        EXPECT_TRUE((*factory->reports)[0].sockets.empty());
        EXPECT_EQ((*factory->reports)[0].sender.data(), factory->latest.eventService.data());
        EXPECT_TRUE(lasting->start_report_sent);
        EXPECT_FALSE(early->start_report_sent);

        // One route ended before the close: the end report gets the sockets alive when it began.
        pool->sockets.pop_back();
        dropped.reset();
        closeBegins(lasting);
        closed(lasting);
        ASSERT_TRUE(waitUntil([&] { return factory->reports->size() == 2; }));
        const ReportRequest& end = (*factory->reports)[1];
        EXPECT_EQ(end.kind, 1);
        EXPECT_EQ(end.connectionId, 12);
        EXPECT_EQ(end.sockets, std::vector<LibrarySocket> { kept });
        EXPECT_TRUE(waitUntil([&] { return factory->journal->count("release ConnectionReport") == 2; }))
            << "each report is deleted once it finished";
        closeApp();
    }
}

TEST_F(ConnectionEventsTest, ARuleLifetimeBeyondTheTimersRangeDoesNotFireEarly)
{
    startProxy();
    app->timing.reportLifetimeSecond = 1000ms;
    // 4294968 s in int milliseconds would wrap around to 704 ms.
    auto connection = stubConnection(13, nullptr, 100, 4294968);
    created(connection);
    waitUntil([] { return false; }, 1s);
    EXPECT_TRUE(factory->reports->empty());
}

TEST_F(ConnectionEventsTest, WithoutAnEventServiceNothingIsReported)
{
    startProxy({ "--skip-update", "--debug-report" }, false);
    auto connection = stubConnection(14, nullptr, 100);
    created(connection);
    ASSERT_TRUE(waitUntil([] {
        return LogKeeper::count("Cannot send connection start report because event sender does not exist", 0) == 1;
    }));
    EXPECT_FALSE(connection->start_report_sent);
    closeBegins(connection);
    closed(connection);
    settle();
    EXPECT_EQ(LogKeeper::count("Cannot send connection end report", 0), 0) << "no start report, so no end report";
    EXPECT_TRUE(factory->reports->empty());
    EXPECT_EQ(factory->journal->count("create ConnectionReport"), 0);
}

TEST_F(ConnectionEventsTest, SocketsKeepTheirStartupInformationStatisticsAndSeries)
{
    startProxy();
    auto pool = std::make_shared<StubBridgePool>(21);
    auto first = stubSocket(7, 8, 5);
    auto second = stubSocket(9, 0, 3);
    pool->sockets = { first };
    auto connection = stubConnection(21, nullptr, 100, std::nullopt, {}, pool);

    // Receivers of the socket signals may ask for the connection's sockets.
    std::vector<std::size_t> seenAtCreation;
    std::vector<std::size_t> seenAtClose;
    std::vector<std::shared_ptr<Socket>> closedRecords;
    QObject::connect(app.get(), &BrevanoApp::socket_created, [&](const std::shared_ptr<Socket>& s) {
        seenAtCreation.push_back(app->socketsOfConnection(s->connectionId()).size());
    });
    QObject::connect(app.get(), &BrevanoApp::socket_closed, [&](const std::shared_ptr<Socket>& s) {
        seenAtClose.push_back(app->socketsOfConnection(s->connectionId()).size());
        closedRecords.push_back(s);
    });

    reportSocket(pool, first);
    settle();
    created(connection);
    settle();
    EXPECT_EQ(connection->interface_indices, std::vector<std::int32_t> { 5 }) << "from the pool's sockets";
    reportSocket(pool, second);
    settle();
    EXPECT_EQ(connection->interface_indices, (std::vector<std::int32_t> { 3, 5 })) << "a later socket adds its own";
    EXPECT_EQ(seenAtCreation, (std::vector<std::size_t> { 1, 2 }));

    const auto entry = record(21, first);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->connectionId(), 21);
    EXPECT_EQ(entry->bridgeId, 7u);
    EXPECT_EQ(entry->secondBridgeId, 8u);
    EXPECT_EQ(entry->routeReserved, (std::array<std::uint32_t, 2> { 0xAB, 0xCD }));
    EXPECT_EQ(entry->startTime, first->start_time);
    EXPECT_EQ(entry->protocol, 4);
    EXPECT_EQ(entry->ipVersion, 6);
    EXPECT_FALSE(entry->closed);
    EXPECT_FALSE(entry->rtt.last);
    ASSERT_TRUE(entry->rttSeries);

    // The first sample leaves the jitter at 0; 100 then 120 give 1.25.
    reportRtt(first, 100);
    settle();
    EXPECT_EQ(entry->rtt.jitter, 0.0);
    reportRtt(first, 120);
    reportRtt(stubSocket(), 50); // a socket nobody reported: ignored
    settle();
    EXPECT_DOUBLE_EQ(entry->rtt.jitter, 1.25);
    EXPECT_EQ(entry->rtt.last, 120);
    EXPECT_EQ(entry->rtt.previous, 120);
    EXPECT_EQ(entry->rtt.totals.min, 100);
    EXPECT_EQ(entry->rtt.totals.max, 120);
    EXPECT_EQ(entry->rtt.totals.count, 2u);
    EXPECT_EQ(entry->rtt.totals.sum, 220);

    // Closed and then deleted: handled once; the series goes with it.
    QPointer<RTT_SamplesGenerator> series = entry->rttSeries.data();
    reportClosed(first);
    reportDeleted(first.get());
    settle();
    ASSERT_EQ(closedRecords.size(), 1u);
    EXPECT_EQ(closedRecords[0], entry);
    EXPECT_TRUE(entry->closed);
    EXPECT_FALSE(entry->rttSeries);
    EXPECT_EQ(seenAtClose, std::vector<std::size_t> { 1 }) << "the closed socket has left the table";
    EXPECT_TRUE(waitUntil([&] { return series.isNull(); }));

    // A deletion reported for an address where a live socket now sits is not about that socket.
    reportDeleted(second.get());
    settle();
    EXPECT_EQ(closedRecords.size(), 1u);
    EXPECT_TRUE(record(21, second));
    // Once it is really gone, its deletion alone closes it.
    const libbrevano::BridgePoolSocket* address = second.get();
    pool->sockets.clear();
    second.reset();
    reportDeleted(address);
    settle();
    EXPECT_EQ(closedRecords.size(), 2u);
    EXPECT_EQ(seenAtClose, (std::vector<std::size_t> { 1, 0 }));
}

TEST_F(ConnectionEventsTest, ProcessesAppsAndServicesFollowTheConnections)
{
    startProxy({ "--skip-update", "--enable-ping-monitoring" }, true,
        [](DiskStorage& s) { EXPECT_TRUE(s.general.displayNotifications.write(true)); });
    QObject owner;
    App* game = makeGame(&owner);
    QSignalSpy first(app.get(), &BrevanoApp::first_app_connection_created);
    QSignalSpy last(app.get(), &BrevanoApp::last_app_connection_closed);
    QSignalSpy notices(ErrorInterface::instance(), &ErrorInterface::displayNotification);
    const auto totalBefore = app->getTotalConnections();

    libbrevano::CreateConnectionArgs community;
    community.app.id = 9;
    community.app.community_server = 1;
    auto a = stubConnection(31, game, 100);
    auto b = stubConnection(32, game, 100);
    auto c = stubConnection(33, game, 200, std::nullopt, community);
    created(a);
    created(b);
    created(c);
    settle();

    ASSERT_EQ(first.count(), 2) << "the first connection of each process";
    EXPECT_EQ(first[0][0].value<std::shared_ptr<Connection>>(), a);
    EXPECT_EQ(first[1][0].value<std::shared_ptr<Connection>>(), c);
    EXPECT_EQ(LogKeeper::count("Created the first bridge for process 100 (Game) at FS #101", 4), 1);
    ASSERT_EQ(notices.count(), 2);
    EXPECT_EQ(notices[0][0].toString(), "");
    EXPECT_EQ(notices[0][1].toString(), "Running: Game (100)");
    EXPECT_EQ(notices[0][2].toString(), "info");
    EXPECT_EQ(app->getTotalConnections(), totalBefore + 3);
    EXPECT_EQ(app->findConnection(32), b);
    EXPECT_EQ(factory->latest.recentApps->added, (std::vector<App*> { game, game, game }));
    EXPECT_EQ(factory->latest.zombieConnCloser->connections, (std::vector<int> { 31, 32, 33 }));
    EXPECT_EQ(factory->latest.pingMonitor->opened, (std::vector<int> { 31, 32, 33 }));
    EXPECT_EQ(game->active_connections(), 3u);
    EXPECT_TRUE(game->session_running());
    EXPECT_TRUE(app->hasLiveConnections());

    // Each close takes effect after the removal delay; the process's last one says so.
    closed(a);
    settle();
    EXPECT_EQ(app->connections.size(), 3u) << "not before the delay";
    ASSERT_TRUE(waitUntil([&] { return app->connections.size() == 2; }));
    EXPECT_TRUE(a->closed_at.has_value());
    EXPECT_EQ(last.count(), 0);
    closed(b);
    ASSERT_TRUE(waitUntil([&] { return last.count() == 1; }));
    EXPECT_EQ(last[0][0].value<ProcessID>(), 100u);
    EXPECT_EQ(factory->latest.pingMonitor->closed, (std::vector<int> { 31, 32 }));
    EXPECT_EQ(game->active_connections(), 1u);

    // A close of a connection that already left the list changes nothing.
    server->on_connection_closed(a);
    ASSERT_TRUE(waitUntil([] { return LogKeeper::count("[Connections] Closed connection 31 not found", 1) == 1; }));
    EXPECT_EQ(last.count(), 1);

    // A spike of the local server reaches the traffic shaper.
    server->on_high_rtt();
    settle();
    EXPECT_EQ(factory->latest.trafficShaper.lock()->pingSpikes, 1);

    // The proxy's stop closes what is open at once, before it says it stopped.
    std::vector<std::string> order;
    QObject::connect(app.get(), &BrevanoApp::connection_closed, [&](const std::shared_ptr<Connection>& closedOne) {
        order.push_back("closed " + std::to_string(closedOne->id));
    });
    QObject::connect(app.get(), &BrevanoApp::last_app_connection_closed,
        [&](ProcessID process) { order.push_back("last " + std::to_string(process)); });
    QObject::connect(app.get(), &BrevanoApp::proxy_stopped, [&] { order.push_back("proxy stopped"); });
    app->stopProxy(false);
    EXPECT_EQ(order, (std::vector<std::string> { "closed 33", "last 200", "proxy stopped" }));
    EXPECT_TRUE(app->connections.empty());
    EXPECT_EQ(game->active_connections(), 0u);
}

TEST_F(ConnectionEventsTest, ARejectionIsShownUnlessTheFinalServerIsOffline)
{
    startProxy();
    QSignalSpy notices(ErrorInterface::instance(), &ErrorInterface::displayNotification);
    auto connection = stubConnection(41);
    server->on_connection_rejected(connection, "{DEA74309-7A32-4EAA-B3CB-1FC1883C0C30}");
    settle();
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(LogKeeper::count("BS notified that used FS is offline", 1), 1);

    server->on_connection_rejected(connection, "Route refused \xE9");
    settle();
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices[0][0].toString(), "Connected rejected");
    EXPECT_EQ(notices[0][1].toString(), QStringLiteral("Route refused \u00E9")) << "read as Latin-1";
    EXPECT_EQ(notices[0][2].toString(), "error");
}

TEST_F(ConnectionEventsTest, AStopThatIsNeverReportedStillClosesTheConnectionsAndEndsInStopped)
{
    startProxy();
    factory->latest.proxy->stopMode = FakeProxy::StopMode::Never;
    auto connection = stubConnection(51, nullptr, 100);
    created(connection);
    settle();
    std::vector<std::string> order;
    QObject::connect(app.get(), &BrevanoApp::connection_closed, [&] { order.push_back("closed"); });
    QObject::connect(app.get(), &BrevanoApp::proxy_stopped, [&] { order.push_back("proxy stopped"); });
    app->logout(false);
    ASSERT_TRUE(waitUntil([&] { return order.size() == 2; }));
    EXPECT_FALSE(app->hasProxy());
    EXPECT_EQ(order, (std::vector<std::string> { "closed", "proxy stopped" }));
    EXPECT_TRUE(app->connections.empty());
}

TEST_F(ConnectionEventsTest, AFailedStartReleasesTheProxyAndItsServersConnectionsStillEnd)
{
    startProxy();
    app->stopProxy(false);
    factory->configureProxy = [](FakeProxy& p) {
        p.localServer
            = std::make_shared<LocalServer>(DivertDriver::NetFilter, std::make_shared<ProtocolControlBlocks>());
        p.startResult = false;
    };
    QSignalSpy stopped(app.get(), &BrevanoApp::proxy_stopped);
    EXPECT_FALSE(app->startProxy());
    EXPECT_FALSE(app->hasProxy());
    EXPECT_EQ(stopped.count(), 1);

    // The failed proxy's server reports a connection late, and its end when it shuts down.
    server = factory->latest.proxy->localServer;
    auto connection = stubConnection(61);
    created(connection);
    settle();
    closed(connection);
    ASSERT_TRUE(waitUntil([&] { return app->connections.empty(); }));
    connection.reset();
    EXPECT_FALSE(app->hasLiveConnections());
}

} // namespace
} // namespace lifecycletest
