// The ping monitor of proxied connections: what it pings and when it stops, the gateway beside the
// route, the detection of what to ping, and the records it sends (its statistics: PingStatsTest).
#include "monitoring/pingmonitor/PingMonitor.h"
#include "monitoring/gateway/GatewayFinder.h"
#include "monitoring/pingmonitor/DetectionAttempt.h"
#include "support/FakeWebServiceContext.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/StubBridgePool.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <boost/asio/ip/address.hpp>

#include <optional>

using namespace std::chrono_literals;
using testsupport::LoopbackHttpServer;
using Exchange = LoopbackHttpServer::Exchange;

namespace {

// A pinger whose outcomes the test gives; with `echo` set, every probe is answered with it from
// the event loop, as a real probe would be.
class HeldPinger : public Pinger {
public:
    HeldPinger(std::string kind, QObject* parent)
        : Pinger(parent)
        , kind(std::move(kind))
    {
    }
    void ping(const QHostAddress& target, std::chrono::milliseconds) override
    {
        targets.push_back(target);
        if (echo)
            QTimer::singleShot(0, this, [this, rtt = *echo] { Q_EMIT success(rtt, 64); });
    }
    void answer(int rtt) { Q_EMIT success(rtt, 64); }
    void lose() { Q_EMIT failed(QAbstractSocket::SocketTimeoutError); }

    const std::string kind;
    std::optional<int> echo;
    std::vector<QHostAddress> targets;
};

// Every pinger the monitor made, in order: the gateway's first.
struct Pingers {
    std::vector<QPointer<HeldPinger>> made;
    // What detection echoes are answered with (none: never).
    std::optional<int> detectionEcho;

    PingerFactory factory()
    {
        PingerFactory f;
        f.icmp = [this](QObject* parent) -> Pinger* { return make("icmp", parent); };
        f.tcp = [this](std::uint16_t port, QObject* parent) -> Pinger* {
            return make("tcp " + std::to_string(port), parent);
        };
        f.udpBridge = [this](std::uint16_t port, QObject* parent) -> Pinger* {
            return make("udp " + std::to_string(port), parent);
        };
        return f;
    }
    HeldPinger* make(const std::string& kind, QObject* parent)
    {
        auto* pinger = new HeldPinger(kind, parent);
        if (dynamic_cast<DetectionAttempt*>(parent))
            pinger->echo = detectionEcho;
        made.emplace_back(pinger);
        return pinger;
    }
    HeldPinger* gateway() const { return made.front(); }
    HeldPinger* last() const { return made.back(); }
};

const QHostAddress gameServer("127.0.1.1");

// The detection attempts under way (they have no meta-object of their own to look them up by).
int attempts(const PingMonitor& monitor)
{
    int count = 0;
    for (const QObject* child : monitor.children())
        count += dynamic_cast<const DetectionAttempt*>(child) != nullptr;
    return count;
}

std::shared_ptr<Connection> gameConnection(std::uint32_t id)
{
    auto connection = testsupport::stubConnection(id);
    connection->remote_address = boost::asio::ip::make_address("::ffff:127.0.1.1");
    connection->remote_address_unmapped = boost::asio::ip::make_address("127.0.1.1");
    return connection;
}

// One IPv4 routing-table line of `device`: a default route through `gateway`.
QByteArray defaultRoute(const char* device, const QHostAddress& gateway)
{
    const quint32 a = gateway.toIPv4Address();
    const quint32 kernelWord = (a >> 24) | (a >> 8 & 0xff00) | (a << 8 & 0xff0000) | (a << 24);
    return QByteArray("Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT\n") + device
        + " 00000000 " + QByteArray::number(kernelWord, 16).rightJustified(8, '0').toUpper()
        + " 0003 0 0 0 00000000 0 0 0\n";
}

// A monitor over held pingers, a loopback web service and a gateway search that connects to a
// loopback listener and reads a routing table the test writes (no default route at first).
class PingMonitorTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
        ASSERT_TRUE(web.listen());
        writeRoutes({});
        web.route(PingMonitor::lookupPath, [this](const Exchange& exchange) {
            if (lookup)
                lookup(exchange);
        });
        web.route(PingMonitor::reportPath, [this](const Exchange& exchange) {
            if (holdUploads) {
                heldUploads.push_back(exchange);
                return;
            }
            const int status = uploadStatuses.empty() ? 200 : uploadStatuses.front();
            if (!uploadStatuses.empty())
                uploadStatuses.erase(uploadStatuses.begin());
            exchange.respond(status, "{}");
        });
    }

    void writeRoutes(const QByteArray& table)
    {
        QFile file(routesFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(table);
    }
    QString routesFile() const { return folder.filePath("route"); }

    PingMonitor::Environment environment()
    {
        PingMonitor::Environment env;
        env.webServiceAddress = web.baseAddress();
        env.accountToken = [this] { return token; };
        env.network = &context.manager;
        env.pingers = pingers.factory();
        env.gatewaySearchHost = QStringLiteral("127.0.0.1");
        env.gatewaySearchPort = listener.serverPort();
        env.finderSetup = [file = routesFile()](GatewayFinder& finder) { finder.ipv4RouteFile = file; };
        env.nowTicks = [this] { return now; };
        // Long enough that no timer fires unless a test shortens it.
        env.timing.pingPeriod = 1h;
        env.timing.gatewayRetry = 1h;
        env.timing.detectionDelay = 1ms;
        env.timing.detectionTimeout = 1h;
        env.timing.detectionPause = 1ms;
        env.timing.uploadRetryPause = 1ms;
        env.admitLoopbackProbe = true; // the probes of these tests are loopback hosts
        return env;
    }

    std::unique_ptr<PingMonitor> makeMonitor(std::function<void(PingMonitor::Environment&)> adjust = {})
    {
        auto env = environment();
        if (adjust)
            adjust(env);
        return std::make_unique<PingMonitor>(nullptr, std::move(env));
    }

    static bool waitFor(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(condition, testsupport::walkStepBoundMs);
    }

    testsupport::LogCapture log;
    QTemporaryDir folder;
    QTcpServer listener;
    LoopbackHttpServer web;
    FakeWebServiceContext context { false };
    Pingers pingers;
    QString token = QStringLiteral("session-token");
    std::int64_t now = 17'000'000'000'000'000;
    std::vector<int> uploadStatuses;
    bool holdUploads = false; // posts then wait in heldUploads for an answer
    std::vector<Exchange> heldUploads;
    // How the lookup is answered; unset: never.
    LoopbackHttpServer::Handler lookup;
};

