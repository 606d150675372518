// The connection report as the application makes it: its body key by key against golden JSON,
// the route pings from the routing library's map, the direct-ping experiment and the quality
// measurement in either order, one post at most, and the ways it gives up without posting.
#include "monitoring/report/ConnectionReport.h"

#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "routes/network/Datacenter.h"
#include "runtime/ClientBase.h"
#include "support/CatalogueFixture.h"
#include "support/CommandLine.h"
#include "support/ScriptedLibraryMap.h"
#include "support/ScriptedPinger.h"
#include "support/StubBridgePool.h"
#include "support/services/FakeEventService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtEndian>

#include <functional>

namespace {

using namespace std::chrono_literals;
using testsupport::LogKeeper;
using testsupport::waitUntil;

constexpr std::uint32_t ipv4(int a, int b, int c, int d)
{
    return (std::uint32_t(a) << 24) | (std::uint32_t(b) << 16) | (std::uint32_t(c) << 8) | std::uint32_t(d);
}

QJsonObject parse(const char* text)
{
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

// No value anywhere in the body is null.
bool hasNull(const QJsonValue& value)
{
    if (value.isNull())
        return true;
    if (value.isObject()) {
        const auto object = value.toObject();
        return std::any_of(object.begin(), object.end(), [](const QJsonValue& v) { return hasNull(v); });
    }
    if (value.isArray()) {
        const auto array = value.toArray();
        return std::any_of(array.begin(), array.end(), [](const QJsonValue& v) { return hasNull(v); });
    }
    return false;
}

class ConnectionReportTest : public cataloguetest::CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        client = std::make_shared<ClientBase>();
        ASSERT_TRUE(client->init(testsupport::commandLine()));

        datacenter->id = 7;
        datacenter->subnets = { { ipv4(255, 255, 0, 0), ipv4(10, 2, 0, 0) } };
        datacenter->lowestAddress = ipv4(10, 2, 0, 0);
        datacenter->highestAddress = ipv4(10, 2, 255, 255);
        datacenter->setLatencies({ { 101, 15 } });

        events = new testsupport::FakeEventService(&owner, journal, QStringLiteral("s-1"));
        events->sessionObject = parse(R"({"user_id":5,"authentication_token":"t","authentication_session_id":"s-1"})");

        environment.applicationExists = [] { return true; };
        environment.clientBase = [this] { return client; };
        environment.networkMap = [this](const ClientBase&) -> std::shared_ptr<libbrevano::NetworkMap> { return map; };
        environment.userCountry = [this] { return country; };
        environment.routesOfConnection = [this](int) { return tracked; };
        environment.pingers = testsupport::scriptedPingers(experiment);
        environment.measurement.clientBase = [this] { return client; };
        environment.measurement.networkMap = environment.networkMap;
        environment.measurement.pingers = testsupport::scriptedPingers(measurement);
    }
    void TearDown() override
    {
        client->stop();
        CatalogueTest::TearDown();
    }

    App* makeApp(bool directRtt, bool qualityRule)
    {
        auto record = std::make_shared<libbrevano::AppRecord>();
        record->direct_rtt = directRtt;
        AppDescriptor descriptor;
        descriptor.record = record;
        descriptor.id = 34;
        descriptor.name = QStringLiteral("Game");
        descriptor.datacenters = { datacenter };
        descriptor.hasQualityRules = qualityRule;
        descriptor.qualityRules = { { 7, { { 3000, 3100 } } } };
        return new App(descriptor, nullptr, std::nullopt, &owner);
    }

    // A connection of `app` to `address`:3074 over `protocol`, through pool 9 to FS 101.
    std::shared_ptr<Connection> makeConnection(
        App* app, const char* address = "10.2.3.4", int protocol = 2, std::uint8_t choice = 2)
    {
        libbrevano::CreateConnectionArgs args;
        args.protocol = protocol;
        args.final_server.index = choice;
        auto connection = testsupport::stubConnection(9, app, 4242, std::nullopt, args);
        connection->remote_address = boost::asio::ip::make_address(address);
        connection->remote_port = 3074;
        return connection;
    }

