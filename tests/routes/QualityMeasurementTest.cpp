#include "routes/quality/QualityMeasurement.h"

#include "monitoring/connection/Connection.h"
#include "routes/network/Datacenter.h"
#include "runtime/ClientBase.h"
#include "support/CommandLine.h"
#include "support/LogKeeper.h"
#include "support/ScriptedLibraryMap.h"
#include "support/ScriptedPinger.h"
#include "support/StubBridgePool.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QtEndian>

#include <thread>

namespace {

using testsupport::LogKeeper;
using Result = QualityMeasurement::Result;
using Rtt = QualityMeasurement::Rtt;

constexpr std::uint32_t ip(int a, int b, int c, int d)
{
    return (std::uint32_t(a) << 24) | (std::uint32_t(b) << 16) | (std::uint32_t(c) << 8) | std::uint32_t(d);
}

// 10.2.0.0/16 with bridges 11 and 12, latency address 10.2.0.99, FS 101 15 ms away.
std::shared_ptr<Datacenter> frankfurt()
{
    auto dc = std::make_shared<Datacenter>();
    dc->id = 7;
    dc->subnets = { { ip(255, 255, 0, 0), ip(10, 2, 0, 0) } };
    dc->lowestAddress = ip(10, 2, 0, 0);
    dc->highestAddress = ip(10, 2, 255, 255);
    dc->latencyAddress = qToBigEndian(ip(10, 2, 0, 99));
    dc->setBridgeServerIds({ 11, 12 });
    dc->setLatencies({ { 100, 9 }, { 101, 15 } });
    return dc;
}

class QualityMeasurementTest : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        environment.pingers = testsupport::scriptedPingers(pings);
        environment.clientBase = [this] { return client; };
        environment.networkMap = [this](const ClientBase&) -> std::shared_ptr<libbrevano::NetworkMap> { return map; };
        target.datacenters = { frankfurt() };
        target.dsAddress = QHostAddress(QStringLiteral("10.2.3.4"));
        target.dsPort = 3074;
        target.fsId = 101;
        target.protocol = 4;
        target.proxiedRtt = 40;
    }
    void TearDown() override
    {
        if (client)
            client->stop();
    }

    void startClient()
    {
        client = std::make_shared<ClientBase>();
        ASSERT_TRUE(client->init(testsupport::commandLine()));
    }

    // Runs one measurement to its end; exactly one finished, never from inside start.
    Result measure(std::set<std::int32_t> interfaces = { 0 })
    {
        QualityMeasurement measurement(target, nullptr, environment);
        QSignalSpy finished(&measurement, &QualityMeasurement::finished);
        measurement.start(std::move(interfaces));
        const bool endedInStart = finished.count() == 1;
        EXPECT_TRUE(waitUntil([&] { return finished.count() >= 1; }));
        waitUntil([] { return false; }, std::chrono::milliseconds(20)); // a second one would come now
        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(measurement.isRunning());
        if (finished.isEmpty())
            return {};
        lastEndedInStart = endedInStart;
        return finished.front().front().value<Result>();
    }

    std::shared_ptr<testsupport::PingerScript> pings = std::make_shared<testsupport::PingerScript>();
    std::shared_ptr<testsupport::ScriptedLibraryMap> map = std::make_shared<testsupport::ScriptedLibraryMap>();
    std::shared_ptr<ClientBase> client;
    QualityMeasurement::Environment environment;
    QualityMeasurement::Target target;
    bool lastEndedInStart = false;
};

TEST(QualityMeasurementLookupTest, DatacenterOfAnAddressFollowsRangeAndSubnets)
{
    auto narrow = std::make_shared<Datacenter>();
    narrow->id = 1;
    narrow->lowestAddress = ip(10, 0, 0, 0);
    narrow->highestAddress = ip(10, 0, 0, 255);
    narrow->subnets = { { ip(255, 255, 255, 255), ip(10, 0, 0, 5) }, { ip(255, 255, 255, 128), ip(10, 0, 0, 128) } };
    auto open = std::make_shared<Datacenter>();
    open->id = 2;
    open->lowestAddress = ip(10, 0, 0, 0);
    open->highestAddress = ip(10, 0, 1, 255);
    open->subnets = { { ip(255, 255, 255, 255), ip(0, 0, 0, 0) } }; // every address of its range
    const std::vector<std::shared_ptr<Datacenter>> list = { narrow, open };
    struct Case {
        std::uint32_t address;
        int expected; // 0: none
    };
    const Case cases[] = {
        { ip(10, 0, 0, 5), 1 }, // exact host entry
        { ip(10, 0, 0, 200), 1 }, // masked entry
        { ip(10, 0, 0, 6), 2 }, // in the first range but no entry matches: the next datacenter
        { ip(10, 0, 1, 9), 2 },
        { ip(10, 0, 2, 0), 0 }, // outside every range
        { ip(9, 255, 255, 255), 0 },
    };
    for (const auto& c : cases) {
        const auto found = QualityMeasurement::findDatacenterContaining(list, c.address);
        EXPECT_EQ(found ? static_cast<int>(found->id) : 0, c.expected)
            << QHostAddress(c.address).toString().toStdString();
    }
}

