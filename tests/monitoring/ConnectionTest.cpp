// The connection record on its own: RTT statistics and jitter, the byte-rate meter, the spike
// detector, what construction reads from the create-connection arguments, and the live count.
#include "monitoring/connection/Connection.h"
#include "monitoring/connection/ConnectionTuple.h"
#include "proxy/closers/ProxyConnOwner.h"
#include "support/LogKeeper.h"
#include "support/StubBridgePool.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using testsupport::LogKeeper;

namespace {

std::shared_ptr<Connection> make(const libbrevano::CreateConnectionArgs& args = {}, std::uint32_t id = 9)
{
    return testsupport::stubConnection(id, nullptr, 0, std::nullopt, args);
}

TEST(Connection, RttStatisticsAndJitter)
{
    auto connection = make();
    std::int32_t min = -1, max = -1, avg = -1;
    EXPECT_FALSE(connection->rtt_summary(min, max, avg));
    EXPECT_EQ(min, -1) << "outputs stay untouched without a sample";
    EXPECT_EQ(connection->rtt_snapshot().avg, 0);
    EXPECT_FALSE(connection->last_rtt());

    connection->add_rtt_sample(30);
    EXPECT_EQ(connection->jitter_ms(), 0.0);
    connection->add_rtt_sample(46);
    EXPECT_DOUBLE_EQ(connection->jitter_ms(), 1.0);
    ASSERT_TRUE(connection->rtt_summary(min, max, avg));
    EXPECT_EQ(min, 30);
    EXPECT_EQ(max, 46);
    EXPECT_EQ(avg, 38);
    connection->add_rtt_sample(30);
    EXPECT_DOUBLE_EQ(connection->jitter_ms(), 1.9375);
    const auto snapshot = connection->rtt_snapshot();
    EXPECT_EQ(snapshot.min, 30);
    EXPECT_EQ(snapshot.max, 46);
    EXPECT_EQ(snapshot.avg, 35) << "106 / 3 truncated";
    EXPECT_EQ(snapshot.jitter, 1);
    EXPECT_EQ(snapshot.last, 30);
    EXPECT_EQ(connection->last_rtt(), 30);
}

TEST(Connection, ByteRateOverFiveCompleteSeconds)
{
    const std::int64_t t = 1000;
    struct Case {
        const char* what;
        std::vector<std::pair<std::int64_t, std::uint32_t>> fed; // second, bytes
        std::int64_t readAt;
        std::uint32_t rate;
    };
    const auto steady = [](std::int64_t from, std::int64_t to) {
        std::vector<std::pair<std::int64_t, std::uint32_t>> fed;
        for (auto s = from; s <= to; ++s)
            fed.emplace_back(s, 1000);
        return fed;
    };
    const Case cases[] = {
        { "t-5 .. t-1", steady(t - 5, t - 1), t, 1000 },
        { "steady traffic, also in the current second", steady(t - 30, t), t, 1000 },
        { "the current second never counts", steady(t, t), t, 0 },
        { "nothing for more than five seconds", steady(t - 20, t - 6), t, 0 },
        { "one second five back", { { t - 5, 5000 } }, t, 1000 },
        { "gaps count as silent seconds", { { t - 4, 1000 }, { t - 2, 1000 } }, t, 400 },
        { "several payloads in one second", { { t - 1, 300 }, { t - 1, 200 } }, t, 100 },
    };
    for (const auto& c : cases) {
        BytesPerSecondMeter meter;
        for (const auto& [second, bytes] : c.fed)
            meter.add(bytes, second);
        EXPECT_EQ(meter.rate(c.readAt), c.rate) << c.what;
    }
}

TEST(Connection, SpikeDetector)
{
    // Each row: the values fed after the arming call, and what the last call answers.
    struct Case {
        const char* what;
        std::vector<int> fed;
        bool spike;
    };
    const Case cases[] = {
        { "fewer than three stored samples", { 20, 22, 500 }, false },
        { "deviation 0: 23 is not above 23", { 20, 20, 20, 23 }, false },
        { "three stored samples are enough", { 20, 20, 20, 24 }, true },
        { "population deviation of 20,20,20,24 is sqrt 3: bar 29.196", { 20, 20, 20, 24, 29 }, false },
        { "30 is above the bar", { 20, 20, 20, 24, 30 }, true },
        { "after ten 40s the earlier 20s no longer count", { 20, 20, 20, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 43 },
            false },
        { "ten 40s", { 20, 20, 20, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 44 }, true },
        { "negative and zero values count", { 0, 0, -3, 0, 10 }, true },
    };
    for (const auto& c : cases) {
        SpikeDetector detector;
        EXPECT_FALSE(detector.check(500)) << "the first call only arms it";
        bool last = false;
        for (const int rtt : c.fed)
            last = detector.check(rtt);
        EXPECT_EQ(last, c.spike) << c.what;
    }
    SpikeDetector first;
    for (const int rtt : { 100, 20, 20, 20 })
        EXPECT_FALSE(first.check(rtt)) << "the 100 only arms";
}

TEST(Connection, ConstructionReadsArgumentsAndPool)
{
    struct Case {
        std::uint8_t choice;
        std::uint8_t community;
        std::int32_t mode;
        std::int32_t communityId;
    };
    const Case cases[] = {
        { libbrevano::FINAL_SERVER_CHOICE_STATIC, 0, 1, 0 },
        { libbrevano::FINAL_SERVER_CHOICE_REGION, 0, 4, 0 },
        { libbrevano::FINAL_SERVER_CHOICE_CONTINENTS, 0, 3, 0 },
        { libbrevano::FINAL_SERVER_CHOICE_NONE, 1, 2, 7 },
    };
    for (const auto& c : cases) {
        libbrevano::CreateConnectionArgs args;
        args.app.id = 7;
        args.app.community_server = c.community;
        args.protocol = 4;
        args.final_server.index = c.choice;
        auto connection = make(args, 33);
        EXPECT_EQ(connection->fs_selection_mode, c.mode) << int(c.choice);
        EXPECT_EQ(connection->community_server_id, c.communityId) << int(c.choice);
        EXPECT_EQ(connection->protocol, 4);
        EXPECT_EQ(connection->id, 33);
        EXPECT_EQ(connection->fs_id, 101);
        EXPECT_EQ(connection->uuid, QStringLiteral("12345678-9abc-def0-0123-456789abcdef"));
        EXPECT_FALSE(connection->uses_multi_internet);
        EXPECT_TRUE(std::holds_alternative<TcpPayloadQueue>(connection->payload_queue));
    }

    auto connection = make();
    connection->copyEndpoints(ConnectionTuple::fromAddresses(
        17, 50432, 3074, boost::asio::ip::make_address("10.0.0.2"), boost::asio::ip::make_address("::ffff:10.1.1.1")));
    EXPECT_EQ(connection->local_port, 50432);
    EXPECT_EQ(connection->remote_port, 3074);
    EXPECT_EQ(connection->remote_address_unmapped.to_string(), "10.1.1.1");
    EXPECT_EQ(unmapAddress(connection->remote_address).to_string(), "10.1.1.1");
    EXPECT_EQ(unmapAddress(boost::asio::ip::make_address("fe80::1")).to_string(), "fe80::1");
}

TEST(Connection, PoolWithoutFinalServerGivesIdZeroAndWarns)
{
    LogKeeper::install();
    LogKeeper::clear();
    auto pool = std::make_shared<testsupport::StubBridgePool>(12);
    pool->fs.reset();
    auto connection = testsupport::stubConnection(12, nullptr, 0, std::nullopt, {}, pool);
    EXPECT_EQ(connection->fs_id, 0);
    EXPECT_EQ(LogKeeper::count("[Connection #12] The bridge pool has no final server", 1), 1);
}

TEST(Connection, LiveCountIsLogged)
{
    LogKeeper::install();
    LogKeeper::clear();
    const auto before = Connection::instanceCount();
    std::string firstName;
    {
        auto first = make();
        auto second = make();
        firstName = first->instanceName();
        {
            auto third = make();
            EXPECT_EQ(Connection::instanceCount(), before + 3);
            EXPECT_EQ(LogKeeper::count(
                          "Constructed " + third->instanceName() + " (total: " + std::to_string(before + 3) + ")", 4),
                1);
        }
        EXPECT_EQ(Connection::instanceCount(), before + 2);
    }
    EXPECT_EQ(Connection::instanceCount(), before);
    EXPECT_EQ(firstName.rfind("Connection #", 0), 0u);
    EXPECT_EQ(LogKeeper::count("Destructed " + firstName + " (total: " + std::to_string(before) + ")", 4), 1)
        << "the first is released last";
}

} // namespace
