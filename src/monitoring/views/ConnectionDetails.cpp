#include "monitoring/views/ConnectionDetails.h"

#include "app/log/Log.h"
#include "monitoring/Socket.h"
#include "monitoring/connection/Connection.h"
#include "monitoring/views/ConnectionViewsContext.h"
#include "monitoring/views/ConnectionsModel.h"
#include "monitoring/views/GeolocationCache.h"
#include "monitoring/views/UptimeText.h"
#include "routes/network/NetworkMap.h"

#include <QTimer>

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
    Q_EMIT connectionIdChanged(id);
    startTracking();
}

void ConnectionDetails::resetConnectionId()
{
    if (connectionId() != -1)
        setConnectionId(-1);
}

void ConnectionDetails::startTracking()
{
    auto& context = ConnectionViewsContext::current();
    if (auto* geolocation = context.geolocation())
        connect(geolocation, &GeolocationCache::resolved, this, &ConnectionDetails::onGeolocation);
    showGameServer();
    assignDetail(this, m_protocol, connection->protocol == 2 ? QStringLiteral("TCP") : QStringLiteral("UDP"),
        &ConnectionDetails::protocolChanged);
    assignDetail(this, m_port, static_cast<std::int32_t>(connection->remote_port), &ConnectionDetails::portChanged);
    assignDetail(
        this, m_usesMultiInternet, connection->uses_multi_internet, &ConnectionDetails::usesMultiInternetChanged);
    if (!refreshTimer) {
        refreshTimer = new QTimer(this);
        connect(refreshTimer, &QTimer::timeout, this, &ConnectionDetails::updateStats);
        refreshTimer->start(refreshIntervalMs);
    }
    context.connectConnectionDetails(*this);
    for (const auto& socket : context.socketsOfConnection(connection->id))
        onSocketCreated(socket);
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
    return connection && socket.connectionId() == connection->id;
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
        // The play session is fed by the connections model, once per app and second.
        const auto rtt = tracked->rtt_snapshot();
        const auto end = tracked->closed_at ? *tracked->closed_at : std::chrono::steady_clock::now();
        const auto seconds
            = std::chrono::duration_cast<std::chrono::nanoseconds>(end - tracked->created_at).count() / 1'000'000'000;
        // The bridges, as the route list names them: the connection's routes come and go.
        assignDetail(this, m_brevanoServer, ConnectionsModel::bridgeNames(tracked->id),
            &ConnectionDetails::brevanoServerChanged);
        assignDetail(this, m_duration, formatUptime(seconds), &ConnectionDetails::durationChanged);
        assignDetail(this, m_minPing, rtt.min, &ConnectionDetails::minPingChanged);
        assignDetail(this, m_maxPing, rtt.max, &ConnectionDetails::maxPingChanged);
        assignDetail(this, m_avgPing, rtt.avg, &ConnectionDetails::avgPingChanged);
        assignDetail(this, m_lastPing, rtt.last, &ConnectionDetails::lastPingChanged);
        assignDetail(this, m_jitter, rtt.jitter, &ConnectionDetails::jitterChanged);
        assignDetail(
            this, m_bytesSent, std::uint64_t(tracked->bytes_sent.load()), &ConnectionDetails::bytesSentChanged);
        // The meters still hold the last seconds of traffic; a closed connection carries none.
        const bool ended = tracked->closed_at.has_value();
        assignDetail(this, m_bytesSentPerSecond, ended ? 0 : std::uint64_t(tracked->sent_meter.rate()),
            &ConnectionDetails::bytesSentPerSecondChanged);
        assignDetail(this, m_bytesReceived, std::uint64_t(tracked->bytes_received.load()),
            &ConnectionDetails::bytesReceivedChanged);
        assignDetail(this, m_bytesReceivedPerSecond, ended ? 0 : std::uint64_t(tracked->received_meter.rate()),
            &ConnectionDetails::bytesReceivedPerSecondChanged);
        m_routes->updateStats();
        assignDetail(this, m_numActiveNetworkInterfaces,
            static_cast<std::int32_t>(ConnectionsModel::activeInterfaceCount(*tracked)),
            &ConnectionDetails::numActiveNetworkInterfacesChanged);
        assignDetail(this, m_ended, ended, &ConnectionDetails::endedChanged);
    } catch (const std::exception& e) {
        LOG(error, std::string("Cannot update proxified connection info: ") + e.what());
    }
}