    // Runs one report of `kind` to its end; the bodies it posted, each checked for its path,
    // its missing bearer header and no null anywhere.
    std::vector<QJsonObject> report(const Connection& connection, int kind = 0)
    {
        const auto before = events->sent.size();
        auto* report = new ConnectionReport(events, kind, &owner, environment);
        QSignalSpy finished(report, &services::ConnectionReport::finished);
        report->create_and_send(&connection, {});
        EXPECT_TRUE(waitUntil([&] { return finished.count() > 0; }));
        waitUntil([] { return false; }, 30ms); // anything more would come now
        EXPECT_EQ(finished.count(), 1);
        delete report;
        std::vector<QJsonObject> bodies;
        for (auto i = before; i < events->sent.size(); ++i) {
            const auto& sent = events->sent[i];
            EXPECT_EQ(sent.path, QStringLiteral("/event.v1.EventService/AppConnReport"));
            EXPECT_FALSE(sent.withAuthorization);
            EXPECT_FALSE(sent.body.contains('\n')) << "compact";
            const auto body = QJsonDocument::fromJson(sent.body).object();
            EXPECT_FALSE(hasNull(body)) << sent.body.toStdString();
            bodies.push_back(body);
        }
        return bodies;
    }

    QObject owner;
    std::shared_ptr<testsupport::ServiceJournal> journal = std::make_shared<testsupport::ServiceJournal>();
    testsupport::FakeEventService* events = nullptr;
    std::shared_ptr<ClientBase> client;
    std::shared_ptr<testsupport::ScriptedLibraryMap> map = std::make_shared<testsupport::ScriptedLibraryMap>();
    std::shared_ptr<Datacenter> datacenter = std::make_shared<Datacenter>();
    std::shared_ptr<testsupport::PingerScript> experiment = std::make_shared<testsupport::PingerScript>();
    std::shared_ptr<testsupport::PingerScript> measurement = std::make_shared<testsupport::PingerScript>();
    std::optional<QString> country = QStringLiteral("Germany");
    std::vector<ConnectionReportRoute> tracked;
    ConnectionReportEnvironment environment;
};

TEST_F(ConnectionReportTest, StartReportBodyWithItsRoutes)
{
    // Route 1: bridge 11 with every ping; route 2: bridges 11 and 12 without a bridge-to-bridge
    // ping; route 3: no bridge, UDP; route 4: its library socket is gone; route 5: through
    // interface 3, bridge 12 without a ping to the final server.
    auto one = testsupport::stubSocket(11);
    auto two = testsupport::stubSocket(11, 12);
    auto three = testsupport::stubSocket(0);
    auto five = testsupport::stubSocket(12, 0, 3);
    tracked = { { one, 2, 11, 0 }, { two, 2, 11, 12 }, { three, 4, 0, 0 }, { testsupport::stubSocket(13), 2, 13, 0 },
        { five, 4, 12, 0 } };
    map->client[{ 0, 11 }] = { 25, 18 };
    map->client[{ 3, 12 }] = { std::nullopt, 9 };
    map->bridgeToFinal[{ 11, 101 }] = 30;
    map->bridgeToBridge[{ 11, 13 }] = 4; // not the pair route 2 asks for

    const auto bodies = report(*makeConnection(makeApp(false, false)));
    ASSERT_EQ(bodies.size(), 1u);
    const auto expected = parse(R"({
        "session": {"user_id": 5, "authentication_token": "t", "authentication_session_id": "s-1"},
        "connection_id": "12345678-9abc-def0-0123-456789abcdef",
        "is_conn_end": false,
        "app_id": 34,
        "user_country_name": "Germany",
        "fs_id": 101,
        "fs_selection_mode": 4,
        "ds_ip": "10.2.3.4",
        "ds_port": 3074,
        "ds_proto": "tcp",
        "routes": [
            {"bridges_id": [11], "ping": 18, "pings": [18, 30], "protocol": "tcp"},
            {"bridges_id": [11, 12], "protocol": "tcp"},
            {"protocol": "udp"},
            {"bridges_id": [12], "ping": 9, "protocol": "udp"}
        ]
    })");
    EXPECT_EQ(bodies.front(), expected) << QJsonDocument(bodies.front()).toJson().toStdString();
    EXPECT_EQ(LogKeeper::count("[ConnectionReport] Route ping is undefined", 1), 2);
    EXPECT_TRUE(experiment->made.empty());
    EXPECT_TRUE(measurement->made.empty());
}

