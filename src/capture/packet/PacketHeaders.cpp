#include "capture/packet/PacketHeaders.h"

#include "capture/packet/Checksum.h"

#include <algorithm>
#include <cstring>

std::uint16_t loadBigEndian16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

std::uint32_t loadBigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void storeBigEndian16(std::uint8_t* p, std::uint16_t value)
{
    p[0] = static_cast<std::uint8_t>(value >> 8);
    p[1] = static_cast<std::uint8_t>(value);
}

void storeBigEndian32(std::uint8_t* p, std::uint32_t value)
{
    storeBigEndian16(p, static_cast<std::uint16_t>(value >> 16));
    storeBigEndian16(p + 2, static_cast<std::uint16_t>(value));
}

namespace {

void storeChecksum(std::uint8_t* field, std::uint16_t checksum)
{
    std::memcpy(field, &checksum, 2);
}

std::uint64_t addressSum(const std::uint8_t* address, std::size_t length)
{
    return checksumAccumulate(address, length, 0);
}

} // namespace

// ---- IPv4

std::size_t Ipv4Header::payloadLength() const
{
    const std::size_t total = totalLength();
    return total > headerLength() ? total - headerLength() : 0;
}

std::uint32_t Ipv4Header::pseudoHeaderSum(std::uint16_t length) const
{
    std::uint32_t sum = 0;
    for (std::size_t i = 12; i < 20; i += 2)
        sum += memoryWord(p[i], p[i + 1]);
    sum += memoryWord(0, protocol());
    sum += memoryWord(static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length));
    return sum;
}

void Ipv4Header::updateChecksum() const
{
    p[10] = p[11] = 0;
    storeChecksum(p + 10, internetChecksum(p, headerLength()));
}

void Ipv4Header::updateTcpChecksum(TcpHeader tcp) const
{
    const auto length = static_cast<std::uint16_t>(payloadLength());
    std::uint8_t* field = tcp.checksumField();
    field[0] = field[1] = 0;
    storeChecksum(field, internetChecksum(tcp.data(), length, pseudoHeaderSum(length)));
}

void Ipv4Header::updateTcpAndIpChecksums(TcpHeader tcp) const
{
    updateTcpChecksum(tcp);
    updateChecksum();
}

void Ipv4Header::updateUdpChecksum(UdpHeader udp) const
{
    const auto length = static_cast<std::uint16_t>(payloadLength());
    udp.setChecksum(pseudoHeaderSum(length), length);
}

// ---- IPv6

std::uint64_t Ipv6Header::pseudoHeaderSum(std::uint8_t next, std::uint32_t upperLayerLength) const
{
    std::uint8_t tail[8];
    storeBigEndian32(tail, upperLayerLength);
    tail[4] = tail[5] = tail[6] = 0;
    tail[7] = next;
    return addressSum(p + 8, 32) + checksumAccumulate(tail, sizeof tail, 0);
}

std::size_t Ipv6Header::bytesFrom(const std::uint8_t* at) const
{
    const std::size_t end = length + payloadLength();
    if (at < p)
        return 0;
    const auto offset = static_cast<std::size_t>(at - p);
    return offset < end ? end - offset : 0;
}

void Ipv6Header::updateTcpChecksum(TcpHeader tcp) const
{
    const std::size_t length = bytesFrom(tcp.data());
    std::uint8_t* field = tcp.checksumField();
    field[0] = field[1] = 0;
    storeChecksum(field, wideChecksum(tcp.data(), length, pseudoHeaderSum(ip_protocol::tcp, std::uint32_t(length))));
}

void Ipv6Header::updateUdpChecksum(UdpHeader udp) const
{
    const std::size_t length = bytesFrom(udp.data());
    std::uint8_t* field = udp.checksumField();
    field[0] = field[1] = 0;
    std::uint16_t checksum = wideChecksum(udp.data(), length, pseudoHeaderSum(ip_protocol::udp, std::uint32_t(length)));
    storeChecksum(field, checksum == 0 ? 0xFFFF : checksum);
}

void Ipv6Header::updateIcmpv6Checksum(std::uint8_t* icmpv6) const
{
    const std::size_t length = bytesFrom(icmpv6);
    icmpv6[2] = icmpv6[3] = 0;
    storeChecksum(
        icmpv6 + 2, wideChecksum(icmpv6, length, pseudoHeaderSum(ip_protocol::icmpv6, std::uint32_t(length))));
}

// ---- UDP

std::uint16_t UdpHeader::payloadLength() const
{
    const std::uint16_t field = lengthField();
    return field > length ? static_cast<std::uint16_t>(field - length) : 0;
}

