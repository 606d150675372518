#pragma once

#include "monitoring/connection/Connection.h"
#include "monitoring/connection/RttStatistics.h"
#include "monitoring/rtt/RTT_SamplesGenerator.h"

#include <libbrevano/bridge_pool.h>

#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class BridgeServer;

// The application's record of one routing-library socket (one route of a bridge pool): what the
// library said when it made it, its RTT statistics and series. Made by the application when the
// library reports the socket, shared with the connection views and the reports.
//
// Threads: made, updated and read on the GUI thread; the application's socket mutex guards its
// table and the statistics, and the routing library's I/O thread reads `bridgePoolSocket` and
// `connection` (never written after construction).
struct Socket {
    // The library socket: a weak reference, so whether it still exists is learnt by locking it.
    std::weak_ptr<libbrevano::BridgePoolSocket> bridgePoolSocket;
    // The bridge pool of the socket; its id is the id of the application's Connection.
    std::shared_ptr<libbrevano::BridgePool> connection;
    int protocol = 0; // transport to the first bridge: 2 TCP, 4 UDP
    std::uint8_t ipVersion = 0;
    // The route block: the first and second bridge (0 when the route has one) and 8 more bytes
    // the library gives, kept as they are.
    std::uint32_t bridgeId = 0;
    std::uint32_t secondBridgeId = 0;
    std::array<std::uint32_t, 2> routeReserved {};
    std::int64_t startTime = 0; // the library's steady clock, ms
    bool closed = false;
    // The network map's record of the first bridge; filled on demand by the connection details.
    std::shared_ptr<const BridgeServer> bridgeServer;
    // Every RTT measured on the socket (2 s warm-up, half-second maxima); a child of the
    // application, null once the socket has closed.
    QPointer<RTT_SamplesGenerator> rttSeries;
    RttStatistics rtt;

    int connectionId() const { return connection ? static_cast<int>(connection->id) : 0; }
};
