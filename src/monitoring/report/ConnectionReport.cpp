/*
 * Gathers one connection's facts into a JSON body across two threads and hands it to the event
 * service. create_and_send() starts the body and puts define_routes() on Qt's thread pool; that
 * task leaves its routes under a mutex and emits routes_defined(), which is queued back to the
 * report's thread. on_routes_defined() adds the routes and starts the direct pings and the quality
 * measurement, and whichever of these ends last calls send(). Apart from the routes, the report's
 * state has no lock and must be touched from its own thread.
 */
#include "monitoring/report/ConnectionReport.h"

#include "app/log/Log.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "runtime/ClientBase.h"

#include <QJsonArray>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace {

constexpr std::uint64_t experimentAttempts = 3;

QHostAddress reportDestinationOf(const Connection& connection)
{
    const auto address = unmapAddress(connection.remote_address);
    if (address.is_v4())
        return QHostAddress(address.to_v4().to_uint());
    if (address.is_v6()) {
        const auto bytes = address.to_v6().to_bytes();
        return QHostAddress(bytes.data());
    }
    return {};
}

libbrevano::NetworkInterfaceID interfaceOf(const libbrevano::BridgePoolSocket& socket)
{
    return socket.network_interface ? socket.network_interface->id : 0;
}

} // namespace

ConnectionReport::ConnectionReport(
    services::EventService* sender, int kind, QObject* parent, ConnectionReportEnvironment environment)
    : services::ConnectionReport(parent)
    , sender(sender)
    , kind(kind)
    , environment(std::move(environment))
{
}

ConnectionReport::~ConnectionReport()
{
    // The task holds a plain pointer to this report and writes its routes, so the members must
    // outlive it. A report that gave up before starting the task still has its default QFuture,
    // which is not valid and needs no wait.
    if (routesTask.isValid() && !routesTask.isFinished()) {
        LOG(error, "[ConnectionReport] Background task is still in progress, wait for finished...");
        routesTask.waitForFinished();
    }
}

void ConnectionReport::create_and_send(
    const Connection* connection, std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>>&& librarySockets)
{
    // Tracked routes refer to their sockets weakly; owning the passed sockets here keeps them
    // lockable while the report holds them.
    sockets = std::move(librarySockets);
    if (!connection)
        return give_up();
    LOG(debug, makeFormat("[ConnectionReport] Initiate report for connection #%1%...") % connection->id);
    if (!json.isEmpty()) {
        LOG(error, "[ConnectionReport] Already initiated");
        return give_up();
    }
    const bool isEnd = kind == 1;
    appconnreport::writeHead(json, sender ? sender->session() : QJsonObject(), *connection, isEnd);

    if (!environment.applicationExists || !environment.applicationExists()) {
        LOG(error, "[ConnectionReport] Core application is not defined");
        return give_up();
    }
    auto client = environment.clientBase ? environment.clientBase() : nullptr;
    if (!client) {
        LOG(error, "[ConnectionReport] Client Base is not defined");
        return give_up();
    }
    App* app = connection->app;
    if (!app) {
        LOG(error, "[Connection] Application is not defined");
        return give_up();
    }

    appconnreport::writeConnection(json, *connection,
        environment.userCountry ? environment.userCountry() : std::nullopt, isEnd, std::chrono::steady_clock::now());

    // The destination the game asked for, as the capture recorded it; a v4-mapped address is
    // pinged as the IPv4 address it carries.
    dsProtocol = static_cast<std::uint32_t>(connection->protocol);
    dsAddress = reportDestinationOf(*connection);
    dsPort = connection->remote_port;
    sendDirectRtt = app->direct_rtt();

    // Created here but started in on_routes_defined(), because start() takes the interface ids
    // collected there.
    if (app->has_quality_measurement_rule(connection->protocol, connection->remote_port)) {
        qualityMeasurement = new QualityMeasurement(*connection, this, environment.measurement);
        connect(qualityMeasurement, &QualityMeasurement::finished, this, &ConnectionReport::on_quality_measured);
        LOG(warning, "[ConnectionReport] Quality measurement prepared");
    }

    auto measured = std::make_shared<Routes>();
    measured->reserve(4);
    if (environment.routesOfConnection)
        for (auto& tracked : environment.routesOfConnection(connection->id))
            measured->push_back({ std::move(tracked), std::nullopt, {} });

    // Connected before the task starts, because a fast task could emit before a later connect and
    // the signal would be lost. The queued type moves the slot from the pool thread to the
    // report's thread.
    connect(this, &ConnectionReport::routes_defined, this, &ConnectionReport::on_routes_defined, Qt::QueuedConnection);
    routesTask = QtConcurrent::run(&ConnectionReport::define_routes, this, std::move(client), environment.networkMap,
        std::move(measured), connection->fs_id);
    // The queued slot cannot run until control is back in the event loop, so this assignment does
    // not overwrite RoutesDefined.
    progress = State::DefiningRoutes;
}

