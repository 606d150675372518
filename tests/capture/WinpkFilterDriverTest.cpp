#include "LogKeeper.h"
#include "capture/winpkf/FrameBatch.h"
#include "capture/winpkf/PacketFilterTable.h"
#include "capture/winpkf/WinpkFilter.h"
#include "ndisapi/FrameBuilder.h"

#include <ndisapi/driver.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>

using namespace ndisapi;
using testsupport::LogKeeper;

namespace {

struct WinpkFilterFixture : ::testing::Test {
    std::shared_ptr<Driver> driver = Driver::load(WinpkFilter::instanceName);
    MemoryPort first, second, third;

    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
    }
    void TearDown() override { Driver::unload(WinpkFilter::instanceName); }
};

std::uint32_t ipv4(const char* text)
{
    std::uint32_t address;
    inet_pton(AF_INET, text, &address);
    return address;
}

} // namespace

// An adapter without a hardware address is skipped; the others are tunnelled in the driver's
// order, and a failed one is logged and left out.
TEST_F(WinpkFilterFixture, AdaptersSkipUnsetAddressesAndReportFailures)
{
    const ADAPTER_HANDLE a = driver->addAdapter({ "eth0", { 2, 0, 0, 0, 0, 1 } }, &first);
    const ADAPTER_HANDLE b = driver->addAdapter({ "unset", { 0, 0, 0, 0, 0, 0 } }, &second);
    const ADAPTER_HANDLE c = driver->addAdapter({ "eth2", { 2, 0, 0, 0, 0, 3 } }, &third);
    {
        WinpkFilter filter;
        const Adapters adapters = filter.adapters();
        ASSERT_EQ(adapters.size(), 2);
        EXPECT_EQ(adapters[0]->handle(), a);
        EXPECT_EQ(adapters[1]->handle(), c);
        EXPECT_EQ(LogKeeper::count("[Proxy] Network adapter 1 won't be processed because MAC is not configured"), 1);
        EXPECT_EQ(driver->adapterMode(a), MSTCP_FLAG_SENT_TUNNEL | MSTCP_FLAG_RECV_TUNNEL);
        EXPECT_EQ(driver->adapterMode(b), 0u);
        EXPECT_EQ(driver->packetEvent(c).get(), adapters[1]->packetEvent());

        driver->setFailing(Call::SetAdapterMode, true);
        EXPECT_TRUE(filter.adapters().isEmpty());
        EXPECT_EQ(LogKeeper::count("Cannot initialize adapter 02:00:00:00:00:01 : Cannot set mode adapter mode", 0), 1);
        driver->setFailing(Call::SetAdapterMode, false);

        driver->setFailing(Call::GetTcpipBoundAdaptersInfo, true);
        EXPECT_TRUE(filter.adapters().isEmpty());
        EXPECT_EQ(filter.errorText(), "Cannot enumerate network adapters");
        driver->setFailing(Call::GetTcpipBoundAdaptersInfo, false);
        EXPECT_EQ(filter.adapters().size(), 2);
        EXPECT_EQ(filter.errorText(), "Cannot enumerate network adapters");
    }
    // Every adapter object went with the filter: events unregistered, tunnelling off.
    EXPECT_EQ(driver->adapterMode(a), 0u);
    EXPECT_EQ(driver->packetEvent(a), nullptr);
    EXPECT_EQ(driver->packetEvent(c), nullptr);
}

