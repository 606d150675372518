// The WinpkFilter back-end's DNS steps on whole IPv4 frames, through the same steps as the
// NetFilter callbacks (WinpkFilterThreadDns.cpp): queries shown to the DNS server's watch and
// sent to the override server, answers watched, rewritten by the apps' DNS redirection and given
// back the source the game asked; DNS over TCP sent to the override server too; TCP connections
// to addresses a game redirector learnt from DNS sent to its target; the answers of both put
// back as from the address asked for.
#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "capture/DnsPackets.h"
#include "capture/winpkf/FrameRewrite.h"
#include "proxy/dns/GameRedirector.h"
#include "proxy/redirection/RequestedDestinationTable.h"

#include <ndisapi/ndisapi.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

// An IPv4 address and port as the driver records hold them (family, port, address; network
// order), so that the frame path shares the override's steps with the NetFilter callbacks.
std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH> dnsFrameRecord(
    const std::uint8_t* address, const std::uint8_t* port)
{
    std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH> record {};
    const std::uint16_t family = nfapi::NF_AF_INET;
    std::memcpy(record.data(), &family, 2);
    std::memcpy(record.data() + 2, port, 2);
    std::memcpy(record.data() + 4, address, 4);
    return record;
}

// The UDP payload bytes the frame really holds.
std::size_t dnsFramePayloadLength(const TransportLookup& transport, UdpHeader udp)
{
    const std::size_t available = transport.available > UdpHeader::length ? transport.available - UdpHeader::length : 0;
    return std::min<std::size_t>(udp.payloadLength(), available);
}

// The datagram's payload replaced by `answer`, the lengths set to match; false when the frame
// cannot hold it (the frame is then unchanged).
bool replaceDnsFramePayload(ndisapi::INTERMEDIATE_BUFFER* frame, const IpPacketView& view, UdpHeader udp,
    const std::vector<std::uint8_t>& answer)
{
    const std::size_t ipStart = std::size_t(view.ipv4.data() - frame->buffer);
    const std::size_t payloadStart = std::size_t(udp.data() - frame->buffer) + UdpHeader::length;
    const std::size_t ipLength = payloadStart - ipStart + answer.size();
    if (payloadStart + answer.size() > sizeof frame->buffer || ipLength > 0xFFFF)
        return false;
    std::memcpy(frame->buffer + payloadStart, answer.data(), answer.size());
    udp.setLengthField(std::uint16_t(UdpHeader::length + answer.size()));
    view.ipv4.setTotalLength(std::uint16_t(ipLength));
    frame->length = std::uint32_t(payloadStart + answer.size());
    return true;
}

std::string dnsFrameAddressText(std::uint32_t networkOrder)
{
    char text[INET_ADDRSTRLEN] {};
    ::inet_ntop(AF_INET, &networkOrder, text, sizeof text);
    return text;
}

} // namespace

bool WinpkFilterThread::process_dns_frame(
    const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request, const IpPacketView& view, bool outbound)
{
    if (!view.ipv4 || view.ipv4.isFragment())
        return false;
    const TransportLookup transport = view.transport();
    if (transport.protocol == ip_protocol::tcp) {
        const TcpHeader tcp = view.tcpHeader();
        return tcp
            && (outbound ? redirect_tcp_dns_frame(api, request, view, tcp)
                         : restore_tcp_frame(api, request, view, tcp));
    }
    if (transport.protocol != ip_protocol::udp)
        return false;
    const UdpHeader udp = view.udpHeader();
    if (!udp)
        return false;
    std::uint8_t* payload = udp.data() + UdpHeader::length;
    const std::size_t length = dnsFramePayloadLength(transport, udp);
    return outbound ? process_dns_query_frame(api, request, view, udp, payload, length)
                    : process_dns_answer_frame(api, request, view, udp, payload, length);
}

bool WinpkFilterThread::process_dns_query_frame(const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request,
    const IpPacketView& view, UdpHeader udp, const std::uint8_t* payload, std::size_t length)
{
    if (!dns_packets::isQuery(payload, length, udp.destinationPort()))
        return false;
    const ConnectionTuple connection = ConnectionTuple::fromUdpPacket(1, view, udp);
    const auto record = dnsFrameRecord(view.ipv4.destination(), udp.data() + 2);
    // A frame does not tell a connected socket from another: an answer's source is put back
    // either way, so that a connected socket takes it.
    const auto redirected = redirect_dns_query(connection, false, record.data());
    std::optional<std::uint32_t> sentTo;
    if (redirected) {
        std::uint32_t overrideAddress = 0;
        std::memcpy(&overrideAddress, redirected->data() + 4, 4);
        sentTo = overrideAddress;
    }
    note_outbound_dns(connection, payload, length, sentTo);
    if (!sentTo)
        return false;
    std::memcpy(view.ipv4.destination(), &*sentTo, 4);
    recalculateUdpAndIpChecksums(request.packet.buffer);
    if (!api.SendPacketToAdapter(&request)) {
        // The rewritten frame goes on through the adapter batch.
        LOG(error, "[Proxy] DnsOverride: outbound UDP packet send failed");
        return false;
    }
    logUdpFrame("Redirected DNS query to the override server", view);
    return true;
}

