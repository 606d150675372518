// Connection and socket events: the routing library's socket callbacks and the local server's
// connection callbacks, carried to the GUI thread; the connection list, the socket table with its
// RTT statistics, the per-process counts, the timing of the start and end reports, and the
// program-wide signals that follow.
#include "app/BrevanoApp.h"

#include "app/Socket.h"
#include "app/builtin/ServiceFactory.h"
#include "app/cli/CommandLineInterface.h"
#include "app/core/PostToMainThread.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "app/services/ConnectionReport.h"
#include "app/services/EventService.h"
#include "app/services/LastSessionData.h"
#include "app/services/PingMonitor.h"
#include "app/services/RecentApps.h"
#include "app/services/ShaperService.h"
#include "app/services/ZombieConnCloser.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "proxy/LocalServer.h"
#include "proxy/closers/ProxyConnOwner.h"

#include <libbrevano/bridge_pool.h>
#include <libbrevano/relay.h>

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The bridge server's word that the final server in use is offline: no notice for it.
constexpr const char* finalServerOfflineReason = "{DEA74309-7A32-4EAA-B3CB-1FC1883C0C30}";
constexpr int startReportKind = 0;
constexpr int endReportKind = 1;

ProcessID processOf(const Connection& connection)
{
    return connection.owner ? connection.owner->processId : 0;
}

void addInterface(Connection& connection, std::int32_t id)
{
    auto& ids = connection.interface_indices;
    const auto at = std::lower_bound(ids.begin(), ids.end(), id);
    if (at == ids.end() || *at != id)
        ids.insert(at, id);
}

// A QTimer counts in int milliseconds: a longer lifetime would wrap around and fire early.
std::chrono::milliseconds lifetimeDelay(std::int64_t seconds, std::chrono::milliseconds second)
{
    constexpr std::int64_t longest = std::numeric_limits<int>::max();
    const std::int64_t unit = std::max<std::int64_t>(second.count(), 1);
    if (seconds < 0 || seconds > longest / unit)
        return std::chrono::milliseconds(longest);
    return std::chrono::milliseconds(seconds * unit);
}

} // namespace

// --- The routing library's socket callbacks (I/O thread) ---

void BrevanoApp::installSocketCallbacks()
{
    brevano_callback_connection_socket_created = &BrevanoApp::librarySocketCreated;
    brevano_callback_connection_socket_rtt_measured = &BrevanoApp::librarySocketRttMeasured;
    brevano_callback_connection_socket_closed = &BrevanoApp::librarySocketClosed;
    brevano_callback_connection_socket_deleted = &BrevanoApp::librarySocketDeleted;
}

void BrevanoApp::librarySocketCreated(const libbrevano::BridgePoolSocketStartupInfo* info)
{
    auto* app = appInstance;
    if (!app || !info)
        return;
    postToMainThread(app, [app, copy = *info] { app->onSocketCreated(copy); });
}

void BrevanoApp::librarySocketRttMeasured(
    const std::shared_ptr<libbrevano::BridgePoolSocket>& socket, std::uint16_t rtt)
{
    auto* app = appInstance;
    if (!app || !socket)
        return;
    postToMainThread(app, [app, socket, rtt] { app->onSocketRttMeasured(socket, rtt); });
}

void BrevanoApp::librarySocketClosed(const std::shared_ptr<libbrevano::BridgePoolSocket>& socket)
{
    auto* app = appInstance;
    if (!app || !socket)
        return;
    const void* address = socket.get();
    postToMainThread(app, [app, address] { app->onSocketClosed(address, false); });
}

void BrevanoApp::librarySocketDeleted(const libbrevano::BridgePoolSocket* socket)
{
    auto* app = appInstance;
    if (!app || !socket)
        return;
    const void* address = socket;
    postToMainThread(app, [app, address] { app->onSocketClosed(address, true); });
}

// --- The local server's callbacks ---

void BrevanoApp::onLocalServerAboutToStart(const std::shared_ptr<LocalServer>& server)
{
    if (!server)
        return;
    // Called on the I/O thread; each posts only while the application exists.
    const QPointer<BrevanoApp> self(this);
    server->on_connection_rejected = [self](const std::shared_ptr<Connection>& connection, const std::string& reason) {
        if (auto* app = self.data())
            postToMainThread(app, [app, connection, reason] { app->onConnectionRejected(connection, reason); });
    };
    server->on_connection_created = [self](const std::shared_ptr<Connection>& connection) {
        if (auto* app = self.data())
            postToMainThread(app, [app, connection] { app->onConnectionCreated(connection); });
    };
    server->on_high_rtt = [self] {
        if (auto* app = self.data())
            postToMainThread(app, [app] { app->onHighRtt(); });
    };
    server->on_close_initiated = [self](const std::shared_ptr<Connection>& connection) {
        if (auto* app = self.data())
            app->onConnectionCloseInitiated(connection);
    };
    server->on_connection_closed = [self](const std::shared_ptr<Connection>& connection) {
        if (auto* app = self.data())
            postToMainThread(app, [app, connection] {
                QTimer::singleShot(app->timing.connectionRemovalDelay, app,
                    [app, connection] { app->onConnectionClosed(connection); });
            });
    };
}

