#include "monitoring/views/ConnectionDetails.h"

#include "app/log/Log.h"
#include "catalogue/SessionStats.h"
#include "monitoring/Socket.h"
#include "monitoring/connection/Connection.h"
#include "monitoring/views/ConnectionViewsContext.h"
#include "monitoring/views/ConnectionsModel.h"
#include "monitoring/views/GeolocationCache.h"
#include "monitoring/views/UptimeText.h"
#include "routes/network/NetworkMap.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

// Stores `value` and emits `changed` only when it differs.
template <class T, class Signal> void assignDetail(ConnectionDetails* self, T& member, T value, Signal changed)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(self->*changed)(value);
}

// The ping figures of the connections shown: the lowest, highest and mean of all their samples,
// so that a game's row has the highest of its route table; the last sample and the jitter stay
// those of the first, the row's own.
Connection::RttSnapshot pingFigures(const std::vector<std::shared_ptr<Connection>>& connections)
{
    if (connections.empty())
        return {};
    Connection::RttSnapshot figures = connections.front()->rtt_snapshot();
    double weighted = static_cast<double>(figures.avg) * static_cast<double>(figures.count);
    for (std::size_t i = 1; i < connections.size(); ++i) {
        const auto other = connections[i]->rtt_snapshot();
        if (other.count == 0)
            continue;
        figures.min = figures.count == 0 ? other.min : std::min(figures.min, other.min);
        figures.max = std::max(figures.max, other.max);
        figures.count += other.count;
        weighted += static_cast<double>(other.avg) * static_cast<double>(other.count);
    }
    if (figures.count > 0)
        figures.avg = static_cast<std::int32_t>(weighted / static_cast<double>(figures.count));
    return figures;
}

// The connection's loss as the last session counts its app's: the share of its ping periods that
// no route answered; unknown before a period has ended. The row's own, as its last ping and
// jitter are. The samples are read before the periods: a period is counted before its ping is
// reported, so no sample comes without its period.
std::int32_t lossFigure(const Connection& connection)
{
    const auto answered = connection.rtt_snapshot().count;
    const std::uint64_t periods = connection.bridge_pool ? connection.bridge_pool->ping_periods() : 0;
    const auto loss = unansweredPercent(periods, answered);
    return loss < 0 ? ConnectionDetails::packetLossUnknown : loss;
}

} // namespace

ConnectionDetails::ConnectionDetails(QObject* parent)
    : QObject(parent)
    , m_routes(new RoutesDetailsModel(this))
{
}

ConnectionDetails::~ConnectionDetails() = default;

int ConnectionDetails::connectionId() const
{
    return connection ? connection->id : -1;
}

void ConnectionDetails::setConnectionId(int id)
{
    if (connection) {
        LOG(error, "Cannot change connection ID");
        return;
    }
    connection = ConnectionViewsContext::current().findConnection(id);
    if (!connection) {
        LOG(warning, makeFormat("Connection #%1% not found") % id);
        return;
    }
    LOG(info, makeFormat("Tracking stats for connection #%1%") % id);
    followed = { connection };
    Q_EMIT connectionIdChanged(id);
    startTracking();
}

void ConnectionDetails::resetConnectionId()
{
    if (connectionId() != -1)
        setConnectionId(-1);
}

void ConnectionDetails::setWholeApp(bool wholeApp)
{
    if (m_wholeApp == wholeApp)
        return;
    m_wholeApp = wholeApp;
    Q_EMIT wholeAppChanged(wholeApp);
    // QML may set it after the connection: the app's other connections join at once.
    if (followAppConnections())
        updateStats();
}

bool ConnectionDetails::followAppConnections()
{
    if (!m_wholeApp || !connection)
        return false;
    const auto& context = ConnectionViewsContext::current();
    bool added = false;
    for (const auto& other : context.connections()) {
        if (!other || other->app != connection->app
            || std::find(followed.begin(), followed.end(), other) != followed.end())
            continue;
        followed.push_back(other);
        added = true;
        for (const auto& socket : context.socketsOfConnection(other->id))
            onSocketCreated(socket);
    }
    if (added)
        showProtocols();
    return added;
}

void ConnectionDetails::showProtocols()
{
    assignDetail(this, m_protocol, ConnectionsModel::protocolsText(followed), &ConnectionDetails::protocolChanged);
    const bool multiInternet
        = std::any_of(followed.begin(), followed.end(), [](const auto& each) { return each->uses_multi_internet; });
    assignDetail(this, m_usesMultiInternet, multiInternet, &ConnectionDetails::usesMultiInternetChanged);
}

void ConnectionDetails::startTracking()
{
    auto& context = ConnectionViewsContext::current();
    if (auto* geolocation = context.geolocation())
        connect(geolocation, &GeolocationCache::resolved, this, &ConnectionDetails::onGeolocation);
    showGameServer();
    showProtocols();
    assignDetail(this, m_port, static_cast<std::int32_t>(connection->remote_port), &ConnectionDetails::portChanged);
    if (!refreshTimer) {
        refreshTimer = new QTimer(this);
        connect(refreshTimer, &QTimer::timeout, this, &ConnectionDetails::updateStats);
        refreshTimer->start(refreshIntervalMs);
    }
    context.connectConnectionDetails(*this);
    for (const auto& socket : context.socketsOfConnection(connection->id))
        onSocketCreated(socket);
    followAppConnections();
    m_routes->rebuildSeries();
    updateStats();
}

