/*
 * Builds flow tuples from socket addresses, ready-made addresses or packet headers, and makes them
 * usable as hash-table keys. Each of these routes fills both byte orders of the ports and ends in
 * deriveUnmapped, so the derived address matches the remote one. Packets are first turned to the
 * local machine's point of view, which makes both directions of a flow yield equal tuples.
 * Equality and hash use the addresses as given, not the unmapped form.
 */
#include "monitoring/connection/ConnectionTuple.h"

#include "app/log/Log.h"
#include "capture/packet/PacketHeaders.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace {

using boost::asio::ip::address;
using boost::asio::ip::address_v4;
using boost::asio::ip::address_v6;

// Only the IPv4 number is tested because it is 2 on both Windows and Linux, while the number for
// IPv6 differs between them.
constexpr std::uint16_t familyIpv4 = 2;

std::uint16_t toNetworkOrder(std::uint16_t host)
{
    return htons(host);
}

// Reads the fields both layouts share, without trusting the buffer's alignment.
address readAddress(std::uint16_t family, const sockaddr* socketAddress, std::uint16_t& portNetworkOrder)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(socketAddress);
    // The port sits at offset 2 in both layouts, so one read serves either family.
    std::memcpy(&portNetworkOrder, bytes + offsetof(sockaddr_in, sin_port), sizeof portNetworkOrder);
    if (family == familyIpv4) {
        address_v4::bytes_type v4;
        std::memcpy(v4.data(), bytes + offsetof(sockaddr_in, sin_addr), v4.size());
        return address_v4(v4);
    }
    address_v6::bytes_type v6;
    std::memcpy(v6.data(), bytes + offsetof(sockaddr_in6, sin6_addr), v6.size());
    // The record's own scope id is dropped. packetAddress uses 0 as well, so a link-local address
    // read from a socket equals the same address read from a packet.
    return address_v6(v6, 0);
}

// Each step can be undone (the multiplier is odd and the product wraps at 64 bits), so two
// different inputs never give the same output. Zero maps to zero.
std::uint64_t mix(std::uint64_t x)
{
    x ^= x >> 32;
    x *= 0xe9846af9b1a615dULL;
    x ^= x >> 32;
    x *= 0xe9846af9b1a615dULL;
    x ^= x >> 28;
    return x;
}

void combine(std::uint64_t& seed, std::uint64_t value)
{
    // The added constant keeps zeros from vanishing: without it a seed of 0 and a value of 0 would
    // give 0 again, and runs of zero bytes of any length would hash alike. Mixing after each value
    // makes the order count.
    seed = mix(seed + 0x9e3779b9 + value);
}

// Boost's hash_range over the address bytes in network order; the scope id does not enter.
std::uint64_t addressHash(const address& a)
{
    std::uint64_t h = 0;
    if (a.is_v4()) {
        for (auto byte : a.to_v4().to_bytes())
            combine(h, byte);
    } else {
        for (auto byte : a.to_v6().to_bytes())
            combine(h, byte);
    }
    return mix(0x9e3779b9 + h);
}

bool sameAddress(const address& a, const address& b)
{
    if (a.is_v4() != b.is_v4())
        return false;
    if (a.is_v4())
        return a.to_v4() == b.to_v4();
    const auto a6 = a.to_v6();
    const auto b6 = b.to_v6();
    return a6.to_bytes() == b6.to_bytes() && a6.scope_id() == b6.scope_id();
}

} // namespace

ConnectionTuple::ConnectionTuple(
    std::uint16_t family, std::uint8_t protocol, const sockaddr* local, const sockaddr* remote)
    : protocol(protocol)
{
    localAddress = readAddress(family, local, localPortNetworkOrder);
    remoteAddress = readAddress(family, remote, remotePortNetworkOrder);
    localPort = ntohs(localPortNetworkOrder);
    remotePort = ntohs(remotePortNetworkOrder);
    deriveUnmapped();
}

ConnectionTuple ConnectionTuple::fromAddresses(std::uint8_t protocol, std::uint16_t localPort, std::uint16_t remotePort,
    const address& localAddress, const address& remoteAddress)
{
    ConnectionTuple tuple;
    tuple.protocol = protocol;
    tuple.localAddress = localAddress;
    tuple.remoteAddress = remoteAddress;
    tuple.localPort = localPort;
    tuple.remotePort = remotePort;
    tuple.localPortNetworkOrder = toNetworkOrder(localPort);
    tuple.remotePortNetworkOrder = toNetworkOrder(remotePort);
    tuple.deriveUnmapped();
    return tuple;
}

