#include "monitoring/connection/ConnectionTuple.h"
#include "app/core/Countable.h"
#include "capture/packet/PacketHeaders.h"

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using boost::asio::ip::address_v6;
using boost::asio::ip::make_address;

sockaddr_in6 v6SocketAddress(const char* text, std::uint16_t port, std::uint32_t scope)
{
    sockaddr_in6 a {};
    a.sin6_family = AF_INET6;
    a.sin6_port = htons(port);
    const auto bytes = make_address(text).to_v6().to_bytes();
    std::memcpy(&a.sin6_addr, bytes.data(), bytes.size());
    a.sin6_scope_id = scope;
    return a;
}

sockaddr_in v4SocketAddress(const char* text, std::uint16_t port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    const auto bytes = make_address(text).to_v4().to_bytes();
    std::memcpy(&a.sin_addr, bytes.data(), bytes.size());
    return a;
}

TEST(ConnectionTupleTest, SocketAddressesGiveBothPortOrdersAndDropTheScope)
{
    const auto local = v4SocketAddress("10.0.0.2", 50432);
    const auto remote = v4SocketAddress("10.0.0.9", 3074);
    const ConnectionTuple v4(
        2, 17, reinterpret_cast<const sockaddr*>(&local), reinterpret_cast<const sockaddr*>(&remote));
    EXPECT_EQ(v4.localPort, 50432);
    EXPECT_EQ(v4.remotePortNetworkOrder, htons(3074));
    EXPECT_EQ(v4.toString(), "[UDP] 10.0.0.2:50432 -> 10.0.0.9:3074");

    // The capture driver's IPv6 family number differs from this system's: anything but 2 is IPv6.
    const auto local6 = v6SocketAddress("fe80::1", 1000, 7);
    const auto remote6 = v6SocketAddress("::ffff:10.1.1.1", 443, 7);
    const ConnectionTuple v6(
        23, 6, reinterpret_cast<const sockaddr*>(&local6), reinterpret_cast<const sockaddr*>(&remote6));
    EXPECT_EQ(v6.localAddress.to_v6().scope_id(), 0u);
    EXPECT_EQ(v6.remoteAddressUnmapped, make_address("10.1.1.1"));
    EXPECT_EQ(v6.destination(), make_address("10.1.1.1"));
}

TEST(ConnectionTupleTest, UnmappedFormOnlyForMappedAddresses)
{
    const auto plain = ConnectionTuple::fromAddresses(6, 1, 2, make_address("10.0.0.1"), make_address("10.1.1.1"));
    EXPECT_TRUE(plain.remoteAddressUnmapped.is_unspecified());
    EXPECT_EQ(plain.destination(), make_address("10.1.1.1"));
    const auto unspecified = ConnectionTuple::fromAddresses(17, 1, 0, make_address("::1"), make_address("::"));
    EXPECT_EQ(unspecified.destination(), make_address("0.0.0.0"));
}

// An IPv4 or IPv6 packet with a TCP or UDP header, in network order, from `source` to
// `destination`.
std::vector<std::uint8_t> packetBytes(std::uint8_t protocol, const char* source, std::uint16_t sourcePort,
    const char* destination, std::uint16_t destinationPort)
{
    const auto from = make_address(source);
    const auto to = make_address(destination);
    const std::size_t transport = protocol == 6 ? 20 : 8;
    std::vector<std::uint8_t> bytes;
    if (from.is_v4()) {
        bytes.assign(20 + transport, 0);
        bytes[0] = 0x45;
        bytes[2] = std::uint8_t((20 + transport) >> 8);
        bytes[3] = std::uint8_t(20 + transport);
        bytes[8] = 64;
        bytes[9] = protocol;
        const auto s = from.to_v4().to_bytes();
        const auto d = to.to_v4().to_bytes();
        std::copy(s.begin(), s.end(), bytes.begin() + 12);
        std::copy(d.begin(), d.end(), bytes.begin() + 16);
    } else {
        bytes.assign(40 + transport, 0);
        bytes[0] = 0x60;
        bytes[5] = std::uint8_t(transport);
        bytes[6] = protocol;
        bytes[7] = 64;
        const auto s = from.to_v6().to_bytes();
        const auto d = to.to_v6().to_bytes();
        std::copy(s.begin(), s.end(), bytes.begin() + 8);
        std::copy(d.begin(), d.end(), bytes.begin() + 24);
    }
    auto* header = bytes.data() + (from.is_v4() ? 20 : 40);
    header[0] = std::uint8_t(sourcePort >> 8);
    header[1] = std::uint8_t(sourcePort);
    header[2] = std::uint8_t(destinationPort >> 8);
    header[3] = std::uint8_t(destinationPort);
    if (protocol == 6)
        header[12] = 0x50;
    else
        header[5] = std::uint8_t(transport);
    return bytes;
}

ConnectionTuple tupleOfPacket(int direction, std::vector<std::uint8_t>& bytes)
{
    const auto view = IpPacketView::fromIpPacket(bytes.data(), bytes.size());
    return view.transport().protocol == 6 ? ConnectionTuple::fromTcpPacket(direction, view, view.tcpHeader())
                                          : ConnectionTuple::fromUdpPacket(direction, view, view.udpHeader());
}

