#pragma once

#include "monitoring/connection/ConnectionTuple.h"

#include <cstdint>
#include <functional>

// What a close predicate answers for one entry of the system TCP table (bits).
constexpr std::uint8_t closeTcpEntry = 2; // delete the entry: its owner sees the connection reset
constexpr std::uint8_t stopTcpEnumeration = 1; // this family's pass ends after the entry

// Asked once per entry, listening entries included; the tuple carries the entry's owner
// process id as `ownerProcessId`.
using TcpClosePredicate = std::function<std::uint8_t(const ConnectionTuple& connection, std::uint32_t ownerProcessId)>;

// Walks the system's IPv4 then IPv6 TCP table and deletes the entries the predicate chooses; a
// failed delete is logged ("Close TCP connection %1% failed") and the walk goes on; so does a
// predicate that throws (logged, the entry left). True when
// both tables could be read. Synchronous, any thread; the caller's locks stay held meanwhile.
bool closeTcpConnections(const TcpClosePredicate& predicate);
bool closeTcpConnectionsV4(const TcpClosePredicate& predicate);
bool closeTcpConnectionsV6(const TcpClosePredicate& predicate);