// A started adapter undoes its registration once; with the driver's API gone it only closes
// its event.
TEST_F(WinpkFilterFixture, AdapterCloseCallsTheDriverOnceOrNotAtAll)
{
    const ADAPTER_HANDLE a = driver->addAdapter({ "eth0", { 2, 0, 0, 0, 0, 1 } }, &first);
    auto filter = std::make_unique<WinpkFilter>();
    WinpkFilterAdapter* adapter = filter->adapters().value(0);
    ASSERT_NE(adapter, nullptr);
    const int events = driver->callCount(Call::SetPacketEvent);
    const int modes = driver->callCount(Call::SetAdapterMode);
    adapter->close();
    adapter->close();
    EXPECT_EQ(driver->callCount(Call::SetPacketEvent), events + 1);
    EXPECT_EQ(driver->callCount(Call::SetAdapterMode), modes + 1);
    EXPECT_EQ(driver->callCount(Call::FlushAdapterPacketQueue), 1);
    EXPECT_EQ(adapter->packetEvent(), nullptr);

    ASSERT_NE(filter->adapters().value(0), nullptr);
    auto api = filter->api();
    filter->releaseApi();
    const int before = driver->callCount(Call::SetAdapterMode);
    // Another owner keeps the API alive here; once it goes too, the adapters cannot reach it.
    std::weak_ptr<CNdisApi> gone = api;
    api.reset();
    ASSERT_TRUE(gone.expired());
    filter.reset();
    EXPECT_EQ(driver->callCount(Call::SetAdapterMode), before);
    EXPECT_EQ(driver->adapterMode(a), 0u); // the closed API handed the adapter back
}

// Batches: read slots bound to what was read, send batch capacity, flush to the right side
// in one call and empty afterwards.
TEST_F(WinpkFilterFixture, FrameBatches)
{
    const ADAPTER_HANDLE a = driver->addAdapter({ "eth0", { 2, 0, 0, 0, 0, 1 } }, &first);
    WinpkFilter filter;
    ASSERT_EQ(filter.adapters().size(), 1);
    const frames::Bytes frame = frames::build({});
    for (int i = 0; i < 12; ++i)
        driver->systemSends(a, frame.data(), frame.size());

    FrameReadBatch batch;
    ASSERT_TRUE(batch.read(*filter.api(), a));
    ASSERT_EQ(batch.count(), FrameReadBatch::slots);
    EXPECT_THROW(batch.frame(FrameReadBatch::slots), std::logic_error);

    FrameSendBatch stack(FrameSendBatch::ToStack), wire(FrameSendBatch::ToAdapter);
    for (std::uint32_t i = 0; i < batch.count(); ++i)
        (i < 3 ? stack : wire).enqueue(&batch.frame(i));
    for (std::uint32_t i = 0; i < 3; ++i)
        wire.enqueue(&batch.frame(i));
    try {
        wire.enqueue(&batch.frame(0));
        FAIL() << "a full batch took another frame";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No free space in the buffer to enqueue packet");
    }
    const int sends = driver->callCount(Call::SendToAdapter);
    EXPECT_EQ(wire.flush(*filter.api(), a), 1);
    EXPECT_EQ(stack.flush(*filter.api(), a), 1);
    EXPECT_EQ(driver->callCount(Call::SendToAdapter), sends + 1);
    EXPECT_EQ(first.wire().size(), 10u);
    EXPECT_EQ(first.stack().size(), 3u);
    EXPECT_EQ(wire.size(), 0u);
    EXPECT_EQ(wire.flush(*filter.api(), a), 1); // empty: no driver call
    EXPECT_EQ(driver->callCount(Call::SendToAdapter), sends + 1);

    ASSERT_TRUE(batch.read(*filter.api(), a));
    EXPECT_EQ(batch.count(), 2u);
    driver->setFailing(Call::ReadPackets, true);
    EXPECT_FALSE(batch.read(*filter.api(), a));
    EXPECT_EQ(batch.count(), 0u);
}

