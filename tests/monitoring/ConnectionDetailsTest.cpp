// The details view of one connection and the table of its routes: the connection is chosen
// once, the texts and figures it shows, the routes newest first with their interface filter and
// chart series, and closed routes kept as lost.
#include "support/ConnectionViewsFixture.h"
#include "support/StubBridgePool.h"
#include "support/services/FakeNetworkInterfacesModel.h"
#include "support/services/ServiceJournal.h"

#include "monitoring/views/ConnectionDetails.h"
#include "monitoring/views/ConnectionsModel.h"
#include "monitoring/views/RoutesDetailsModel.h"
#include "monitoring/views/UptimeText.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <map>

namespace connectionviewstest {
namespace {

using testsupport::LogKeeper;

// Interfaces by index: name and whether it is online.
class KnownInterfaces : public testsupport::FakeNetworkInterfacesModel {
public:
    struct Entry : services::NetworkInterface {
        std::int32_t id;
        QString label;
        bool online;
        Entry(std::int32_t id, QString label, bool online)
            : id(id)
            , label(std::move(label))
            , online(online)
        {
        }
        std::int32_t index() const override { return id; }
        QString name() const override { return label; }
        bool miEnabled() const override { return true; }
        bool hasOnlineAddress() const override { return online; }
    };
    KnownInterfaces()
        : FakeNetworkInterfacesModel(nullptr, std::make_shared<testsupport::ServiceJournal>())
    {
    }
    std::shared_ptr<services::NetworkInterface> interfaceByIndex(std::int32_t index) const override
    {
        // An index that was not added gives null. The tests use 9 and 11 for such unknown
        // interfaces.
        const auto found = known.find(index);
        return found == known.end() ? nullptr : found->second;
    }
    void add(std::int32_t index, const QString& name, bool online = true)
    {
        known[index] = std::make_shared<Entry>(index, name, online);
    }
    std::map<std::int32_t, std::shared_ptr<Entry>> known;
};

class ConnectionDetailsTest : public ConnectionViewsTest {
protected:
    void SetUp() override
    {
        ConnectionViewsTest::SetUp();
        game = makeApp(34, QStringLiteral("Game"));
        interfaces.add(3, QStringLiteral("eth0"));
        interfaces.add(5, QStringLiteral("wlan0"));
        // Interface 7 is known but has no name, which is a different case from an index that is
        // not in the map at all.
        interfaces.add(7, QString());
        // The views get the address of the fixture's model, so an interface that a test adds later
        // is seen as well.
        views.interfaces = &interfaces;
    }

    // A route of `connection` through bridge `bridge` over `protocol`, bound to `interfaceId`.
    std::shared_ptr<Socket> route(const std::shared_ptr<Connection>& connection, int protocol = 4, int ipVersion = 4,
        int interfaceId = 3, std::uint32_t bridge = 1)
    {
        auto library = testsupport::stubSocket(bridge, 0, interfaceId);
        librarySockets.push_back(library);
        auto socket = std::make_shared<Socket>();
        socket->bridgePoolSocket = library;
        // The route is tied to its connection through the library's pool, so it belongs to
        // whichever connection holds that same pool.
        socket->connection = connection->bridge_pool;
        socket->protocol = protocol;
        socket->ipVersion = static_cast<std::uint8_t>(ipVersion);
        socket->bridgeId = bridge;
        socket->rttSeries = new RTT_SamplesGenerator(&owner);
        return socket;
    }