void ConnectionTuple::deriveUnmapped()
{
    // Reset first, so a second call after the remote address changed leaves no stale IPv4 form.
    remoteAddressUnmapped = address_v4();
    if (remoteAddress.is_v6() && remoteAddress.to_v6().is_v4_mapped())
        remoteAddressUnmapped = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, remoteAddress.to_v6());
}

address ConnectionTuple::destination() const
{
    if (!remoteAddressUnmapped.is_unspecified())
        return remoteAddressUnmapped;
    if (!remoteAddress.is_unspecified())
        return remoteAddress;
    return address_v4();
}

bool ConnectionTuple::operator==(const ConnectionTuple& other) const
{
    return protocol == other.protocol && sameAddress(localAddress, other.localAddress) && localPort == other.localPort
        && sameAddress(remoteAddress, other.remoteAddress) && remotePort == other.remotePort;
}

std::size_t ConnectionTuple::hash::operator()(const ConnectionTuple& tuple) const noexcept
{
    std::uint64_t seed = 0;
    // Only TCP is told apart here; two other protocols between the same endpoints share a hash,
    // and operator== separates them.
    combine(seed, tuple.protocol == 6 ? 1 : 0);
    combine(seed, addressHash(tuple.localAddress));
    combine(seed, tuple.localPort);
    combine(seed, addressHash(tuple.remoteAddress));
    combine(seed, tuple.remotePort);
    return std::size_t(seed);
}

address packetAddress(const IpPacketView& packet, int which)
{
    if (packet.ipv4) {
        address_v4::bytes_type bytes;
        std::memcpy(bytes.data(), which == 1 ? packet.ipv4.source() : packet.ipv4.destination(), bytes.size());
        return address_v4(bytes);
    }
    if (packet.ipv6) {
        address_v6::bytes_type bytes;
        std::memcpy(bytes.data(), which == 1 ? packet.ipv6.source() : packet.ipv6.destination(), bytes.size());
        return address_v6(bytes, 0);
    }
    return address_v4();
}

namespace {

// Ports as the header holds them: the first word is the source port, the second the destination.
ConnectionTuple tupleOfPacket(
    std::uint8_t protocol, int direction, const IpPacketView& packet, const std::uint8_t* transportHeader)
{
    std::uint16_t sourcePort = 0;
    std::uint16_t destinationPort = 0;
    // TCP and UDP headers both start with the two ports, so this needs four readable bytes; memcpy
    // copes with an unaligned header.
    std::memcpy(&sourcePort, transportHeader, sizeof sourcePort);
    std::memcpy(&destinationPort, transportHeader + 2, sizeof destinationPort);
    const bool leaving = direction == 1;
    ConnectionTuple tuple;
    tuple.protocol = protocol;
    tuple.localAddress = packetAddress(packet, leaving ? 1 : 0);
    tuple.remoteAddress = packetAddress(packet, leaving ? 0 : 1);
    tuple.localPortNetworkOrder = leaving ? sourcePort : destinationPort;
    tuple.remotePortNetworkOrder = leaving ? destinationPort : sourcePort;
    tuple.localPort = ntohs(tuple.localPortNetworkOrder);
    tuple.remotePort = ntohs(tuple.remotePortNetworkOrder);
    tuple.deriveUnmapped();
    return tuple;
}

} // namespace

ConnectionTuple ConnectionTuple::fromTcpPacket(int direction, const IpPacketView& packet, const TcpHeader& tcp)
{
    return tupleOfPacket(6, direction, packet, tcp.data());
}

ConnectionTuple ConnectionTuple::fromUdpPacket(int direction, const IpPacketView& packet, const UdpHeader& udp)
{
    return tupleOfPacket(17, direction, packet, udp.data());
}

const char* protocolName(std::uint8_t protocol)
{
    switch (protocol) {
    case 1: return "ICMP";
    case 6: return "TCP";
    case 17: return "UDP";
    default: return "?";
    }
}

std::string ConnectionTuple::toString() const
{
    // A protocol without a name, such as 47, prints as [?].
    return (makeFormat("[%1%] %2%:%3% -> %4%:%5%") % protocolName(protocol) % localAddress.to_string() % localPort
        % remoteAddress.to_string() % remotePort)
        .str();
}
