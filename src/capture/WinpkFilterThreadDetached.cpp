// Proxified UDP flows and their sockets: the first datagram of a flow, flows kept detached for
// reuse after their socket closed, their expiry, and the reset of the sockets' decisions.
#include "capture/WinpkFilterThread.h"

#include "app/log/Log.h"
#include "capture/EndpointShaper.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "proxy/redirection/BridgePoolClosing.h"
#include "runtime/ClientBase.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <cstring>

namespace {

UdpOptions copyOptions(const nfapi::NF_UDP_OPTIONS* options)
{
    if (!options || options->optionsLength < 0)
        return nullptr;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(options);
    const std::size_t size = sizeof(nfapi::NF_UDP_OPTIONS) + static_cast<std::size_t>(options->optionsLength);
    return std::make_shared<const std::vector<std::uint8_t>>(bytes, bytes + size);
}

UdpFlowKey remoteEndpoint(const ConnectionTuple& tuple)
{
    return UdpFlowKey { tuple.remotePort, tuple.remoteAddress };
}

} // namespace

void WinpkFilterThread::close_pools(
    std::vector<std::shared_ptr<libbrevano::BridgePool>> pools, const char* reason) const
{
    if (pools.empty())
        return;
    if (!client_base) {
        LOG(error, "[Proxy] Client base is not available to close bridge pools");
        return;
    }
    closeBridgePoolsOnIoThread(client_base->ioContext->get_executor(), std::move(pools), reason);
}

void WinpkFilterThread::attach_udp_flow(const ConnectionTuple& connection, const ProxyConnOwner& owner,
    const UdpRuleInfo& decision, std::uint64_t socketId, const nfapi::NF_UDP_OPTIONS* options,
    std::shared_ptr<Connection>& attached)
{
    std::lock_guard lock(control_blocks->udp_lock);
    auto& block = control_blocks
                      ->udp_table[UdpFlowKey { connection.localPort, connection.remoteAddress, connection.remotePort }];
    if (auto live = block.connection.lock(); live && !live->closed.load()) {
        // Another socket on the flow's port (a daemon's child now using the socket its parent
        // closed, the parent's close not yet read) takes the flow: its answers go to the socket that
        // sends now, and the other's close, read later, no longer ends it.
        if (block.endpoint_id != socketId) {
            block.endpoint_id = socketId;
            block.udp_options = copyOptions(options);
            live->reattach_pending = true;
            // Set aside when the other's close was read first: in use again, it no longer waits
            // to expire (its expiry would end the flow under the socket now using it).
            if (live->detached.load())
                forget_detached(*live);
        }
        attached = std::move(live);
        return;
    }
    if (flow_being_built(block))
        return;
    block.tuple = connection;
    block.owner = std::make_shared<ProxyConnOwner>(owner);
    block.app = decision.app;
    block.rule = decision.rule;
    block.first_seen.reset();
    if (Log::exists())
        block.first_seen = std::chrono::steady_clock::now();
    block.endpoint_id = socketId;
    block.udp_options = copyOptions(options);
    if (auto reused = find_detached_connection(decision, connection)) {
        LOG(info,
            makeFormat("[Proxy] Reusing detached connection: %1% -> %2%:%3%") % connection.localAddress.to_string()
                % connection.remoteAddress.to_string() % connection.remotePort);
        block.connection = reused;
        reused->local_address = connection.localAddress;
        reused->local_port = connection.localPort;
        reused->reattach_pending = true;
    }
}

bool WinpkFilterThread::flow_being_built(const UdpControlBlock& block)
{
    if (!block.creation_lock)
        return false;
    std::unique_lock creating(*block.creation_lock, std::try_to_lock);
    if (creating.owns_lock())
        return false;
    // Nothing is lost (the datagram waits for the connection), so it is no warning.
    LOG(debug,
        "[Proxy] New connection creation will not be initiated, because already there is a connection with the "
        "same endpoints under construction");
    return true;
}

std::shared_ptr<Connection> WinpkFilterThread::find_detached_connection(
    const UdpRuleInfo& decision, const ConnectionTuple& connection)
{
    if (!decision.app || !context.udpBridgeReuseTimeout(decision.app->m_id, connection.remotePort))
        return nullptr;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(detached_mutex);
    const auto it = detached.find(remoteEndpoint(connection));
    if (it == detached.end() || it->second.expiry < now)
        return nullptr;
    auto found = it->second.connection.lock();
    if (!found || found->closed.load() || !found->app || found->app->m_id != decision.app->m_id)
        return nullptr;
    detached.erase(it);
    return found;
}

void WinpkFilterThread::forget_detached(const Connection& flow)
{
    std::lock_guard lock(detached_mutex);
    std::erase_if(detached, [&](const auto& entry) { return entry.second.connection.lock().get() == &flow; });
}