// --- What is pinged, and for how long --------------------------------------------------------

TEST_F(PingMonitorTest, startsOnlyWithAPortWhereOneIsNeededAndAKnownProtocol)
{
    struct Case {
        int protocol;
        std::uint16_t port;
        bool started;
        const char* outcome; // the pinger made, or the error line
    };
    const Case cases[] = {
        { 1, 0, true, "icmp" },
        { 6, 80, true, "tcp 80" },
        { 17, 47002, true, "udp 47002" },
        { 6, 0, false, "[PingMonitor #7] Port missing" },
        { 17, 0, false, "[PingMonitor #7] Port missing" },
        { 42, 0, false, "[PingMonitor #7] Port missing" },
        { 42, 80, false, "[PingMonitor #7] Unknown protocol 42" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.protocol) + "/" + std::to_string(c.port));
        log.clear();
        auto monitor = makeMonitor();
        auto connection = gameConnection(7);
        const auto before = pingers.made.size();
        EXPECT_EQ(monitor->start_monitoring(connection, { QHostAddress("127.0.2.9"), c.protocol, c.port }), c.started);
        EXPECT_EQ(monitor->connections().count(7), c.started ? 1u : 0u);
        if (c.started) {
            EXPECT_EQ(pingers.last()->kind, c.outcome);
            EXPECT_EQ(pingers.last()->targets, (std::vector<QHostAddress> { QHostAddress("127.0.2.9") }))
                << "pinged at once";
            EXPECT_TRUE(log.contains("[PingMonitor #7] Start monitoring"));
        } else {
            EXPECT_EQ(pingers.made.size(), before);
            EXPECT_TRUE(log.contains(c.outcome));
        }
    }
}