TEST_F(ConnectionReportTest, ConnectionKeysOfStartAndEndReports)
{
    struct Case {
        const char* name;
        int kind;
        const char* address;
        int protocol;
        std::uint8_t choice;
        std::optional<QString> country;
        std::vector<int> rtts;
        const char* expected; // besides "session", "connection_id" and "routes"
    };
    const Case cases[] = {
        { "start over IPv6 UDP, static FS, nobody signed in", 0, "2001:db8::7", 4, 1, std::nullopt, {},
            R"({"is_conn_end":false,"app_id":34,"fs_id":101,"fs_selection_mode":1,"ds_ip":"2001:db8::7",
                "ds_port":3074,"ds_proto":"udp"})" },
        { "end of a v4-mapped destination without RTT", 1, "::ffff:10.2.3.4", 2, 3, QString(), {},
            R"({"is_conn_end":true,"app_id":34,"user_country_name":"","fs_id":101,"fs_selection_mode":3,
                "ds_ip":"10.2.3.4","ds_port":3074,"ds_proto":"tcp","conn_lifetime_seconds":0,"bytes_sent":7000000000,
                "bytes_received":12})" },
        { "end with RTTs and an unknown protocol", 1, "10.2.3.4", 9, 0, QStringLiteral("Germany"), { 30, 41, 40 },
            R"({"is_conn_end":true,"app_id":34,"user_country_name":"Germany","fs_id":101,"fs_selection_mode":2,
                "ds_ip":"10.2.3.4","ds_port":3074,"conn_lifetime_seconds":0,"bytes_sent":7000000000,"bytes_received":12,
                "prox_min_rtt":30,"prox_max_rtt":41,"prox_avg_rtt":37})" },
    };
    auto* app = makeApp(false, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        country = c.country;
        auto connection = makeConnection(app, c.address, c.protocol, c.choice);
        connection->bytes_sent = 7'000'000'000;
        connection->bytes_received = 12;
        for (const int rtt : c.rtts)
            connection->add_rtt_sample(rtt);
        const auto bodies = report(*connection, c.kind);
        ASSERT_EQ(bodies.size(), 1u);
        auto body = bodies.front();
        EXPECT_EQ(body.take("connection_id").toString().size(), 36);
        EXPECT_TRUE(body.take("session").isObject());
        EXPECT_EQ(body.take("routes").toArray(), QJsonArray());
        EXPECT_EQ(body, parse(c.expected)) << QJsonDocument(body).toJson().toStdString();
    }
    EXPECT_EQ(LogKeeper::count("[ConnectionReport] DS protocol is undefined", 1), 1);
}

TEST_F(ConnectionReportTest, OriginalRttComesFromTheExperimentBeforeTheMeasurement)
{
    struct Case {
        const char* name;
        const char* address;
        bool directRtt;
        bool qualityRule;
        std::deque<std::optional<int>> experiment;
        std::deque<std::optional<int>> measurement;
        const char* expected; // the measurement keys only
        std::size_t experimentPings;
    };
    const Case cases[] = {
        { "both: the experiment's triple, the measurement's latency", "::ffff:10.2.3.4", true, true, { 20, 21, 21 },
            { 50, 50, 50 },
            R"({"orig_min_rtt":20,"orig_max_rtt":21,"orig_avg_rtt":20,"fs_to_datacenter_latency":15,
                "improvement_rtt":5})",
            3 },
        { "the experiment fails at once: the measurement's triple", "10.2.3.4", true, true, { std::nullopt },
            { 50, 52, 56 },
            R"({"orig_min_rtt":50,"orig_max_rtt":56,"orig_avg_rtt":52,"fs_to_datacenter_latency":15,
                "improvement_rtt":5})",
            1 },
        { "a failure at the second attempt keeps the first sample", "10.2.3.4", true, false, { 24, std::nullopt }, {},
            R"({"orig_min_rtt":24,"orig_max_rtt":24,"orig_avg_rtt":24})", 2 },
        { "neither", "10.2.3.4", false, false, {}, {}, "{}", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *experiment = {};
        *measurement = {};
        experiment->answers = c.experiment;
        measurement->answers = c.measurement;
        auto connection = makeConnection(makeApp(c.directRtt, c.qualityRule), c.address, 2);
        connection->remote_port = 3050;
        connection->add_rtt_sample(40);
        const auto bodies = report(*connection);
        ASSERT_EQ(bodies.size(), 1u);
        QJsonObject keys;
        for (const char* key :
            { "orig_min_rtt", "orig_max_rtt", "orig_avg_rtt", "fs_to_datacenter_latency", "improvement_rtt" })
            if (bodies.front().contains(QLatin1String(key)))
                keys.insert(QLatin1String(key), bodies.front().value(QLatin1String(key)));
        EXPECT_EQ(keys, parse(c.expected)) << QJsonDocument(keys).toJson().toStdString();
        // A v4-mapped destination is pinged, and found in its datacenter, as the IPv4 address it carries.
        EXPECT_EQ(experiment->targets, std::vector<QHostAddress>(c.experimentPings, QHostAddress("10.2.3.4")));
        if (c.experimentPings) {
            EXPECT_EQ(experiment->made.front(), "tcp 3050") << "TCP destinations are pinged by connecting";
        }
    }
}

