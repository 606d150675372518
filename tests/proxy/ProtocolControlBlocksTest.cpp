// The control-block table on its own: keys, the NetFilter datagram hand-off with its bound and
// its wake-ups, and the logging duration a connection gets from its app's rules.
#include "proxy/redirection/ProtocolControlBlocks.h"
#include "account/InitialData.h"
#include "catalogue/App.h"
#include "catalogue/ProxyRuleSet.h"
#include "proxy/LocalServer.h"
#include "proxy/closers/ProxyConnOwner.h"
#include "proxy/redirection/BridgePoolClosing.h"

#include <boost/asio/executor_work_guard.hpp>

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <thread>

namespace {

namespace ip = boost::asio::ip;

sockaddr_in remoteOf()
{
    sockaddr_in remote {};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(3074);
    remote.sin_addr.s_addr = htonl(0x0a010101);
    return remote;
}

QueuedDatagramPtr datagram(std::uint16_t port, std::size_t size = 4)
{
    const auto remote = remoteOf();
    const std::string payload(size, 'x');
    return makeQueuedDatagram(4, port, &remote, payload.data(), payload.size());
}

// Hands off `payload` from app port `port`, from the caller's buffer.
UpstreamHandOff handOff(const std::shared_ptr<ProtocolControlBlocks>& table, boost::asio::io_context& io,
    std::uint16_t port, const std::string& payload = "xxxx")
{
    const auto remote = remoteOf();
    const UpstreamDatagram datagram { 4, port, &remote, reinterpret_cast<const std::uint8_t*>(payload.data()),
        payload.size() };
    return queueUpstreamDatagram(table, datagram, io);
}

TEST(ProtocolControlBlocks, KeysTellFamiliesAndRemoteAddressesApart)
{
    ProtocolControlBlocks table;
    table.tcp_table[{ 1, 5000 }].endpoint_id = 1;
    table.tcp_table[{ 0, 5000 }].endpoint_id = 2;
    EXPECT_EQ(table.tcp_table.size(), 2u) << "IPv4 and IPv6 from the same port are two blocks";

    table.udp_table[{ 5000, ip::make_address("10.1.1.1") }].endpoint_id = 1;
    table.udp_table[{ 5000, ip::make_address("10.1.1.2") }].endpoint_id = 2;
    table.udp_table[{ 5000, ip::make_address("10.1.1.1") }].endpoint_id = 3;
    EXPECT_EQ(table.udp_table.size(), 2u) << "two remote addresses of one port are two flows";
    table.udp_table[{ 5000, ip::make_address("10.1.1.1"), 27015 }].endpoint_id = 4;
    table.udp_table[{ 5000, ip::make_address("10.1.1.1"), 27016 }].endpoint_id = 5;
    EXPECT_EQ(table.udp_table.size(), 4u) << "and so are two ports of one server";

    auto scoped = ip::make_address_v6("fe80::1");
    scoped.scope_id(3);
    const UdpFlowKey plain { 1, ip::make_address("fe80::1") };
    const UdpFlowKey withScope { 1, scoped };
    EXPECT_FALSE(plain == withScope);
    EXPECT_FALSE(
        (UdpFlowKey { 1, ip::make_address("::ffff:10.1.1.1") } == UdpFlowKey { 1, ip::make_address("10.1.1.1") }));
    EXPECT_TRUE(UdpControlBlock().creation_lock) << "every block has its creation lock";
}

// As long as one relay datagram carries, and no longer.
TEST(ProtocolControlBlocks, DatagramBlocksHoldAtMostWhatARelayDatagramCarries)
{
    constexpr std::size_t most = ProtocolControlBlocks::maxDatagramPayload;
    static_assert(most == 65491);
    auto largest = datagram(1, most);
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->length, most);
    EXPECT_EQ(largest->payload, reinterpret_cast<std::uint8_t*>(largest.get() + 1));
    EXPECT_EQ(largest->payload[most - 1], 'x');
    EXPECT_FALSE(datagram(1, most + 1));
}