    App* game = nullptr;
    KnownInterfaces interfaces;
    // One stub for each call of route(), in call order: librarySockets[0] belongs to the first
    // route a test made. Tests reach through it to set what the library has measured, such as
    // packet_loss.
    std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> librarySockets;
};

TEST(UptimeText, DaysThenZeroPaddedHoursMinutesSeconds)
{
    // 86399 is the last second without a day part. 90061 is 86400 + 3600 + 60 + 1, hence one day
    // and 01:01:01. The word stays "days" for a single day too.
    const std::pair<std::int64_t, const char*> cases[] = {
        { 0, "00:00:00" },
        { 59, "00:00:59" },
        { 3725, "01:02:05" },
        { 86399, "23:59:59" },
        { 86400, "1 days, 00:00:00" },
        { 90061, "1 days, 01:01:01" },
        { 172800, "2 days, 00:00:00" },
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(formatUptime(seconds).toStdString(), text) << seconds;
}

TEST_F(ConnectionDetailsTest, TheConnectionIsChosenOnce)
{
    ConnectionDetails details;
    QSignalSpy chosen(&details, &ConnectionDetails::connectionIdChanged);
    // Connection 7 has not been created yet. The failed attempt leaves the id at -1 and sends no
    // signal, and it does not use up the one choice: the same call succeeds below once the
    // connection exists.
    details.setConnectionId(7);
    EXPECT_EQ(details.connectionId(), -1);
    EXPECT_EQ(LogKeeper::count("Connection #7 not found", 1), 1);
    EXPECT_EQ(chosen.count(), 0);

    views.created(connection(7, game));
    views.created(connection(8, game));
    details.setConnectionId(7);
    EXPECT_EQ(details.connectionId(), 7);
    EXPECT_EQ(chosen.count(), 1);
    // Once a connection is chosen, both another id and a reset are refused. Each refusal leaves 7
    // in place and logs the same message, which makes the count of 2.
    details.setConnectionId(8);
    details.resetConnectionId();
    EXPECT_EQ(details.connectionId(), 7);
    EXPECT_EQ(LogKeeper::count("Cannot change connection ID", 0), 2);
}

TEST_F(ConnectionDetailsTest, WhatTheViewShowsOfTheConnection)
{
    views.client = std::make_shared<ClientBase>();
    struct Case {
        int protocol;
        const char* remote;
        const char* protocolText;
        const char* gameServer;
    };
    // Without a location (the lookups are the cache's, ConnectionGeolocationTest), the address
    // alone, an IPv6 server's as an IPv4 one's.
    const Case cases[] = {
        { 4, "fd00::17", "UDP", "fd00::17" },
        { 2, "::ffff:10.0.0.7", "TCP", "10.0.0.7" },
        { 7, "10.0.0.8", "UDP", "10.0.0.8" },
    };
    std::uint32_t id = 1;
    for (const auto& c : cases) {
        auto tracked = connection(id, game, c.protocol, c.remote, 27015);
        views.created(tracked);
        ConnectionDetails details;
        details.setConnectionId(static_cast<int>(id++));
        // Protocol 2 reads TCP, while 4 and also 7 read UDP. The route table is stricter: there a
        // number it does not know, such as 9, gives an empty text.
        EXPECT_EQ(details.protocol().toStdString(), c.protocolText) << c.remote;
        EXPECT_EQ(details.gameServer().toStdString(), c.gameServer) << c.remote;
        EXPECT_EQ(details.brevanoServer(), "") << "no route yet: no Brevano server";
        EXPECT_EQ(details.port(), 27015);
        EXPECT_EQ(details.packetLoss(), ConnectionDetails::packetLossUnknown) << "nothing has measured it: unknown";
        EXPECT_EQ(details.duration(), "00:00:00");
    }
}

// The loss is the share of the connection's ping periods that no route answered, as the last
// session on home counts it; the app's row reads its own connection's, as its last ping.
TEST_F(ConnectionDetailsTest, TheLossIsTheShareOfPingPeriodsNoRouteAnswered)
{
    struct Case {
        std::uint64_t periods;
        int samples;
        int loss;
    };
    // The loss is the unanswered share, rounded to a whole percent: 1 answer in 3 periods leaves 2
    // of 3, or 67. No periods at all means unknown instead of a division by zero, and more answers
    // than periods (3 for 2) counts as 0, not as a negative loss.
    const Case cases[] = {
        { 0, 0, ConnectionDetails::packetLossUnknown },
        { 4, 4, 0 },
        { 4, 3, 25 },
        { 3, 1, 67 },
        { 2, 0, 100 },
        { 2, 3, 0 },
    };
    std::uint32_t id = 1;
    for (const auto& c : cases) {
        auto tracked = connection(id, game);
        auto other = connection(id + 100, game);
        views.created(tracked);
        views.created(other);
        for (int i = 0; i < c.samples; ++i)
            tracked->add_rtt_sample(10);
        // static_cast checks nothing at run time, so this relies on the fixture's connection()
        // giving every connection a StubBridgePool.
        static_cast<testsupport::StubBridgePool&>(*tracked->bridge_pool).periods = c.periods;
        // The other connection belongs to the same game and has 50 periods without an answer. It
        // must not count, even though the details stand for the whole app: in the second case, 4
        // of 4 answered, adding it would turn 0 into 50 of 54, or 93.
        static_cast<testsupport::StubBridgePool&>(*other->bridge_pool).periods = 50;
        ConnectionDetails details;
        details.setWholeApp(true);
        details.setConnectionId(static_cast<int>(id));
        details.updateStats();
        EXPECT_EQ(details.packetLoss(), c.loss) << c.periods << " periods, " << c.samples << " answered";
        id += 1;
    }
}

TEST_F(ConnectionDetailsTest, FiguresRefreshUntilTheConnectionClosesAndLeaveThePlaySessionAlone)
{
    auto tracked = connection(1, game);
    tracked->interface_indices = { 3, 5, 9 };
    views.created(tracked);
    game->connection_opened(0);
    ConnectionDetails details;
    details.setConnectionId(1);
    tracked->add_rtt_sample(20);
    tracked->add_rtt_sample(40);
    tracked->bytes_sent = 1000;
    tracked->bytes_received = 5000;
    // The rate comes from the traffic meter and not from the totals, which is why 5000 bytes
    // received and 300 per second can stand side by side.
    traffic(*tracked, 300);

    details.updateStats();
    EXPECT_EQ(details.minPing(), 20);
    EXPECT_EQ(details.maxPing(), 40);
    EXPECT_EQ(details.avgPing(), 30);
    EXPECT_EQ(details.lastPing(), 40);
    EXPECT_EQ(details.bytesSent(), 1000u);
    EXPECT_EQ(details.bytesReceived(), 5000u);
    EXPECT_EQ(details.bytesReceivedPerSecond(), 300u);
    EXPECT_EQ(details.numActiveNetworkInterfaces(), 2) << "interface 9 is unknown";
    EXPECT_FALSE(game->session_stats()) << "the details page does not feed the play session";

    QSignalSpy pings(&details, &ConnectionDetails::minPingChanged);
    // Both spies are attached after the first refresh, so they count what the second one sends and
    // nothing earlier.
    QSignalSpy bytes(&details, &ConnectionDetails::bytesSentChanged);
    details.updateStats();
    EXPECT_EQ(pings.count() + bytes.count(), 0) << "nothing changed, nothing said";

    EXPECT_FALSE(details.ended());
    QSignalSpy ended(&details, &ConnectionDetails::endedChanged);
    // The test calls no method of the views for the closing: the refresh learns of it from
    // closed_at and takes the duration as the time since created_at, here 3725 seconds, or
    // 01:02:05.
    tracked->closed_at = tracked->created_at + std::chrono::seconds(3725);
    details.updateStats();
    EXPECT_EQ(details.duration(), "01:02:05");
    EXPECT_TRUE(details.ended());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_EQ(details.bytesReceivedPerSecond(), 0u) << "the meter's last seconds are no traffic any more";
    EXPECT_EQ(details.bytesReceived(), 5000u) << "the totals stay";
    QSignalSpy duration(&details, &ConnectionDetails::durationChanged);
    details.updateStats();
    EXPECT_EQ(duration.count(), 0) << "a closed connection's duration stays";
    EXPECT_EQ(ended.count(), 1);
}

// The Brevano servers are the bridges its routes go through, as the route list names them (the
// final server, the game's, is the game server's part): each once, those of the open routes, and
// those of every route once none is open.
TEST_F(ConnectionDetailsTest, TheBrevanoServersAreTheRoutesBridges)
{
    auto tracked = connection(1, game);
    views.created(tracked);
    ConnectionDetails details;
    details.setConnectionId(1);
    QSignalSpy named(&details, &ConnectionDetails::brevanoServerChanged);
    // The first and third routes share bridge 1 and differ in IP version and interface, so the
    // text has to name that bridge once for both.
    auto first = route(tracked, 4, 4, 3, 1);
    auto second = route(tracked, 2, 4, 3, 2);
    auto third = route(tracked, 4, 6, 5, 1);
    for (const auto& socket : { first, second, third })
        views.socketCreated(socket);
    details.updateStats();
    EXPECT_EQ(details.brevanoServer(), "Frankfurt #1, Frankfurt #2");
    // Three routes came in, but the new text is announced once and not once for each route.
    EXPECT_EQ(named.count(), 1);

    // Bridge 2 had this one route, so its name goes. Bridge 1 would stay even if one of its two
    // routes closed.
    views.socketClosed(second);
    details.updateStats();
    EXPECT_EQ(details.brevanoServer(), "Frankfurt #1");
    // With no route open the text would be empty, so it falls back to all routes, and bridge 2,
    // closed earlier, is named again.
    first->closed = third->closed = true;
    details.updateStats();
    EXPECT_EQ(details.brevanoServer(), "Frankfurt #1, Frankfurt #2") << "closed: every route's";
    EXPECT_EQ(ConnectionsModel::bridgeNames(1), details.brevanoServer()) << "the connections table names them alike";
}

// What a route loses of its pings shows in its row while it lasts, and the connection's is its
// least lossy live route's (the pool's ping is its best route's); unmeasured reads unknown, not
// "0 %", and a connection that ended keeps what it last showed.
TEST_F(ConnectionDetailsTest, ARoutesLossShowsInItsRowAndTheConnectionsIsItsBestRoutes)
{
    auto tracked = connection(1, game);
    views.created(tracked);
    ConnectionDetails details;
    details.setConnectionId(1);
    auto lossy = route(tracked, 4, 4, 3, 1);
    auto better = route(tracked, 4, 4, 3, 2);
    for (const auto& socket : { lossy, better })
        views.socketCreated(socket);
    // Column 12 of the route table holds the loss. Rows run newest first, so row 0 is `better` and
    // row 1 is `lossy`, the reverse of their order in librarySockets.
    const auto& routes = *details.routes();
    details.updateStats();
    EXPECT_EQ(details.packetLoss(), ConnectionDetails::packetLossUnknown);
    EXPECT_EQ(routes.index(0, 12).data().toString(), "?");

    librarySockets[0]->packet_loss = 40;
    details.updateStats();
    EXPECT_EQ(details.packetLoss(), 40) << "the other route has measured nothing yet";
    librarySockets[1]->packet_loss = 10;
    QSignalSpy told(&details, &ConnectionDetails::packetLossChanged);
    details.updateStats();
    // The connection takes the lowest loss and not the mean: 40 and 10 give 10, not 25.
    EXPECT_EQ(details.packetLoss(), 10);
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(routes.index(0, 12).data().toString(), "10 %") << "newest first";
    EXPECT_EQ(routes.index(1, 12).data().toString(), "40 %");

    views.socketClosed(better);
    better->closed = true;
    details.updateStats();
    EXPECT_EQ(details.packetLoss(), 40) << "a closed route carries nothing";
    // Now no live route is left to take a minimum from. Working the figure out afresh would give
    // unknown, so the last one, 40, has to be kept.
    lossy->closed = true;
    tracked->closed_at = tracked->created_at + std::chrono::seconds(5);
    details.updateStats();
    EXPECT_EQ(details.packetLoss(), 40) << "ended: what it last showed";
}

// Opened from a game's row, which stands for its TCP connection and its UDP flow to one server,
// the details say what the row says: both protocols, both connections' Brevano servers, routes and
// bytes, the lowest, highest and mean ping of both (the route table beside them lists both routes'
// highest), with the connection's own destination, last ping and jitter; a connection the game
// opens later joins, another game's stays out. Opened from one connection's row, that connection
// alone.
TEST_F(ConnectionDetailsTest, AGamesRowsDetailsStandForAllItsConnections)
{
    App* other = makeApp(35, QStringLiteral("Other"));
    auto tcp = connection(1, game, 2, "10.0.0.7", 27015);
    auto udp = connection(2, game, 4, "10.0.0.7", 27015);
    auto foreign = connection(3, other, 4, "10.0.0.9", 27015);
    for (const auto& each : { tcp, udp, foreign })
        views.created(each);
    views.socketCreated(route(tcp, 2, 4, 3, 1));
    views.socketCreated(route(udp, 4, 4, 3, 2));
    views.socketCreated(route(foreign, 4, 4, 3, 2));
    tcp->bytes_received = 215;
    udp->bytes_received = 300;
    // The other game's figures are far larger than this one's, so they would show at once if they
    // leaked in: 7515 bytes in place of 215 + 300 = 515, and a highest ping of 90 in place of 9.
    foreign->bytes_received = 7000;
    // The mean is taken over all samples together: (2 + 9 + 7) / 3 = 6. Averaging the two
    // connections' own means, 2 and 8, would give 5.
    tcp->add_rtt_sample(2);
    udp->add_rtt_sample(9);
    udp->add_rtt_sample(7);
    foreign->add_rtt_sample(90);
    const auto protocols = [](const RoutesDetailsModel& routes) {
        QStringList shown;
        for (int row = 0; row < routes.rowCount(); ++row)
            shown.append(routes.data(routes.index(row, 2)).toString());
        // Sorted because this test asks which routes are listed; their order is checked in a test
        // of its own.
        shown.sort();
        return shown;
    };

    struct Case {
        const char* name;
        bool wholeApp;
        bool wholeAppFirst; // QML sets the two properties in either order
        const char* protocol;
        const char* servers;
        QStringList routeProtocols;
        std::uint64_t received;
        int minPing, maxPing, avgPing;
    };
    const Case cases[] = {
        { "the game's row", true, false, "TCP/UDP", "Frankfurt #1, Frankfurt #2", { "TCP", "UDP" }, 515, 2, 9, 6 },
        { "the game's row, told first", true, true, "TCP/UDP", "Frankfurt #1, Frankfurt #2", { "TCP", "UDP" }, 515, 2,
            9, 6 },
        { "the connection's row", false, false, "TCP", "Frankfurt #1", { "TCP" }, 215, 2, 2, 2 },
    };
    for (const auto& c : cases) {
        // A connection can be chosen just once for a ConnectionDetails, so each case needs a fresh
        // one.
        ConnectionDetails details;
        if (c.wholeAppFirst)
            details.setWholeApp(c.wholeApp);
        details.setConnectionId(1);
        // No updateStats follows before the checks, so the two setters between them have to bring
        // in routes and figures, in whichever order they are called. In the case told first, this
        // call repeats the value already set.
        details.setWholeApp(c.wholeApp);
        EXPECT_EQ(details.protocol().toStdString(), c.protocol) << c.name;
        EXPECT_EQ(details.port(), 27015) << c.name;
        EXPECT_EQ(details.brevanoServer().toStdString(), c.servers) << c.name;
        EXPECT_EQ(protocols(*details.routes()), c.routeProtocols) << c.name;
        EXPECT_EQ(details.bytesReceived(), c.received) << c.name;
        EXPECT_EQ(details.minPing(), c.minPing) << c.name;
        EXPECT_EQ(details.maxPing(), c.maxPing) << c.name;
        EXPECT_EQ(details.avgPing(), c.avgPing) << c.name;
        EXPECT_EQ(details.lastPing(), 2) << c.name << ": the connection's own";
        EXPECT_EQ(details.gameServer().toStdString(), "") << c.name << ": no runtime, no server text";
    }

    ConnectionDetails details;
    details.setConnectionId(1);
    details.setWholeApp(true);
    // It joins because it belongs to the same game: its port, 27016, differs from the 27015 of the
    // chosen connection.
    auto later = connection(4, game, 2, "10.0.0.7", 27016);
    views.created(later);
    views.socketCreated(route(later, 2, 4, 5, 1)); // before the refresh: found through socketsOfConnection
    later->bytes_received = 85;
    details.updateStats();
    // The rows are one route each of tcp, udp and the later connection; the other game's route
    // would make a fourth. The bytes are 515 + 85 = 600.
    EXPECT_EQ(details.routes()->rowCount(), 3);
    EXPECT_EQ(details.bytesReceived(), 600u);
    views.socketCreated(route(later, 2, 6, 5, 1));
    EXPECT_EQ(details.routes()->rowCount(), 4) << "its new routes come as they open";
    EXPECT_EQ(details.protocol(), "TCP/UDP");
}

TEST_F(ConnectionDetailsTest, RoutesAreListedNewestFirstWithTheirInterfaces)
{
    auto tracked = connection(1, game);
    auto unrelated = connection(2, game);
    views.created(tracked);
    views.created(unrelated);
    auto first = route(tracked, 4, 4, 3);
    views.socketCreated(first); // before the details exist: found through socketsOfConnection
    ConnectionDetails details;
    RoutesDetailsModel& routes = *details.routes();
    // The tester follows the model's signals and stops the test at the first breach of Qt's model
    // rules. It is attached before the connection is chosen, so it sees the first rows go in as
    // well.
    QAbstractItemModelTester tester(&routes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy listed(&routes, &RoutesDetailsModel::networkInterfacesChanged);
    details.setConnectionId(1);
    ASSERT_EQ(routes.rowCount(), 1);
    // "All" takes place 0, so the interface names start at 1. The filter below goes by these
    // places and not by the interfaces' own indexes.
    EXPECT_EQ(routes.networkInterfaces(), (QStringList { "All", "eth0" }));
    EXPECT_NE(routes.pingSeries(), nullptr);

    views.socketCreated(route(unrelated));
    EXPECT_EQ(routes.rowCount(), 1) << "another connection's route";

    struct Case {
        int protocol;
        int ipVersion;
        int interfaceId;
        const char* protocolText;
        const char* interfaceName;
    };
    const Case cases[] = {
        { 4, 6, 3, "UDP6", "eth0" }, // a known interface is listed once
        { 2, 4, 5, "TCP", "wlan0" }, { 1, 6, 7, "ICMP6", "" }, // an interface without a name stays out
        { 9, 4, 11, "", "" }, // an unknown interface too
    };
    for (const auto& c : cases)
        views.socketCreated(route(tracked, c.protocol, c.ipVersion, c.interfaceId));
    ASSERT_EQ(routes.rowCount(), 5);
    for (int i = 0; i < 4; ++i) {
        // Row 0 is the route created last, cases[3], and row 3 is cases[0]. Row 4 is `first`,
        // which was there before them.
        const auto& c = cases[3 - i]; // newest first
        EXPECT_EQ(routes.index(i, 2).data().toString().toStdString(), c.protocolText) << i;
        EXPECT_EQ(routes.index(i, 3).data().toString().toStdString(), c.interfaceName) << i;
    }
    EXPECT_EQ(routes.index(4, 0).data().toString(), "Frankfurt #1");
    EXPECT_EQ(routes.networkInterfaces(), (QStringList { "All", "eth0", "wlan0" }));
    // One change brought in eth0 and one wlan0. The second route on eth0, the nameless interface
    // and the unknown one leave the list as it was, so they send nothing.
    EXPECT_EQ(listed.count(), 2);
    EXPECT_EQ(routes.index(0, 12).data().toString(), "?") << "loss not measured yet, not 0%";
    // Rows on either side of the list, -1 and rowCount(), are answered with an empty name and no
    // series.
    EXPECT_EQ(routes.getRouteName(-1), "");
    EXPECT_EQ(routes.getRouteSeries(routes.rowCount()), nullptr);
    EXPECT_EQ(routes.chartRoutesIndexes(), (QList<int> { 0, 1, 2, 3, 4 }));

    // Only the routes on wlan0 are drawn; all rows stay. A choice past the list means all.
    QSignalSpy rebuilt(&routes, &RoutesDetailsModel::pingSeriesChanged);
    // Place 2 in the list is wlan0. The one route on it came from cases[1], which stands in row 3
    // - 1 = 2, so the chart index is a row number that happens to equal the place chosen.
    routes.setNetworkInterfaceListIndex(2);
    EXPECT_EQ(routes.chartRoutesIndexes(), (QList<int> { 2 }));
    EXPECT_EQ(routes.rowCount(), 5);
    routes.setNetworkInterfaceListIndex(2);
    EXPECT_EQ(rebuilt.count(), 1) << "the same choice again rebuilds nothing";
    routes.setNetworkInterfaceListIndex(9);
    EXPECT_EQ(routes.chartRoutesIndexes().size(), 5);

    // A closed route turns lost and leaves the chart.
    first->rtt.add(25);
    // The new ping reaches the table at a refresh; column 11 of row 4, the oldest route, then
    // shows 25.
    details.updateStats();
    EXPECT_EQ(routes.index(4, 11).data().toInt(), 25);
    // Closing takes effect at once, without a refresh. The row stays in the table, so the other
    // rows keep their numbers and the chart just drops index 4.
    views.socketClosed(first);
    EXPECT_EQ(routes.index(4, 1).data().toString(), "Lost");
    EXPECT_FALSE(routes.index(4, 0).data(RoutesDetailsModel::Established).toBool());
    EXPECT_TRUE(routes.index(0, 0).data(RoutesDetailsModel::Established).toBool());
    EXPECT_EQ(routes.chartRoutesIndexes(), (QList<int> { 0, 1, 2, 3 }));
    // This sample arrives after the closing. The refresh has to pass over the lost route, or its
    // row would go from 25 to 99.
    first->rtt.add(99);
    details.updateStats();
    EXPECT_EQ(routes.index(4, 11).data().toInt(), 25) << "a lost route keeps its last figures";
}

TEST_F(ConnectionDetailsTest, TheChartSeriesExistWithoutRoutes)
{
    RoutesDetailsModel routes;
    QSignalSpy indexes(&routes, &RoutesDetailsModel::chartRoutesIndexesChanged);
    QSignalSpy beforeRows(&routes, &QAbstractItemModel::dataChanged);
    // Without rows there is no valid range of cells to report as changed, so the refresh must not
    // send dataChanged.
    routes.updateStats();
    EXPECT_EQ(beforeRows.count(), 0);
    EXPECT_EQ(routes.pingSeries(), nullptr);
    // A model starts without any series, and a refresh does not make them. Rebuilding does, for
    // the ping and the smaPing series alike, even when there is no route to draw.
    routes.rebuildSeries();
    EXPECT_NE(routes.pingSeries(), nullptr);
    EXPECT_NE(routes.smaPingSeries(), nullptr);
    EXPECT_EQ(indexes.count(), 1) << "said even when nothing changed";
}

} // namespace
} // namespace connectionviewstest
