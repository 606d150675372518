#include "ndisapi/FrameBuilder.h"

#include <ndisapi/driver.h>
#include <ndisapi/ndisapi.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace ndisapi;

namespace {

const std::wstring instance = L"NDBREVNO";

struct DriverFixture : ::testing::Test {
    std::shared_ptr<Driver> driver = Driver::load(instance);
    MemoryPort port;
    ADAPTER_HANDLE adapter = driver->addAdapter({ "eth0", { 2, 0, 0, 0, 0, 1 }, 1500 }, &port);
    CNdisApi api { instance };

    void TearDown() override { Driver::unload(instance); }

    void tunnel()
    {
        const ADAPTER_MODE mode { adapter, MSTCP_FLAG_SENT_TUNNEL | MSTCP_FLAG_RECV_TUNNEL };
        ASSERT_TRUE(api.SetAdapterMode(&mode));
    }
};

STATIC_FILTER passDestination(const std::uint8_t (&address)[4], const std::uint8_t (&mask)[4])
{
    STATIC_FILTER entry {};
    entry.direction = PACKET_FLAG_ON_SEND;
    entry.action = FILTER_PACKET_PASS;
    entry.validFields = NETWORK_LAYER_VALID;
    entry.network.selector = IPV4;
    entry.network.ipv4.validFields = IP_FILTER_DEST_ADDRESS;
    entry.network.ipv4.destination.type = IP_SUBNET_TYPE;
    std::memcpy(entry.network.ipv4.destination.address, address, 4);
    std::memcpy(entry.network.ipv4.destination.mask, mask, 4);
    return entry;
}

STATIC_FILTER redirectProtocol(std::uint32_t family, std::uint8_t protocol)
{
    STATIC_FILTER entry {};
    entry.direction = PACKET_FLAG_ON_SEND_RECEIVE;
    entry.action = FILTER_PACKET_REDIRECT;
    entry.validFields = NETWORK_LAYER_VALID;
    entry.network.selector = family;
    auto& ip = family == IPV4 ? entry.network.ipv4.validFields : entry.network.ipv6.validFields;
    ip = IP_FILTER_PROTOCOL;
    (family == IPV4 ? entry.network.ipv4.protocol : entry.network.ipv6.protocol) = protocol;
    return entry;
}

STATIC_FILTER redirectDnsPort(std::uint32_t direction)
{
    STATIC_FILTER entry = redirectProtocol(IPV4, 17);
    entry.direction = direction;
    entry.validFields |= TRANSPORT_LAYER_VALID;
    entry.transport.selector = TCPUDP;
    auto& ports = entry.transport.tcpUdp;
    ports.validFields = direction == PACKET_FLAG_ON_SEND ? TCPUDP_DEST_PORT : TCPUDP_SRC_PORT;
    (direction == PACKET_FLAG_ON_SEND ? ports.destinationPort : ports.sourcePort) = { 53, 53 };
    return entry;
}

void install(const CNdisApi& api, const std::vector<STATIC_FILTER>& entries)
{
    std::vector<std::uint8_t> storage(staticFilterTableSize(std::uint32_t(entries.size())));
    auto* table = reinterpret_cast<STATIC_FILTER_TABLE*>(storage.data());
    table->tableSize = std::uint32_t(entries.size());
    std::memcpy(table->entries, entries.data(), entries.size() * sizeof(STATIC_FILTER));
    ASSERT_TRUE(api.SetPacketFilterTable(table));
}

} // namespace

