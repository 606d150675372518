// The NetFilter back-end's UDP side: the socket table, the cached decisions, the hand-off of
// proxified datagrams to the local proxy, and datagrams arriving for the games.
#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "capture/DnsPackets.h"
#include "capture/EndpointShaper.h"
#include "capture/NfAddress.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "runtime/ClientBase.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>

namespace {

std::pair<std::array<std::uint8_t, 16>, std::uint16_t> endpointKey(const ConnectionTuple& connection)
{
    std::array<std::uint8_t, 16> bytes {};
    if (connection.remoteAddress.is_v4()) {
        const auto v4 = connection.remoteAddress.to_v4().to_bytes();
        std::copy(v4.begin(), v4.end(), bytes.begin());
    } else {
        bytes = connection.remoteAddress.to_v6().to_bytes();
    }
    return { bytes, connection.remotePort };
}

} // namespace

ConnectionTuple WinpkFilterThread::makeUdpConnectionInfo(const UdpSocket& socket, const unsigned char* remote) const
{
    const auto* local = reinterpret_cast<const sockaddr*>(socket.local_address.data());
    auto connection = ConnectionTuple(socket.family, 17, local, reinterpret_cast<const sockaddr*>(remote));
    // An IPv6 socket talking to an IPv4 destination may carry both ends as IPv4 records.
    if (socket.family == nfapi::NF_AF_INET6 && connection.localAddress.is_unspecified()
        && connection.remoteAddress.is_unspecified()) {
        auto v4 = ConnectionTuple(nfapi::NF_AF_INET, 17, local, reinterpret_cast<const sockaddr*>(remote));
        if (!v4.remoteAddress.is_unspecified())
            connection = v4;
    }
    return connection;
}

void WinpkFilterThread::udpCreated(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_INFO info)
{
    std::lock_guard lock(udp_sockets_mutex);
    auto [it, inserted] = udp_sockets.try_emplace(id);
    if (inserted) {
        auto socket = std::make_shared<UdpSocket>();
        std::memcpy(socket->local_address.data(), info->localAddress, socket->local_address.size());
        socket->family = info->ip_family;
        socket->owner.processId = info->processId;
        it->second = std::move(socket);
    }
    expire_detached_connections();
}

void WinpkFilterThread::udpConnectRequest(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_REQUEST request)
{
    {
        std::lock_guard lock(udp_sockets_mutex);
        const auto it = udp_sockets.find(id);
        if (it == udp_sockets.end())
            return;
        it->second->connected = true;
    }
    redirect_udp_dns_connect(request);
}

void WinpkFilterThread::udpClosed(nfapi::ENDPOINT_ID id, nfapi::PNF_UDP_CONN_INFO)
{
    bool proxified = false;
    {
        std::lock_guard lock(udp_sockets_mutex);
        const auto it = udp_sockets.find(id);
        if (it == udp_sockets.end())
            return;
        proxified = it->second->proxified;
        report_oversized(*it->second);
        for (const auto& [destination, decision] : it->second->decisions)
            if (decision && decision->direct)
                count_direct_flow(decision->app, false);
        udp_sockets.erase(it);
    }
    if (traffic_shaper)
        traffic_shaper->releaseEndpoint(id, EndpointShaper::Udp);
    if (proxified)
        detach_or_close_udp_flows(id);
}

