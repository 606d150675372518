#include "capture/winpkf/PacketFilterTable.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct PassPrefix {
    const char* address;
    int length;
};

// Special-purpose destinations, IPv4 then IPv6; 192.168.0.0/16 is looked at separately.
constexpr PassPrefix passIpv4Before192168[]
    = { { "0.0.0.0", 8 }, { "10.0.0.0", 8 }, { "100.64.0.0", 10 }, { "127.0.0.0", 8 }, { "169.254.0.0", 16 },
          { "172.16.0.0", 12 }, { "192.0.0.0", 24 }, { "192.0.2.0", 24 }, { "192.88.99.0", 24 } };
constexpr PassPrefix passIpv4After192168[] = { { "198.18.0.0", 15 }, { "198.51.100.0", 24 }, { "203.0.113.0", 24 },
    { "224.0.0.0", 4 }, { "233.252.0.0", 24 }, { "240.0.0.0", 4 }, { "255.255.255.255", 32 } };
constexpr PassPrefix passIpv6[] = { { "::", 128 }, { "::1", 128 }, { "::ffff:0:0", 96 }, { "::ffff:0:0:0", 96 },
    { "64:ff9b::", 96 }, { "64:ff9b:1::", 48 }, { "100::", 64 }, { "2001::", 32 }, { "2001:20::", 28 },
    { "2001:db8::", 32 }, { "2002::", 16 }, { "fc00::", 7 }, { "fe80::", 10 }, { "ff00::", 8 } };

void maskOf(int length, std::uint8_t* mask, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const int bits = std::max(0, std::min(8, length - int(i) * 8));
        mask[i] = std::uint8_t(0xFF00 >> bits);
    }
}

ndisapi::STATIC_FILTER passEntry(const PassPrefix& prefix, bool ipv6)
{
    ndisapi::STATIC_FILTER entry {};
    entry.direction = ndisapi::PACKET_FLAG_ON_SEND;
    entry.action = ndisapi::FILTER_PACKET_PASS;
    entry.validFields = ndisapi::NETWORK_LAYER_VALID;
    if (ipv6) {
        entry.network.selector = ndisapi::IPV6;
        auto& ip = entry.network.ipv6;
        ip.validFields = ndisapi::IP_FILTER_DEST_ADDRESS;
        ip.destination.type = ndisapi::IP_SUBNET_TYPE;
        inet_pton(AF_INET6, prefix.address, ip.destination.address);
        maskOf(prefix.length, ip.destination.mask, 16);
    } else {
        entry.network.selector = ndisapi::IPV4;
        auto& ip = entry.network.ipv4;
        ip.validFields = ndisapi::IP_FILTER_DEST_ADDRESS;
        ip.destination.type = ndisapi::IP_SUBNET_TYPE;
        inet_pton(AF_INET, prefix.address, ip.destination.address);
        maskOf(prefix.length, ip.destination.mask, 4);
    }
    return entry;
}

ndisapi::STATIC_FILTER protocolEntry(std::uint32_t family, std::uint8_t protocol, std::uint32_t direction)
{
    ndisapi::STATIC_FILTER entry {};
    entry.direction = direction;
    entry.action = ndisapi::FILTER_PACKET_REDIRECT;
    entry.validFields = ndisapi::NETWORK_LAYER_VALID;
    entry.network.selector = family;
    if (family == ndisapi::IPV4) {
        entry.network.ipv4.validFields = ndisapi::IP_FILTER_PROTOCOL;
        entry.network.ipv4.protocol = protocol;
    } else {
        entry.network.ipv6.validFields = ndisapi::IP_FILTER_PROTOCOL;
        entry.network.ipv6.protocol = protocol;
    }
    return entry;
}

ndisapi::STATIC_FILTER dnsEntry(std::uint8_t protocol, bool outbound)
{
    ndisapi::STATIC_FILTER entry = protocolEntry(
        ndisapi::IPV4, protocol, outbound ? ndisapi::PACKET_FLAG_ON_SEND : ndisapi::PACKET_FLAG_ON_RECEIVE);
    entry.validFields |= ndisapi::TRANSPORT_LAYER_VALID;
    entry.transport.selector = ndisapi::TCPUDP;
    auto& ports = entry.transport.tcpUdp;
    if (outbound) {
        ports.validFields = ndisapi::TCPUDP_DEST_PORT;
        ports.destinationPort = { 53, 53 };
    } else {
        ports.validFields = ndisapi::TCPUDP_SRC_PORT;
        ports.sourcePort = { 53, 53 };
    }
    return entry;
}

} // namespace

std::vector<ndisapi::STATIC_FILTER> buildPacketFilterTable(std::uint32_t dnsOverrideAddress, bool include192168)
{
    std::vector<ndisapi::STATIC_FILTER> entries;
    if (dnsOverrideAddress != 0) {
        entries.push_back(dnsEntry(17, true));
        entries.push_back(dnsEntry(17, false));
        entries.push_back(dnsEntry(6, true));
        entries.push_back(dnsEntry(6, false));
    }
    for (const PassPrefix& prefix : passIpv4Before192168)
        entries.push_back(passEntry(prefix, false));
    if (include192168)
        entries.push_back(passEntry({ "192.168.0.0", 16 }, false));
    for (const PassPrefix& prefix : passIpv4After192168)
        entries.push_back(passEntry(prefix, false));
    for (const PassPrefix& prefix : passIpv6)
        entries.push_back(passEntry(prefix, true));
    entries.push_back(protocolEntry(ndisapi::IPV4, 6, ndisapi::PACKET_FLAG_ON_SEND_RECEIVE));
    entries.push_back(protocolEntry(ndisapi::IPV6, 6, ndisapi::PACKET_FLAG_ON_SEND_RECEIVE));
    entries.push_back(protocolEntry(ndisapi::IPV4, 17, ndisapi::PACKET_FLAG_ON_SEND_RECEIVE));
    entries.push_back(protocolEntry(ndisapi::IPV6, 17, ndisapi::PACKET_FLAG_ON_SEND_RECEIVE));
    ndisapi::STATIC_FILTER rest {};
    rest.direction = ndisapi::PACKET_FLAG_ON_SEND_RECEIVE;
    rest.action = ndisapi::FILTER_PACKET_PASS;
    entries.push_back(rest);
    return entries;
}

int installPacketFilterTable(const ndisapi::CNdisApi& api, const std::vector<ndisapi::STATIC_FILTER>& entries)
{
    std::vector<std::uint8_t> storage(ndisapi::staticFilterTableSize(std::uint32_t(entries.size())));
    auto* table = reinterpret_cast<ndisapi::STATIC_FILTER_TABLE*>(storage.data());
    table->tableSize = std::uint32_t(entries.size());
    std::memcpy(table->entries, entries.data(), entries.size() * sizeof(ndisapi::STATIC_FILTER));
    return api.SetPacketFilterTable(table);
}