TEST(QualityMeasurementLookupTest, SmallerPingOfTwoFamilies)
{
    using P = libbrevano::DualStackPing;
    EXPECT_EQ(QualityMeasurement::smallerPing(P { 25, 18 }), 18);
    EXPECT_EQ(QualityMeasurement::smallerPing(P { 18, 25 }), 18);
    EXPECT_EQ(QualityMeasurement::smallerPing(P { std::nullopt, 22 }), 22);
    EXPECT_EQ(QualityMeasurement::smallerPing(P { 22, std::nullopt }), 22);
    EXPECT_EQ(QualityMeasurement::smallerPing(P {}), std::nullopt);
}

TEST_F(QualityMeasurementTest, BridgeInTheDatacenterGivesTheDirectPingWithoutPackets)
{
    startClient();
    // Bridge 11 over both interfaces ties with 30; bridge 12 is only as good: the first pair wins.
    map->client[{ 0, 11 }] = { 30, std::nullopt };
    map->client[{ 3, 11 }] = { 40, 30 };
    map->client[{ 0, 12 }] = { std::nullopt, 30 };
    const auto result = measure({ 3, 0 });
    EXPECT_FALSE(lastEndedInStart) << "the answer comes from the event loop";
    EXPECT_EQ(result.method, static_cast<std::uint32_t>(QualityMeasurement::Method::BsInDc));
    EXPECT_EQ(result.directRtt, (Rtt { 30, 30, 30 }));
    EXPECT_TRUE(pings->made.empty()) << "no packets are sent";
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] Use BS #11 as the direct ping (30 ms)", 4), 1);
    EXPECT_EQ(result.fsToDatacenterLatency, 15);
    EXPECT_EQ(result.improvementRtt, 40 + 15 - 30);

    map->client[{ 0, 12 }] = { 25, 18 };
    EXPECT_EQ(measure().directRtt, (Rtt { 18, 18, 18 }));
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] Use BS #12 as the direct ping (18 ms)", 4), 1);
}

TEST_F(QualityMeasurementTest, DirectPingsOfTheDestinationAverageThreeAttempts)
{
    struct Case {
        std::uint32_t protocol;
        std::deque<std::optional<int>> answers;
        Rtt expected;
        std::string pinger;
    };
    const Case cases[] = {
        { 2, { 20, std::nullopt, 30 }, { 20, 30, 25 }, "tcp 3074" },
        { 4, { 20, 21, 21 }, { 20, 21, 20 }, "icmp" }, // 62 / 3, truncated
    };
    // No interface ids: the bridge method gives up without asking the runtime.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pinger);
        *pings = {};
        pings->answers = c.answers;
        target.protocol = c.protocol;
        const auto result = measure({});
        EXPECT_EQ(result.method, static_cast<std::uint32_t>(QualityMeasurement::Method::DsPing));
        EXPECT_EQ(result.directRtt, c.expected);
        EXPECT_EQ(pings->made, std::vector<std::string> { c.pinger });
        EXPECT_EQ(pings->targets, std::vector<QHostAddress>(3, QHostAddress(QStringLiteral("10.2.3.4"))));
    }
}

TEST_F(QualityMeasurementTest, LatencyAddressIsTheLastMethodAndFailuresEndInOneFinished)
{
    pings->answers = { std::nullopt, std::nullopt, std::nullopt, 12, 14, std::nullopt };
    auto result = measure({});
    EXPECT_EQ(result.method, static_cast<std::uint32_t>(QualityMeasurement::Method::IpLatency));
    EXPECT_EQ(result.directRtt, (Rtt { 12, 14, 13 }));
    EXPECT_EQ(pings->made, (std::vector<std::string> { "icmp", "icmp" }));
    EXPECT_EQ(pings->targets.back(), QHostAddress(QStringLiteral("10.2.0.99")));
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] Direct DS ping failed", 4), 1);
    EXPECT_EQ(result.improvementRtt, 40 + 15 - 12);

    // Everything fails: no direct RTT and no improvement, but the datacenter's latency stays.
    *pings = {};
    LogKeeper::clear();
    result = measure({});
    EXPECT_FALSE(result.directRtt);
    EXPECT_EQ(result.method, 0u);
    EXPECT_EQ(result.fsToDatacenterLatency, 15);
    EXPECT_FALSE(result.improvementRtt);
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] IP latency ping of 10.2.0.99 failed", 4), 1);
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] Could not measure direct ping", 4), 1);
}

