// The WinpkFilter back-end's UDP rewriting both ways (whole datagrams and IPv4 fragments
// reassembled for a checksum over the whole datagram) and the frames that arrive from the wire.
//
// A datagram that cannot be handed up to the stack is logged and lost, in both directions: the
// flow's next datagram tries again, and one refused frame never ends the packet thread.
#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "capture/packet/MacAddress.h"
#include "capture/winpkf/FrameRewrite.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"

#include <ndisapi/ndisapi.h>

#include <arpa/inet.h>

#include <mutex>

namespace {

void updateUdpChecksums(const ndisapi::ETH_REQUEST& request, const IpPacketView& view, UdpHeader udp)
{
    if (view.ipv4)
        recalculateUdpAndIpChecksums(request.packet.buffer);
    else
        view.ipv6.updateUdpChecksum(udp);
}

// Hands a reassembled datagram's copies up, in offset order, each turned around; the first
// carries the new ports and the checksum over the whole datagram.
void reinjectFragments(const ndisapi::CNdisApi& api, ndisapi::ADAPTER_HANDLE adapter, FragmentGroups::Group& group,
    std::uint16_t sourcePort, std::uint16_t destinationPort, const char* failure)
{
    for (auto& [offset, copy] : group.frames) {
        swapEthernetAddresses(copy.buffer, copy.length);
        IpPacketView::fromFrame(copy.buffer, copy.length).swapAddresses();
    }
    FragmentGroups::finish(group, sourcePort, destinationPort);
    for (auto& [offset, copy] : group.frames) {
        const ndisapi::ETH_REQUEST request { adapter, { &copy } };
        if (api.SendPacketToMstcp(&request))
            logUdpFrame(
                "Injected restored frame (fragmented UDP) to MSTCP", IpPacketView::fromFrame(copy.buffer, copy.length));
        else
            LOG(error, failure);
    }
}

} // namespace

bool WinpkFilterThread::process_app_udp(App* app, const ConnectionTuple& connection,
    const std::shared_ptr<ProxyConnOwner>& owner, const std::shared_ptr<ProxyRule>& rule, const ndisapi::CNdisApi& api,
    const ndisapi::ETH_REQUEST& request, const IpPacketView& view, UdpHeader udp,
    std::optional<std::chrono::steady_clock::time_point> readTime)
{
    ndisapi::INTERMEDIATE_BUFFER* frame = request.packet.buffer;
    std::optional<FragmentGroups::Group> group;
    if (view.ipv4 && view.ipv4.isFragment()) {
        const auto now = FragmentGroups::Clock::now();
        fragment_groups.expire(now);
        const auto result = fragment_groups.add(*frame, now);
        if (result == FragmentGroups::Result::Held)
            return true;
        if (result == FragmentGroups::Result::Rejected) {
            logUdpFrame("Dropped malformed fragment", view);
            return true;
        }
        group = fragment_groups.take(*FragmentGroups::keyOf(*frame));
        if (!group)
            return true;
    }

    const UdpFlowKey key { connection.localPort, connection.remoteAddress };
    bool newFlow = false;
    {
        std::lock_guard lock(control_blocks->udp_lock);
        UdpControlBlock& block = control_blocks->udp_table[key];
        const auto live = block.connection.lock();
        if (!live || live->closed.load()) {
            if (connection.remoteAddress.is_v6() && !fs_supports_ipv6(app)) {
                LOG(debug,
                    makeFormat("[Proxy] Received UDP-frame of connection :%1%->[%2%]:%3% will not be proxified, "
                               "because selected FS cannot proxify IPv6")
                        % connection.localPort % connection.remoteAddress.to_string() % connection.remotePort);
                if (!block.app)
                    control_blocks->udp_table.erase(key);
                return false;
            }
            // A flow being built keeps its block; the datagram goes up behind the one building it.
            if (!flow_being_built(block)) {
                block.tuple = connection;
                block.owner = owner;
                block.app = app;
                block.rule = rule;
                block.first_seen = readTime;
                newFlow = true;
            }
        }
    }
    if (newFlow)
        LOG(debug,
            makeFormat("[Proxy] Received first UDP-packet from a proxified UDP-app from local port %1% to [%2%]:%3%")
                % connection.localPort % connection.remoteAddress.to_string() % connection.remotePort);

    if (group) {
        reinjectFragments(api, request.adapter, *group, connection.localPort, ntohs(udp_port.load()),
            "Cannot send fragmented restored UDP packet to MSTCP");
        return true;
    }
    swapEthernetAddresses(request);
    view.swapAddresses();
    udp.setDestinationPort(ntohs(udp_port.load()));
    updateUdpChecksums(request, view, udp);
    if (api.SendPacketToMstcp(&request))
        logUdpFrame("Injected frame (UDP) to MSTCP", view);
    else
        LOG(error, "[Proxy] Cannot inject packet to MSTCP (redirect UDP frame to LS)");
    return true;
}

