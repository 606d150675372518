#pragma once

#include "monitoring/connection/RttStatistics.h"
#include "routes/quality/QualityMeasurement.h"

#include <libbrevano/types.h>

#include <QJsonObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

class Connection;

// The JSON body of one connection report ("/event.v1.EventService/AppConnReport"), written in
// the report's three steps. A key is present with its value or absent; none is ever null.
namespace appconnreport {

inline constexpr const char* path = "/event.v1.EventService/AppConnReport";

// "session", "connection_id" and "is_conn_end": written before any check that can fail.
void writeHead(QJsonObject& body, const QJsonObject& session, const Connection& connection, bool isEnd);

// The connection's own keys: its app, the signed-in user's country (none when nobody is signed
// in), its final server and selection mode, community server, destination server and, for an end
// report, its lifetime up to `now`, byte counts and proxied RTT. Logs the warnings of an unknown
// selection mode or protocol, whose keys it leaves out.
void writeConnection(QJsonObject& body, const Connection& connection, const std::optional<QString>& userCountry,
    bool isEnd, std::chrono::steady_clock::time_point now);

// One route as the report measured it.
struct RouteFacts {
    libbrevano::BridgeServerID bridgeId = 0;
    libbrevano::BridgeServerID secondBridgeId = 0; // 0: one bridge
    int protocol = 0; // of the socket: 2 TCP, 4 UDP
    std::optional<std::int32_t> ping; // client to first bridge (+ bridge to bridge)
    std::vector<std::int32_t> pings; // per segment, the final server's last
};
QJsonObject routeObject(const RouteFacts& route);

// The measurement keys: the "orig_" triple from the report's own direct pings when they have a
// sample, else from the quality measurement's direct RTT; its latency and improvement as they are.
void writeMeasurements(QJsonObject& body, const RttAccumulator& experiment,
    const std::optional<QualityMeasurement::Rtt>& directRtt, const std::optional<std::int32_t>& fsToDatacenterLatency,
    const std::optional<std::int32_t>& improvementRtt);

} // namespace appconnreport