TEST_F(QualityMeasurementTest, ImprovementNeedsTheProxiedRttAndTheFinalServerInTheTable)
{
    struct Case {
        std::optional<std::int32_t> proxied;
        std::int32_t fs;
        int direct;
        std::optional<std::int32_t> latency;
        std::optional<std::int32_t> improvement;
    };
    const Case cases[] = {
        { 40, 101, 50, 15, 5 }, { 40, 101, 70, 15, -15 }, { std::nullopt, 101, 50, 15, std::nullopt },
        { 40, 102, 50, std::nullopt, std::nullopt }, // not in the latency table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fs);
        pings->answers = { c.direct, c.direct, c.direct };
        target.proxiedRtt = c.proxied;
        target.fsId = c.fs;
        const auto result = measure({});
        EXPECT_EQ(result.fsToDatacenterLatency, c.latency);
        EXPECT_EQ(result.improvementRtt, c.improvement);
    }
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] FS #102 to DC #7 latency is missing", 4), 1);
}

TEST_F(QualityMeasurementTest, DestinationOutsideEveryDatacenterOrOverIpv6)
{
    for (const char* address : { "192.0.2.1", "2001:db8::1" }) {
        SCOPED_TRACE(address);
        LogKeeper::clear();
        *pings = {};
        pings->answers = { 20, 20, 20 };
        target.dsAddress = QHostAddress(QString::fromLatin1(address));
        const auto result = measure({ 0 });
        EXPECT_EQ(result.directRtt, (Rtt { 20, 20, 20 }));
        EXPECT_FALSE(result.fsToDatacenterLatency);
        EXPECT_FALSE(result.improvementRtt);
        EXPECT_EQ(LogKeeper::count("[QualityMeasurement] DS is not within a DC, skipping latency calculation", 4), 1);
        EXPECT_EQ(LogKeeper::count("[QualityMeasurement] DS is within DC", 4), 0);
    }
}

TEST_F(QualityMeasurementTest, WithoutRuntimeOrMapItEndsInsideStart)
{
    // No client base at all, then a runtime without a network map.
    for (bool withClient : { false, true }) {
        SCOPED_TRACE(withClient);
        if (withClient) {
            startClient();
            map.reset();
        }
        LogKeeper::clear();
        const auto result = measure({ 0 });
        EXPECT_TRUE(lastEndedInStart);
        EXPECT_FALSE(result.directRtt);
        EXPECT_TRUE(pings->made.empty()) << "the other methods are not tried";
        EXPECT_EQ(LogKeeper::count(withClient ? "[QualityMeasurement] Network map is undefined"
                                              : "[QualityMeasurement] Client base undefined",
                      0),
            1);
    }
}

TEST_F(QualityMeasurementTest, AStoppingRuntimeEndsTheWaitForTheBridgeQuestion)
{
    startClient();
    map->client[{ 0, 11 }] = { 30, std::nullopt };
    map->gate.close();
    QualityMeasurement measurement(target, nullptr, environment);
    QSignalSpy finished(&measurement, &QualityMeasurement::finished);
    // The runtime begins to stop while the measurement waits for the held question.
    std::thread stopper([&] {
        map->gate.awaitArrivals(1);
        client->stop();
    });
    measurement.start({ 0 });
    ASSERT_EQ(finished.count(), 1) << "start returned: the wait ended";
    EXPECT_FALSE(finished.front().front().value<Result>().directRtt);
    EXPECT_TRUE(pings->made.empty());
    map->gate.release();
    stopper.join();
    waitUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(finished.count(), 1);

    // Already stopped before the start: the question is never asked.
    QualityMeasurement late(target, nullptr, environment);
    QSignalSpy lateFinished(&late, &QualityMeasurement::finished);
    late.start({ 0 });
    EXPECT_EQ(lateFinished.count(), 1);
}

TEST_F(QualityMeasurementTest, SecondStartOnlyWarns)
{
    pings->answers = { 20, 20, 20 };
    QualityMeasurement measurement(target, nullptr, environment);
    QSignalSpy finished(&measurement, &QualityMeasurement::finished);
    measurement.start({});
    measurement.start({});
    EXPECT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    measurement.start({});
    waitUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(LogKeeper::count("[QualityMeasurement] Already started", 1), 2);
}

TEST_F(QualityMeasurementTest, ConnectionGivesItsOriginalDestinationUnmapped)
{
    libbrevano::CreateConnectionArgs args;
    args.protocol = libbrevano::CONNECTION_PROTOCOL_TCP;
    auto connection = testsupport::stubConnection(5, nullptr, 4242, std::nullopt, args);
    connection->remote_address = boost::asio::ip::make_address("::ffff:10.2.3.4");
    connection->remote_port = 27015;
    connection->add_rtt_sample(33);
    QualityMeasurement measurement(*connection, nullptr, environment);
    QSignalSpy finished(&measurement, &QualityMeasurement::finished);
    pings->answers = { 20, 20, 20 };
    measurement.start({});
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(pings->made, std::vector<std::string> { "tcp 27015" }) << "a TCP connection is pinged over TCP";
    EXPECT_EQ(pings->targets, std::vector<QHostAddress>(3, QHostAddress(QStringLiteral("10.2.3.4"))));
}

} // namespace