TEST_F(PingMonitorTest, pingsEverySecondUntilTheConnectionClosesOrIsGone)
{
    auto monitor = makeMonitor([](auto& env) { env.timing.pingPeriod = 10ms; });
    auto kept = gameConnection(1);
    auto released = gameConnection(2);
    ASSERT_TRUE(monitor->start_monitoring(kept, { gameServer, 1, 0 }));
    QPointer<HeldPinger> keptPinger = pingers.last(); // deleted with its connection
    ASSERT_TRUE(monitor->start_monitoring(released, { gameServer, 1, 0 }));
    QPointer<HeldPinger> releasedPinger = pingers.last();
    ASSERT_TRUE(waitFor([&] { return keptPinger->targets.size() >= 3 && releasedPinger->targets.size() >= 3; }));

    // Released without a closed notice: gone at the next tick; a late result is not recorded.
    released.reset();
    ASSERT_TRUE(waitFor([&] { return monitor->connections().count(2) == 0; }));
    ASSERT_TRUE(waitFor([&] { return releasedPinger.isNull(); })) << "its pinger is deleted";

    monitor->on_connection_closed(kept);
    EXPECT_TRUE(log.contains("[PingMonitor #1] Connection closed, stop monitoring"));
    EXPECT_TRUE(monitor->connections().empty());
    const auto pinged = keptPinger ? keptPinger->targets.size() : 0;
    ASSERT_TRUE(testsupport::passTimers(10ms)); // past the next ping's time
    // Gone with its connection, or kept without a ping since.
    EXPECT_TRUE(!keptPinger || keptPinger->targets.size() == pinged) << "no ping after the close";
    monitor->on_connection_closed(kept);
    EXPECT_EQ(log.matching("Connection closed").size(), 1u) << "a second close finds nothing";
}

TEST_F(PingMonitorTest, aConnectionGoneBeforeItsDetectionIsNeverDetected)
{
    auto monitor = makeMonitor([](auto& env) { env.timing.detectionDelay = 20ms; });
    auto connection = gameConnection(3);
    monitor->on_connection_opened(connection);
    connection.reset();
    ASSERT_TRUE(testsupport::passTimers(20ms)); // past the detection's delay
    EXPECT_FALSE(log.contains("Detecting ping method"));
    EXPECT_EQ(web.requestCount(), 0);
}

// --- The gateway ----------------------------------------------------------------------------

TEST_F(PingMonitorTest, theGatewayIsPingedOnceFoundAndSearchedAgainAfterFiveLosses)
{
    writeRoutes(defaultRoute("lo", QHostAddress("127.0.0.2")));
    auto monitor = makeMonitor();
    EXPECT_TRUE(log.contains("[PingMonitor] Detecting gateway..."));
    ASSERT_TRUE(waitFor([&] { return !monitor->gateway_address().isNull(); }));
    EXPECT_EQ(monitor->gateway_address(), QHostAddress("127.0.0.2"));
    EXPECT_TRUE(log.contains("[PingMonitor] Gateway: 127.0.0.2"));
    const QTimer* timer = monitor->gateway_timer();
    ASSERT_TRUE(timer);
    EXPECT_EQ(pingers.gateway()->targets, (std::vector<QHostAddress> { QHostAddress("127.0.0.2") }));

    // Four losses, a success: the count starts over.
    for (int i = 0; i < 4; ++i)
        pingers.gateway()->lose();
    EXPECT_EQ(monitor->gateway_failures(), 4);
    pingers.gateway()->answer(3);
    EXPECT_EQ(monitor->gateway_failures(), 0);
    for (int i = 0; i < 4; ++i)
        pingers.gateway()->lose();
    EXPECT_FALSE(monitor->detecting_gateway());
    EXPECT_FALSE(log.contains("not repling"));
    pingers.gateway()->lose();
    EXPECT_TRUE(log.contains("[PingMonitor] The gateway is not repling to pings"));
    EXPECT_TRUE(monitor->detecting_gateway());
    EXPECT_EQ(monitor->gateway_failures(), 0);

    // Losses while the search runs are not counted, but are statistics.
    for (int i = 0; i < 6; ++i)
        pingers.gateway()->lose();
    EXPECT_EQ(monitor->gateway_failures(), 0);
    EXPECT_EQ(log.matching("[PingMonitor] Detecting gateway...").size(), 2u);
    EXPECT_TRUE(monitor->gateway_stats().lost);
    EXPECT_EQ(monitor->gateway_stats().samples, 1u);

    // Another gateway changes only the address.
    writeRoutes(defaultRoute("lo", QHostAddress("127.0.0.3")));
    ASSERT_TRUE(waitFor([&] { return monitor->gateway_address() == QHostAddress("127.0.0.3"); }));
    EXPECT_EQ(monitor->gateway_timer(), timer);
    EXPECT_EQ(monitor->findChildren<QTimer*>(Qt::FindDirectChildrenOnly).size(), 1u);
    EXPECT_EQ(monitor->gateway_stats().samples, 1u) << "the statistics carry on";
}

