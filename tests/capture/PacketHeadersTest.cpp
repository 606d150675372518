#include "ChecksumReference.h"

#include "capture/packet/Checksum.h"
#include "capture/packet/MacAddress.h"
#include "capture/packet/PacketHeaders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::uint8_t v4Source[4] = { 192, 0, 2, 10 };
const std::uint8_t v4Destination[4] = { 198, 51, 100, 77 };
const std::uint8_t v6Source[16] = { 0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10 };
const std::uint8_t v6Destination[16] = { 0x20, 0x01, 0x0d, 0xb8, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x42, 0x01 };

struct FrameShape {
    bool ipv6 = false;
    std::uint8_t protocol = ip_protocol::tcp;
    std::size_t payload = 0;
    std::size_t ipv4Options = 0; // bytes, a multiple of 4
    Bytes extensions; // IPv6 extension headers, already chained to `protocol`
    std::uint8_t firstNextHeader = 0; // IPv6 next header when extensions are given
    std::size_t padding = 0; // Ethernet padding after the packet
};

// An Ethernet frame with random payload; checksum fields hold garbage.
Bytes buildFrame(const FrameShape& shape, std::mt19937& random)
{
    const std::size_t transportHeader = shape.protocol == ip_protocol::tcp ? 20 : 8;
    const std::size_t transportLength = transportHeader + shape.payload;
    Bytes frame(14, 0);
    for (int i = 0; i < 12; ++i)
        frame[i] = static_cast<std::uint8_t>(0x10 + i);
    storeBigEndian16(frame.data() + 12, shape.ipv6 ? etherTypeIpv6 : etherTypeIpv4);
    if (shape.ipv6) {
        Bytes ip(40, 0);
        ip[0] = 0x60;
        storeBigEndian16(ip.data() + 4, static_cast<std::uint16_t>(shape.extensions.size() + transportLength));
        ip[6] = shape.extensions.empty() ? shape.protocol : shape.firstNextHeader;
        ip[7] = 64;
        std::memcpy(ip.data() + 8, v6Source, 16);
        std::memcpy(ip.data() + 24, v6Destination, 16);
        frame.insert(frame.end(), ip.begin(), ip.end());
        frame.insert(frame.end(), shape.extensions.begin(), shape.extensions.end());
    } else {
        const std::size_t headerLength = 20 + shape.ipv4Options;
        Bytes ip(headerLength, 0);
        ip[0] = static_cast<std::uint8_t>(0x40 | (headerLength / 4));
        storeBigEndian16(ip.data() + 2, static_cast<std::uint16_t>(headerLength + transportLength));
        storeBigEndian16(ip.data() + 4, 0x1234);
        ip[6] = 0x40; // don't fragment
        ip[8] = 64;
        ip[9] = shape.protocol;
        ip[10] = 0xAB;
        ip[11] = 0xCD;
        std::memcpy(ip.data() + 12, v4Source, 4);
        std::memcpy(ip.data() + 16, v4Destination, 4);
        for (std::size_t i = 20; i < headerLength; ++i)
            ip[i] = 1; // NOP options
        frame.insert(frame.end(), ip.begin(), ip.end());
    }
    Bytes transport(transportLength);
    for (auto& byte : transport)
        byte = static_cast<std::uint8_t>(random());
    storeBigEndian16(transport.data(), 50000);
    storeBigEndian16(transport.data() + 2, 443);
    if (shape.protocol == ip_protocol::tcp)
        transport[12] = 0x50; // data offset 5
    else
        storeBigEndian16(transport.data() + 4, static_cast<std::uint16_t>(transportLength));
    frame.insert(frame.end(), transport.begin(), transport.end());
    frame.resize(frame.size() + shape.padding, 0);
    return frame;
}

std::uint16_t referenceFor(
    const IpPacketView& view, const std::uint8_t* transport, std::size_t length, std::uint8_t protocol)
{
    const std::size_t checksumOffset = protocol == ip_protocol::tcp ? 16 : 6;
    if (view.ipv4)
        return reference::transportChecksum(
            false, view.ipv4.source(), view.ipv4.destination(), protocol, transport, length, checksumOffset);
    return reference::transportChecksum(
        true, view.ipv6.source(), view.ipv6.destination(), protocol, transport, length, checksumOffset);
}

