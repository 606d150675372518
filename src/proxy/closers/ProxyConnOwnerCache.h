#pragma once

#include "monitoring/connection/ConnectionTuple.h"
#include "proxy/closers/OwnerTables.h"
#include "proxy/closers/ProxyConnOwner.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// How long an owner found in the tables stays valid.
struct ProxyConnOwnerCacheTiming {
    std::chrono::steady_clock::duration tcpValidity = std::chrono::seconds(1);
    std::chrono::steady_clock::duration udpValidity = std::chrono::seconds(3);
};

// Finds the process that owns a connection or datagram from the system's endpoint tables, and
// keeps each answer for a short while, since the capture asks for every packet of a flow.
//
// No lock of its own: find_owner and read_owner must not run on two threads at once (their
// holders serialise them). module_name touches no state and may be called from any thread.
class ProxyConnOwnerCache {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Timing = ProxyConnOwnerCacheTiming;

    explicit ProxyConnOwnerCache(
        OwnerTables& tables = OwnerTables::system(), Clock clock = [] { return std::chrono::steady_clock::now(); },
        Timing timing = {});

    // The owner of the flow, from the cache while it is fresh, else read again; empty when the
    // tables do not know the flow.
    std::shared_ptr<ProxyConnOwner> find_owner(const ConnectionTuple& connection);
    // Always reads the system tables.
    std::shared_ptr<ProxyConnOwner> read_owner(const ConnectionTuple& connection);
    // The image name of the process; empty when it cannot be found.
    std::wstring module_name(std::uint32_t processId) const;

private:
    // Cheap on purpose: only the two ports; equality settles collisions.
    struct PortsHash {
        std::size_t operator()(const ConnectionTuple& tuple) const noexcept
        {
            return std::size_t(tuple.localPort) * 65536 + tuple.remotePort;
        }
    };

    std::wstring ownerModule(bool tcp, int family, const void* row, std::uint32_t processId);

    const std::uint32_t ownProcessId;
    std::unordered_map<ConnectionTuple, std::shared_ptr<ProxyConnOwner>, PortsHash> owners;
    std::vector<std::uint8_t> tableBuffer;
    std::vector<std::uint8_t> moduleBuffer;
    std::unordered_map<std::uint32_t, std::wstring> moduleHistory;
    OwnerTables& tables;
    Clock clock;
    const Timing timing;
};
