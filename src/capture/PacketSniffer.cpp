#include "capture/PacketSniffer.h"

#include "capture/WinpkFilterThread.h"
#include "capture/packet/PacketHeaders.h"

#include <unistd.h>

#include <algorithm>

PacketSniffer::PacketSniffer(WinpkFilterThread& engine, OwnerTables& tables)
    : engine(engine)
    , ownProcessId(static_cast<std::uint32_t>(::getpid()))
    , owners(tables)
{
}

std::optional<PacketSniffer::Parsed> PacketSniffer::parsePacket(
    int family, int direction, const std::uint8_t* data, std::size_t length)
{
    auto* packet = const_cast<std::uint8_t*>(data); // the views only read here
    IpPacketView view;
    std::uint8_t protocol = 0;
    std::size_t offset = 0;
    std::size_t ipPayloadEnd = 0; // where the IP packet says it ends, from its start
    if (family == nfapi::NF_AF_INET) {
        if (!packet || length < 20)
            return std::nullopt;
        view.ipv4 = Ipv4Header(packet);
        protocol = view.ipv4.protocol();
        offset = view.ipv4.headerLength();
        ipPayloadEnd = view.ipv4.totalLength();
    } else if (family == nfapi::NF_AF_INET6) {
        if (!packet || length < Ipv6Header::length)
            return std::nullopt;
        view.ipv6 = Ipv6Header(packet);
        const TransportLookup found = findIpv6TransportHeader(view.ipv6, length);
        if (!found.header)
            return std::nullopt;
        protocol = found.protocol;
        offset = std::size_t(found.header - packet);
        ipPayloadEnd = Ipv6Header::length + view.ipv6.payloadLength();
    } else {
        return std::nullopt;
    }
    if (offset < (view.ipv4 ? 20 : Ipv6Header::length) || offset >= length)
        return std::nullopt;
    const std::size_t remaining = length - offset;
    const auto declared
        = [&](std::size_t header) { return ipPayloadEnd > offset + header ? ipPayloadEnd - offset - header : 0; };
    Parsed parsed;
    if (protocol == ip_protocol::tcp) {
        if (remaining < TcpHeader::minimumLength)
            return std::nullopt;
        const TcpHeader tcp(packet + offset);
        parsed.payloadSize = int(std::min(remaining - TcpHeader::minimumLength, declared(tcp.headerLength())));
        parsed.connection = ConnectionTuple::fromTcpPacket(direction, view, tcp);
    } else if (protocol == ip_protocol::udp) {
        if (remaining < UdpHeader::length)
            return std::nullopt;
        const UdpHeader udp(packet + offset);
        parsed.payloadSize = int(std::min<std::size_t>(remaining - UdpHeader::length, udp.payloadLength()));
        parsed.connection = ConnectionTuple::fromUdpPacket(direction, view, udp);
    } else {
        return std::nullopt;
    }
    return parsed;
}

void PacketSniffer::report(int direction, const char* buf, int len, nfapi::PNF_IP_PACKET_OPTIONS options)
{
    if (!options || len <= 0)
        return;
    const auto parsed
        = parsePacket(options->ip_family, direction, reinterpret_cast<const std::uint8_t*>(buf), std::size_t(len));
    if (!parsed)
        return;
    std::shared_ptr<ProxyConnOwner> owner;
    {
        std::lock_guard lock(ownersMutex);
        owner = owners.find_owner(parsed->connection);
    }
    if (!owner || owner->processId == ownProcessId)
        return;
    if (direction == 1)
        Q_EMIT engine.outbound_packet_intercepted(parsed->connection, owner, parsed->payloadSize);
    else
        Q_EMIT engine.inbound_packet_intercepted(parsed->connection, owner, parsed->payloadSize);
}

void PacketSniffer::ipReceive(const char* buf, int len, nfapi::PNF_IP_PACKET_OPTIONS options)
{
    report(0, buf, len, options);
}

void PacketSniffer::ipSend(const char* buf, int len, nfapi::PNF_IP_PACKET_OPTIONS options)
{
    report(1, buf, len, options);
}