bool WinpkFilterThread::process_dns_answer_frame(const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request,
    const IpPacketView& view, UdpHeader udp, std::uint8_t* payload, std::size_t length)
{
    if (!dns_packets::isResponse(payload, length, udp.sourcePort()))
        return false;
    const ConnectionTuple connection = ConnectionTuple::fromUdpPacket(2, view, udp);
    watch_inbound_dns(connection, payload, length);
    bool changed = false;
    std::vector<std::uint8_t> fakeAnswer;
    // In place: the packet thread is the only one that uses the redirector without a result.
    const auto verdict = redirect_dns_answer(payload, length, fakeAnswer, nullptr);
    if (verdict == UdpVerdict::Drop)
        return true;
    if (verdict == UdpVerdict::SendModified)
        changed = true;
    if (verdict == UdpVerdict::Replace) {
        if (replaceDnsFramePayload(request.packet.buffer, view, udp, fakeAnswer))
            changed = true;
        else
            LOG(warning, "[Proxy] A made-up DNS answer does not fit the frame: the answer goes on unchanged");
    }
    const auto record = dnsFrameRecord(view.ipv4.source(), udp.data());
    if (const auto fixed = restore_dns_source(connection, record.data())) {
        std::memcpy(view.ipv4.source(), fixed->data() + 4, 4);
        changed = true;
    }
    if (!changed)
        return false;
    recalculateUdpAndIpChecksums(request.packet.buffer);
    if (!api.SendPacketToMstcp(&request))
        LOG(error, "[Proxy] Cannot inject a rewritten DNS answer to MSTCP");
    else
        logUdpFrame("Injected rewritten DNS answer to MSTCP", view);
    return true;
}

std::optional<bool> WinpkFilterThread::redirect_tcp_frame(
    const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request, const IpPacketView& view, TcpHeader tcp)
{
    std::uint32_t requested = 0; // network order
    std::memcpy(&requested, view.ipv4.destination(), 4);
    std::uint16_t localPort = 0; // network order
    std::memcpy(&localPort, tcp.data(), 2);
    for (const auto& redirector : game_redirectors) {
        if (!redirector->is_active())
            continue;
        const auto target = redirector->find_address(ntohl(requested));
        if (!target)
            continue;
        // Every frame of the connection is turned, not only its SYN; each one keeps the entry
        // from expiring while the connection lives. Recorded before the send: a frame whose send
        // fails still goes out through the adapter batch, and its answer must find the entry.
        redirector->destination_table.insert(requested, localPort, *target);
        std::memcpy(view.ipv4.destination(), &*target, 4);
        recalculateTcpAndIpChecksums(request.packet.buffer);
        if (!api.SendPacketToAdapter(&request)) {
            LOG(error, "[Proxy] Cannot send outbound redirected packet to adapter");
            return false;
        }
        logTcpFrame("Redirected outbound packet of " + redirector->app_name, view);
        return true;
    }
    return std::nullopt;
}

bool WinpkFilterThread::redirect_tcp_dns_frame(
    const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request, const IpPacketView& view, TcpHeader tcp)
{
    const std::uint32_t override = dns_override_address.load();
    if (!tcp_requested_destinations || override == 0 || tcp.destinationPort() != dns_packets::port)
        return false;
    std::uint32_t requested = 0; // network order
    std::memcpy(&requested, view.ipv4.destination(), 4);
    if (requested == override)
        return false;
    std::uint16_t localPort = 0; // network order
    std::memcpy(&localPort, tcp.data(), 2);
    tcp_requested_destinations->insert(requested, localPort, override);
    std::memcpy(view.ipv4.destination(), &override, 4);
    recalculateTcpAndIpChecksums(request.packet.buffer);
    if (!api.SendPacketToAdapter(&request)) {
        LOG(error, "[Proxy] DnsOverride: outbound TCP packet send failed");
        return false;
    }
    LOG(debug,
        makeFormat("[Proxy] DnsOverride: redirect TCP DNS from %1% to %2%") % dnsFrameAddressText(requested)
            % dnsFrameAddressText(override));
    return true;
}

bool WinpkFilterThread::restore_tcp_frame(
    const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request, const IpPacketView& view, TcpHeader tcp)
{
    std::uint32_t source = 0;
    std::memcpy(&source, view.ipv4.source(), 4);
    std::uint16_t localPort = 0;
    std::memcpy(&localPort, tcp.data() + 2, 2);
    for (const auto& redirector : game_redirectors) {
        std::uint32_t requested = 0;
        if (!redirector->destination_table.find(source, localPort, requested))
            continue;
        std::memcpy(view.ipv4.source(), &requested, 4);
        recalculateTcpAndIpChecksums(request.packet.buffer);
        if (!api.SendPacketToMstcp(&request)) {
            LOG(error, "[Proxy] Cannot send redirected inbound packet to MSTCP");
            return false;
        }
        logTcpFrame("Redirected inbound packet of " + redirector->app_name, view);
        return true;
    }
    std::uint32_t requested = 0;
    if (!tcp_requested_destinations || tcp.sourcePort() != dns_packets::port
        || !tcp_requested_destinations->find(source, localPort, requested))
        return false;
    std::memcpy(view.ipv4.source(), &requested, 4);
    recalculateTcpAndIpChecksums(request.packet.buffer);
    if (!api.SendPacketToMstcp(&request)) {
        LOG(error, "[Proxy] DnsOverride: inbound TCP packet injection failed");
        return false;
    }
    LOG(debug,
        makeFormat("[Proxy] DnsOverride: fixed TCP DNS response from %1% to %2%") % dnsFrameAddressText(source)
            % dnsFrameAddressText(requested));
    return true;
}
