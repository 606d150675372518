// The WinpkFilter back-end's outbound frames: the decision for each frame of an enabled game,
// and the TCP side of the rewriting both ways, including the reset that ends a direct
// connection which must go through the local proxy.
#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "capture/winpkf/FrameBatch.h"
#include "capture/winpkf/FrameRewrite.h"
#include "catalogue/App.h"

#include <ndisapi/ndisapi.h>

#include <arpa/inet.h>

#include <cstring>
#include <mutex>
#include <shared_mutex>

namespace {

using boost::asio::ip::address;

std::array<std::uint8_t, 16> outboundSixteenBytes(const address& destination)
{
    if (destination.is_v6())
        return destination.to_v6().to_bytes();
    return boost::asio::ip::make_address_v6(boost::asio::ip::v4_mapped, destination.to_v4()).to_bytes();
}

// Writes `value` into the view's source or destination address; a value of the other family
// throws boost's bad-address-cast.
void writeAddress(const IpPacketView& view, bool source, const address& value)
{
    if (view.ipv4) {
        const auto bytes = value.to_v4().to_bytes();
        std::memcpy(source ? view.ipv4.source() : view.ipv4.destination(), bytes.data(), 4);
    } else if (view.ipv6) {
        const auto bytes = value.to_v6().to_bytes();
        std::memcpy(source ? view.ipv6.source() : view.ipv6.destination(), bytes.data(), 16);
    }
}

void updateTcpChecksums(const ndisapi::ETH_REQUEST& request, const IpPacketView& view, TcpHeader tcp)
{
    if (view.ipv4)
        recalculateTcpAndIpChecksums(request.packet.buffer);
    else
        view.ipv6.updateTcpChecksum(tcp);
}

std::size_t udpPayloadSize(UdpHeader udp)
{
    return udp ? udp.payloadLength() : 0;
}

} // namespace

bool WinpkFilterThread::process_outbound_frame(const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request,
    FrameSendBatch& stackBatch, std::optional<std::chrono::steady_clock::time_point> readTime)
{
    ndisapi::INTERMEDIATE_BUFFER* frame = request.packet.buffer;
    const IpPacketView view = IpPacketView::fromFrame(frame->buffer, frame->length);
    if (view.empty())
        return false;
    const TransportLookup transport = view.transport();
    const std::uint8_t protocol = transport.protocol;

    const std::uint64_t number = ++outbound_frame_number;
    const std::string label = Log::exists() ? "Intercepted outbound frame " + std::to_string(number) : std::string();
    if (protocol == ip_protocol::tcp)
        logTcpFrame(label, view);
    else if (protocol == ip_protocol::udp)
        logUdpFrame(label, view);

    ConnectionTuple connection;
    TcpHeader tcp;
    UdpHeader udp;
    int payloadSize = 0;
    if (protocol == ip_protocol::tcp) {
        tcp = view.tcpHeader();
        if (!tcp)
            return false;
        const auto proxyPort = view.ipv4 ? tcp_port_v4.load() : tcp_port_v6.load();
        if (htons(tcp.sourcePort()) == proxyPort) {
            local_server_reply->store(true);
            return process_proxy_to_app_tcp(request, view, tcp, stackBatch);
        }
        if (view.ipv4) {
            if (const auto redirected = redirect_tcp_frame(api, request, view, tcp))
                return *redirected;
        }
        connection = ConnectionTuple::fromTcpPacket(1, view, tcp);
        payloadSize = int(view.tcpPayloadLength(tcp));
    } else if (protocol == ip_protocol::udp) {
        udp = view.udpHeader();
        const auto now = FragmentGroups::Clock::now();
        if (view.ipv4 && view.ipv4.isFragment()) {
            const auto key = FragmentGroups::keyOf(*frame);
            if (!key)
                return false;
            if (view.ipv4.fragmentOffset() == 0) {
                if (!udp)
                    return false;
                connection = ConnectionTuple::fromUdpPacket(1, view, udp);
                fragment_flows.remember(*key, connection, now);
                LOG(debug, makeFormat("[Proxy] Created fragment group %1%") % view.ipv4.identification());
            } else {
                const auto flow = fragment_flows.find(*key, !view.ipv4.moreFragments(), now);
                if (!flow) {
                    logUdpFrame("Source port is undefined", view);
                    return false;
                }
                connection = *flow;
                LOG(debug,
                    makeFormat("[Proxy] Found port %1% in fragment group %2%") % connection.localPort
                        % view.ipv4.identification());
                if (!view.ipv4.moreFragments())
                    LOG(debug, makeFormat("[Proxy] Erase fragment group %1%") % view.ipv4.identification());
            }
        } else {
            if (!udp)
                return false;
            connection = ConnectionTuple::fromUdpPacket(1, view, udp);
        }
        if (connection.localPort == 0) {
            logUdpFrame("Source port is undefined", view);
            return false;
        }
        if (connection.localPortNetworkOrder == udp_port.load()) {
            process_proxy_to_app_udp(api, request, view, udp);
            return true;
        }
        payloadSize = int(udpPayloadSize(udp));
    } else {
        LOG(debug,
            makeFormat("[Proxy] Not redirecting non TCP/UDP packet: %1%")
                % (protocol == ip_protocol::icmp ? std::string("ICMP") : std::to_string(protocol)));
        return false;
    }

    const auto owner = owner_cache.find_owner(connection);
    if (!owner)
        return process_dns_frame(api, request, view, true);
    if (owner->processId == own_process_id)
        return false;
    if (packet_notifications.load())
        Q_EMIT outbound_packet_intercepted(connection, owner, payloadSize);
    if (!find_candidate_apps(owner->processName, candidate_apps))
        return process_dns_frame(api, request, view, true);

    for (App* app : candidate_apps) {
        if (protocol == ip_protocol::udp && udp) {
            const std::size_t available = std::min<std::size_t>(udp.payloadLength(),
                transport.available > UdpHeader::length ? transport.available - UdpHeader::length : 0);
            const auto verdict = app->filter_outbound({ 17, connection.remoteAddress, connection.remotePort },
                std::span<const std::uint8_t>(udp.data() + UdpHeader::length, available));
            if (verdict == UdpVerdict::Pass)
                return false;
            if (verdict == UdpVerdict::Drop)
                return true;
        }
        if (app->owns_udp_session(outboundSixteenBytes(connection.destination()), protocol)) {
            LOG(debug,
                makeFormat("[Proxy] Dropped outbound frame %1% of \"%2%\" (PID: %3%)") % number
                    % narrowString(owner->processName) % owner->processId);
            return true;
        }
        const auto rule = find_matching_rule(app, connection, owner->processName);
        if (!rule)
            continue;
        if (rule->kind == ProxyRule::Proxify) {
            LOG(debug,
                makeFormat("[Proxy] Outbound frame %1% belongs to \"%2%\" (PID: %3%)") % number
                    % narrowString(owner->processName) % owner->processId);
            const bool handled = protocol == ip_protocol::tcp
                ? process_app_to_proxy_tcp(app, connection, owner, rule, request, view, tcp, stackBatch)
                : process_app_udp(app, connection, owner, rule, api, request, view, udp, readTime);
            return handled || process_dns_frame(api, request, view, true);
        }
        if (rule->kind == ProxyRule::Drop)
            return true;
        if (rule->kind == ProxyRule::Pass)
            return process_dns_frame(api, request, view, true);
    }
    return process_dns_frame(api, request, view, true);
}

