#pragma once

#include <boost/asio/ip/address.hpp>

#include <QMetaType>

#include <cstddef>
#include <cstdint>
#include <string>

struct sockaddr;
class IpPacketView;
class TcpHeader;
class UdpHeader;
namespace nfapi {
struct NF_TCP_CONN_INFO;
struct NF_UDP_CONN_INFO;
} // namespace nfapi

// One network flow: IP protocol, local endpoint, remote endpoint. A plain value that the capture
// threads build for every intercepted flow, copy into tables and queued signals, and print in
// log lines. Ports are kept in both byte orders so neither side converts again.
struct ConnectionTuple {
    std::uint8_t protocol = 0;
    boost::asio::ip::address localAddress = boost::asio::ip::address_v4();
    boost::asio::ip::address remoteAddress = boost::asio::ip::address_v4();
    std::uint16_t localPort = 0;
    std::uint16_t remotePort = 0;
    std::uint16_t localPortNetworkOrder = 0;
    std::uint16_t remotePortNetworkOrder = 0;
    // The IPv4 address inside a v4-mapped IPv6 remote address (::ffff:a.b.c.d); 0.0.0.0 otherwise.
    // Derived by every factory, never set by hand.
    boost::asio::ip::address remoteAddressUnmapped = boost::asio::ip::address_v4();

    ConnectionTuple() = default;
    // From socket addresses in the layout sockaddr_in / sockaddr_in6 share on both the capture
    // driver's records and this system (family, port, address): family 2 reads both as IPv4, any
    // other family as IPv6 with scope id 0.
    ConnectionTuple(std::uint16_t family, std::uint8_t protocol, const sockaddr* local, const sockaddr* remote);

    static ConnectionTuple fromAddresses(std::uint8_t protocol, std::uint16_t localPort, std::uint16_t remotePort,
        const boost::asio::ip::address& localAddress, const boost::asio::ip::address& remoteAddress);

    // From the interception driver's records (defined with the capture code): a TCP connection
    // (protocol 6, both ends), a UDP socket (protocol 17, its local end; the remote end is the
    // unspecified address of the socket's family with port 0).
    static ConnectionTuple fromTcpConnInfo(const nfapi::NF_TCP_CONN_INFO* info);
    static ConnectionTuple fromUdpConnInfo(const nfapi::NF_UDP_CONN_INFO* info);

    // From one intercepted packet. Direction 1: the packet leaves this machine (local = source);
    // any other value: it arrives (local = destination). A view without an IP header gives
    // 0.0.0.0 on both sides.
    static ConnectionTuple fromTcpPacket(int direction, const IpPacketView& packet, const TcpHeader& tcp);
    static ConnectionTuple fromUdpPacket(int direction, const IpPacketView& packet, const UdpHeader& udp);

    // The address rules and address groups are matched against: the unmapped IPv4 form when there
    // is one, else the remote address when it is specified, else 0.0.0.0.
    boost::asio::ip::address destination() const;

    // Protocol, local address, local port, remote address, remote port; the network-order ports
    // and the unmapped address take no part. Addresses compare with their IPv6 scope id.
    bool operator==(const ConnectionTuple& other) const;

    // "[UDP] 10.0.0.2:50432 -> 10.0.0.9:3074"
    std::string toString() const;

    void deriveUnmapped();

    struct hash {
        std::size_t operator()(const ConnectionTuple& tuple) const noexcept;
    };
};

// The name the capture's queued signals carry the tuple under.
using ProxyConn = ConnectionTuple;
Q_DECLARE_METATYPE(ConnectionTuple)

// The packet's source address when `which` is 1, else its destination (IPv6 with scope id 0);
// 0.0.0.0 for a view that holds no IP header.
boost::asio::ip::address packetAddress(const IpPacketView& packet, int which);

// "ICMP", "TCP", "UDP", else "?".
const char* protocolName(std::uint8_t protocol);