void UdpHeader::setChecksum(std::uint32_t pseudoHeaderSum, std::size_t bytes) const
{
    p[6] = p[7] = 0;
    const std::uint16_t checksum = internetChecksum(p, bytes, pseudoHeaderSum);
    storeChecksum(p + 6, checksum == 0 ? 0xFFFF : checksum);
}

// ---- transport lookup

TransportLookup findIpv6TransportHeader(Ipv6Header header, std::size_t packetLength)
{
    std::uint8_t* const start = header.data();
    std::uint8_t next = header.nextHeader();
    std::size_t position = Ipv6Header::length;
    while (packetLength >= 4 && position <= packetLength - 4) {
        switch (next) {
        case ip_protocol::hopByHop:
        case ip_protocol::routing:
        case ip_protocol::destinationOptions:
            next = start[position];
            position += (std::size_t(start[position + 1]) + 1) * 8;
            break;
        case ip_protocol::fragment: {
            TransportLookup result;
            result.protocol = start[position];
            const bool firstFragment = (loadBigEndian16(start + position + 2) & 0xFFF8) == 0;
            const std::size_t transport = position + 8;
            if (firstFragment && transport < packetLength) {
                result.header = start + transport;
                result.available = packetLength - transport;
            }
            return result;
        }
        default: return { next, start + position, packetLength - position };
        }
    }
    return { next, nullptr, 0 };
}

// ---- packet view

IpPacketView IpPacketView::fromFrame(std::uint8_t* frame, std::size_t frameLength)
{
    if (!frame || frameLength < ethernetHeaderLength)
        return {};
    const std::uint16_t etherType = loadBigEndian16(frame + 12);
    IpPacketView view = fromIpPacket(frame + ethernetHeaderLength, frameLength - ethernetHeaderLength);
    if ((etherType == etherTypeIpv4 && view.ipv4) || (etherType == etherTypeIpv6 && view.ipv6))
        return view;
    return {};
}

IpPacketView IpPacketView::fromIpPacket(std::uint8_t* packet, std::size_t length)
{
    IpPacketView view;
    if (!packet || length == 0)
        return view;
    const unsigned version = packet[0] >> 4;
    if (version == 4 && length >= 20) {
        const Ipv4Header header(packet);
        if (header.ihl() >= 5 && header.headerLength() <= header.totalLength() && header.totalLength() <= length)
            view.ipv4 = header;
    } else if (version == 6 && length >= Ipv6Header::length) {
        const Ipv6Header header(packet);
        if (Ipv6Header::length + header.payloadLength() <= length)
            view.ipv6 = header;
    }
    return view;
}

std::size_t IpPacketView::packetLength() const
{
    if (ipv4)
        return ipv4.totalLength();
    if (ipv6)
        return Ipv6Header::length + ipv6.payloadLength();
    return 0;
}

TransportLookup IpPacketView::transport() const
{
    if (ipv4) {
        TransportLookup result { ipv4.protocol(), nullptr, 0 };
        if (ipv4.fragmentOffset() == 0) {
            result.header = ipv4.data() + ipv4.headerLength();
            result.available = ipv4.payloadLength();
        }
        return result;
    }
    if (ipv6)
        return findIpv6TransportHeader(ipv6, packetLength());
    return {};
}

TcpHeader IpPacketView::tcpHeader() const
{
    const TransportLookup found = transport();
    if (found.protocol != ip_protocol::tcp || !found.header || found.available < TcpHeader::minimumLength)
        return {};
    const TcpHeader tcp(found.header);
    if (tcp.headerLength() < TcpHeader::minimumLength || tcp.headerLength() > found.available)
        return {};
    return tcp;
}

UdpHeader IpPacketView::udpHeader() const
{
    const TransportLookup found = transport();
    if (found.protocol != ip_protocol::udp || !found.header || found.available < UdpHeader::length)
        return {};
    return UdpHeader(found.header);
}

void IpPacketView::swapAddresses() const
{
    if (ipv4)
        std::swap_ranges(ipv4.source(), ipv4.source() + 4, ipv4.destination());
    else if (ipv6)
        std::swap_ranges(ipv6.source(), ipv6.source() + 16, ipv6.destination());
}

std::size_t IpPacketView::tcpPayloadLength(TcpHeader tcp) const
{
    if (ipv4) {
        const std::size_t headers = ipv4.headerLength() + tcp.headerLength();
        return ipv4.totalLength() > headers ? ipv4.totalLength() - headers : 0;
    }
    if (ipv6) {
        const std::size_t from = ipv6.bytesFrom(tcp.data());
        return from > tcp.headerLength() ? from - tcp.headerLength() : 0;
    }
    return 0;
}