// The table decides in order, first match wins, and what matches nothing passes.
TEST_F(DriverFixture, FilterTableFirstMatchDecidesAndTheRestPasses)
{
    tunnel();
    const std::uint8_t tenNet[4] = { 10, 0, 0, 0 }, tenMask[4] = { 255, 0, 0, 0 };
    const std::uint8_t host[4] = { 203, 0, 113, 7 }, hostMask[4] = { 255, 255, 255, 255 };
    STATIC_FILTER dropHost = passDestination(host, hostMask);
    dropHost.action = FILTER_PACKET_DROP;
    install(api,
        { redirectDnsPort(PACKET_FLAG_ON_SEND), redirectDnsPort(PACKET_FLAG_ON_RECEIVE),
            passDestination(tenNet, tenMask), dropHost, redirectProtocol(IPV4, 6), redirectProtocol(IPV6, 17) });

    enum Outcome { Queued, Wire, Stack, Gone };
    struct Case {
        const char* what;
        frames::FrameSpec spec;
        bool outbound;
        Outcome outcome;
    };
    frames::FrameSpec dnsToPrivate;
    dnsToPrivate.destination = "10.0.0.53";
    dnsToPrivate.destinationPort = 53;
    frames::FrameSpec dnsAnswer;
    dnsAnswer.source = "10.0.0.53";
    dnsAnswer.destination = "10.1.0.2";
    dnsAnswer.sourcePort = 53;
    frames::FrameSpec tcpToPrivate;
    tcpToPrivate.protocol = 6;
    tcpToPrivate.destination = "10.9.9.9";
    frames::FrameSpec tcpOut;
    tcpOut.protocol = 6;
    frames::FrameSpec tcpIn = tcpOut;
    std::swap(tcpIn.source, tcpIn.destination);
    frames::FrameSpec udpOut;
    frames::FrameSpec toDroppedHost;
    toDroppedHost.protocol = 6;
    toDroppedHost.destination = "203.0.113.7";
    frames::FrameSpec udp6;
    udp6.source = "2001:db8::2";
    udp6.destination = "2a00::9";
    frames::FrameSpec tcp6 = udp6;
    tcp6.protocol = 6;

    const Case cases[] = {
        { "DNS query to a private address, before the pass entry", dnsToPrivate, true, Queued },
        { "DNS answer by source port", dnsAnswer, false, Queued },
        { "TCP to a private address passes", tcpToPrivate, true, Wire },
        { "TCP to a public address", tcpOut, true, Queued },
        { "inbound TCP", tcpIn, false, Queued },
        { "IPv4 UDP not named", udpOut, true, Wire },
        { "dropped host", toDroppedHost, true, Gone },
        { "IPv6 UDP", udp6, true, Queued },
        { "IPv6 TCP not named", tcp6, false, Stack },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.clear();
        ASSERT_TRUE(api.FlushAdapterPacketQueue(adapter));
        const frames::Bytes frame = frames::build(c.spec);
        if (c.outbound)
            driver->systemSends(adapter, frame.data(), frame.size());
        else
            driver->wireDelivers(adapter, frame.data(), frame.size());
        EXPECT_EQ(driver->queued(adapter), c.outcome == Queued ? 1u : 0u);
        EXPECT_EQ(port.wire().size(), c.outcome == Wire ? 1u : 0u);
        EXPECT_EQ(port.stack().size(), c.outcome == Stack ? 1u : 0u);
    }
}

// Queued frames signal the adapter's event, come out in order with their directions, and the
// sends reach the wire and the stack; without tunnel mode nothing is queued.
TEST_F(DriverFixture, ReadsInOrderSignalsAndSends)
{
    const frames::Bytes out = frames::build({});
    frames::FrameSpec inSpec;
    inSpec.source = "203.0.113.9";
    inSpec.destination = "10.1.0.2";
    const frames::Bytes in = frames::build(inSpec);

    driver->systemSends(adapter, out.data(), out.size());
    EXPECT_EQ(driver->queued(adapter), 0u);
    EXPECT_EQ(port.wire().size(), 1u);

    auto event = std::make_shared<Event>();
    ASSERT_TRUE(api.SetPacketEvent(adapter, event));
    tunnel();
    for (int i = 0; i < 3; ++i) {
        driver->systemSends(adapter, out.data(), out.size());
        driver->wireDelivers(adapter, in.data(), in.size());
    }
    EXPECT_TRUE(event->isSet());
    Event* events[] = { event.get() };
    EXPECT_EQ(waitForAny(events, 1, 0), 0);

    std::vector<INTERMEDIATE_BUFFER> buffers(4);
    std::vector<std::uint8_t> storage(ethMRequestSize(4));
    auto* request = reinterpret_cast<ETH_M_REQUEST*>(storage.data());
    request->adapter = adapter;
    request->packetsNumber = 4;
    for (int i = 0; i < 4; ++i)
        request->packets[i].buffer = &buffers[i];
    ASSERT_TRUE(api.ReadPackets(request));
    ASSERT_EQ(request->packetsSuccess, 4u);
    for (int i = 0; i < 4; ++i) {
        const auto flags = buffers[i].deviceFlags; // a packed field: read by value, never bound
        EXPECT_EQ(flags, i % 2 == 0 ? PACKET_FLAG_ON_SEND : PACKET_FLAG_ON_RECEIVE);
        const frames::Bytes& expected = i % 2 == 0 ? out : in;
        EXPECT_EQ(frames::Bytes(buffers[i].buffer, buffers[i].buffer + buffers[i].length), expected);
    }
    ASSERT_TRUE(api.ReadPackets(request));
    EXPECT_EQ(request->packetsSuccess, 2u);
    ASSERT_TRUE(api.ReadPackets(request));
    EXPECT_EQ(request->packetsSuccess, 0u);

    port.clear();
    request->packetsNumber = 2;
    ASSERT_TRUE(api.SendPacketsToMstcp(request));
    const ETH_REQUEST single { adapter, { &buffers[0] } };
    ASSERT_TRUE(api.SendPacketToAdapter(&single));
    EXPECT_EQ(port.stack().size(), 2u);
    EXPECT_EQ(port.wire().size(), 1u);

    driver->setFailing(Call::SendToMstcp, true);
    EXPECT_FALSE(api.SendPacketToMstcp(&single));
}