void ConnectionDetails::showGameServer()
{
    const auto& context = ConnectionViewsContext::current();
    const auto client = context.clientBase();
    if (!client)
        return;
    const auto address = connection->game_server_address();
    const QString addressText = QString::fromStdString(address.to_string());
    std::optional<QString> location;
    if (auto* geolocation = context.geolocation())
        location = geolocation->text(connection->remote_address, client);
    if (!location) {
        // The location follows when the lookup ends; meanwhile the address alone.
        geolocationKey = GeolocationCache::keyOf(connection->remote_address);
        assignDetail(this, m_gameServer, addressText, &ConnectionDetails::gameServerChanged);
        return;
    }
    geolocationKey.clear();
    assignDetail(this, m_gameServer,
        QStringLiteral("%1 (%2)").arg(location->isEmpty() ? tr("Unknown") : *location, addressText),
        &ConnectionDetails::gameServerChanged);
}

void ConnectionDetails::onGeolocation(const QString& key, const QString&)
{
    if (connection && !geolocationKey.isEmpty() && key == geolocationKey)
        showGameServer();
}

bool ConnectionDetails::ownsSocket(const Socket& socket) const
{
    return std::any_of(followed.begin(), followed.end(),
        [&](const auto& each) { return socket.connectionId() == static_cast<int>(each->id); });
}

void ConnectionDetails::onSocketCreated(std::shared_ptr<Socket> socket)
{
    if (!socket || !ownsSocket(*socket))
        return;
    if (!socket->bridgeServer)
        if (const auto map = ConnectionViewsContext::current().networkMap()) {
            socket->bridgeServer = map->bridgeServer(socket->bridgeId);
            if (!socket->bridgeServer)
                LOG(error, makeFormat("BS #%1% not found") % socket->bridgeId);
        }
    m_routes->addSocket(socket);
}

void ConnectionDetails::onSocketClosed(std::shared_ptr<Socket> socket)
{
    if (socket && ownsSocket(*socket))
        m_routes->socketClosed(socket);
}

void ConnectionDetails::updateStats()
{
    const auto tracked = connection;
    if (!tracked)
        return;
    try {
        followAppConnections();
        // The play session is fed by the connections model, once per app and second.
        const auto rtt = pingFigures(followed);
        const auto end = tracked->closed_at ? *tracked->closed_at : std::chrono::steady_clock::now();
        const auto seconds
            = std::chrono::duration_cast<std::chrono::nanoseconds>(end - tracked->created_at).count() / 1'000'000'000;
        // The bridges, as the route list names them: the connections' routes come and go.
        QStringList bridges;
        for (const auto& each : followed)
            for (const auto& name : ConnectionsModel::bridgeNames(static_cast<int>(each->id))
                                        .split(QStringLiteral(", "), Qt::SkipEmptyParts))
                if (!bridges.contains(name))
                    bridges.append(name);
        assignDetail(
            this, m_brevanoServer, bridges.join(QStringLiteral(", ")), &ConnectionDetails::brevanoServerChanged);
        assignDetail(this, m_duration, formatUptime(seconds), &ConnectionDetails::durationChanged);
        assignDetail(this, m_minPing, rtt.min, &ConnectionDetails::minPingChanged);
        assignDetail(this, m_maxPing, rtt.max, &ConnectionDetails::maxPingChanged);
        assignDetail(this, m_avgPing, rtt.avg, &ConnectionDetails::avgPingChanged);
        assignDetail(this, m_lastPing, rtt.last, &ConnectionDetails::lastPingChanged);
        assignDetail(this, m_jitter, rtt.jitter, &ConnectionDetails::jitterChanged);
        // The meters still hold the last seconds of traffic; a closed connection carries none.
        std::uint64_t sent = 0, received = 0, sentRate = 0, receivedRate = 0;
        for (const auto& each : followed) {
            sent += each->bytes_sent.load();
            received += each->bytes_received.load();
            if (!each->closed_at) {
                sentRate += std::uint64_t(each->sent_meter.rate());
                receivedRate += std::uint64_t(each->received_meter.rate());
            }
        }
        const bool ended = tracked->closed_at.has_value();
        assignDetail(this, m_bytesSent, sent, &ConnectionDetails::bytesSentChanged);
        assignDetail(this, m_bytesSentPerSecond, sentRate, &ConnectionDetails::bytesSentPerSecondChanged);
        assignDetail(this, m_bytesReceived, received, &ConnectionDetails::bytesReceivedChanged);
        assignDetail(this, m_bytesReceivedPerSecond, receivedRate, &ConnectionDetails::bytesReceivedPerSecondChanged);
        m_routes->updateStats();
        // While it lasts, what its routes lose now (a bridge that loses shows at once); otherwise
        // the share of its ping periods no route answered, as home's last session counts it; an
        // ended connection that has neither keeps what it last showed.
        const int now = m_routes->packetLoss();
        const int overall = lossFigure(*tracked);
        if (!ended && now >= 0)
            assignDetail(this, m_packetLoss, now, &ConnectionDetails::packetLossChanged);
        else if (overall >= 0 || !ended)
            assignDetail(this, m_packetLoss, overall, &ConnectionDetails::packetLossChanged);
        assignDetail(this, m_numActiveNetworkInterfaces,
            static_cast<std::int32_t>(ConnectionsModel::activeInterfaceCount(*tracked)),
            &ConnectionDetails::numActiveNetworkInterfacesChanged);
        assignDetail(this, m_ended, ended, &ConnectionDetails::endedChanged);
    } catch (const std::exception& e) {
        LOG(error, std::string("Cannot update proxified connection info: ") + e.what());
    }
}
