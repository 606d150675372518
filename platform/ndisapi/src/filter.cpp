#include "filter.h"

#include <cstring>

namespace ndisapi::detail {

namespace {

std::uint16_t bigEndian16(const std::uint8_t* p)
{
    return std::uint16_t((p[0] << 8) | p[1]);
}

bool maskedEqual(const std::uint8_t* value, const std::uint8_t* address, const std::uint8_t* mask, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        if ((value[i] & mask[i]) != (address[i] & mask[i]))
            return false;
    }
    return true;
}

bool inRange(std::uint16_t port, const PORT_RANGE& range)
{
    return port >= range.start && port <= range.end;
}

// The frame's network facts for matching; `transport` null when no TCP or UDP header is whole.
struct FrameFacts {
    std::uint32_t family = 0; // IPV4 or IPV6, 0 for anything else
    const std::uint8_t* source = nullptr;
    const std::uint8_t* destination = nullptr;
    std::uint8_t protocol = 0;
    const std::uint8_t* transport = nullptr;
};

FrameFacts factsOf(const std::uint8_t* frame, std::size_t length)
{
    FrameFacts facts;
    if (length < 14)
        return facts;
    const std::uint16_t etherType = bigEndian16(frame + 12);
    const std::uint8_t* ip = frame + 14;
    const std::size_t ipLength = length - 14;
    if (etherType == 0x0800 && ipLength >= 20 && (ip[0] >> 4) == 4) {
        const std::size_t header = std::size_t(ip[0] & 0x0F) * 4;
        facts.family = IPV4;
        facts.source = ip + 12;
        facts.destination = ip + 16;
        facts.protocol = ip[9];
        const bool laterFragment = (bigEndian16(ip + 6) & 0x1FFF) != 0;
        if (header >= 20 && !laterFragment && ipLength >= header + 4)
            facts.transport = ip + header;
    } else if (etherType == 0x86DD && ipLength >= 40 && (ip[0] >> 4) == 6) {
        facts.family = IPV6;
        facts.source = ip + 8;
        facts.destination = ip + 24;
        // Extension headers are not walked: the protocol is the first next-header.
        facts.protocol = ip[6];
        if (ipLength >= 44)
            facts.transport = ip + 40;
    }
    return facts;
}

template <typename IpFilter, std::size_t Size> bool networkMatches(const IpFilter& filter, const FrameFacts& facts)
{
    if ((filter.validFields & IP_FILTER_SRC_ADDRESS)
        && !maskedEqual(facts.source, filter.source.address, filter.source.mask, Size))
        return false;
    if ((filter.validFields & IP_FILTER_DEST_ADDRESS)
        && !maskedEqual(facts.destination, filter.destination.address, filter.destination.mask, Size))
        return false;
    if ((filter.validFields & IP_FILTER_PROTOCOL) && facts.protocol != filter.protocol)
        return false;
    return true;
}

} // namespace

bool entryMatches(const STATIC_FILTER& entry, std::uint32_t direction, const std::uint8_t* frame, std::size_t length)
{
    if ((entry.direction & direction) == 0)
        return false;
    if (!(entry.validFields & (NETWORK_LAYER_VALID | TRANSPORT_LAYER_VALID)))
        return true;
    const FrameFacts facts = factsOf(frame, length);
    if (entry.validFields & NETWORK_LAYER_VALID) {
        if (facts.family != entry.network.selector)
            return false;
        const bool matches = facts.family == IPV4 ? networkMatches<IP_V4_FILTER, 4>(entry.network.ipv4, facts)
                                                  : networkMatches<IP_V6_FILTER, 16>(entry.network.ipv6, facts);
        if (!matches)
            return false;
    }
    if (entry.validFields & TRANSPORT_LAYER_VALID) {
        if (facts.transport == nullptr || (facts.protocol != 6 && facts.protocol != 17))
            return false;
        const TCPUDP_FILTER& ports = entry.transport.tcpUdp;
        if ((ports.validFields & TCPUDP_SRC_PORT) && !inRange(bigEndian16(facts.transport), ports.sourcePort))
            return false;
        if ((ports.validFields & TCPUDP_DEST_PORT) && !inRange(bigEndian16(facts.transport + 2), ports.destinationPort))
            return false;
    }
    return true;
}

bool ipv4Parts(std::uint8_t* frame, std::size_t length, Ipv4Parts& parts)
{
    if (length < 14 + 20 || bigEndian16(frame + 12) != 0x0800)
        return false;
    std::uint8_t* ip = frame + 14;
    const std::size_t header = std::size_t(ip[0] & 0x0F) * 4;
    const std::size_t total = bigEndian16(ip + 2);
    if ((ip[0] >> 4) != 4 || header < 20 || total < header || total > length - 14)
        return false;
    parts = Ipv4Parts { ip, header, total };
    return true;
}

std::uint16_t internetChecksum(const std::uint8_t* data, std::size_t length, std::uint32_t sum)
{
    for (std::size_t i = 0; i + 1 < length; i += 2)
        sum += std::uint32_t((data[i] << 8) | data[i + 1]);
    if (length & 1)
        sum += std::uint32_t(data[length - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return std::uint16_t(~sum);
}

} // namespace ndisapi::detail