// A closed API hands its adapters back: plain mode, nothing queued, frames flow again.
TEST_F(DriverFixture, ClosingTheApiReleasesItsAdapters)
{
    {
        CNdisApi other { instance };
        const ADAPTER_MODE mode { adapter, MSTCP_FLAG_SENT_TUNNEL };
        ASSERT_TRUE(other.SetAdapterMode(&mode));
        const frames::Bytes out = frames::build({});
        driver->systemSends(adapter, out.data(), out.size());
        EXPECT_EQ(driver->queued(adapter), 1u);
    }
    EXPECT_EQ(driver->adapterMode(adapter), 0u);
    EXPECT_EQ(driver->queued(adapter), 0u);
    EXPECT_FALSE(CNdisApi(L"OTHER").IsDriverLoaded());
    EXPECT_TRUE(api.IsDriverLoaded());
}

// The adapter list change is signalled, and the list reports what was added.
TEST_F(DriverFixture, AdapterListAndItsChangeEvent)
{
    auto changed = std::make_shared<Event>();
    ASSERT_TRUE(api.SetAdapterListChangeEvent(changed));
    MemoryPort second;
    const ADAPTER_HANDLE other = driver->addAdapter({ "eth1", { 2, 0, 0, 0, 0, 2 }, 9000 }, &second);
    EXPECT_TRUE(changed->isSet());
    auto list = std::make_unique<TCP_AdapterList>();
    ASSERT_TRUE(api.GetTcpipBoundAdaptersInfo(list.get()));
    ASSERT_EQ(list->adapterCount, 2u);
    EXPECT_STREQ(list->adapterName[1], "eth1");
    EXPECT_EQ(list->adapterHandle[1], other);
    EXPECT_EQ(list->mtu[1], 9000);
    EXPECT_EQ(list->currentAddress[1][5], 2);
}

// The library's recalculations give checksums a byte-by-byte reference accepts.
TEST_F(DriverFixture, ChecksumRecalculationAfterRewrite)
{
    for (std::uint8_t protocol : { std::uint8_t(6), std::uint8_t(17) }) {
        SCOPED_TRACE(int(protocol));
        frames::FrameSpec spec;
        spec.protocol = protocol;
        spec.payload = { 1, 2, 3, 4, 5 };
        frames::Bytes frame = frames::build(spec);
        frame[14 + 16] = 198; // new destination, checksums now stale
        frame[frames::transportOffset(frame) + 3] ^= 0x55;
        ASSERT_FALSE(frames::checksumsValid(frame));
        INTERMEDIATE_BUFFER buffer {};
        buffer.length = std::uint32_t(frame.size());
        std::memcpy(buffer.buffer, frame.data(), frame.size());
        ASSERT_TRUE(
            protocol == 6 ? CNdisApi::RecalculateTCPChecksum(&buffer) : CNdisApi::RecalculateUDPChecksum(&buffer));
        ASSERT_TRUE(CNdisApi::RecalculateIPChecksum(&buffer));
        EXPECT_TRUE(frames::checksumsValid(frames::Bytes(buffer.buffer, buffer.buffer + buffer.length)));
    }
}