TEST(ProtocolControlBlocks, QueueHoldsAtMost1024AndWakesTheReaderWhenItFills)
{
    auto io = std::make_shared<boost::asio::io_context>();
    auto table = std::make_shared<ProtocolControlBlocks>();
    int wakeUps = 0;
    table->datagram_queued = [&] { ++wakeUps; };

    for (std::uint16_t i = 0; i < 1024; ++i)
        ASSERT_EQ(handOff(table, *io, i), UpstreamHandOff::Queued) << i;
    EXPECT_EQ(handOff(table, *io, 1024), UpstreamHandOff::QueueFull) << "the 1025th is refused";
    EXPECT_EQ(table->datagram_queue.size(), 1024u);
    io->run();
    io->restart();
    EXPECT_EQ(wakeUps, 1) << "only the push that found the queue empty wakes the reader";

    table->datagram_queue.clear();
    ASSERT_EQ(handOff(table, *io, 7), UpstreamHandOff::Queued);
    io->run();
    EXPECT_EQ(wakeUps, 2) << "a queue that empties and fills again wakes it again";
    EXPECT_EQ(table->datagram_queue.front()->local_port, 7);
}

// A datagram leaves from the caller's buffer only while nothing waits or is being served, and is
// copied when it must wait: a flow's datagrams keep their order either way.
TEST(ProtocolControlBlocks, HandOffSendsAtOnceOnlyWhenNothingWaitsAndCopiesWhatWaits)
{
    auto io = std::make_shared<boost::asio::io_context>();
    auto table = std::make_shared<ProtocolControlBlocks>();
    table->datagram_queued = [] {};
    std::vector<std::string> sent;
    bool refuse = false;
    table->datagram_sent_now = [&](const UpstreamDatagram& datagram) {
        if (refuse)
            return false;
        sent.emplace_back(reinterpret_cast<const char*>(datagram.payload), datagram.length);
        return true;
    };

    EXPECT_EQ(handOff(table, *io, 1, "first"), UpstreamHandOff::Sent);
    refuse = true;
    std::string buffer = "second";
    EXPECT_EQ(handOff(table, *io, 1, buffer), UpstreamHandOff::Queued) << "refused: queued";
    buffer.assign("gone!!");
    refuse = false;
    EXPECT_EQ(handOff(table, *io, 1, "third"), UpstreamHandOff::Queued) << "behind the one that waits";
    EXPECT_EQ(sent, (std::vector<std::string> { "first" }));
    ASSERT_EQ(table->datagram_queue.size(), 2u);
    const auto& waiting = *table->datagram_queue.front();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(waiting.payload), waiting.length), "second")
        << "the queue holds its own copy";
    EXPECT_EQ(ntohs(reinterpret_cast<const sockaddr_in*>(waiting.remote_address.data())->sin_port), 3074);

    table->datagram_queue.clear();
    table->datagram_serving = true;
    EXPECT_EQ(handOff(table, *io, 1, "fourth"), UpstreamHandOff::Queued) << "one is being served";
    table->datagram_queue.clear();
    table->datagram_serving = false;
    EXPECT_EQ(handOff(table, *io, 1, "fifth"), UpstreamHandOff::Sent);
    EXPECT_EQ(sent, (std::vector<std::string> { "first", "fifth" }));
}

TEST(ProtocolControlBlocks, HandOffOnTheIoThreadRunsAtOnce)
{
    auto io = std::make_shared<boost::asio::io_context>();
    auto table = std::make_shared<ProtocolControlBlocks>();
    std::vector<std::string> order;
    table->datagram_queued = [&] { order.push_back("woken"); };
    boost::asio::post(*io, [&] {
        handOff(table, *io, 1);
        order.push_back("returned");
    });
    io->run();
    EXPECT_EQ(order, (std::vector<std::string> { "woken", "returned" }));
}

// Records the reasons it is closed with, into a list shared by several pools.
class RecordingPool : public libbrevano::BridgePool {
public:
    RecordingPool(std::uint32_t id, std::vector<std::string>& closes)
        : BridgePool(id, {})
        , closes(closes)
    {
    }
    int start(const void*, std::size_t) override { return 0; }
    int send_payload(const void*, std::size_t) override { return 0; }
    void send_tcp_fin() override { }
    void send_tcp_rst() override { }
    void suspend_downstream(int) override { }
    void close(const std::string& reason) override { closes.push_back(std::to_string(id) + " " + reason); }
    std::shared_ptr<const libbrevano::FinalServer> get_fs() const override { return nullptr; }
    std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> get_sockets() const override { return {}; }
    std::int32_t protocol() const override { return 4; }
    std::string close_reason() const override { return {}; }

private:
    std::vector<std::string>& closes;
};

