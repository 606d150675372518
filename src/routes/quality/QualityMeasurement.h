#pragma once

#include "diagnostics/pingers/PingerFactory.h"
#include "monitoring/connection/RttStatistics.h"

#include <libbrevano/network_map.h>
#include <libbrevano/types.h>

#include <QHostAddress>
#include <QMetaType>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class ClientBase;
class Connection;
class Datacenter;

// Estimates, for one proxied connection, the round trip the game would have had without the
// service (the direct RTT) and compares it with the one it had through the service. The direct
// RTT comes from the first of three methods that gives one: the routing library's ping to a
// bridge standing in the destination server's datacenter (no packets sent), three pings of the
// destination server itself, three ICMP pings of the datacenter's latency address.
//
// Made and started by a connection report; every started measurement ends in exactly one
// `finished`, also when the client runtime stops while it waits for the routing library.
// GUI thread; only the bridge question runs on the library's I/O thread.
class QualityMeasurement : public QObject {
    Q_OBJECT
public:
    enum class Method : std::uint32_t { BsInDc = 0, DsPing = 1, IpLatency = 2 };

    struct Rtt {
        std::int32_t min = 0;
        std::int32_t max = 0;
        std::int32_t avg = 0;
        bool operator==(const Rtt&) const = default;
    };

    struct Result {
        std::uint32_t method = 0; // a Method; stays 0 when no method succeeded
        std::optional<Rtt> directRtt;
        std::optional<std::int32_t> fsToDatacenterLatency;
        // proxied RTT + FS-to-datacenter latency - direct minimum; may be negative.
        std::optional<std::int32_t> improvementRtt;
    };

    // What the measurement reaches outside itself; tests put their own in.
    struct Environment {
        // The application's current client runtime; empty while none runs.
        std::function<std::shared_ptr<ClientBase>()> clientBase;
        // The routing library's network map of that runtime; empty when there is none.
        std::function<std::shared_ptr<libbrevano::NetworkMap>(const ClientBase&)> networkMap;
        PingerFactory pingers;
        std::chrono::milliseconds pingTimeout { 1000 };

        // The routes' runtime, its library's map and the system's pingers.
        static Environment standard();
    };

    // What is measured: the connection's destination server (a v4-mapped address already
    // unmapped), its port, protocol (2 TCP, 4 UDP) and final server, the datacenters of its app
    // and its proxied RTT.
    struct Target {
        std::vector<std::shared_ptr<Datacenter>> datacenters;
        QHostAddress dsAddress;
        std::uint16_t dsPort = 0;
        std::int32_t fsId = 0;
        std::uint32_t protocol = 0;
        std::optional<std::int32_t> proxiedRtt;
    };

    // Copies what it measures from the connection: the original destination the capture recorded
    // (never the local proxy's address) and the proxied RTT, read once.
    QualityMeasurement(
        const Connection& connection, QObject* parent, Environment environment = Environment::standard());
    QualityMeasurement(Target target, QObject* parent, Environment environment = Environment::standard());

    // Starts the measurement with the network interfaces of the connection's routes (the
    // library's interface ids). Once only: a second call logs a warning and does nothing.
    void start(std::set<std::int32_t> interfaceIds);
    // From start until finished is emitted.
    bool isRunning() const { return running; }

    // The first datacenter whose range and one of whose subnets hold `address` (host order).
    static std::shared_ptr<Datacenter> findDatacenterContaining(
        const std::vector<std::shared_ptr<Datacenter>>& datacenters, std::uint32_t address);
    // The smaller present value of a dual-stack ping (the second on a tie); none without any.
    static std::optional<std::int32_t> smallerPing(const libbrevano::DualStackPing& ping);

Q_SIGNALS:
    void finished(QualityMeasurement::Result result);

private:
    struct BridgePing {
        std::optional<std::int32_t> ping;
        libbrevano::BridgeServerID bridge = 0;
    };

    void measure_quality_via_bs_in_dc();
    void measure_quality_via_ds_ping();
    void measure_quality_via_ip_latency();
    void nextMethod();
    void onBridgePing(const BridgePing& best);
    void pingAddress(Pinger* pinger, const QHostAddress& address, std::function<void()> continuation);
    void onPingAttempt();
    void finish();

    Target target;
    Environment environment;
    std::set<std::int32_t> interfaceIds;
    int methodIndex = 0;
    std::shared_ptr<Datacenter> datacenter;
    bool started = false;
    bool running = false;
    bool ended = false;
    Result result;
    int attempts = 0;
    RttAccumulator samples;
    Pinger* pinger = nullptr;
    QHostAddress pingTarget;
    std::function<void()> pingContinuation;
};

Q_DECLARE_METATYPE(QualityMeasurement::Result)