TEST(ConnectionTupleTest, PacketsOfBothDirectionsGiveOneTuple)
{
    struct Case {
        std::uint8_t protocol;
        const char* local;
        std::uint16_t localPort;
        const char* remote;
        std::uint16_t remotePort;
    };
    const Case cases[] = {
        { 6, "192.168.1.5", 50000, "10.1.1.1", 443 },
        { 17, "10.0.0.2", 50432, "10.0.0.9", 3074 },
        { 6, "fd00::2", 1000, "::ffff:10.1.1.1", 80 },
    };
    for (const auto& c : cases) {
        auto leaving = packetBytes(c.protocol, c.local, c.localPort, c.remote, c.remotePort);
        auto arriving = packetBytes(c.protocol, c.remote, c.remotePort, c.local, c.localPort);
        const auto out = tupleOfPacket(1, leaving);
        const auto in = tupleOfPacket(0, arriving);
        EXPECT_TRUE(out == in) << out.toString() << " / " << in.toString();
        EXPECT_EQ(out.protocol, c.protocol);
        EXPECT_EQ(out.localAddress, make_address(c.local));
        EXPECT_EQ(out.remoteAddress, make_address(c.remote));
        EXPECT_EQ(out.localPort, c.localPort);
        EXPECT_EQ(in.remotePort, c.remotePort);
        EXPECT_EQ(in.remotePortNetworkOrder, htons(c.remotePort));
        EXPECT_TRUE(out
            == ConnectionTuple::fromAddresses(
                c.protocol, c.localPort, c.remotePort, make_address(c.local), make_address(c.remote)));
    }
    auto reply = packetBytes(6, "::ffff:10.1.1.1", 80, "fd00::2", 1000);
    EXPECT_EQ(tupleOfPacket(2, reply).remoteAddressUnmapped, make_address("10.1.1.1")) << "any direction but 1 arrives";

    const IpPacketView empty;
    EXPECT_EQ(packetAddress(empty, 1), make_address("0.0.0.0"));
    EXPECT_EQ(packetAddress(empty, 0), make_address("0.0.0.0"));
}

TEST(ConnectionTupleTest, EqualTuplesHashAlike)
{
    const auto base = ConnectionTuple::fromAddresses(17, 5, 6, make_address("fe80::1"), make_address("fe80::2"));
    auto otherScope = base;
    otherScope.remoteAddress = address_v6(base.remoteAddress.to_v6().to_bytes(), 3);
    auto icmp = base;
    icmp.protocol = 1;
    auto otherPort = base;
    otherPort.remotePort = 7;
    auto v4 = ConnectionTuple::fromAddresses(6, 5, 6, make_address("10.0.0.1"), make_address("10.0.0.2"));
    auto mapped = ConnectionTuple::fromAddresses(6, 5, 6, make_address("10.0.0.1"), make_address("::ffff:10.0.0.2"));
    auto networkOrderOnly = v4;
    networkOrderOnly.localPortNetworkOrder = 99; // takes no part
    auto sameAgain = ConnectionTuple::fromAddresses(17, 5, 6, make_address("fe80::1"), make_address("fe80::2"));

    struct Case {
        const ConnectionTuple& a;
        const ConnectionTuple& b;
        bool equal;
        const char* what;
    };
    const Case cases[] = {
        { base, sameAgain, true, "built twice alike" },
        { v4, networkOrderOnly, true, "the network-order ports take no part" },
        { base, otherScope, false, "the scope id counts for equality" },
        { base, icmp, false, "UDP and ICMP differ" },
        { base, otherPort, false, "another port" },
        { v4, mapped, false, "IPv4 and its mapped IPv6 form differ" },
    };
    const ConnectionTuple::hash hash;
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        EXPECT_EQ(c.b == c.a, c.equal) << c.what;
        if (c.a == c.b) {
            EXPECT_EQ(hash(c.a), hash(c.b)) << c.what;
        }
    }
    // Alike by the rule's design, although unequal: the scope id and UDP versus ICMP do not enter.
    EXPECT_EQ(hash(base), hash(otherScope));
    EXPECT_EQ(hash(base), hash(icmp));
}

TEST(ConnectionTupleTest, UnknownProtocolPrintsQuestionMark)
{
    const auto t = ConnectionTuple::fromAddresses(58, 1, 2, make_address("::1"), make_address("::2"));
    EXPECT_EQ(t.toString(), "[?] ::1:1 -> ::2:2");
}

struct Counted : Countable<Counted> { };

TEST(CountableTest, CountsLiveInstancesAndNamesThem)
{
    const auto before = Counted::liveCount();
    {
        Counted a;
        Counted b;
        EXPECT_EQ(Counted::liveCount(), before + 2);
        EXPECT_EQ(b.serial(), a.serial() + 1);
        EXPECT_NE(a.instanceName().find("Counted #"), std::string::npos);
    }
    EXPECT_EQ(Counted::liveCount(), before);
}

} // namespace