Bytes hopByHop(std::uint8_t next)
{
    return { next, 0, 1, 4, 0, 0, 0, 0 }; // PadN filling 8 bytes
}

} // namespace

TEST(PacketChecksum, TransportAndHeaderChecksumsMatchReference)
{
    std::mt19937 random(1500);
    for (const bool ipv6 : { false, true }) {
        for (const std::uint8_t protocol : { ip_protocol::tcp, ip_protocol::udp }) {
            for (const std::size_t payload : { 0, 1, 2, 3, 17, 100, 1001, 1432 }) {
                for (const bool withOptions : { false, true }) {
                    FrameShape shape { ipv6, protocol, payload };
                    if (withOptions && !ipv6)
                        shape.ipv4Options = 4;
                    if (withOptions && ipv6) {
                        shape.extensions = hopByHop(protocol);
                        shape.firstNextHeader = ip_protocol::hopByHop;
                    }
                    shape.padding = payload < 10 ? 6 : 0;
                    Bytes frame = buildFrame(shape, random);
                    SCOPED_TRACE(testing::Message() << (ipv6 ? "IPv6" : "IPv4") << " proto " << int(protocol)
                                                    << " payload " << payload << " options " << withOptions);

                    const IpPacketView view = IpPacketView::fromFrame(frame.data(), frame.size());
                    ASSERT_FALSE(view.empty());
                    const TransportLookup found = view.transport();
                    ASSERT_EQ(found.protocol, protocol);
                    const std::size_t transportLength = (protocol == ip_protocol::tcp ? 20 : 8) + payload;
                    ASSERT_EQ(found.available, transportLength);

                    if (protocol == ip_protocol::tcp) {
                        const TcpHeader tcp = view.tcpHeader();
                        ASSERT_TRUE(tcp);
                        EXPECT_EQ(view.tcpPayloadLength(tcp), payload);
                        if (ipv6)
                            view.ipv6.updateTcpChecksum(tcp);
                        else
                            view.ipv4.updateTcpAndIpChecksums(tcp);
                        EXPECT_EQ(tcp.checksum(), referenceFor(view, tcp.data(), transportLength, protocol));
                    } else {
                        const UdpHeader udp = view.udpHeader();
                        ASSERT_TRUE(udp);
                        EXPECT_EQ(udp.payloadLength(), payload);
                        if (ipv6) {
                            view.ipv6.updateUdpChecksum(udp);
                        } else {
                            view.ipv4.updateUdpChecksum(udp);
                            view.ipv4.updateChecksum();
                        }
                        EXPECT_EQ(udp.checksum(), referenceFor(view, udp.data(), transportLength, protocol));
                    }
                    if (view.ipv4) {
                        Bytes header(view.ipv4.data(), view.ipv4.data() + view.ipv4.headerLength());
                        header[10] = header[11] = 0;
                        EXPECT_EQ(view.ipv4.checksum(), reference::checksum(header));
                        // A correct header sums to all ones.
                        EXPECT_EQ(internetChecksum(view.ipv4.data(), view.ipv4.headerLength()), 0);
                    }
                }
            }
        }
    }
}

