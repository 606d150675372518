// Bringing existing connections in line when an app is enabled or disabled, and at the start and
// stop of the NetFilter back-end.
#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "capture/EndpointShaper.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "proxy/closers/TcpConnectionClosing.h"

#include <set>
#include <unordered_set>

void WinpkFilterThread::on_app_status_changed(App* app)
{
    if (!app)
        return;
    const bool enabled = app->is_enabled();
    LOG(debug,
        makeFormat("[proxy] APP status changed: %1%, enabled=%2%") % app->m_name.toStdString() % (enabled ? 1 : 0));
    if (driver != DivertDriver::NetFilter)
        return;
    if (enabled) {
        // Every socket's next datagram is decided anew, and direct connections are cut so that
        // the game reconnects through the filter.
        reset_udp_sockets();
        close_active_tcp_connections_to_proxify(app);
        return;
    }
    close_udp_flows(app);
    close_tcp_connections(app);
    if (traffic_shaper)
        traffic_shaper->onAppStatusChanged(app);
}

void WinpkFilterThread::close_active_tcp_connections_to_proxify(const App* app)
{
    closeTcpConnections([this, app](const ConnectionTuple& connection, std::uint32_t processId) -> std::uint8_t {
        if (processId == own_process_id)
            return 0;
        ProxyConnOwner owner;
        owner.processId = processId;
        owner.processName = process_name(processId);
        App* deciding = nullptr;
        std::shared_ptr<ProxyRule> rule;
        bool special = false;
        const Verdict verdict = decide_verdict(connection, owner, deciding, rule, special);
        if (verdict != ProxyRule::Proxify && verdict != ProxyRule::Drop)
            return 0;
        if (app && (!deciding || deciding->m_id != app->m_id))
            return 0;
        LOG(debug,
            makeFormat("Closing active connection: %1% - %2% (verdict: %3%)") % connection.toString()
                % owner_text(owner) % ProxyRule::type_name(verdict));
        return closeTcpEntry;
    });
}

void WinpkFilterThread::close_tcp_connections(const App* app)
{
    if (!control_blocks)
        return;
    std::unique_lock lock(control_blocks->tcp_lock);
    std::unordered_set<std::uint16_t> ports;
    for (const auto& [key, block] : control_blocks->tcp_table) {
        if (app && (!block.app || block.app->m_id != app->m_id))
            continue;
        LOG(debug,
            makeFormat("[proxy] Connection to close found #%1%: %2%") % block.endpoint_id % block.tuple.toString());
        ports.insert(block.tuple.localPort);
    }
    if (ports.empty())
        return;
    // The game's side of a proxied connection is the entry whose local port is the game's.
    closeTcpConnections([&ports](const ConnectionTuple& connection, std::uint32_t) -> std::uint8_t {
        return ports.count(connection.localPort) ? closeTcpEntry : 0;
    });
}

void WinpkFilterThread::close_udp_flows(const App* app)
{
    std::set<std::uint64_t> sockets;
    std::vector<std::shared_ptr<Connection>> flows;
    {
        std::lock_guard lock(control_blocks->udp_lock);
        for (const auto& [key, block] : control_blocks->udp_table) {
            if (app && (!block.app || block.app->m_id != app->m_id))
                continue;
            sockets.insert(block.endpoint_id);
            LOG(debug,
                makeFormat("[proxy] Connection to close found #%1%: %2%") % block.endpoint_id % block.tuple.toString());
            if (auto live = block.connection.lock())
                flows.push_back(std::move(live));
        }
    }
    if (!sockets.empty()) {
        std::lock_guard lock(udp_sockets_mutex);
        for (const auto id : sockets) {
            const auto it = udp_sockets.find(id);
            if (it == udp_sockets.end() || it->second->decisions.empty())
                continue;
            LOG(debug, makeFormat("Reset UDP socket #%1% info") % id);
            report_oversized(*it->second);
            it->second->forget_decisions();
        }
    }
    if (flows.empty())
        return;
    std::vector<std::shared_ptr<libbrevano::BridgePool>> pools;
    {
        std::lock_guard lock(detached_mutex);
        for (const auto& flow : flows) {
            detached.erase(UdpFlowKey { flow->remote_port, flow->remote_address });
            pools.push_back(flow->bridge_pool);
        }
    }
    close_pools(std::move(pools), "app was disabled");
}
