#include "proxy/closers/ZombieConnections.h"

#include "app/log/Log.h"
#include "monitoring/connection/Connection.h"

#include <win/ip_helper.h>

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <unordered_set>

namespace {

constexpr std::int32_t tcpConnectionKind = 2;

// (IPv4 flag, local port in host order) as one number.
std::uint32_t livePortKey(bool ipv4, std::uint16_t port)
{
    return (ipv4 ? 0x10000u : 0u) | port;
}

std::string zombieEndpointText(const boost::asio::ip::address& address)
{
    if (address.is_v6() && address.to_v6().scope_id() != 0)
        return address.to_v6().to_string(); // carries "%scope"
    return address.to_string();
}

template <class Row>
void collectLivePorts(const std::vector<std::uint8_t>& buffer, bool ipv4, std::uint32_t ownProcessId,
    const std::unordered_multimap<std::uint32_t, std::weak_ptr<Connection>>& watched,
    std::unordered_set<std::uint32_t>& live)
{
    const auto* rows = reinterpret_cast<const win::OwnerTable<Row>*>(buffer.data());
    live.reserve(rows->numEntries);
    for (std::uint32_t i = 0; i < rows->numEntries; ++i) {
        const auto& row = rows->table[i];
        if (row.owningPid == ownProcessId || watched.count(row.owningPid) == 0)
            continue;
        live.insert(livePortKey(ipv4, ntohs(static_cast<std::uint16_t>(row.localPort))));
    }
}

} // namespace

ZombieConnections::ZombieConnections(std::uint32_t ownProcessId, PostClose postClose, ReadTable readTable)
    : own_process_id(ownProcessId)
    , post_close(std::move(postClose))
    , read_table(readTable ? std::move(readTable) : ReadTable(win::getExtendedTcpTable))
{
}

void ZombieConnections::add_connection(const std::shared_ptr<Connection>& connection)
{
    if (!connection || connection->protocol != tcpConnectionKind)
        return;
    connections.emplace(connection->owner ? connection->owner->processId : 0, connection);
}

bool ZombieConnections::judgesAny(bool ipv4) const
{
    return std::any_of(connections.begin(), connections.end(), [ipv4](const auto& entry) {
        const auto connection = entry.second.lock();
        return connection && !connection->closed.load() && connection->remote_is_ipv6 != ipv4;
    });
}

std::size_t ZombieConnections::check_connections(int family)
{
    const auto started = std::chrono::steady_clock::now();
    const bool ipv4 = family == 0;
    if (!judgesAny(ipv4))
        return 0;
    for (;;) {
        auto size = static_cast<std::uint32_t>(table.size());
        const auto result = read_table(table.data(), &size, ipv4 ? win::AfInet : win::AfInet6);
        if (result == win::NoError)
            break;
        if (result != win::ErrorInsufficientBuffer) {
            LOG(error, "Cannot get TCP-table: returned " + std::to_string(result));
            return 0;
        }
        table.resize(size);
    }

    std::unordered_set<std::uint32_t> live;
    if (table.size() >= sizeof(std::uint32_t)) {
        if (ipv4)
            collectLivePorts<win::TcpRowOwnerModule>(table, true, own_process_id, connections, live);
        else
            collectLivePorts<win::Tcp6RowOwnerModule>(table, false, own_process_id, connections, live);
    }

    std::size_t closed = 0;
    for (auto& [processId, weak] : connections) {
        const auto connection = weak.lock();
        if (!connection || connection->closed.load() || connection->remote_is_ipv6 != !ipv4)
            continue;
        if (live.count(livePortKey(connection->local_address.is_v4(), connection->local_port)) != 0)
            continue;
        LOG(debug,
            makeFormat("Closing zombie connection: %1%:%2% -> %3%:%4%") % zombieEndpointText(connection->local_address)
                % connection->local_port % zombieEndpointText(connection->remote_address) % connection->remote_port);
        post_close(connection->bridge_pool);
        weak.reset();
        ++closed;
    }
    if (closed != 0)
        std::erase_if(connections, [](const auto& entry) { return entry.second.expired(); });

    const auto elapsed
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    if (elapsed >= 1)
        LOG(debug,
            makeFormat("[Proxy] Time to detect %1% zombie connections: %2% ms.") % (ipv4 ? "IPv4" : "IPv6") % elapsed);
    return closed;
}