TEST(PacketChecksum, KnownHeaderAndOddByteAndFoldedForms)
{
    // A textbook IPv4 header whose checksum is 0xB861.
    Bytes header = { 0x45, 0x00, 0x00, 0x73, 0x00, 0x00, 0x40, 0x00, 0x40, 0x11, 0x00, 0x00, 0xc0, 0xa8, 0x00, 0x01,
        0xc0, 0xa8, 0x00, 0xc7 };
    Ipv4Header(header.data()).updateChecksum();
    EXPECT_EQ(loadBigEndian16(header.data() + 10), 0xB861);

    // An odd last byte is the high-order byte of a zero-padded word: ~0x0100 = 0xFEFF.
    const std::uint8_t odd[] = { 0x01 };
    const std::uint16_t sum = internetChecksum(odd, 1);
    std::uint8_t stored[2];
    std::memcpy(stored, &sum, 2);
    EXPECT_EQ(loadBigEndian16(stored), 0xFEFF);
    EXPECT_EQ(internetChecksum(nullptr, 0), 0xFFFF);

    // The 32-bit accumulation gives the same checksum as the 16-bit one for every length and start.
    std::mt19937 random(3);
    Bytes data(80);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(random());
    for (std::size_t length = 0; length <= data.size(); ++length) {
        for (const std::uint32_t initial : { 0u, 0x1FFFEu, 0x12345u }) {
            EXPECT_EQ(wideChecksum(data.data(), length, initial), internetChecksum(data.data(), length, initial))
                << length;
            if (initial == 0) {
                const std::uint16_t ours = internetChecksum(data.data(), length);
                std::uint8_t bytes[2];
                std::memcpy(bytes, &ours, 2);
                EXPECT_EQ(loadBigEndian16(bytes), reference::checksum(Bytes(data.begin(), data.begin() + length)))
                    << length;
            }
        }
    }
    EXPECT_EQ(foldChecksum(0xFFFFFFFFFFFFFFFFull), 0);
    EXPECT_EQ(foldChecksum(0), 0xFFFF);
}

TEST(PacketChecksum, UdpChecksumThatComputesToZeroIsStoredAsAllOnes)
{
    std::mt19937 random(11);
    for (const bool ipv6 : { false, true }) {
        Bytes frame = buildFrame({ ipv6, ip_protocol::udp, 2 }, random);
        IpPacketView view = IpPacketView::fromFrame(frame.data(), frame.size());
        UdpHeader udp = view.udpHeader();
        ASSERT_TRUE(udp);
        std::uint8_t* lastWord = udp.data() + 8;
        lastWord[0] = lastWord[1] = 0;
        ipv6 ? view.ipv6.updateUdpChecksum(udp) : view.ipv4.updateUdpChecksum(udp);
        // Putting the checksum into the payload makes the sum all ones, so the checksum computes to 0.
        std::memcpy(lastWord, udp.checksumField(), 2);
        ipv6 ? view.ipv6.updateUdpChecksum(udp) : view.ipv4.updateUdpChecksum(udp);
        EXPECT_EQ(udp.checksum(), 0xFFFF) << (ipv6 ? "IPv6" : "IPv4");
        EXPECT_EQ(referenceFor(view, udp.data(), 10, ip_protocol::udp), 0xFFFF);
    }
}

TEST(PacketHeaders, Ipv4FragmentFlags)
{
    struct Case {
        std::uint16_t flagsAndOffset;
        bool more;
        std::uint32_t offset;
        bool fragment;
        bool first;
    };
    const Case cases[] = {
        { 0x0000, false, 0, false, false },
        { 0x4000, false, 0, false, false }, // DF only
        { 0x2000, true, 0, true, true },
        { 0x2001, true, 8, true, false },
        { 0x0010, false, 128, true, false },
        { 0x3FFF, true, 0x1FFF * 8, true, false },
    };
    for (const auto& c : cases) {
        Bytes header(20, 0);
        header[0] = 0x45;
        storeBigEndian16(header.data() + 6, c.flagsAndOffset);
        const Ipv4Header ip(header.data());
        EXPECT_EQ(ip.moreFragments(), c.more) << std::hex << c.flagsAndOffset;
        EXPECT_EQ(ip.fragmentOffset(), c.offset) << std::hex << c.flagsAndOffset;
        EXPECT_EQ(ip.isFragment(), c.fragment) << std::hex << c.flagsAndOffset;
        EXPECT_EQ(ip.isFirstFragment(), c.first) << std::hex << c.flagsAndOffset;
    }
}

