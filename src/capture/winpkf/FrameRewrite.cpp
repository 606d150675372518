#include "capture/winpkf/FrameRewrite.h"

#include "app/log/Log.h"
#include "capture/packet/MacAddress.h"
#include "capture/packet/PacketHeaders.h"
#include "monitoring/connection/ConnectionTuple.h"

namespace {

std::string addressText(const IpPacketView& view, int which)
{
    return packetAddress(view, which).to_string();
}

std::string tcpFlagsText(const TcpHeader& tcp)
{
    static constexpr std::pair<TcpHeader::Flag, const char*> names[]
        = { { TcpHeader::FIN, "FIN " }, { TcpHeader::SYN, "SYN " }, { TcpHeader::RST, "RST " },
              { TcpHeader::PSH, "PSH " }, { TcpHeader::ACK, "ACK " }, { TcpHeader::URG, "URG " } };
    std::string text;
    for (const auto& [flag, name] : names)
        if (tcp.hasFlag(flag))
            text += name;
    if (!text.empty())
        text.pop_back();
    return text;
}

std::string tcpOptionsText(const TcpHeader& tcp)
{
    if (tcp.headerLength() <= TcpHeader::minimumLength)
        return {};
    std::string text = "OPTIONS={ ";
    for (std::size_t i = TcpHeader::minimumLength; i < tcp.headerLength(); ++i)
        text += (makeFormat("%1$#x ") % unsigned(tcp.data()[i])).str();
    return text + "}";
}

} // namespace

void recalculateTcpAndIpChecksums(ndisapi::INTERMEDIATE_BUFFER* frame)
{
    ndisapi::CNdisApi::RecalculateTCPChecksum(frame);
    ndisapi::CNdisApi::RecalculateIPChecksum(frame);
}

void recalculateUdpAndIpChecksums(ndisapi::INTERMEDIATE_BUFFER* frame)
{
    ndisapi::CNdisApi::RecalculateUDPChecksum(frame);
    ndisapi::CNdisApi::RecalculateIPChecksum(frame);
}

void swapEthernetAddresses(const ndisapi::ETH_REQUEST& request)
{
    if (request.packet.buffer)
        swapEthernetAddresses(request.packet.buffer->buffer, request.packet.buffer->length);
}

void logTcpFrame(const std::string& label, const IpPacketView& view)
{
    if (!Log::exists() || view.empty())
        return;
    const TcpHeader tcp = view.tcpHeader();
    const Ipv4Header& v4 = view.ipv4;
    const bool fragment = v4 && v4.isFragment();
    if (!tcp) {
        if (fragment)
            LOG(debug,
                makeFormat("[Proxy] %1%: SRC=%2%  DST=%3%  ID=%4%  FRAG=%5%  MF=%6%") % label % addressText(view, 1)
                    % addressText(view, 0) % v4.identification() % v4.fragmentOffset() % (v4.moreFragments() ? 1 : 0));
        else
            LOG(debug,
                makeFormat("[Proxy] %1%: SRC=%2%  DST=%3%") % label % addressText(view, 1) % addressText(view, 0));
        return;
    }
    const auto flags = tcpFlagsText(tcp);
    const auto options = tcpOptionsText(tcp);
    const auto payload = view.tcpPayloadLength(tcp);
    if (fragment) {
        LOG(debug,
            makeFormat("[Proxy] %1%: [%2%] SRC=%3%:%4%  DST=%5%:%6%  ID=%7%  FRAG=%8%  MF=%9%  SEQ=%10%  ACK=%11%  "
                       "WS=%12%  PS=%13%  CHK=%14%  %15%")
                % label % flags % addressText(view, 1) % tcp.sourcePort() % addressText(view, 0) % tcp.destinationPort()
                % v4.identification() % v4.fragmentOffset() % (v4.moreFragments() ? 1 : 0) % tcp.sequenceNumber()
                % tcp.acknowledgementNumber() % tcp.window() % payload % tcp.checksum() % options);
    } else if (v4) {
        LOG(debug,
            makeFormat("[Proxy] %1%: [%2%] SRC=%3%:%4%  DST=%5%:%6%  SEQ=%7%  ACK=%8%  WS=%9%  PS=%10%  CHK=%11%  %12%")
                % label % flags % addressText(view, 1) % tcp.sourcePort() % addressText(view, 0) % tcp.destinationPort()
                % tcp.sequenceNumber() % tcp.acknowledgementNumber() % tcp.window() % payload % tcp.checksum()
                % options);
    } else {
        LOG(debug,
            makeFormat(
                "[Proxy] %1%: [%2%] SRC=[%3%]:%4%  DST=[%5%]:%6%  SEQ=%7%  ACK=%8%  WS=%9%  PS=%10%  CHK=%11%  %12%")
                % label % flags % addressText(view, 1) % tcp.sourcePort() % addressText(view, 0) % tcp.destinationPort()
                % tcp.sequenceNumber() % tcp.acknowledgementNumber() % tcp.window() % payload % tcp.checksum()
                % options);
    }
}

void logUdpFrame(const std::string& label, const IpPacketView& view)
{
    if (!Log::exists() || view.empty())
        return;
    const UdpHeader udp = view.udpHeader();
    const Ipv4Header& v4 = view.ipv4;
    const bool fragment = v4 && v4.isFragment();
    if (!udp) {
        if (fragment)
            LOG(debug,
                makeFormat("[Proxy] %1%: SRC=%2%  DST=%3%  ID=%4%  FRAG=%5%  MF=%6%") % label % addressText(view, 1)
                    % addressText(view, 0) % v4.identification() % v4.fragmentOffset() % (v4.moreFragments() ? 1 : 0));
        else
            LOG(debug,
                makeFormat("[Proxy] %1%: SRC=%2%  DST=%3%") % label % addressText(view, 1) % addressText(view, 0));
        return;
    }
    if (fragment)
        LOG(debug,
            makeFormat("[Proxy] %1%: SRC=%2%:%3%  DST=%4%:%5%  ID=%6%  FRAG=%7%  MF=%8%  PS=%9%  CHK=%10%") % label
                % addressText(view, 1) % udp.sourcePort() % addressText(view, 0) % udp.destinationPort()
                % v4.identification() % v4.fragmentOffset() % (v4.moreFragments() ? 1 : 0) % udp.payloadLength()
                % udp.checksum());
    else if (v4)
        LOG(debug,
            makeFormat("[Proxy] %1%: SRC=%2%:%3%  DST=%4%:%5%  PS=%6%  CHK=%7%") % label % addressText(view, 1)
                % udp.sourcePort() % addressText(view, 0) % udp.destinationPort() % udp.payloadLength()
                % udp.checksum());
    else
        LOG(debug,
            makeFormat("[Proxy] %1%: SRC=[%2%]:%3%  DST=[%4%]:%5%  PS=%6%  CHK=%7%") % label % addressText(view, 1)
                % udp.sourcePort() % addressText(view, 0) % udp.destinationPort() % udp.payloadLength()
                % udp.checksum());
}