// --- Sockets (GUI thread) ---

void BrevanoApp::onSocketCreated(const libbrevano::BridgePoolSocketStartupInfo& info)
{
    auto record = std::make_shared<Socket>();
    record->bridgePoolSocket = info.socket;
    record->connection = info.pool;
    record->protocol = info.protocol;
    record->ipVersion = info.ip_version;
    record->bridgeId = info.route.first_bridge_id;
    record->secondBridgeId = info.route.second_bridge_id;
    record->routeReserved = { info.route.reserved[0], info.route.reserved[1] };
    record->startTime = info.start_time;
    // Half-second maxima after the warm-up.
    record->rttSeries = new RTT_SamplesGenerator(this, timing.socketRttWarmupSeconds, true);

    const auto connection = info.pool ? findConnection(static_cast<int>(info.pool->id)) : nullptr;
    {
        std::lock_guard lock(socketsMutex);
        sockets[info.socket.get()] = record;
        const auto library = record->bridgePoolSocket.lock();
        if (library && library->network_interface && connection)
            addInterface(*connection, library->network_interface->id);
    }
    // Emitted outside the mutex: receivers may ask for socketsOfConnection.
    Q_EMIT socket_created(record);
}

void BrevanoApp::onSocketRttMeasured(const std::shared_ptr<libbrevano::BridgePoolSocket>& socket, std::uint16_t rtt)
{
    QPointer<RTT_SamplesGenerator> series;
    {
        std::lock_guard lock(socketsMutex);
        const auto found = sockets.find(socket.get());
        if (found == sockets.end())
            return;
        Socket& record = *found->second;
        record.rtt.add(rtt);
        series = record.rttSeries;
    }
    // The series signals its receivers, which may read the socket table.
    if (series)
        series->samples.addSample(rtt);
}

void BrevanoApp::onSocketClosed(const void* address, bool deleted)
{
    std::shared_ptr<Socket> record;
    {
        std::lock_guard lock(socketsMutex);
        const auto found = sockets.find(address);
        if (found == sockets.end())
            return;
        // The library reports a deletion one hop later than a creation: a socket alive at this
        // address is a newer one, not the deleted one.
        if (deleted && !found->second->bridgePoolSocket.expired())
            return;
        record = found->second;
        record->closed = true;
        sockets.erase(found);
    }
    Q_EMIT socket_closed(record);
    QPointer<RTT_SamplesGenerator> series;
    {
        std::lock_guard lock(socketsMutex);
        series = record->rttSeries;
        record->rttSeries = nullptr;
    }
    if (series)
        series->deleteLater();
}

std::vector<std::shared_ptr<Socket>> BrevanoApp::socketsOfConnection(int connectionId) const
{
    std::vector<std::shared_ptr<Socket>> found;
    std::lock_guard lock(socketsMutex);
    for (const auto& [address, record] : sockets)
        if (record->connectionId() == connectionId)
            found.push_back(record);
    return found;
}

// --- Connections (GUI thread unless said otherwise) ---

std::shared_ptr<Connection> BrevanoApp::findConnection(int id) const
{
    for (const auto& connection : connections)
        if (connection && connection->id == id)
            return connection;
    return nullptr;
}

bool BrevanoApp::hasLiveConnections() const
{
    return Connection::instanceCount() > 0;
}

void BrevanoApp::onConnectionCreated(const std::shared_ptr<Connection>& connection)
{
    if (!connection)
        return;
    if (recentApps && connection->app)
        recentApps->add(connection->app);
    connections.push_back(connection);
    if (connection->bridge_pool) {
        for (const auto& socket : connection->bridge_pool->get_sockets())
            if (socket && socket->network_interface)
                addInterface(*connection, socket->network_interface->id);
    }
    if (zombieConnCloser)
        zombieConnCloser->add_connection(connection);
    if (connection->app)
        connection->app->connection_opened(connection->community_server_id);

    std::int64_t lifetime
        = connection->report_lifetime ? *connection->report_lifetime : timing.defaultReportLifetimeSeconds;
    if (hasCommandLineOption("debug-report"))
        lifetime = timing.debugReportLifetimeSeconds;
    LOG(debug,
        makeFormat("[Connection #%1%] Required lifetime to send report is %2% seconds") % connection->id % lifetime);
    QTimer::singleShot(lifetimeDelay(lifetime, timing.reportLifetimeSecond), this,
        [this, weak = std::weak_ptr<Connection>(connection)] { sendConnectionStartReport(weak); });

    if (auto* pingMonitor = sessionPingMonitor())
        pingMonitor->on_connection_opened(connection);
    ++totalConnections;
    Q_EMIT connection_created(connection);
    if (++connectionsPerProcess[processOf(*connection)] == 1)
        onFirstProcessConnection(connection);
}