TEST_F(ConnectionReportTest, AMeasurementEndingInsideItsStartPostsOnce)
{
    // A route through interface 0 and a datacenter with a bridge: the measurement asks for the
    // runtime first, finds none and ends inside its own start.
    datacenter->setBridgeServerIds({ 11 });
    auto socket = testsupport::stubSocket(11);
    tracked = { { socket, 2, 11, 0 } };
    environment.measurement.clientBase = [] { return nullptr; };
    auto connection = makeConnection(makeApp(false, true));
    connection->remote_port = 3050;
    const auto bodies = report(*connection);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies.front().value("fs_to_datacenter_latency").toInt(), 15);
    EXPECT_EQ(LogKeeper::count("[ConnectionReport] Already sent", 0), 1);
    EXPECT_TRUE(measurement->made.empty());
}

TEST_F(ConnectionReportTest, ReportsThatGiveUpPostNothing)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool withApp;
        const char* message;
    };
    const Case cases[] = {
        { "no application", [this] { environment.applicationExists = [] { return false; }; }, true,
            "[ConnectionReport] Core application is not defined" },
        { "no client runtime", [this] { environment.clientBase = [] { return nullptr; }; }, true,
            "[ConnectionReport] Client Base is not defined" },
        { "no app", [] {}, false, "[Connection] Application is not defined" },
        { "no network map", [this] { map.reset(); }, true, "Pointer to the network map is undefined" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        const auto saved = environment;
        const auto savedMap = map;
        c.arrange();
        EXPECT_TRUE(report(*makeConnection(c.withApp ? makeApp(false, false) : nullptr)).empty());
        EXPECT_EQ(LogKeeper::count(c.message, 0), 1);
        environment = saved;
        map = savedMap;
    }
}

// A direct ping that cannot be made ends the report: its quality measurement is never started.
TEST_F(ConnectionReportTest, AReportEndedByItsDirectPingMeasuresNothing)
{
    measurement->answers = { 50, 50, 50 };
    auto connection = makeConnection(makeApp(true, true), "10.2.3.4", 17);
    connection->remote_port = 3050;
    connection->add_rtt_sample(40);
    EXPECT_TRUE(report(*connection).empty());
    EXPECT_EQ(LogKeeper::count("[ConnectionReport] Unknown connection protocol", 0), 1);
    EXPECT_TRUE(measurement->made.empty()) << "an ended report measured";
    EXPECT_TRUE(experiment->made.empty());
}

TEST_F(ConnectionReportTest, AStoppingRuntimeLeavesTheRoutesUnmeasuredAndTheReportGoesOut)
{
    auto socket = testsupport::stubSocket(11);
    tracked = { { socket, 4, 11, 0 } };
    map->client[{ 0, 11 }] = { 20, std::nullopt };
    map->bridgeToFinal[{ 11, 101 }] = 30;
    map->gate.close();
    std::thread stopper([&] {
        map->gate.awaitArrivals(1);
        client->stop();
    });
    const auto bodies = report(*makeConnection(makeApp(false, false)));
    map->gate.release();
    stopper.join();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(
        bodies.front().value("routes").toArray(), (QJsonArray { parse(R"({"bridges_id":[11],"protocol":"udp"})") }));
}

} // namespace
