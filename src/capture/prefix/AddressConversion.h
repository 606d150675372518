#pragma once

// The one set of conversions between the forms an IP address takes in the program: Qt's
// QHostAddress, Boost.Asio's address, the system's socket structures, route prefixes, the
// routing library's address slot and plain 32-bit IPv4 numbers. Stateless, never block, any
// thread. Every IPv6 value produced here has scope identifier 0.
//
// The source or destination address of a captured packet is `packetAddress` of
// monitoring/connection/ConnectionTuple.h.

#include <boost/asio/ip/address.hpp>

#include <QHostAddress>

#include <array>
#include <cstdint>
#include <netinet/in.h>
#include <string>

namespace libbrevano {
struct IpAddressSlot;
}

// A socket address of either family: `family` (AF_INET or AF_INET6) says which member holds it.
union SockaddrInet {
    sockaddr_in ipv4;
    sockaddr_in6 ipv6;
    sa_family_t family;
};

// A destination prefix of the routing table: an address and its length in bits.
struct IpAddressPrefix {
    SockaddrInet prefix;
    std::uint8_t prefixLength = 0;
};

// A null address gives 0.0.0.0 and true. IPv4 and IPv6 convert; any other protocol gives false,
// with "Unknown type of source address" in `error` when it is given. `out` changes only on success.
bool toAsioAddress(const QHostAddress& address, boost::asio::ip::address& out, std::string* error = nullptr);

// IPv4 from its host-order value, IPv6 from its 16 bytes without the scope.
QHostAddress toQHostAddress(const boost::asio::ip::address& address);

// Writes the family and the address only (never the port or flow information); false, with `out`
// untouched, for an address that is neither IPv4 nor IPv6. Callers zero the structure first.
bool toSockaddr(const QHostAddress& address, SockaddrInet& out);
// The address of an AF_INET or AF_INET6 structure (scope and port dropped); false, `out`
// untouched, for any other family.
bool fromSockaddr(const SockaddrInet& in, QHostAddress& out);

// The IPv4 value in network order; 0.0.0.0 when the address is not IPv4.
void toInAddr(const QHostAddress& address, in_addr& out);
// The 16 bytes of the address's IPv6 form (an IPv4 address as its mapped form).
void toIn6Addr(const QHostAddress& address, in6_addr& out);

// Whether the prefix covers the address: length 0 covers all, a length above 32 (128) nothing,
// otherwise the first length bits must be equal. The IPv4 argument is in network order.
bool prefixContainsIpv4(const IpAddressPrefix& prefix, std::uint32_t networkOrderIpv4);
bool prefixContainsIpv6(const IpAddressPrefix& prefix, const std::array<std::uint8_t, 16>& ipv6);

std::uint32_t hostToNetworkIpv4(const std::uint32_t& hostOrder);
// Dotted decimal, as QHostAddress writes it.
std::string ipv4ToString(std::uint32_t hostOrder);
std::string networkIpv4ToString(std::uint32_t networkOrder);

// Version 4 (a host-order number) or 6 (16 bytes); false, `out` untouched, for any other version.
bool routingAddressToAsio(const libbrevano::IpAddressSlot& slot, boost::asio::ip::address& out);
