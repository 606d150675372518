#include "FuzzInputs.h"

#include "capture/packet/Checksum.h"
#include "capture/packet/MacAddress.h"
#include "capture/packet/PacketHeaders.h"
#include "capture/prefix/IpPrefixSet.h"

#include <vector>

namespace {

void exercise(const IpPacketView& view)
{
    if (view.empty())
        return;
    static const IpPrefixSet special = [] {
        IpPrefixSet set;
        set.add_special_purpose_ranges(true);
        return set;
    }();
    (void)view.packetLength();
    const TransportLookup found = view.transport();
    if (found.header && found.available)
        (void)internetChecksum(found.header, found.available);
    if (const TcpHeader tcp = view.tcpHeader()) {
        (void)view.tcpPayloadLength(tcp);
        (void)tcp.flags();
        if (view.ipv4)
            view.ipv4.updateTcpAndIpChecksums(tcp);
        else
            view.ipv6.updateTcpChecksum(tcp);
    }
    if (const UdpHeader udp = view.udpHeader()) {
        (void)udp.payloadLength();
        if (view.ipv4) {
            view.ipv4.updateUdpChecksum(udp);
            view.ipv4.updateChecksum();
        } else {
            view.ipv6.updateUdpChecksum(udp);
        }
    }
    if (view.ipv4) {
        (void)view.ipv4.isFragment();
        (void)view.ipv4.isFirstFragment();
        (void)special.findIpv4(view.ipv4.destination());
    } else {
        (void)findIpv6TransportHeader(view.ipv6, view.packetLength());
        (void)special.findIpv6(view.ipv6.destination());
        if (found.protocol == ip_protocol::icmpv6 && found.header && found.available >= 4)
            view.ipv6.updateIcmpv6Checksum(found.header);
    }
    view.swapAddresses();
}

} // namespace

void fuzzPacketViewsInput(const std::uint8_t* data, std::size_t size)
{
    // Exactly sized copies, so a read one byte past the packet is caught.
    std::vector<std::uint8_t> frame(data, data + size);
    exercise(IpPacketView::fromFrame(frame.data(), frame.size()));
    swapEthernetAddresses(frame.data(), frame.size());
    if (frame.size() >= 6)
        (void)formatMacAddress(frame.data());

    std::vector<std::uint8_t> packet(data, data + size);
    exercise(IpPacketView::fromIpPacket(packet.data(), packet.size()));
    (void)wideChecksum(packet.data(), packet.size(), 0);
}