void BrevanoApp::onFirstProcessConnection(const std::shared_ptr<Connection>& connection)
{
    const ProcessID process = processOf(*connection);
    const QString name = connection->app ? connection->app->m_name : QString();
    LOG(debug,
        makeFormat("Created the first bridge for process %1% (%2%) at FS #%3%") % process % name.toStdString()
            % connection->fs_id);
    Q_EMIT first_app_connection_created(connection);
    if (settingsStore && settingsStore->general.displayNotifications.read().toBool())
        notify(QString(), tr("Running: %1 (%2)").arg(name).arg(process), DialogSeverity::Info);
}

services::ConnectionReport* BrevanoApp::makeConnectionReport(int kind)
{
    auto* report = factory->createConnectionReport(this, sessionEventService(), kind);
    if (!report) {
        noteMissing("ConnectionReport");
        return nullptr;
    }
    connect(report, &services::ConnectionReport::finished, report, &QObject::deleteLater);
    return report;
}

void BrevanoApp::sendConnectionStartReport(const std::weak_ptr<Connection>& weak)
{
    const auto connection = weak.lock();
    if (!connection || connection->closed.load())
        return;
    if (!sessionEventService()) {
        LOG(error, "Cannot send connection start report because event sender does not exist");
        return;
    }
    auto* report = makeConnectionReport(startReportKind);
    if (!report)
        return;
    report->create_and_send(connection.get(), {});
    connection->start_report_sent = true;
}

void BrevanoApp::onConnectionCloseInitiated(const std::shared_ptr<Connection>& connection)
{
    // The I/O thread: the library sockets still alive now are the ones the end report measures.
    std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> alive;
    for (const auto& record : socketsOfConnection(connection->id))
        if (auto socket = record->bridgePoolSocket.lock())
            alive.push_back(std::move(socket));
    postToMainThread(
        this, [this, connection, alive = std::move(alive)] { sendConnectionEndReport(connection, alive); });
}

void BrevanoApp::sendConnectionEndReport(
    const std::shared_ptr<Connection>& connection, std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> sockets)
{
    if (!connection || !connection->start_report_sent)
        return;
    if (!sessionEventService()) {
        LOG(error, "Cannot send connection end report because event sender does not exist");
        return;
    }
    if (auto* report = makeConnectionReport(endReportKind))
        report->create_and_send(connection.get(), std::move(sockets));
}

void BrevanoApp::onConnectionClosed(const std::shared_ptr<Connection>& connection)
{
    if (!connection)
        return;
    connection->closed_at = std::chrono::steady_clock::now();
    const auto found = std::find_if(connections.begin(), connections.end(),
        [id = connection->id](const std::shared_ptr<Connection>& open) { return open && open->id == id; });
    if (found == connections.end()) {
        LOG(warning, makeFormat("[Connections] Closed connection %1% not found") % connection->id);
        return;
    }
    connections.erase(found);
    if (auto* pingMonitor = sessionPingMonitor())
        pingMonitor->on_connection_closed(connection);
    Q_EMIT connection_closed(connection);
    if (connection->app)
        connection->app->connection_closed();
    const ProcessID process = processOf(*connection);
    const auto count = connectionsPerProcess.find(process);
    if (count != connectionsPerProcess.end() && --count->second < 1) {
        LOG(debug, makeFormat("Deleted the last bridge for process %1%") % process);
        connectionsPerProcess.erase(count);
        Q_EMIT last_app_connection_closed(process);
    }
}

void BrevanoApp::onConnectionRejected(const std::shared_ptr<Connection>& connection, const std::string& reason)
{
    if (reason == finalServerOfflineReason) {
        LOG(warning, "BS notified that used FS is offline");
        return;
    }
    // The expired sign-in's own notice says it (the routing library logs the refusal), and signs
    // the user out.
    if (reason == libbrevano::relay::notSignedIn)
        return;
    notify(tr("Connected rejected"), QString::fromLatin1(reason.data(), static_cast<qsizetype>(reason.size())),
        DialogSeverity::Error);
}

void BrevanoApp::onHighRtt()
{
    if (trafficShaper)
        trafficShaper->onPingSpike();
}

void BrevanoApp::updateLastSessionData(const SessionStats& session)
{
    if (lastSessionData)
        lastSessionData->set(session);
    else
        noteMissing("LastSessionData");
}

void BrevanoApp::keepRunningSession(const SessionStats& session)
{
    if (lastSessionData)
        lastSessionData->keep(session);
}
