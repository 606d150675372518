#pragma once

#include <libbrevano/bridge_pool.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class Connection;

// The watch of the zombie connection closer: proxied TCP connections whose game-side socket has
// gone from the system's TCP table (the game was killed or crashed) without its close reaching
// the local proxy. Each check reads one family's table, keeps alive every watched connection
// whose (family, local port) an owner process of a watched connection still holds, and closes the
// bridge pools of the others, once each, with "Original connection does not exist". A check
// that has no open watched connection of its family to judge reads no table: on a machine of many
// processes a read walks every process's open files, and an idle boost would pay it every 5 s.
//
// GUI thread only; the closes are handed to `postClose`, which runs them on the client runtime's
// I/O thread, never inline.
class ZombieConnections {
public:
    using PostClose = std::function<void(std::shared_ptr<libbrevano::BridgePool> pool)>;
    // The system's TCP table with owners (win::getExtendedTcpTable's contract).
    using ReadTable = std::function<std::uint32_t(void* table, std::uint32_t* size, int family)>;

    ZombieConnections(std::uint32_t ownProcessId, PostClose postClose, ReadTable readTable = {});

    // Watched under its owner's process id; anything but TCP is ignored.
    void add_connection(const std::shared_ptr<Connection>& connection);
    // 0 IPv4, 1 IPv6; how many connections this check closed.
    std::size_t check_connections(int family);
    // Entries of the watched map, dead ones included until a check that closes something.
    std::size_t watched() const { return connections.size(); }

private:
    bool judgesAny(bool ipv4) const;

    const std::uint32_t own_process_id;
    const PostClose post_close;
    const ReadTable read_table;
    std::vector<std::uint8_t> table; // reused by every check of both families
    std::unordered_multimap<std::uint32_t, std::weak_ptr<Connection>> connections;
};
