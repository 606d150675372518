// A real connection (a game's UDP flow) through the local server and a bridge of the in-process
// local service, seen by the application: the local server announced by the proxy gets the
// application's callbacks, the routing library reports the pool's socket and its RTTs, and the
// signals follow the order of the library's and the local server's reports.
#include "support/LifecycleFixture.h"

#include "app/Socket.h"
#include "app/services/ProxyService.h"
#include "catalogue/App.h"
#include "proxy/LocalServer.h"
#include "support/ProxyHarness.h"

#include <libbrevano/bridge_pool.h>

namespace lifecycletest {
namespace {

using testsupport::FakeProxy;

TEST_F(LifecycleTest, ARealConnectionReachesTheApplicationWithItsSocketAndRtts)
{
    makeApp();
    app->timing.socketRttWarmupSeconds = 0;
    app->timing.connectionRemovalDelay = 20ms;
    proxytest::ProxyHarness h(DivertDriver::NetFilter);
    App* game = h.makeApp();
    // Whatever happens below, the proxy stops (and its connections leave the list) while the
    // harness and its app still exist.
    const std::unique_ptr<BrevanoApp, void (*)(BrevanoApp*)> stopFirst(
        app.get(), [](BrevanoApp* a) { a->stopProxy(false); });

    // The proxy announces a local server on the harness's table before starting it.
    factory->configureProxy = [&h](FakeProxy& p) { p.localServer = std::make_shared<LocalServer>(h.driver, h.table); };
    ASSERT_TRUE(app->startProxy());
    h.server = factory->latest.proxy->localServer;
    h.ports = h.server->start();

    std::vector<std::string> order;
    std::shared_ptr<Connection> connection;
    std::shared_ptr<Socket> socketRecord;
    QObject::connect(app.get(), &BrevanoApp::connection_created, [&](const std::shared_ptr<Connection>& c) {
        order.push_back("connection_created");
        connection = c;
    });
    QObject::connect(app.get(), &BrevanoApp::socket_created, [&](const std::shared_ptr<Socket>& s) {
        order.push_back("socket_created");
        socketRecord = s;
    });
    QObject::connect(app.get(), &BrevanoApp::socket_closed,
        [&](const std::shared_ptr<Socket>&) { order.push_back("socket_closed"); });
    QObject::connect(app.get(), &BrevanoApp::connection_closed,
        [&](const std::shared_ptr<Connection>&) { order.push_back("connection_closed"); });

    // A UDP flow of the game, handed over as the NetFilter back-end hands it; the bridge answers
    // its pings a few milliseconds late, so each RTT is above 0.
    auto& bridge = *h.service.service().relays().bridge(1);
    bridge.faults().extraDelayMs = 4;
    const proxytest::udp::endpoint local(boost::asio::ip::make_address("127.0.0.1"), 40123);
    h.recordUdp(game, local, h.gameServerUdp(), 17);
    ASSERT_TRUE(h.queueDatagram(local.port(), h.gameServerUdp(), "hello through the bridge"));
    ASSERT_TRUE(h.waitForInjected(1)) << "the echo came back to the game";
    ASSERT_TRUE(waitUntil([&] { return connection && socketRecord; }));
    EXPECT_EQ(order, (std::vector<std::string> { "socket_created", "connection_created" }))
        << "the pool reports its route when it starts, before the local server announces the connection";
    EXPECT_EQ(connection->app, game);
    EXPECT_EQ(app->findConnection(connection->id), connection);

    // The startup information of the library's own socket.
    const auto library = socketRecord->bridgePoolSocket.lock();
    ASSERT_TRUE(library);
    EXPECT_EQ(socketRecord->connectionId(), connection->id);
    EXPECT_EQ(socketRecord->connection, connection->bridge_pool);
    EXPECT_EQ(
        connection->bridge_pool->get_sockets(), std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> { library });
    EXPECT_EQ(socketRecord->bridgeId, 1u) << "the exit bridge of final server 101";
    EXPECT_EQ(socketRecord->secondBridgeId, 0u);
    EXPECT_EQ(socketRecord->protocol, libbrevano::CONNECTION_PROTOCOL_UDP);
    EXPECT_EQ(socketRecord->ipVersion, 4);
    EXPECT_EQ(socketRecord->startTime, library->start_time);
    EXPECT_EQ(app->socketsOfConnection(connection->id), std::vector<std::shared_ptr<Socket>> { socketRecord });

    // The route's pings reach the record's statistics and, merged by half seconds, its series.
    QPointer<RTT_SamplesGenerator> series = socketRecord->rttSeries.data();
    ASSERT_TRUE(series);
    ASSERT_TRUE(waitUntil([&] { return socketRecord->rtt.totals.count >= 3 && !series->samples.snapshot().empty(); }));
    EXPECT_TRUE(socketRecord->rtt.last.has_value());
    EXPECT_LE(socketRecord->rtt.totals.min, socketRecord->rtt.totals.max);
    EXPECT_GE(socketRecord->rtt.jitter, 0.0);
    EXPECT_GE(series->statsForLastSeconds(60, false).count, 1);

    // The bridge falls silent: the route is given up and the pool ends by itself.
    bridge.faults().drop = true;
    ASSERT_TRUE(waitUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order,
        (std::vector<std::string> { "socket_created", "connection_created", "socket_closed", "connection_closed" }));
    EXPECT_TRUE(socketRecord->closed);
    EXPECT_TRUE(app->socketsOfConnection(connection->id).empty());
    EXPECT_TRUE(app->connections.empty());
    EXPECT_TRUE(waitUntil([&] { return series.isNull(); })) << "the closed socket's series is deleted";
}

} // namespace
} // namespace lifecycletest