void WinpkFilterThread::detach_or_close_udp_flows(std::uint64_t socketId)
{
    std::vector<std::shared_ptr<libbrevano::BridgePool>> pools;
    std::vector<std::chrono::steady_clock::time_point> expiries;
    {
        std::lock_guard lock(control_blocks->udp_lock);
        for (auto& [key, block] : control_blocks->udp_table) {
            if (block.endpoint_id != socketId)
                continue;
            const auto timeout
                = block.app ? context.udpBridgeReuseTimeout(block.app->m_id, block.tuple.remotePort) : std::nullopt;
            auto live = block.connection.lock();
            if (timeout) {
                const auto expiry = std::chrono::steady_clock::now() + *timeout;
                {
                    std::lock_guard detachedLock(detached_mutex);
                    auto& entry = detached[remoteEndpoint(block.tuple)];
                    // One flow per remote endpoint waits for reuse: the one it replaces would
                    // otherwise keep its bridge pool until the proxy stops.
                    if (auto replaced = entry.connection.lock(); replaced && replaced != live) {
                        LOG(debug,
                            makeFormat("[Proxy] Detached connection #%1% replaced by a newer one: %2%") % replaced->id
                                % block.tuple.toString());
                        pools.push_back(replaced->bridge_pool);
                    }
                    entry = DetachedFlow { block.connection, expiry, key.port };
                }
                expiries.push_back(expiry);
                if (live)
                    live->detached = true;
                LOG(debug, "[Proxy] Connection detached (socket closed): " + block.tuple.toString());
            } else {
                LOG(debug,
                    makeFormat("[Proxy] Connection to close found #%1%: %2%") % socketId % block.tuple.toString());
                if (live)
                    pools.push_back(live->bridge_pool);
                // Its pool closes on the I/O thread, later: a socket that sends on the port meanwhile
                // (the same socket in the process it was left to) gets a flow of its own, not
                // the one that is going.
                block.connection.reset();
            }
        }
    }
    close_pools(std::move(pools), "app socket closed");
    for (const auto expiry : expiries)
        expire_detached_at(expiry);
}

void WinpkFilterThread::expire_detached_at(std::chrono::steady_clock::time_point expiry)
{
    if (!client_base)
        return;
    // A detached flow ends at its time, not only when some later socket is created.
    auto timer
        = std::make_shared<boost::asio::steady_timer>(*client_base->ioContext, expiry + std::chrono::milliseconds(1));
    {
        std::lock_guard lock(detached_mutex);
        std::erase_if(expiry_timers, [](const auto& held) { return held.expired(); });
        expiry_timers.push_back(timer);
    }
    timer->async_wait([timer, weak = weak_from_this()](const boost::system::error_code& error) {
        if (error)
            return;
        if (auto engine = weak.lock()) {
            engine->expire_detached_connections();
            releaseOnOwnThread(std::move(engine));
        }
    });
}

void WinpkFilterThread::cancel_detached_expiries()
{
    std::vector<std::weak_ptr<void>> timers;
    {
        std::lock_guard lock(detached_mutex);
        timers.swap(expiry_timers);
    }
    if (!client_base || timers.empty())
        return;
    // On the I/O thread, where the timers wait.
    boost::asio::post(*client_base->ioContext, [timers = std::move(timers)] {
        for (const auto& held : timers)
            if (const auto timer = std::static_pointer_cast<boost::asio::steady_timer>(held.lock()))
                timer->cancel();
    });
}

void WinpkFilterThread::expire_detached_connections()
{
    std::vector<std::shared_ptr<libbrevano::BridgePool>> pools;
    std::vector<UdpFlowKey> blocks;
    {
        const auto now = std::chrono::steady_clock::now();
        const bool stopping = stop_requested.load();
        std::lock_guard lock(detached_mutex);
        for (auto it = detached.begin(); it != detached.end();) {
            auto live = it->second.connection.lock();
            if (!stopping && now <= it->second.expiry && live) {
                ++it;
                continue;
            }
            LOG(debug,
                makeFormat("[Proxy] Closing expired detached connection: %1%:%2%") % it->first.address.to_string()
                    % it->first.port);
            if (live)
                pools.push_back(live->bridge_pool);
            blocks.push_back(UdpFlowKey { it->second.local_port, it->first.address, it->first.port });
            it = detached.erase(it);
        }
    }
    if (!blocks.empty()) {
        std::lock_guard lock(control_blocks->udp_lock);
        for (const auto& key : blocks)
            control_blocks->udp_table.erase(key);
    }
    close_pools(std::move(pools), "Detached connection timeout");
}

void WinpkFilterThread::reset_udp_sockets()
{
    std::lock_guard lock(udp_sockets_mutex);
    for (auto& [id, socket] : udp_sockets) {
        report_oversized(*socket);
        socket->forget_decisions();
        nfapi::nf_udpEnableFiltering(id);
        if (traffic_shaper) {
            socket->reset = true;
            traffic_shaper->ignoreEndpoint(id, EndpointShaper::Udp);
        }
        LOG(debug, makeFormat("Reset UDP socket #%1%") % id);
    }
}

std::size_t WinpkFilterThread::detached_count() const
{
    std::lock_guard lock(detached_mutex);
    return detached.size();
}