TEST(PacketHeaders, Ipv4OptionsShiftTheTransportHeader)
{
    std::mt19937 random(5);
    Bytes frame = buildFrame({ false, ip_protocol::tcp, 30, 4 }, random);
    const IpPacketView view = IpPacketView::fromFrame(frame.data(), frame.size());
    ASSERT_TRUE(view.ipv4);
    EXPECT_EQ(view.ipv4.ihl(), 6);
    EXPECT_EQ(view.ipv4.payloadLength(), 50u);
    const TcpHeader tcp = view.tcpHeader();
    ASSERT_TRUE(tcp);
    EXPECT_EQ(tcp.data(), view.ipv4.data() + 24);
    EXPECT_EQ(view.tcpPayloadLength(tcp), 30u);
    EXPECT_EQ(tcp.sourcePort(), 50000);
    EXPECT_EQ(tcp.destinationPort(), 443);
}

TEST(PacketHeaders, Ipv6ExtensionHeaders)
{
    struct Case {
        const char* name;
        std::uint8_t first;
        Bytes extensions;
        std::uint8_t transportProtocol; // what the builder appends
        std::size_t cut; // bytes removed from the end of the declared packet
        std::uint8_t protocol;
        long headerOffset; // from the IPv6 header, -1 for none
    };
    const std::uint8_t udp = ip_protocol::udp;
    const std::uint8_t tcp = ip_protocol::tcp;
    const Case cases[] = {
        { "plain TCP", tcp, {}, tcp, 0, tcp, 40 },
        { "hop-by-hop then TCP", 0, hopByHop(tcp), tcp, 0, tcp, 48 },
        { "hop-by-hop, routing, destination options, UDP", 0,
            [] {
                Bytes b = hopByHop(43);
                b.insert(b.end(), { 60, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }); // routing, 16 bytes
                b.insert(b.end(), { 17, 0, 1, 4, 0, 0, 0, 0 }); // destination options
                return b;
            }(),
            udp, 0, udp, 72 },
        { "first fragment of UDP", 44, { udp, 0, 0x00, 0x01, 1, 2, 3, 4 }, udp, 0, udp, 48 },
        { "later fragment of UDP", 44, { udp, 0, 0x05, 0x01, 1, 2, 3, 4 }, udp, 0, udp, -1 },
        { "ESP is taken as the transport", 50, {}, udp, 0, 50, 40 },
        { "cut short inside the extension headers", 0, Bytes { 60, 4, 0, 0, 0, 0, 0, 0 }, udp, 0, 60, -1 },
    };
    std::mt19937 random(9);
    for (const auto& c : cases) {
        FrameShape shape { true, c.transportProtocol, 4 };
        shape.extensions = c.extensions;
        shape.firstNextHeader = c.first;
        Bytes frame = buildFrame(shape, random);
        if (c.extensions.empty())
            frame[14 + 6] = c.first;
        const IpPacketView view = IpPacketView::fromFrame(frame.data(), frame.size());
        ASSERT_TRUE(view.ipv6) << c.name;
        const TransportLookup found = findIpv6TransportHeader(view.ipv6, view.packetLength());
        EXPECT_EQ(found.protocol, c.protocol) << c.name;
        if (c.headerOffset < 0) {
            EXPECT_EQ(found.header, nullptr) << c.name;
        } else {
            EXPECT_EQ(found.header, view.ipv6.data() + c.headerOffset) << c.name;
            EXPECT_EQ(found.available, view.packetLength() - std::size_t(c.headerOffset)) << c.name;
        }
    }
}

