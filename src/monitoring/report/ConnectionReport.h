#pragma once

#include "app/services/ConnectionReport.h"
#include "app/services/EventService.h"
#include "diagnostics/pingers/PingerFactory.h"
#include "monitoring/connection/RttStatistics.h"
#include "monitoring/report/AppConnReportBody.h"
#include "routes/quality/QualityMeasurement.h"

#include <libbrevano/network_map.h>
#include <libbrevano/types.h>

#include <QFuture>
#include <QHostAddress>
#include <QJsonObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

class ClientBase;

// One route of a connection as the application tracks it: its library socket (weak: whether it
// still exists is learnt by locking it), the socket's protocol and its bridges.
struct ConnectionReportRoute {
    std::weak_ptr<libbrevano::BridgePoolSocket> socket;
    int protocol = 0;
    libbrevano::BridgeServerID bridgeId = 0;
    libbrevano::BridgeServerID secondBridgeId = 0;
};

// What a report reaches of the application; the built-in services fill it from the application
// object, tests with their own.
struct ConnectionReportEnvironment {
    // Whether the application object exists.
    std::function<bool()> applicationExists;
    // Its client runtime; empty while none runs.
    std::function<std::shared_ptr<ClientBase>()> clientBase;
    // The routing library's network map of a runtime; empty when there is none.
    std::function<std::shared_ptr<libbrevano::NetworkMap>(const ClientBase&)> networkMap;
    // The signed-in user's country name (empty when the account has none); none when nobody is
    // signed in.
    std::function<std::optional<QString>()> userCountry;
    // The tracked routes of a connection, in the application's order.
    std::function<std::vector<ConnectionReportRoute>(int connectionId)> routesOfConnection;
    // The direct-ping experiment's pingers and their time-out.
    PingerFactory pingers;
    std::chrono::milliseconds pingTimeout { 1000 };
    // What the report's quality measurement uses.
    QualityMeasurement::Environment measurement;
};

// The report of one proxied connection to the event service (see services::ConnectionReport):
// the connection's facts, the pings of its routes from the routing library's network map,
// optionally three direct pings of the destination made by the report itself (when the app asks
// for them) and optionally the quality measurement (when one of the app's rules matches the
// connection). It posts once, when nothing is pending any more, and then emits finished; a report
// that gives up emits finished without posting.
//
// GUI thread; the routes are measured by a task on Qt's thread pool that asks the routing
// library on its I/O thread. Destroying the report waits for that task.
class ConnectionReport : public services::ConnectionReport {
    Q_OBJECT
public:
    enum class State : std::int32_t {
        Created = 0,
        DefiningRoutes = 1,
        RoutesDefined = 2,
        PingingDestination = 3,
        Sent = 4
    };

    ConnectionReport(
        services::EventService* sender, int kind, QObject* parent, ConnectionReportEnvironment environment);
    ~ConnectionReport() override;

    void create_and_send(
        const Connection* connection, std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>>&& sockets) override;

    State state() const { return progress; }
    // The body so far (all of it once sent).
    const QJsonObject& body() const { return json; }

Q_SIGNALS:
    void routes_defined();

private:
    struct Route {
        ConnectionReportRoute tracked;
        std::optional<std::int32_t> ping;
        std::vector<std::int32_t> pings;
    };
    using Routes = std::vector<Route>;

    static void define_routes(ConnectionReport* report, std::shared_ptr<ClientBase> client,
        std::function<std::shared_ptr<libbrevano::NetworkMap>(const ClientBase&)> networkMap,
        std::shared_ptr<Routes> routes, libbrevano::FinalServerID fsId);
    static void query_route_pings(Routes& routes, const libbrevano::NetworkMap& map, libbrevano::FinalServerID fsId);
    void on_routes_defined();
    void ping_destination();
    void on_ping_result(std::optional<std::int32_t> rtt);
    void on_quality_measured(const QualityMeasurement::Result& result);
    bool is_busy() const;
    void send();
    // Ends the report without posting anything.
    void give_up();

    QPointer<services::EventService> sender;
    const int kind;
    ConnectionReportEnvironment environment;
    QJsonObject json;
    bool pingInFlight = false;
    QualityMeasurement* qualityMeasurement = nullptr;
    std::optional<QualityMeasurement::Rtt> directRtt;
    std::optional<std::int32_t> fsToDatacenterLatency;
    std::optional<std::int32_t> improvementRtt;
    std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> sockets;
    State progress = State::Created;
    bool ended = false;
    std::optional<bool> sendDirectRtt;
    std::optional<std::uint32_t> dsProtocol;
    std::optional<QHostAddress> dsAddress;
    std::optional<std::uint16_t> dsPort;
    std::uint64_t pingAttempts = 0;
    RttAccumulator pingSamples;
    std::mutex routesMutex;
    Routes routes; // under routesMutex
    QFuture<void> routesTask;
    std::set<libbrevano::NetworkInterfaceID> interfaceIds;
};