void ConnectionReport::define_routes(ConnectionReport* report, std::shared_ptr<ClientBase> client,
    std::function<std::shared_ptr<libbrevano::NetworkMap>(const ClientBase&)> networkMap,
    std::shared_ptr<Routes> measured, libbrevano::FinalServerID fsId)
{
    auto map = networkMap ? networkMap(*client) : nullptr;
    if (!map) {
        LOG(error, "Pointer to the network map is undefined");
        // give_up() changes unlocked state and emits finished, so it is posted to the report's
        // thread instead of being called here.
        QMetaObject::invokeMethod(
            report, [report] { report->give_up(); }, Qt::QueuedConnection);
        return;
    }
    // The query measures its own copy and hands it back: when a stopping runtime releases the
    // wait early, the query may still run later and must not write what this task passes on.
    std::optional<Routes> answer;
    try {
        answer = client->runAndWait([routes = *measured, map = std::move(map), fsId]() mutable {
            query_route_pings(routes, *map, fsId);
            return routes;
        });
    } catch (const std::exception& e) {
        LOG(error, makeFormat("[ConnectionReport] Route pings failed: %1%") % e.what());
    }
    {
        std::lock_guard lock(report->routesMutex);
        // An exception leaves the answer empty; the unmeasured routes then go on, so the report
        // loses its pings but not its routes.
        report->routes = answer ? std::move(*answer) : std::move(*measured);
    }
    Q_EMIT report->routes_defined();
}

// With answers of 20 to the first bridge, 15 between the bridges and 30 to the final server, ping
// is 35 and pings is {20, 15, 30}: the last leg is not part of ping. Without the client or the
// bridge-to-bridge answer both stay unset. Without the final one, ping stays 35 and pings is
// emptied, so no partial list of segments goes out.
void ConnectionReport::query_route_pings(
    Routes& routes, const libbrevano::NetworkMap& map, libbrevano::FinalServerID fsId)
{
    for (auto& route : routes) {
        const auto first = route.tracked.bridgeId;
        const auto second = route.tracked.secondBridgeId;
        if (first == 0)
            continue;
        const auto socket = route.tracked.socket.lock();
        if (!socket)
            continue;
        const auto clientAnswer = map.get_ping_from_client_to_bridge(interfaceOf(*socket), first);
        const auto* dual = std::get_if<libbrevano::DualStackPing>(&clientAnswer);
        const auto clientPing = dual ? QualityMeasurement::smallerPing(*dual) : std::nullopt;
        if (!clientPing)
            continue;
        std::vector<std::int32_t> pings { *clientPing };
        std::int32_t total = *clientPing;
        auto last = first;
        if (second != 0) {
            last = second;
            const auto between = map.get_ping_from_bridge_to_bridge(first, second);
            const auto* ping = std::get_if<libbrevano::Ping>(&between);
            if (!ping)
                continue;
            pings.push_back(*ping);
            total += *ping;
        }
        const auto toFinal = map.get_ping_from_bridge_to_final(last, fsId);
        if (const auto* ping = std::get_if<libbrevano::Ping>(&toFinal))
            pings.push_back(*ping);
        else
            pings.clear();
        route.ping = total;
        route.pings = std::move(pings);
    }
}