bool WinpkFilterThread::process_app_to_proxy_tcp(App* app, const ConnectionTuple& connection,
    const std::shared_ptr<ProxyConnOwner>& owner, const std::shared_ptr<ProxyRule>& rule,
    const ndisapi::ETH_REQUEST& request, const IpPacketView& view, TcpHeader tcp, FrameSendBatch& stackBatch)
{
    const TcpControlBlockKey key { std::uint8_t(connection.remoteAddress.is_v4() ? 1 : 0), connection.localPort };
    const bool ipv6Refused = connection.remoteAddress.is_v6() && !fs_supports_ipv6(app);
    address gameAddress;
    {
        std::unique_lock lock(control_blocks->tcp_lock);
        auto [it, created] = control_blocks->tcp_table.try_emplace(key);
        TcpControlBlock& block = it->second;
        gameAddress = block.tuple.localAddress;
        if (tcp.hasFlag(TcpHeader::SYN)) {
            if (tcp.hasFlag(TcpHeader::ACK))
                return false;
            if (ipv6Refused) {
                LOG(debug,
                    makeFormat("[Proxy] Received SYN from app at :%1% will not be proxifed, because connection is "
                               "IPv6, but assigned FS cannot proxify IPv6")
                        % connection.localPort);
                if (created)
                    control_blocks->tcp_table.erase(it);
                return false;
            }
            LOG(debug,
                makeFormat("[Proxy] Received SYN from proxified application at local port %1% to %2%:%3%")
                    % connection.localPort % connection.remoteAddress.to_string() % connection.remotePort);
            block.tuple = connection;
            block.app = app;
            block.owner = owner;
            block.rule = rule;
            block.handshake_state = 1;
            gameAddress = connection.localAddress;
        } else if (block.handshake_state == 0 && !block.app
            && (tcp.hasFlag(TcpHeader::FIN) || tcp.hasFlag(TcpHeader::RST))) {
            // The end of a connection the proxy never saw open: it closes the direct way, and no
            // empty record stays behind (it has no addresses to rewrite the frame with).
            control_blocks->tcp_table.erase(it);
            return false;
        } else if (tcp.hasFlag(TcpHeader::FIN)) {
            LOG(debug, makeFormat("[Proxy] Received FIN from proxied application at local port %1%") % key.local_port);
            block.handshake_state = block.handshake_state == 4 ? 5 : 4;
        } else if (tcp.hasFlag(TcpHeader::RST)) {
            LOG(debug, makeFormat("[Proxy] Received RST from proxied application at local port %1%") % key.local_port);
            control_blocks->tcp_table.erase(it);
        } else if (tcp.hasFlag(TcpHeader::ACK)) {
            switch (block.handshake_state) {
            case 0: {
                control_blocks->tcp_table.erase(it);
                lock.unlock();
                if (ipv6Refused) {
                    LOG(debug,
                        "[Proxy] Intercepted direct connection will not be interrupted, because connection is IPv6, "
                        "but assigned FS cannot proxify IPv6");
                    return false;
                }
                LOG(debug, "[Proxy] Intercepted direct connection will be interrupted because it should be proxied");
                swapEthernetAddresses(request);
                view.swapAddresses();
                const std::uint16_t sourcePort = tcp.sourcePort();
                tcp.setSourcePort(tcp.destinationPort());
                tcp.setDestinationPort(sourcePort);
                const std::uint32_t sequence = tcp.sequenceNumber();
                tcp.setSequenceNumber(tcp.acknowledgementNumber());
                tcp.setAcknowledgementNumber(sequence);
                tcp.setFlags(
                    std::uint8_t((tcp.flags() & (TcpHeader::CWR | TcpHeader::ECE)) | TcpHeader::RST | TcpHeader::ACK));
                updateTcpChecksums(request, view, tcp);
                stackBatch.enqueue(request.packet.buffer);
                logTcpFrame("Injected frame (TCP RST) to MSTCP", view);
                return true;
            }
            case 2:
                LOG(debug,
                    makeFormat("[Proxy] Received ACK from proxied application at local port %1%") % key.local_port);
                block.handshake_state = 3;
                break;
            case 3:
            case 4: break;
            case 5: control_blocks->tcp_table.erase(it); break;
            default: return false;
            }
        } else {
            if (created)
                control_blocks->tcp_table.erase(it);
            return false;
        }
    }

    swapEthernetAddresses(request);
    view.swapAddresses();
    // The game's own address, as the record holds it, is the new destination.
    writeAddress(view, false, gameAddress);
    tcp.setDestinationPort(ntohs(view.ipv4 ? tcp_port_v4.load() : tcp_port_v6.load()));
    updateTcpChecksums(request, view, tcp);
    stackBatch.enqueue(request.packet.buffer);
    logTcpFrame("Injected frame (TCP) to MSTCP", view);
    return true;
}