TEST(ProtocolControlBlocks, BridgePoolsCloseOnTheIoThreadInOrder)
{
    boost::asio::io_context io;
    std::vector<std::string> closes;
    std::vector<std::shared_ptr<libbrevano::BridgePool>> pools { std::make_shared<RecordingPool>(1, closes),
        std::make_shared<RecordingPool>(2, closes) };
    std::weak_ptr<libbrevano::BridgePool> first = pools.front();
    std::thread([&] { closeBridgePoolsOnIoThread(io.get_executor(), pools, "app socket closed"); }).join();
    pools.clear();
    EXPECT_TRUE(closes.empty()) << "posted from another thread";
    EXPECT_FALSE(first.expired()) << "the task holds the pools until it has run";
    io.run();
    EXPECT_EQ(closes, (std::vector<std::string> { "1 app socket closed", "2 app socket closed" }));
    EXPECT_TRUE(first.expired());

    io.restart();
    boost::asio::post(io, [&] {
        closeBridgePoolsOnIoThread(
            io.get_executor(), { std::make_shared<RecordingPool>(3, closes) }, "Detached connection timeout");
        closes.push_back("returned");
    });
    io.run();
    EXPECT_EQ(closes.back(), "returned") << "on the I/O thread it runs at once";
    EXPECT_EQ(closes[2], "3 Detached connection timeout");
}

TEST(ProtocolControlBlocks, LoggingDurationComesFromTheFirstMatchingRule)
{
    QObject owner;
    auto record = std::make_shared<libbrevano::AppRecord>();
    AppDescriptor descriptor;
    descriptor.record = record;
    descriptor.id = 7;
    descriptor.finalServerIds = { 101 };
    const auto datacenters = std::make_shared<DatacenterTable>();
    const QString rules = "proxify { }\n"
                          "logconnection tcp { remote_port: 1000-2000; duration: 30s; }\n"
                          "logconnection ipv6 { duration: 40s; }\n"
                          "logconnection { local_port: 5000; file: launcher*.exe; duration: 50s; }\n"
                          "logconnection udp { duration: 60s; }\n";
    App app(descriptor, datacenters, parseAppRules(7, rules, datacenters, std::make_shared<IpGroupTable>()), &owner);
    App plain(descriptor, datacenters, parseAppRules(7, "proxify { }", datacenters, std::make_shared<IpGroupTable>()),
        &owner);

    struct Case {
        std::uint8_t protocol;
        const char* remote;
        std::uint16_t localPort, remotePort;
        std::wstring file;
        std::optional<std::int64_t> duration;
    };
    const Case cases[] = {
        { 6, "10.1.1.1", 4000, 1500, L"game.exe", 30 },
        { 6, "10.1.1.1", 4000, 2500, L"game.exe", std::nullopt },
        { 6, "2001:db8::1", 4000, 2500, L"game.exe", 40 },
        { 6, "::ffff:10.1.1.1", 4000, 2500, L"game.exe", std::nullopt }, // matched as IPv4
        { 6, "10.1.1.1", 5000, 2500, L"launcher_x.exe", 50 },
        { 6, "10.1.1.1", 5000, 2500, L"game.exe", std::nullopt },
        { 17, "10.1.1.1", 5000, 1500, L"game.exe", 60 },
    };
    for (const auto& c : cases) {
        const auto tuple = ConnectionTuple::fromAddresses(
            c.protocol, c.localPort, c.remotePort, ip::make_address("127.0.0.1"), ip::make_address(c.remote));
        ProxyConnOwner who;
        who.processName = c.file;
        EXPECT_EQ(loggingDuration(app, tuple, &who), c.duration) << c.remote << ":" << c.remotePort;
        EXPECT_EQ(loggingDuration(plain, tuple, &who), std::nullopt) << "an app without such rules";
    }
}

} // namespace