void WinpkFilterThread::udpSend(
    nfapi::ENDPOINT_ID id, const unsigned char* remoteAddress, const char* buf, int len, nfapi::PNF_UDP_OPTIONS options)
{
    auto post = [&](const unsigned char* to) { nfapi::nf_udpPostSend(id, to, buf, len, options); };
    if (stop_requested.load()) {
        post(remoteAddress);
        return;
    }
    std::shared_ptr<UdpSocket> socket;
    std::shared_ptr<UdpRuleInfo> decision;
    ConnectionTuple connection;
    {
        std::lock_guard lock(udp_sockets_mutex);
        const auto it = udp_sockets.find(id);
        if (it == udp_sockets.end()) {
            LOG(warning, makeFormat("Untracked UDP connection #%1% ignored") % id);
            post(remoteAddress);
            nfapi::nf_udpDisableFiltering(id);
            return;
        }
        socket = it->second;
        // The flow depends on the socket and on the record's bytes alone (for IPv4 the first 16).
        const std::size_t recordLength
            = recordFamily(remoteAddress) == nfapi::NF_AF_INET ? sizeof(sockaddr_in) : socket->last_remote.size();
        if (socket->last_decision && std::memcmp(socket->last_remote.data(), remoteAddress, recordLength) == 0) {
            connection = socket->last_connection;
            decision = socket->last_decision;
        } else {
            connection = makeUdpConnectionInfo(*socket, remoteAddress);
            auto& cached = socket->decisions[endpointKey(connection)];
            if (!cached)
                cached = std::make_shared<UdpRuleInfo>();
            decision = cached;
            socket->last_remote.fill(0);
            std::memcpy(socket->last_remote.data(), remoteAddress, recordLength);
            socket->last_connection = connection;
            socket->last_decision = decision;
        }
        if (socket->reset) {
            socket->reset = false;
            socket->shaping = false;
        }
    }

    if (!socket->owner_resolved) {
        if (socket->owner.processId) {
            socket->owner.processName = process_name(socket->owner.processId);
        } else {
            std::shared_ptr<ProxyConnOwner> found;
            {
                std::lock_guard lock(owner_cache_mutex);
                found = owner_cache.find_owner(connection);
            }
            if (found)
                socket->owner = *found;
        }
        if (socket->owner.processId && traffic_shaper)
            socket->shaping_class = traffic_shaper->bindEndpoint(id, EndpointShaper::Udp, socket->owner.processId);
        socket->owner_resolved = true;
    }

    if (decision->verdict == 0) {
        bool special = false;
        bool relayRefused = false;
        decision->verdict
            = decide_verdict(connection, socket->owner, decision->app, decision->rule, special, &relayRefused);
        // A flow no route would carry yet goes directly for now, as one whose route went does.
        if (relayRefused) {
            decision->verdict = ProxyRule::Proxify;
            decision->opened = true;
            decision->direct = true;
            decision->direct_asked = std::chrono::steady_clock::now();
            count_direct_flow(decision->app, true);
        }
        LOG(info,
            makeFormat("%1% [%2% / %3%] -> %4%") % connection.toString() % owner_text(socket->owner)
                % (decision->app ? decision->app->m_name.toStdString() : std::string("<no-app>"))
                % (decision->direct ? std::string("Pass until a route carries it")
                                    : std::string(ProxyRule::type_name(decision->verdict))));
        if (decision->verdict == ProxyRule::Pass && special && connection.localPort == connection.remotePort
            && connection.localAddress == connection.remoteAddress) {
            LOG(debug,
                makeFormat("Reinjecting local datagram: %1% [%2%]") % connection.toString()
                    % owner_text(socket->owner));
            post(remoteAddress);
            return;
        }
        socket->special = socket->special || special;
    }
    // The flow's connection has ended (its routes went with the service, say): before a new one
    // is opened, a flow that could no longer be relayed goes directly, rather than into a relay
    // that can only fail, until a route would carry it again. Each switch is said once.
    if (decision->verdict == ProxyRule::Proxify && decision->opened && relay_check) {
        const auto running = decision->flow.lock();
        const auto now = std::chrono::steady_clock::now();
        if ((!running || running->closed.load())
            && (!decision->direct || now - decision->direct_asked >= directRecheck)) {
            decision->direct_asked = now;
            const auto refusal = relay_check(decision->app, decision->rule, connection);
            if (!refusal.empty() && !decision->direct) {
                LOG(warning,
                    makeFormat("[Proxy] Connection %1% of %2% goes directly until a route carries it again: %3%")
                        % connection.toString() % owner_text(socket->owner) % refusal);
                decision->direct = true;
                decision->flow.reset();
                count_direct_flow(decision->app, true);
            } else if (refusal.empty() && decision->direct) {
                LOG(info,
                    makeFormat("[Proxy] Connection %1% of %2% goes through a bridge again") % connection.toString()
                        % owner_text(socket->owner));
                decision->direct = false;
                count_direct_flow(decision->app, false);
            }
        }
    }
    const Verdict verdict = decision->verdict;
    if (verdict == ProxyRule::Drop)
        return;

    if (traffic_shaper) {
        const auto& shapingClass = socket->shaping_class;
        if (shapingClass && shapingClass->policy() == ShapingPolicy::Block && traffic_shaper->isEnabled())
            return;
        const bool shape = verdict != ProxyRule::Proxify && !socket->proxified && !socket->special;
        if (socket->shaping && !shape) {
            if (traffic_shaper->isShapingActive())
                LOG(info, makeFormat("[TrafficShaper] disable shaping on connection: %1%") % connection.toString());
            traffic_shaper->ignoreEndpoint(id, EndpointShaper::Udp);
            socket->shaping = false;
        }
        if (shapingClass && ((verdict == ProxyRule::Proxify && !socket->proxified) || (shape && !socket->shaping))
            && traffic_shaper->shapeEndpoint(
                id, EndpointShaper::Udp, shapingClass, shape, verdict == ProxyRule::Proxify, decision->app)) {
            if (shape && traffic_shaper->isShapingActive())
                LOG(debug,
                    makeFormat("[TrafficShaper] shape connection: %1% (%2%)") % connection.toString()
                        % shapingClass->name.toStdString());
            socket->shaping = shape;
        }
    }

    if (decision->direct) {
        post(remoteAddress);
        return;
    }
    if (verdict == ProxyRule::Pass) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(buf);
        const auto size = static_cast<std::size_t>(len < 0 ? 0 : len);
        const bool dnsQuery = dns_packets::isQuery(bytes, size, connection.remotePort);
        // Taken for every passing datagram, so that a change of the override is seen at once.
        const auto table = udp_dns_table();
        if (dnsQuery) {
            const auto redirected
                = table ? redirect_dns_query(connection, socket->connected, remoteAddress) : std::nullopt;
            std::optional<std::uint32_t> sentTo;
            if (redirected)
                sentTo = dns_override_address.load();
            note_outbound_dns(connection, bytes, size, sentTo);
            post(redirected ? redirected->data() : remoteAddress);
            return;
        }
        post(remoteAddress);
        {
            // The driver stops handing this destination's datagrams of the socket to us.
            nfapi::NF_UDP_REMOTE_ADDR_RULE rule;
            std::memset(&rule, 0, sizeof rule);
            if (connection.remoteAddress.is_v4()) {
                const std::uint32_t hostOrder = connection.remoteAddress.to_v4().to_uint();
                std::memcpy(rule.remoteAddress, &hostOrder, 4);
            } else {
                const auto v6 = connection.remoteAddress.to_v6().to_bytes();
                std::memcpy(rule.remoteAddress, v6.data(), v6.size());
            }
            rule.remotePort = connection.remotePortNetworkOrder;
            rule.flag = nfapi::NF_UDP_REMOTE_ADDR_RULE_ALLOW;
            nfapi::nf_udpAddRemoteAddrRule(id, &rule);
            LOG(debug, "Offload: " + connection.toString());
        }
        return;
    }

    socket->proxified = true;
    if (static_cast<std::size_t>(len < 0 ? 0 : len) > maxUpstreamDatagram) {
        discard_oversized(*decision, connection, static_cast<std::size_t>(len));
        return;
    }
    // A running flow's datagram needs neither the control-block table nor the flow's creation.
    auto flow = decision->flow.lock();
    if (!flow || flow->closed.load() || flow->detached.load() || flow->reattach_pending.load()) {
        flow.reset();
        attach_udp_flow(connection, socket->owner, *decision, id, options, flow);
        decision->flow = flow;
        decision->opened = true;
    }
    enqueue_upstream_datagram(connection, remoteAddress, buf, len, flow.get());
}