void ConnectionReport::on_routes_defined()
{
    if (ended)
        return;
    progress = State::RoutesDefined;
    Routes defined;
    {
        std::lock_guard lock(routesMutex);
        defined = std::exchange(routes, {});
    }
    QJsonArray array;
    for (const auto& route : defined) {
        const auto socket = route.tracked.socket.lock();
        if (!socket)
            continue;
        interfaceIds.insert(interfaceOf(*socket));
        array.append(appconnreport::routeObject(
            { route.tracked.bridgeId, route.tracked.secondBridgeId, route.tracked.protocol, route.ping, route.pings }));
    }
    json.insert(QStringLiteral("routes"), array);

    if (sendDirectRtt.value_or(false)) {
        LOG(debug, "[ConnectionReport] Init ping experiment");
        ping_destination();
    }
    // A direct ping that gave up ended the report: it measures nothing more.
    if (ended)
        return;
    if (qualityMeasurement)
        qualityMeasurement->start(interfaceIds);
    // Posts at once when nothing is pending. If the quality measurement finished inside start()
    // and already sent the report, send() refuses this second call.
    if (!is_busy())
        send();
}

void ConnectionReport::ping_destination()
{
    if (ended)
        return;
    progress = State::PingingDestination;
    ++pingAttempts;
    if (!dsProtocol || !dsAddress || !dsPort) {
        LOG(warning, "[ConnectionReport] One or more connection fields is undefined to measure direct ping");
        return give_up();
    }
    Pinger* pinger = nullptr;
    // A TCP destination (2) is pinged on its own port, a UDP one (4) by ICMP, which takes no port.
    // Any other protocol ends the whole report below.
    if (*dsProtocol == 2)
        pinger = environment.pingers.tcp(*dsPort, this);
    else if (*dsProtocol == 4)
        pinger = environment.pingers.icmp(this);
    if (!pinger) {
        LOG(error, "[ConnectionReport] Unknown connection protocol");
        return give_up();
    }
    // One pinger per attempt, released after its one outcome.
    connect(pinger, &Pinger::success, this, [this, pinger](int rtt, int) {
        // Disconnected first, so a further signal of this pinger cannot count as another result;
        // deleteLater() because the pinger is still emitting.
        pinger->disconnect(this);
        pinger->deleteLater();
        on_ping_result(rtt);
    });
    connect(pinger, &Pinger::failed, this, [this, pinger] {
        pinger->disconnect(this);
        pinger->deleteLater();
        on_ping_result(std::nullopt);
    });
    // Set before ping(), so that a result delivered inside the call is not followed by a stale
    // true.
    pingInFlight = true;
    pinger->ping(*dsAddress, environment.pingTimeout);
}

void ConnectionReport::on_ping_result(std::optional<std::int32_t> rtt)
{
    // Successes on attempts 1 and 2 start the next ping and leave pingInFlight set, which holds
    // back send(). A success on attempt 3, or a failure on any attempt, closes the experiment;
    // samples gathered before a failure are kept.
    if (rtt) {
        pingSamples.add(*rtt);
        if (pingAttempts < experimentAttempts) {
            ping_destination();
            return;
        }
    }
    LOG(debug, "[ConnectionReport] Ping experiment done");
    pingInFlight = false;
    if (!is_busy())
        send();
}

void ConnectionReport::on_quality_measured(const QualityMeasurement::Result& result)
{
    // This runs inside the measurement's own signal, hence deleteLater(). Clearing the pointer
    // takes it out of is_busy().
    if (qualityMeasurement) {
        qualityMeasurement->deleteLater();
        qualityMeasurement = nullptr;
    }
    directRtt = result.directRtt;
    fsToDatacenterLatency = result.fsToDatacenterLatency;
    improvementRtt = result.improvementRtt;
    if (!is_busy())
        send();
}

bool ConnectionReport::is_busy() const
{
    return pingInFlight || (qualityMeasurement && qualityMeasurement->isRunning());
}

void ConnectionReport::send()
{
    if (progress == State::Sent) {
        LOG(error, "[ConnectionReport] Already sent");
        return;
    }
    if (ended)
        return;
    progress = State::Sent;
    appconnreport::writeMeasurements(json, pingSamples, directRtt, fsToDatacenterLatency, improvementRtt);
    LOG(debug, "[ConnectionReport] Send report");
    // The QPointer turns null if the service is destroyed; the report then finishes without
    // posting.
    if (sender)
        sender->sendJson(QString::fromLatin1(appconnreport::path), json, false);
    ended = true;
    Q_EMIT finished();
}

// Leaves progress as it was, so state() shows how far the report got. Pings or a measurement still
// running may deliver later, but send() then returns on ended.
void ConnectionReport::give_up()
{
    if (ended)
        return;
    ended = true;
    Q_EMIT finished();
}