bool WinpkFilterThread::process_proxy_to_app_tcp(
    const ndisapi::ETH_REQUEST& request, const IpPacketView& view, TcpHeader tcp, FrameSendBatch& stackBatch)
{
    const TcpControlBlockKey key { std::uint8_t(view.ipv4 ? 1 : 0), tcp.destinationPort() };
    ConnectionTuple tuple;
    {
        std::unique_lock lock(control_blocks->tcp_lock);
        const auto it = control_blocks->tcp_table.find(key);
        if (it == control_blocks->tcp_table.end())
            return false;
        TcpControlBlock& block = it->second;
        if (tcp.hasFlag(TcpHeader::SYN) && tcp.hasFlag(TcpHeader::ACK)) {
            // A repeated SYN+ACK (the game's ACK was lost) is the same handshake.
            if (block.handshake_state != 1 && block.handshake_state != 2)
                return false;
            block.handshake_state = 2;
            LOG(debug,
                makeFormat("[Proxy] Received SYN+ACK from LS to application at local port %1%") % key.local_port);
        } else if (tcp.hasFlag(TcpHeader::FIN)) {
            LOG(debug, makeFormat("[Proxy] Received FIN from LS to application at local port %1%") % key.local_port);
            block.handshake_state = block.handshake_state == 4 ? 5 : 4;
        } else if (tcp.hasFlag(TcpHeader::RST)) {
            LOG(debug, makeFormat("[Proxy] Received RST from LS to application at local port %1%") % key.local_port);
            block.handshake_state = 0;
        } else if (block.handshake_state == 5 && tcp.hasFlag(TcpHeader::ACK)) {
            block.handshake_state = 0;
        } else if (block.handshake_state != 3 && block.handshake_state != 4) {
            return false;
        }
        if (!block.app)
            return false;
        tuple = block.tuple;
        if (block.handshake_state == 0)
            control_blocks->tcp_table.erase(it);
    }

    swapEthernetAddresses(request);
    writeAddress(view, true, tuple.remoteAddress);
    writeAddress(view, false, tuple.localAddress);
    tcp.setSourcePort(tuple.remotePort);
    tcp.setDestinationPort(tuple.localPort);
    updateTcpChecksums(request, view, tcp);
    stackBatch.enqueue(request.packet.buffer);
    logTcpFrame("Injected frame (TCP) to MSTCP", view);
    return true;
}