void WinpkFilterThread::count_direct_flow(const App* app, bool direct)
{
    if (!app)
        return;
    const auto id = static_cast<int>(app->m_id);
    bool changed = false;
    {
        std::lock_guard lock(direct_flows_mutex);
        auto& count = direct_flows[id];
        changed = direct ? count++ == 0 : --count == 0;
        if (count <= 0)
            direct_flows.erase(id);
    }
    if (changed)
        Q_EMIT app_goes_directly_changed(id, direct);
}

void WinpkFilterThread::discard_oversized(UdpRuleInfo& decision, const ConnectionTuple& connection, std::size_t size)
{
    // A game that keeps sending them would otherwise write a line per datagram.
    std::lock_guard lock(udp_sockets_mutex);
    if (decision.oversized++ == 0) {
        decision.oversized_flow = connection.toString();
        LOG(warning,
            makeFormat("%1% - discarding datagram with size %2% (more of this flow are only counted)")
                % decision.oversized_flow % size);
    }
}

void WinpkFilterThread::report_oversized(const UdpSocket& socket)
{
    if (!Log::exists())
        return;
    for (const auto& [destination, decision] : socket.decisions)
        if (decision && decision->oversized > 1)
            Log::warning(makeFormat("%1% - discarded %2% datagrams larger than %3% bytes") % decision->oversized_flow
                % decision->oversized % maxUpstreamDatagram);
}