// The table at work on frames: which ones the program sees, which pass untouched.
TEST_F(WinpkFilterFixture, FilterTableHandsTcpAndUdpToTheProgramExceptSpecialDestinations)
{
    const ADAPTER_HANDLE a = driver->addAdapter({ "eth0", { 2, 0, 0, 0, 0, 1 } }, &first);
    WinpkFilter filter;
    ASSERT_EQ(filter.adapters().size(), 1);

    struct Case {
        const char* what;
        std::string destination;
        std::uint8_t protocol;
        std::uint16_t port;
        bool outbound;
        bool dnsOverride;
        bool include192168;
        bool seen;
    };
    const Case cases[] = {
        { "public UDP", "198.41.0.4", 17, 27015, true, false, true, true },
        { "public TCP", "198.41.0.4", 6, 443, true, false, true, true },
        { "private destination", "10.2.3.4", 6, 443, true, false, true, false },
        { "192.168 passes by default", "192.168.77.10", 17, 27015, true, false, true, false },
        { "192.168 seen when asked", "192.168.77.10", 17, 27015, true, false, false, true },
        { "IPv6 documentation prefix", "2001:db8::1", 17, 27015, true, false, true, false },
        { "public IPv6 TCP", "2a00:1450::1", 6, 443, true, false, true, true },
        { "inbound from a private source is seen", "10.2.3.4", 17, 27015, false, false, true, true },
        { "ICMP passes", "198.41.0.4", 1, 0, true, false, true, false },
        { "DNS to a private resolver, no override", "10.0.0.53", 17, 53, true, false, true, false },
        { "DNS to a private resolver, override on", "10.0.0.53", 17, 53, true, true, true, true },
        { "TCP DNS to a private resolver, override on", "10.0.0.53", 6, 53, true, true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(installPacketFilterTable(
                      *filter.api(), buildPacketFilterTable(c.dnsOverride ? ipv4("9.9.9.9") : 0, c.include192168)),
            1);
        first.clear();
        frames::FrameSpec spec;
        spec.protocol = c.protocol;
        spec.source = c.destination.find(':') != std::string::npos ? "2a00::2" : "100.127.0.2";
        spec.destination = c.destination;
        spec.destinationPort = c.port;
        spec.sourcePort = c.outbound ? 40000 : c.port;
        if (!c.outbound) {
            spec.source = c.destination;
            spec.destination = "100.127.0.2";
            spec.sourcePort = c.port == 53 ? 53 : c.port;
        }
        const frames::Bytes frame = frames::build(spec);
        FrameReadBatch batch;
        if (c.outbound)
            driver->systemSends(a, frame.data(), frame.size());
        else
            driver->wireDelivers(a, frame.data(), frame.size());
        ASSERT_TRUE(batch.read(*filter.api(), a));
        EXPECT_EQ(batch.count(), c.seen ? 1u : 0u);
        EXPECT_EQ(first.wire().size() + first.stack().size(), c.seen ? 0u : 1u);
    }
}

// The table's order is what makes it work: DNS entries first, pass entries, then the four
// hand-over entries in family and protocol order, then a catch-all pass.
TEST(PacketFilterTable, OrderAndCounts)
{
    for (bool dns : { false, true }) {
        for (bool include192168 : { false, true }) {
            SCOPED_TRACE(testing::Message() << dns << include192168);
            const auto entries = buildPacketFilterTable(dns ? ipv4("9.9.9.9") : 0, include192168);
            const std::size_t dnsEntries = dns ? 4 : 0;
            const std::size_t passEntries = 16 + (include192168 ? 1 : 0) + 14;
            ASSERT_EQ(entries.size(), dnsEntries + passEntries + 5);
            for (std::size_t i = 0; i < dnsEntries; ++i)
                EXPECT_EQ(entries[i].action, FILTER_PACKET_REDIRECT);
            for (std::size_t i = dnsEntries; i < dnsEntries + passEntries; ++i) {
                EXPECT_EQ(entries[i].action, FILTER_PACKET_PASS);
                EXPECT_EQ(entries[i].direction, PACKET_FLAG_ON_SEND);
            }
            const std::size_t handOver = dnsEntries + passEntries;
            const std::pair<std::uint32_t, std::uint8_t> expected[]
                = { { IPV4, 6 }, { IPV6, 6 }, { IPV4, 17 }, { IPV6, 17 } };
            for (std::size_t i = 0; i < 4; ++i) {
                const auto& entry = entries[handOver + i];
                EXPECT_EQ(entry.network.selector, expected[i].first);
                EXPECT_EQ(entry.network.selector == IPV4 ? entry.network.ipv4.protocol : entry.network.ipv6.protocol,
                    expected[i].second);
                EXPECT_EQ(entry.direction, PACKET_FLAG_ON_SEND_RECEIVE);
            }
            EXPECT_EQ(entries.back().validFields, 0u);
            EXPECT_EQ(entries.back().action, FILTER_PACKET_PASS);
        }
    }
}
