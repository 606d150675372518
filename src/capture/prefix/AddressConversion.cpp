#include "capture/prefix/AddressConversion.h"

#include <libbrevano/records.h>

#include <arpa/inet.h>
#include <cstring>
#include <sys/socket.h>

using boost::asio::ip::address;
using boost::asio::ip::address_v4;
using boost::asio::ip::address_v6;

bool toAsioAddress(const QHostAddress& source, address& out, std::string* error)
{
    if (source.isNull()) {
        out = address_v4();
        return true;
    }
    switch (source.protocol()) {
    case QAbstractSocket::IPv4Protocol: {
        bool ok = false;
        const quint32 value = source.toIPv4Address(&ok);
        if (!ok) {
            if (error)
                *error = "Cannot convert source address to IPv4";
            return false;
        }
        out = address_v4(value);
        return true;
    }
    case QAbstractSocket::IPv6Protocol: {
        const Q_IPV6ADDR bytes = source.toIPv6Address();
        address_v6::bytes_type asio;
        std::memcpy(asio.data(), bytes.c, asio.size());
        out = address_v6(asio, 0);
        return true;
    }
    default:
        if (error)
            *error = "Unknown type of source address";
        return false;
    }
}

QHostAddress toQHostAddress(const address& source)
{
    if (source.is_v4())
        return QHostAddress(quint32(source.to_v4().to_uint()));
    if (source.is_v6()) {
        const auto bytes = source.to_v6().to_bytes();
        return QHostAddress(bytes.data());
    }
    return QHostAddress();
}

bool toSockaddr(const QHostAddress& source, SockaddrInet& out)
{
    switch (source.protocol()) {
    case QAbstractSocket::IPv4Protocol:
        out.ipv4.sin_family = AF_INET;
        out.ipv4.sin_addr.s_addr = htonl(source.toIPv4Address());
        return true;
    case QAbstractSocket::IPv6Protocol: {
        const Q_IPV6ADDR bytes = source.toIPv6Address();
        out.ipv6.sin6_family = AF_INET6;
        std::memcpy(out.ipv6.sin6_addr.s6_addr, bytes.c, 16);
        out.ipv6.sin6_scope_id = 0;
        return true;
    }
    default: return false;
    }
}

bool fromSockaddr(const SockaddrInet& in, QHostAddress& out)
{
    if (in.family == AF_INET) {
        out = QHostAddress(quint32(ntohl(in.ipv4.sin_addr.s_addr)));
        return true;
    }
    if (in.family == AF_INET6) {
        out = QHostAddress(in.ipv6.sin6_addr.s6_addr);
        return true;
    }
    return false;
}

void toInAddr(const QHostAddress& source, in_addr& out)
{
    out.s_addr = source.protocol() == QAbstractSocket::IPv4Protocol ? htonl(source.toIPv4Address()) : 0;
}

void toIn6Addr(const QHostAddress& source, in6_addr& out)
{
    const Q_IPV6ADDR bytes = source.toIPv6Address();
    std::memcpy(out.s6_addr, bytes.c, 16);
}

bool prefixContainsIpv4(const IpAddressPrefix& prefix, std::uint32_t networkOrderIpv4)
{
    const unsigned length = prefix.prefixLength;
    if (length > 32)
        return false;
    if (length == 0)
        return true;
    const std::uint32_t mask = htonl(length == 32 ? 0xffffffffu : ~(0xffffffffu >> length));
    return (prefix.prefix.ipv4.sin_addr.s_addr & mask) == (networkOrderIpv4 & mask);
}

bool prefixContainsIpv6(const IpAddressPrefix& prefix, const std::array<std::uint8_t, 16>& ipv6)
{
    const unsigned length = prefix.prefixLength;
    if (length > 128)
        return false;
    const std::uint8_t* own = prefix.prefix.ipv6.sin6_addr.s6_addr;
    const unsigned whole = length / 8;
    if (std::memcmp(own, ipv6.data(), whole) != 0)
        return false;
    const unsigned rest = length % 8;
    if (rest == 0)
        return true;
    const auto mask = std::uint8_t(0xff << (8 - rest));
    return (own[whole] & mask) == (ipv6[whole] & mask);
}

std::uint32_t hostToNetworkIpv4(const std::uint32_t& hostOrder)
{
    return htonl(hostOrder);
}

std::string ipv4ToString(std::uint32_t hostOrder)
{
    return QHostAddress(quint32(hostOrder)).toString().toStdString();
}

std::string networkIpv4ToString(std::uint32_t networkOrder)
{
    return ipv4ToString(ntohl(networkOrder));
}

bool routingAddressToAsio(const libbrevano::IpAddressSlot& slot, address& out)
{
    if (slot.version == 4) {
        out = address_v4(slot.ipv4());
        return true;
    }
    if (slot.version == 6) {
        address_v6::bytes_type bytes;
        std::memcpy(bytes.data(), slot.bytes.data(), bytes.size());
        out = address_v6(bytes, 0);
        return true;
    }
    return false;
}
