// The connection record on its own: RTT statistics and jitter, the byte-rate meter, the spike
// detector, what construction reads from the create-connection arguments, and the live count.
#include "monitoring/connection/Connection.h"
#include "monitoring/connection/ConnectionTuple.h"
#include "proxy/closers/ProxyConnOwner.h"
#include "support/LogKeeper.h"
#include "support/StubBridgePool.h"

#include <gtest/gtest.h>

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
    BytesPerSecondMeter meter;
    for (std::int64_t s = t - 5; s < t; ++s)
        meter.add(1000, s);
    EXPECT_EQ(meter.rate(t), 1000u);

    BytesPerSecondMeter busy;
    for (std::int64_t s = t - 5; s <= t; ++s)
        busy.add(1000, s);
    EXPECT_EQ(busy.rate(t), 800u) << "the ring holds t-4 .. t and the current second never counts";

    EXPECT_EQ(meter.rate(t + 6), 0u) << "nothing for more than five seconds";

    BytesPerSecondMeter split;
    split.add(300, t - 1);
    split.add(200, t - 1);
    EXPECT_EQ(split.rate(t), 100u);
}

TEST(Connection, SpikeDetector)
{
    SpikeDetector detector;
    EXPECT_FALSE(detector.check(500)) << "the first call only arms it";
    EXPECT_FALSE(detector.check(20));
    EXPECT_FALSE(detector.check(22));
    EXPECT_FALSE(detector.check(500)) << "fewer than three stored samples";
    // Armed, then `count` samples of `rtt`.
    const auto primed = [](int count, int rtt) {
        SpikeDetector d;
        d.check(0);
        for (int i = 0; i < count; ++i)
            EXPECT_FALSE(d.check(rtt));
        return d;
    };
    EXPECT_FALSE(primed(4, 20).check(23)) << "mean 20, deviation 0: 23 is not above 23";
    EXPECT_TRUE(primed(4, 20).check(24));
    EXPECT_TRUE(primed(3, 20).check(24)) << "three stored samples are enough";
    // The ring keeps ten: after ten 40s the earlier 20s no longer count.
    auto later = primed(4, 20);
    for (int i = 0; i < 10; ++i)
        later.check(40);
    EXPECT_FALSE(later.check(43));
    auto again = primed(4, 20);
    for (int i = 0; i < 10; ++i)
        again.check(40);
    EXPECT_TRUE(again.check(44));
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