TEST_F(PingMonitorTest, aGatewayNotFoundIsSearchedAgainLaterAndAFoundOneKept)
{
    auto monitor = makeMonitor([](auto& env) { env.timing.gatewayRetry = 20ms; });
    ASSERT_TRUE(waitFor([&] { return log.matching("[PingMonitor] Detecting gateway...").size() >= 3; }));
    EXPECT_TRUE(
        log.contains("[PingMonitor] Detecting gateway failed: No network adapter found by unicast address 127.0.0.1"));
    EXPECT_TRUE(monitor->gateway_address().isNull());
    EXPECT_FALSE(monitor->gateway_timer());
    EXPECT_TRUE(pingers.gateway()->targets.empty());
    EXPECT_EQ(monitor->gateway_stats().last, -1);
    EXPECT_FALSE(monitor->gateway_stats().lost);

    // Once a gateway is known, a failed search keeps pinging it.
    writeRoutes(defaultRoute("lo", QHostAddress("127.0.0.2")));
    ASSERT_TRUE(waitFor([&] { return monitor->gateway_timer() != nullptr; }));
    writeRoutes({});
    for (int i = 0; i < PingMonitor::gatewayFailureLimit; ++i)
        pingers.gateway()->lose();
    ASSERT_TRUE(waitFor([&] { return !monitor->detecting_gateway(); }));
    const auto searches = log.matching("[PingMonitor] Detecting gateway...").size();
    ASSERT_TRUE(testsupport::passTimers(0ms)); // what the search's end queued
    EXPECT_EQ(log.matching("[PingMonitor] Detecting gateway...").size(), searches) << "no retry with a timer";
    EXPECT_EQ(monitor->gateway_address(), QHostAddress("127.0.0.2"));
}

// --- What to ping ---------------------------------------------------------------------------

const char* probe(const char* ipfix, const char* port, const char* protocol)
{
    static std::string text;
    text = std::string(R"([{"datacenter":{"ipfix":)") + ipfix + R"(,"port":)" + port + R"(,"protocol":)" + protocol
        + "}}]";
    return text.c_str();
}

TEST_F(PingMonitorTest, theLookupNamesTheProbeElseTheGameServerAnswersByIcmp)
{
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* logged;
        const char* pinger; // what is monitored: "icmp 127.0.1.1", "tcp 27015 127.0.1.7", ...
    };
    const Case cases[] = {
        { "an ICMP probe without a port", 200, probe(R"("127.0.1.7")", "0", R"("ICMP")"), "Ipfix reply received",
            "icmp 127.0.1.7" },
        { "a TCP probe", 200, probe(R"("127.0.1.7")", "27015", R"("TCP")"), "Ipfix reply received",
            "tcp 27015 127.0.1.7" },
        { "an empty list", 200, "[]", "[PingMonitor #5] No ipfix in reply", "icmp 127.0.1.1" },
        { "a lower-case protocol", 200, probe(R"("127.0.1.7")", "0", R"("icmp")"),
            "[PingMonitor #5] Invalid ipfix protocol: icmp", "icmp 127.0.1.1" },
        { "TCP without a port", 200, probe(R"("127.0.1.7")", "0", R"("TCP")"),
            "[PingMonitor #5] Invalid ipfix IP/port: ", "icmp 127.0.1.1" },
        { "UDP with port 65536, which reads 0", 200, probe(R"("127.0.1.7")", "65536", R"("UDP")"),
            "[PingMonitor #5] Invalid ipfix IP/port: ", "icmp 127.0.1.1" },
        { "no address", 200, probe(R"("a datacenter")", "0", R"("ICMP")"),
            "[PingMonitor #5] Invalid ipfix IP/port: ", "icmp 127.0.1.1" },
        { "an object, not a list", 200, R"({"datacenter":{}})", "[PingMonitor #5] Invalid ipfix JSON: {",
            "icmp 127.0.1.1" },
        { "not JSON", 200, "<html>", "[PingMonitor #5] Invalid ipfix JSON: ", "icmp 127.0.1.1" },
        { "no datacenter", 200, R"([{"region":1}])", "[PingMonitor #5] Invalid ipfix reply: [", "icmp 127.0.1.1" },
        { "a service error", 503, "{}", "[PingMonitor #5] Getting ipfix failed[503]: ", "icmp 127.0.1.1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        lookup = ([&](const Exchange& exchange) { exchange.respond(c.status, QByteArray::fromStdString(c.body)); });
        pingers.detectionEcho = 4; // the game server answers the echo
        auto monitor = makeMonitor();
        auto connection = gameConnection(5);
        monitor->on_connection_opened(connection);
        ASSERT_TRUE(waitFor([&] { return monitor->connections().count(5) == 1; }));
        EXPECT_TRUE(log.contains("[PingMonitor #5] Detecting ping method - attempt 0"));
        EXPECT_TRUE(log.contains(c.logged));
        const auto& entry = monitor->connections().at(5);
        const HeldPinger* used = pingers.last();
        EXPECT_EQ(used->kind + " " + entry.target_address.toString().toStdString(), c.pinger);
        EXPECT_EQ(
            log.contains("[PingMonitor #5] Using fallback ICMP method"), std::string(c.pinger) == "icmp 127.0.1.1");

        const auto request = web.requests().back();
        EXPECT_EQ(request.path(), PingMonitor::lookupPath);
        EXPECT_EQ(QUrlQuery(QUrl(QString::fromUtf8(request.target)).query()).queryItemValue("ip"), "127.0.1.1");
        EXPECT_EQ(request.header("Accept"), "application/json");
        EXPECT_EQ(request.header("Authorization"), "Bearer session-token");
    }
}