void WinpkFilterThread::enqueue_upstream_datagram(const ConnectionTuple& connection, const unsigned char* destination,
    const char* payload, int length, Connection* flow)
{
    const auto size = static_cast<std::size_t>(length < 0 ? 0 : length);
    if (size > maxUpstreamDatagram)
        return;
    if (!client_base) {
        LOG(error, "[Proxy] Client base is not available");
        return;
    }
    const auto remote = systemSocketAddress(destination);
    const UpstreamDatagram datagram { static_cast<std::uint16_t>(connection.remoteAddress.is_v4() ? 4 : 6),
        connection.localPort, remote.data(), reinterpret_cast<const std::uint8_t*>(payload), size, flow };
    switch (queueUpstreamDatagram(control_blocks, datagram, *client_base->ioContext)) {
    case UpstreamHandOff::Sent:
    case UpstreamHandOff::Queued: return;
    case UpstreamHandOff::NoMemory: LOG(error, "[Proxy] No memory to allocate datagram"); return;
    case UpstreamHandOff::QueueFull: break;
    }
    std::lock_guard lock(control_blocks->queue_lock);
    if (dropped_datagram_count++ == 0)
        LOG(warning, "[Proxy] Upstream queue full, dropping datagrams");
}

void WinpkFilterThread::udpReceive(
    nfapi::ENDPOINT_ID id, const unsigned char* remoteAddress, const char* buf, int len, nfapi::PNF_UDP_OPTIONS options)
{
    bool handled = false;
    auto deliver = [&] {
        handled = true;
        nfapi::nf_udpPostReceive(id, remoteAddress, buf, len, options);
    };
    try {
        if (len == 0) {
            deliver();
            return;
        }
        ConnectionTuple connection;
        {
            std::lock_guard lock(udp_sockets_mutex);
            const auto it = udp_sockets.find(id);
            if (it == udp_sockets.end()) {
                deliver();
                return;
            }
            connection = makeUdpConnectionInfo(*it->second, remoteAddress);
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(buf);
        const auto size = static_cast<std::size_t>(len);
        const bool dnsResponse = dns_packets::isResponse(bytes, size, connection.remotePort);
        if (dnsResponse) {
            watch_inbound_dns(connection, bytes, size);
            std::vector<std::uint8_t> fakeAnswer;
            std::uint8_t* changed = nullptr;
            std::lock_guard answerLock(dns_answer_mutex);
            // With a result pointer the redirector never writes the datagram itself.
            const auto verdict = redirect_dns_answer(const_cast<std::uint8_t*>(bytes), size, fakeAnswer, &changed);
            if (verdict == UdpVerdict::Drop) {
                handled = true;
                return;
            }
            const char* answer = nullptr;
            int answerLength = 0;
            if (verdict == UdpVerdict::SendModified && changed) {
                answer = reinterpret_cast<const char*>(changed);
                answerLength = len;
            } else if (verdict == UdpVerdict::Replace && !fakeAnswer.empty()) {
                answer = reinterpret_cast<const char*>(fakeAnswer.data());
                answerLength = static_cast<int>(fakeAnswer.size());
            }
            if (answer) {
                // An answer the override fetched keeps the source its query was sent to, rewritten
                // or not.
                const auto fixed = restore_dns_source(connection, remoteAddress);
                handled = true;
                nfapi::nf_udpPostReceive(id, fixed ? fixed->data() : remoteAddress, answer, answerLength, options);
                return;
            }
        }
        {
            std::lock_guard lock(control_blocks->udp_lock);
            const auto it = control_blocks->udp_table.find(
                UdpFlowKey { connection.localPort, connection.remoteAddress, connection.remotePort });
            if (it != control_blocks->udp_table.end()) {
                const auto flow = it->second.connection.lock();
                if (flow && !flow->closed.load()) {
                    // The flow runs through the local proxy now: this came over the direct path.
                    LOG(debug,
                        "Drop inbound UDP datagram because belongs to direct connection: " + connection.toString());
                    handled = true;
                    return;
                }
            }
        }
        if (dnsResponse) {
            if (const auto fixed = restore_dns_source(connection, remoteAddress)) {
                handled = true;
                nfapi::nf_udpPostReceive(id, fixed->data(), buf, len, options);
                return;
            }
        }
        deliver();
    } catch (const std::exception& e) {
        LOG(error, std::string("[Proxy] Cannot handle an inbound UDP datagram: ") + e.what());
        if (!handled)
            deliver();
    }
}