void WinpkFilterThread::process_proxy_to_app_udp(
    const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request, const IpPacketView& view, UdpHeader udp)
{
    ndisapi::INTERMEDIATE_BUFFER* frame = request.packet.buffer;
    std::optional<FragmentGroups::Group> group;
    std::uint16_t gamePort = 0;
    if (view.ipv4 && view.ipv4.isFragment()) {
        const auto now = FragmentGroups::Clock::now();
        fragment_groups.expire(now);
        const auto result = fragment_groups.add(*frame, now);
        if (result != FragmentGroups::Result::Complete)
            return;
        group = fragment_groups.take(*FragmentGroups::keyOf(*frame));
        if (!group)
            return;
        gamePort = loadBigEndian16(group->datagram.data() + 2);
    } else {
        if (!udp)
            return;
        gamePort = udp.destinationPort();
    }

    std::uint16_t serverPort = 0;
    {
        std::lock_guard lock(control_blocks->udp_lock);
        const auto it = control_blocks->udp_table.find(UdpFlowKey { gamePort, packetAddress(view, 0) });
        if (it == control_blocks->udp_table.end() || !it->second.app)
            return;
        serverPort = it->second.tuple.remotePort;
    }

    if (group) {
        reinjectFragments(
            api, request.adapter, *group, serverPort, gamePort, "Cannot send restored fragmented UDP-packet to MSTCP");
        return;
    }
    swapEthernetAddresses(request);
    view.swapAddresses();
    udp.setSourcePort(serverPort);
    updateUdpChecksums(request, view, udp);
    if (api.SendPacketToMstcp(&request))
        logUdpFrame("Injected frame (UDP) to MSTCP", view);
    else
        LOG(error, "Cannot send UDP-packet to MSTCP");
}

bool WinpkFilterThread::process_inbound_frame(const ndisapi::CNdisApi& api, const ndisapi::ETH_REQUEST& request)
{
    ndisapi::INTERMEDIATE_BUFFER* frame = request.packet.buffer;
    const IpPacketView view = IpPacketView::fromFrame(frame->buffer, frame->length);
    if (view.empty())
        return false;
    const TransportLookup transport = view.transport();
    if (transport.protocol != ip_protocol::tcp && transport.protocol != ip_protocol::udp)
        return false;
    const TcpHeader tcp = transport.protocol == ip_protocol::tcp ? view.tcpHeader() : TcpHeader();
    const UdpHeader udp = transport.protocol == ip_protocol::udp ? view.udpHeader() : UdpHeader();
    if (!tcp && !udp && !(view.ipv4 && view.ipv4.isFragment()))
        return false;

    if (packet_notifications.load()) {
        std::optional<ConnectionTuple> record;
        int size = 0;
        if (tcp && htons(tcp.destinationPort()) != (view.ipv4 ? tcp_port_v4.load() : tcp_port_v6.load())) {
            record = ConnectionTuple::fromTcpPacket(2, view, tcp);
            size = int(view.tcpPayloadLength(tcp));
        } else if (udp && htons(udp.destinationPort()) != udp_port.load()) {
            record = ConnectionTuple::fromUdpPacket(2, view, udp);
            size = int(udp.payloadLength());
        }
        if (record) {
            const auto owner = owner_cache.find_owner(*record);
            if (owner && owner->processId != own_process_id)
                Q_EMIT inbound_packet_intercepted(*record, owner, size);
        }
    }

    // The local proxy listens on every address for the frames this thread hands up; its ports
    // reached from the wire are an outside peer's doing, which goes no further.
    if ((tcp && htons(tcp.destinationPort()) == (view.ipv4 ? tcp_port_v4.load() : tcp_port_v6.load()))
        || (udp && htons(udp.destinationPort()) == udp_port.load())) {
        if (tcp)
            logTcpFrame("Dropped inbound frame to the local proxy's port", view);
        else
            logUdpFrame("Dropped inbound frame to the local proxy's port", view);
        return true;
    }

    if (tcp)
        return view.ipv4 && process_dns_frame(api, request, view, false);

    if (udp) {
        const auto verdict = process_inbound_udp(view, udp);
        if (verdict == UdpVerdict::SendModified) {
            if (view.ipv4)
                view.ipv4.updateUdpChecksum(udp);
            else
                view.ipv6.updateUdpChecksum(udp);
            if (!api.SendPacketToMstcp(&request)) {
                LOG(error, "[Proxy] Cannot inject modified inbound packet to MSTCP");
                return false;
            }
            logUdpFrame("Redirected fixed inbound packet", view);
            return true;
        }
        if (verdict == UdpVerdict::Drop)
            return true;
        if (verdict == UdpVerdict::Replace)
            LOG(error, "Injecting new packets is not implementes for Windows Packet Filter (TODO)");
        return view.ipv4 && process_dns_frame(api, request, view, false);
    }
    return false;
}

std::optional<UdpVerdict> WinpkFilterThread::process_inbound_udp(const IpPacketView& view, UdpHeader udp)
{
    logUdpFrame("Intercepted inbound UDP-packet", view);
    if (!udp)
        return std::nullopt;
    if (htons(udp.destinationPort()) == udp_port.load())
        return UdpVerdict::Pass;
    const ConnectionTuple record = ConnectionTuple::fromUdpPacket(2, view, udp);
    {
        std::lock_guard lock(control_blocks->udp_lock);
        const auto it = control_blocks->udp_table.find(UdpFlowKey { record.localPort, record.remoteAddress });
        if (it != control_blocks->udp_table.end()) {
            const auto live = it->second.connection.lock();
            if (live && !live->closed.load()) {
                logUdpFrame("Drop inbound UDP-frame because belongs to direct connection", view);
                return UdpVerdict::Drop;
            }
        }
    }
    const auto owner = owner_cache.find_owner(record);
    if (!owner)
        return std::nullopt;
    if (owner->processId == own_process_id)
        return UdpVerdict::Pass;
    if (find_candidate_apps(owner->processName, candidate_apps)) {
        const std::size_t available = std::min<std::size_t>(udp.payloadLength(),
            view.transport().available > UdpHeader::length ? view.transport().available - UdpHeader::length : 0);
        for (App* app : candidate_apps) {
            if (!app->is_enabled())
                continue;
            if (const auto verdict = app->filter_inbound({ 17, record.remoteAddress, record.remotePort },
                    std::span<std::uint8_t>(udp.data() + UdpHeader::length, available)))
                return verdict;
        }
    }
    return std::nullopt;
}