// Frames whose lengths lie: never a view or header that reaches past the data.
TEST(PacketHeaders, MalformedFramesGiveNoViewOrNoTransport)
{
    std::mt19937 random(13);
    const Bytes goodV4 = buildFrame({ false, ip_protocol::tcp, 10 }, random);
    const Bytes goodV6 = buildFrame({ true, ip_protocol::udp, 10 }, random);
    struct Case {
        const char* name;
        Bytes frame;
        bool view;
        bool transport;
    };
    const auto mutate = [](Bytes frame, std::size_t at, std::uint8_t value) {
        frame[at] = value;
        return frame;
    };
    const auto truncate = [](Bytes frame, std::size_t length) {
        frame.resize(length);
        return frame;
    };
    const std::vector<Case> cases = {
        { "good IPv4", goodV4, true, true },
        { "good IPv6", goodV6, true, true },
        { "shorter than Ethernet", truncate(goodV4, 13), false, false },
        { "Ethernet only", truncate(goodV4, 14), false, false },
        { "ARP", mutate(goodV4, 13, 0x06), false, false },
        { "IPv4 EtherType, version 6", mutate(goodV4, 14, 0x65), false, false },
        { "IPv6 EtherType, version 4", mutate(goodV6, 14, 0x45), false, false },
        { "IHL 4", mutate(goodV4, 14, 0x44), false, false },
        { "IHL 15 past the total length", mutate(goodV4, 14, 0x4F), false, false },
        { "total length beyond the frame", mutate(goodV4, 16, 0x7F), false, false },
        { "total length below the header", mutate(mutate(goodV4, 16, 0), 17, 10), false, false },
        { "IPv4 header cut", truncate(goodV4, 14 + 19), false, false },
        { "IPv6 payload length beyond the frame", mutate(goodV6, 14 + 4, 0x10), false, false },
        { "IPv6 header cut", truncate(goodV6, 14 + 39), false, false },
        { "TCP data offset 4", mutate(goodV4, 14 + 20 + 12, 0x40), true, false },
        { "TCP data offset past the packet", mutate(goodV4, 14 + 20 + 12, 0xF0), true, false },
        { "TCP cut below its header", mutate(goodV4, 17, 20 + 19), true, false },
        { "later IPv4 fragment", mutate(goodV4, 14 + 7, 0x08), true, false },
        { "UDP cut below its header", mutate(goodV6, 14 + 5, 7), true, false },
    };
    for (const auto& c : cases) {
        Bytes frame = c.frame;
        const IpPacketView view = IpPacketView::fromFrame(frame.data(), frame.size());
        EXPECT_EQ(!view.empty(), c.view) << c.name;
        const bool transport = view.tcpHeader() || view.udpHeader();
        EXPECT_EQ(transport, c.transport) << c.name;
        if (!view.empty()) {
            EXPECT_LE(view.packetLength(), frame.size() - 14) << c.name;
        }
    }

    Bytes udp(8, 0);
    storeBigEndian16(udp.data() + 4, 3);
    EXPECT_EQ(UdpHeader(udp.data()).payloadLength(), 0) << "a length field below 8 has no payload";
}

TEST(PacketHeaders, AddressSwapsAndHardwareAddressText)
{
    std::mt19937 random(17);
    for (const bool ipv6 : { false, true }) {
        Bytes frame = buildFrame({ ipv6, ip_protocol::udp, 5 }, random);
        IpPacketView view = IpPacketView::fromFrame(frame.data(), frame.size());
        view.swapAddresses();
        if (ipv6) {
            EXPECT_EQ(std::memcmp(view.ipv6.source(), v6Destination, 16), 0);
            EXPECT_EQ(std::memcmp(view.ipv6.destination(), v6Source, 16), 0);
        } else {
            EXPECT_EQ(std::memcmp(view.ipv4.source(), v4Destination, 4), 0);
            EXPECT_EQ(std::memcmp(view.ipv4.destination(), v4Source, 4), 0);
        }
        swapEthernetAddresses(frame.data(), frame.size());
        EXPECT_EQ(frame[0], 0x16);
        EXPECT_EQ(frame[6], 0x10);
    }
    IpPacketView().swapAddresses(); // an empty view does nothing
    EXPECT_EQ(IpPacketView().tcpPayloadLength(TcpHeader()), 0u);

    EXPECT_EQ(macAddressToString({ 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F }), "0A:1B:2C:3D:4E:5F");
    EXPECT_EQ(macAddressToString({ 0, 0, 0, 0, 0, 0xff }), "00:00:00:00:00:FF");
    std::uint8_t shortFrame[11] = { 1 };
    swapEthernetAddresses(shortFrame, sizeof shortFrame);
    EXPECT_EQ(shortFrame[0], 1);
}