// The service's answer never aims pings at the user's own networks: only global unicast
// addresses, and loopback only where the environment admits it.
TEST(PingMonitorProbe, onlyGlobalUnicastAddressesArePinged)
{
    const struct {
        const char* address;
        bool plain;
        bool withLoopback;
    } cases[] = {
        { "203.0.113.7", true, true },
        { "2001:db8::7", true, true },
        { "127.0.1.7", false, true },
        { "::1", false, true },
        { "10.1.2.3", false, false },
        { "172.20.0.1", false, false },
        { "192.168.1.1", false, false },
        { "100.64.0.1", false, false },
        { "169.254.0.9", false, false },
        { "fe80::1", false, false },
        { "fd00::1", false, false },
        { "224.0.0.1", false, false },
        { "255.255.255.255", false, false },
        { "0.0.0.0", false, false },
        { "", false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const QHostAddress address(QString::fromLatin1(c.address));
        EXPECT_EQ(PingMonitor::probe_address_allowed(address, false), c.plain);
        EXPECT_EQ(PingMonitor::probe_address_allowed(address, true), c.withLoopback);
    }
}

TEST_F(PingMonitorTest, aProbeOnTheLoopbackIsRefusedUnlessAdmitted)
{
    lookup = [](const Exchange& exchange) { exchange.respond(200, probe(R"("127.0.1.7")", "0", R"("ICMP")")); };
    pingers.detectionEcho = 4;
    auto monitor = makeMonitor([](PingMonitor::Environment& env) { env.admitLoopbackProbe = false; });
    auto connection = gameConnection(5);
    monitor->on_connection_opened(connection);
    ASSERT_TRUE(waitFor([&] { return monitor->connections().count(5) == 1; }));
    EXPECT_TRUE(log.contains("[PingMonitor #5] Ipfix address is not a global unicast address: 127.0.1.7"));
    EXPECT_EQ(monitor->connections().at(5).target_address, QHostAddress("127.0.1.1")) << "the game server instead";
}

TEST_F(PingMonitorTest, onlyTheFirstElementOfTheLookupCounts)
{
    lookup = ([](const Exchange& exchange) {
        exchange.respond(200,
            R"([{"datacenter":{"ipfix":"::1","port":47002,"protocol":"UDP"}},{"datacenter":{"ipfix":"127.0.1.8","protocol":"ICMP"}}])");
    });
    auto monitor = makeMonitor();
    auto connection = gameConnection(6);
    monitor->start_detection(connection, 0);
    ASSERT_TRUE(waitFor([&] { return monitor->connections().count(6) == 1; }));
    EXPECT_EQ(monitor->connections().at(6).target_address, QHostAddress("::1"));
    EXPECT_EQ(monitor->connections().at(6).protocol, 17);
    EXPECT_EQ(pingers.last()->kind, "udp 47002");
}

TEST_F(PingMonitorTest, theEchoTheLookupAndTheTimerDecideInAnyOrder)
{
    // A usable reply that comes after the echo still wins.
    {
        std::optional<Exchange> pending;
        lookup = ([&](const Exchange& exchange) { pending = exchange; });
        pingers.detectionEcho = 4;
        auto monitor = makeMonitor();
        auto connection = gameConnection(8);
        monitor->start_detection(connection, 0);
        ASSERT_TRUE(waitFor([&] { return pending.has_value(); }));
        // The echo is answered from the loop once it is sent.
        ASSERT_TRUE(waitFor([&] { return pingers.last()->echo && !pingers.last()->targets.empty(); }));
        ASSERT_TRUE(testsupport::passTimers(0ms));
        EXPECT_TRUE(monitor->connections().empty()) << "the echo alone does not decide";
        pending->respond(200, probe(R"("127.0.1.7")", "27015", R"("TCP")"));
        ASSERT_TRUE(waitFor([&] { return monitor->connections().count(8) == 1; }));
        EXPECT_EQ(pingers.last()->kind, "tcp 27015");
        EXPECT_FALSE(log.contains("fallback"));
    }
    // An unusable reply waits for the echo, which may come later.
    {
        log.clear();
        lookup = ([](const Exchange& exchange) { exchange.respond(200, "[]"); });
        pingers.detectionEcho.reset();
        auto monitor = makeMonitor();
        auto connection = gameConnection(9);
        monitor->start_detection(connection, 0);
        ASSERT_TRUE(waitFor([&] { return log.contains("[PingMonitor #9] No ipfix in reply"); }));
        ASSERT_TRUE(testsupport::passTimers(0ms)); // what the reply's end queued
        EXPECT_TRUE(monitor->connections().empty());
        auto* echo = pingers.last();
        EXPECT_EQ(echo->targets, (std::vector<QHostAddress> { gameServer }));
        echo->answer(5);
        ASSERT_EQ(monitor->connections().count(9), 1u);
        EXPECT_TRUE(log.contains("[PingMonitor #9] Using fallback ICMP method"));
        EXPECT_EQ(monitor->connections().at(9).target_address, gameServer);
    }
    // The time-out with an answered echo falls back though the lookup is still pending.
    {
        log.clear();
        std::optional<Exchange> pending;
        lookup = ([&](const Exchange& exchange) { pending = exchange; });
        pingers.detectionEcho = 4;
        auto monitor = makeMonitor([](auto& env) { env.timing.detectionTimeout = 50ms; });
        auto connection = gameConnection(10);
        monitor->start_detection(connection, 0);
        ASSERT_TRUE(waitFor([&] { return monitor->connections().count(10) == 1; }));
        EXPECT_TRUE(log.contains("[PingMonitor #10] Using fallback ICMP method"));
        ASSERT_TRUE(pending.has_value());
        ASSERT_TRUE(waitFor([&] { return !pending->connected(); })) << "the lookup is aborted";
        EXPECT_TRUE(waitFor([&] { return attempts(*monitor) == 0; }));
    }
}

TEST_F(PingMonitorTest, threeFruitlessAttemptsEndWithNoMethod)
{
    lookup = ([](const Exchange& exchange) { exchange.respond(200, "[]"); });
    pingers.detectionEcho.reset();
    auto monitor = makeMonitor([](auto& env) { env.timing.detectionTimeout = 20ms; });
    auto connection = gameConnection(11);
    monitor->start_detection(connection, 0);
    ASSERT_TRUE(waitFor([&] { return log.contains("[PingMonitor #11] No ping method available"); }));
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_TRUE(log.contains("[PingMonitor #11] Detecting ping method - attempt " + std::to_string(attempt)));
    ASSERT_TRUE(testsupport::passTimers(20ms)); // past another attempt's pause and time-out
    EXPECT_FALSE(log.contains("attempt 3"));
    EXPECT_EQ(web.requestCount(), 3);
    EXPECT_TRUE(monitor->connections().empty());
}

TEST_F(PingMonitorTest, noAccountOrNoConnectionMeansNoDetection)
{
    // Nobody signed in: no attempt and no line.
    token.clear();
    {
        auto monitor = makeMonitor();
        monitor->start_detection(gameConnection(12), 0);
        ASSERT_TRUE(testsupport::passTimers(1ms)); // past the detection's delay
        EXPECT_FALSE(log.contains("Detecting ping method"));
        EXPECT_EQ(web.requestCount(), 0);
    }
    // Released during an attempt: the attempt ends at its reply and no other follows.
    token = QStringLiteral("session-token");
    std::optional<Exchange> pending;
    lookup = ([&](const Exchange& exchange) { pending = exchange; });
    pingers.detectionEcho = 4;
    auto monitor = makeMonitor([](auto& env) { env.timing.detectionTimeout = 200ms; });
    auto connection = gameConnection(13);
    monitor->start_detection(connection, 0);
    ASSERT_TRUE(waitFor([&] { return pending.has_value(); }));
    connection.reset();
    pending->respond(200, probe(R"("127.0.1.7")", "0", R"("ICMP")"));
    ASSERT_TRUE(waitFor([&] { return attempts(*monitor) == 0; }));
    ASSERT_TRUE(testsupport::passTimers(200ms)); // past the attempt's time-out
    EXPECT_TRUE(monitor->connections().empty());
    EXPECT_FALSE(log.contains("Ipfix reply received"));
    EXPECT_EQ(log.matching("Detecting ping method").size(), 1u);
}

// --- The records ----------------------------------------------------------------------------

QJsonObject recordOf(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

TEST(PingMonitorRecord, eachSeriesWithItsRttOnlyWhenPositive)
{
    MonitoredConnection entry;
    entry.sent_at = 17'000'000'009'500'000; // 0.95 s after a whole second
    entry.direct_stats.add(20);
    entry.direct_stats.add(30);
    entry.proxy_stats.add(-1);
    const PingStats noGateway;
    EXPECT_EQ(recordOf(PingMonitor::sample_record(entry, 30, -1, noGateway)),
        (QJsonObject { { "timestamp", 1'700'000'000 }, { "direct_rtt", 30 }, { "direct_packet_loss", false },
            { "direct_jitter", 0 }, { "direct_avg", 25 }, { "direct_spiked", false }, { "proxy_packet_loss", true },
            { "proxy_jitter", 0 }, { "proxy_avg", 0 }, { "proxy_spiked", false }, { "gateway_packet_loss", false },
            { "gateway_jitter", 0 }, { "gateway_spiked", false } }));

    struct Case {
        const char* name;
        std::vector<int> direct;
        std::vector<int> gateway;
        const char* absent;
        const char* present;
    };
    const Case cases[] = {
        { "a lost probe", { 20, -1 }, { 2 }, "direct_rtt", "gateway_rtt" },
        { "a 0 ms result", { 0 }, { 2 }, "direct_rtt", "gateway_rtt" },
        { "a gateway lost last", { 20 }, { 2, -1 }, "gateway_rtt", "direct_rtt" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MonitoredConnection one;
        PingStats gateway;
        for (int rtt : c.direct)
            one.direct_stats.add(rtt);
        for (int rtt : c.gateway)
            gateway.add(rtt);
        const auto record = recordOf(PingMonitor::sample_record(one, c.direct.back(), 12, gateway));
        EXPECT_FALSE(record.contains(c.absent));
        EXPECT_TRUE(record.contains(c.present));
        EXPECT_EQ(record.value("proxy_rtt").toInt(), 12);
        EXPECT_EQ(record.value("direct_packet_loss").toBool(), c.direct.back() < 0);
        EXPECT_EQ(record.value("direct_avg").toInt(), one.direct_stats.average());
        EXPECT_FALSE(record.contains("gateway_avg"));
    }
}

TEST_F(PingMonitorTest, eachResultPostsARecordRetriedTwiceAtMost)
{
    struct Case {
        const char* name;
        std::vector<int> statuses;
        int posts;
        int warnings;
        bool success;
        bool aborted;
    };
    const Case cases[] = {
        { "accepted", { 200 }, 1, 0, true, false },
        { "204 is a failure, then accepted", { 204, 200 }, 2, 1, true, false },
        { "refused three times", { 500, 401, 204 }, 3, 3, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        uploadStatuses = c.statuses;
        const int before = web.requestCount();
        auto monitor = makeMonitor();
        auto connection = gameConnection(21);
        connection->add_rtt_sample(33);
        ASSERT_TRUE(monitor->start_monitoring(connection, { gameServer, 1, 0 }));
        now = 17'000'000'009'500'000 + 1;
        monitor->ping_connection(21);
        pingers.last()->answer(20);
        const char* last
            = c.aborted ? "[PingMonitor #21] Abort report upload" : "[PingMonitor #21] Report upload success";
        ASSERT_TRUE(waitFor([&] { return log.contains(last); }));
        // Past another retry's pause, then past the end of every post the monitor started by then:
        // a post that ended reached the server, so its count is whole.
        ASSERT_TRUE(testsupport::passTimers(1ms));
        ASSERT_TRUE(waitFor([&] { return monitor->uploads_in_flight() == 0; }));
        EXPECT_EQ(web.requestCount() - before, c.posts);
        EXPECT_EQ(int(log.matching("Report upload failed").size()), c.warnings);
        EXPECT_EQ(log.contains("Report upload success"), c.success);
        for (int attempt = 0; attempt < c.warnings; ++attempt)
            EXPECT_TRUE(log.contains(" - attempt " + std::to_string(attempt)));
        if (c.warnings)
            EXPECT_TRUE(
                log.contains("[PingMonitor #21] Report upload failed[" + std::to_string(c.statuses[0]) + "]: "));

        const auto posts = web.requests();
        const auto& post = posts.back();
        EXPECT_EQ(post.method, "POST");
        EXPECT_EQ(post.header("Content-Type"), "application/json");
        EXPECT_EQ(posts[before].body, post.body) << "the same record every time";
        const auto record = recordOf(post.body);
        EXPECT_EQ(record.value("timestamp").toInteger(), 1'700'000'000);
        EXPECT_EQ(record.value("direct_rtt").toInt(), 20);
        EXPECT_EQ(record.value("proxy_rtt").toInt(), 33);
        EXPECT_EQ(record.value("direct_avg").toInt(), 20);
        EXPECT_FALSE(record.contains("gateway_rtt"));
    }
}

// Unanswered posts are bounded: past the limit a record is dropped and logged, and a post that
// ends makes room again.
TEST_F(PingMonitorTest, unansweredPostsAreBoundedAndTheExcessDropped)
{
    holdUploads = true;
    auto monitor = makeMonitor();
    auto connection = gameConnection(23);
    ASSERT_TRUE(monitor->start_monitoring(connection, { gameServer, 1, 0 }));
    for (int i = 0; i < PingMonitor::uploadsInFlightLimit + 2; ++i)
        pingers.last()->answer(20 + i);
    EXPECT_EQ(monitor->uploads_in_flight(), PingMonitor::uploadsInFlightLimit);
    EXPECT_EQ(log.matching("[PingMonitor #23] Report dropped: ").size(), 2u);
    // The access manager itself sends only a few at a time to one host.
    ASSERT_TRUE(waitFor([&] { return !heldUploads.empty(); }));
    heldUploads.front().respond(200, "{}");
    ASSERT_TRUE(waitFor([&] { return monitor->uploads_in_flight() == PingMonitor::uploadsInFlightLimit - 1; }));
    pingers.last()->answer(30);
    EXPECT_EQ(monitor->uploads_in_flight(), PingMonitor::uploadsInFlightLimit);
    EXPECT_EQ(log.matching("[PingMonitor #23] Report dropped: ").size(), 2u);
}

TEST_F(PingMonitorTest, aLostProbeAndAMissingRouteRttAreLossesForGood)
{
    auto monitor = makeMonitor();
    auto connection = gameConnection(22);
    ASSERT_TRUE(monitor->start_monitoring(connection, { gameServer, 1, 0 }));
    pingers.last()->lose();
    connection->add_rtt_sample(40);
    pingers.last()->answer(25);
    ASSERT_TRUE(waitFor([&] { return log.matching("Report upload success").size() == 2; }));
    const auto posts = web.requests();
    ASSERT_EQ(posts.size(), 2);
    const auto first = recordOf(posts[0].body);
    const auto second = recordOf(posts[1].body);
    EXPECT_FALSE(first.contains("direct_rtt"));
    EXPECT_FALSE(first.contains("proxy_rtt"));
    EXPECT_TRUE(first.value("direct_packet_loss").toBool());
    EXPECT_TRUE(first.value("proxy_packet_loss").toBool());
    EXPECT_EQ(second.value("direct_rtt").toInt(), 25);
    EXPECT_EQ(second.value("proxy_rtt").toInt(), 40);
    EXPECT_TRUE(second.value("direct_packet_loss").toBool()) << "a loss is never forgotten";
    EXPECT_TRUE(second.value("proxy_packet_loss").toBool());
    EXPECT_EQ(monitor->connections().at(22).direct_stats.samples, 1u);
}

} // namespace
