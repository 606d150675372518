#include "monitoring/pingmonitor/PingMonitor.h"

#include "app/log/Log.h"
#include "diagnostics/pingers/Pinger.h"
#include "monitoring/connection/Connection.h"
#include "monitoring/gateway/GatewayFinder.h"
#include "monitoring/rtt/RTT_Samples.h"

#include <QTimer>

#include <utility>

MonitoredConnection::MonitoredConnection(MonitoredConnection&& other) noexcept
{
    *this = std::move(other);
}

MonitoredConnection& MonitoredConnection::operator=(MonitoredConnection&& other) noexcept
{
    if (this == &other)
        return *this;
    release();
    connection = std::move(other.connection);
    target_address = std::move(other.target_address);
    protocol = other.protocol;
    port = other.port;
    timer = std::exchange(other.timer, nullptr);
    pinger = std::exchange(other.pinger, nullptr);
    sent_at = other.sent_at;
    direct_stats = std::move(other.direct_stats);
    proxy_stats = std::move(other.proxy_stats);
    return *this;
}

MonitoredConnection::~MonitoredConnection()
{
    release();
}

void MonitoredConnection::release()
{
    if (timer) {
        timer->stop();
        timer->disconnect();
        timer->deleteLater();
        timer = nullptr;
    }
    if (pinger) {
        // Its outcome still in flight must not reach an entry made later under the same id.
        pinger->disconnect();
        pinger->deleteLater();
        pinger = nullptr;
    }
    connection.reset();
}

PingMonitor::PingMonitor(QObject* parent, Environment environment)
    : services::PingMonitor(parent)
    , env(std::move(environment))
{
    lookupUrl = QUrl(QStringLiteral("%1%2").arg(env.webServiceAddress, QLatin1String(lookupPath)));
    reportUrl = QUrl(QStringLiteral("%1%2").arg(env.webServiceAddress, QLatin1String(reportPath)));

    gatewayPinger = env.pingers.icmp(this);
    connect(gatewayPinger, &Pinger::success, this, [this](int rtt, int ttl) { on_gateway_result(rtt, ttl); });
    connect(gatewayPinger, &Pinger::failed, this, [this] { on_gateway_result(-1, -1); });

    detect_gateway();
}

PingMonitor::~PingMonitor() = default;

std::int64_t PingMonitor::nowTicks() const
{
    return env.nowTicks ? env.nowTicks() : RttClock::ticks(RttClock::now());
}

QHostAddress PingMonitor::gameServerAddress(const Connection& connection)
{
    return QHostAddress(QString::fromStdString(connection.game_server_address().to_string()));
}

void PingMonitor::laterIfAlive(std::chrono::milliseconds delay, const std::shared_ptr<Connection>& connection,
    std::function<void(const std::shared_ptr<Connection>&)> run)
{
    QTimer::singleShot(delay, this, [weak = std::weak_ptr<Connection>(connection), run = std::move(run)] {
        if (const auto alive = weak.lock())
            run(alive);
    });
}

// --- Gateway --------------------------------------------------------------------------------

void PingMonitor::detect_gateway()
{
    if (detectingGateway)
        return;
    LOG(debug, "[PingMonitor] Detecting gateway...");
    auto* finder = new GatewayFinder(this);
    detectingGateway = true;
    gatewayFailures = 0;
    connect(finder, &GatewayFinder::found, this, [this, finder](const QString& address) {
        finder->deleteLater();
        on_gateway_found(address);
    });
    connect(finder, &GatewayFinder::failed, this, [this, finder](const QString& error) {
        finder->deleteLater();
        on_gateway_failed(error);
    });
    if (env.finderSetup)
        env.finderSetup(*finder);
    finder->find_default(env.gatewaySearchHost, env.gatewaySearchPort, GatewayFinder::AllowIPv6::No, QHostAddress());
}

void PingMonitor::on_gateway_found(const QString& address)
{
    detectingGateway = false;
    LOG(debug, makeFormat("[PingMonitor] Gateway: %1%") % address.toStdString());
    gatewayAddress = QHostAddress(address);
    if (gatewayTimer)
        return;
    gatewayTimer = new QTimer(this);
    connect(gatewayTimer, &QTimer::timeout, this, &PingMonitor::ping_gateway);
    gatewayTimer->start(env.timing.pingPeriod);
    ping_gateway();
}

void PingMonitor::on_gateway_failed(const QString& error)
{
    detectingGateway = false;
    LOG(debug, makeFormat("[PingMonitor] Detecting gateway failed: %1%") % error.toStdString());
    if (gatewayTimer)
        return;
    QTimer::singleShot(env.timing.gatewayRetry, this, &PingMonitor::detect_gateway);
}

void PingMonitor::ping_gateway()
{
    if (gatewayAddress.isNull())
        return;
    gatewayPinger->ping(gatewayAddress, env.timing.probeTimeout);
}

void PingMonitor::on_gateway_result(int rtt, int)
{
    gatewayStats.add(rtt);
    if (rtt >= 0) {
        gatewayFailures = 0;
        return;
    }
    if (detectingGateway)
        return;
    if (++gatewayFailures < gatewayFailureLimit)
        return;
    LOG(debug, "[PingMonitor] The gateway is not repling to pings");
    detect_gateway();
}

// --- Connections ----------------------------------------------------------------------------

void PingMonitor::on_connection_opened(std::shared_ptr<Connection> connection)
{
    if (!connection)
        return;
    laterIfAlive(env.timing.detectionDelay, connection,
        [this](const std::shared_ptr<Connection>& alive) { start_detection(alive, 0); });
}

void PingMonitor::on_connection_closed(std::shared_ptr<Connection> connection)
{
    if (!connection)
        return;
    const int id = connection->id;
    const auto found = entries.find(id);
    if (found == entries.end())
        return;
    LOG(debug, makeFormat("[PingMonitor #%1%] Connection closed, stop monitoring") % id);
    entries.erase(found);
}

bool PingMonitor::start_monitoring(const std::shared_ptr<Connection>& connection, const PingTarget& target)
{
    const int id = connection->id;
    if (target.protocol != 1 && target.port == 0) {
        LOG(error, makeFormat("[PingMonitor #%1%] Port missing") % id);
        return false;
    }
    // A factory without a way of pinging counts as not knowing the protocol.
    Pinger* pinger = nullptr;
    if (target.protocol == 1 && env.pingers.icmp)
        pinger = env.pingers.icmp(this);
    else if (target.protocol == 6 && env.pingers.tcp)
        pinger = env.pingers.tcp(target.port, this);
    else if (target.protocol == 17 && env.pingers.udpBridge)
        pinger = env.pingers.udpBridge(target.port, this);
    if (!pinger) {
        LOG(error, makeFormat("[PingMonitor #%1%] Unknown protocol %2%") % id % target.protocol);
        return false;
    }
    connect(pinger, &Pinger::success, this, [this, id](int rtt, int) { on_connection_result(id, rtt); });
    connect(pinger, &Pinger::failed, this, [this, id] { on_connection_result(id, -1); });

    // A connection pinged anew starts from fresh statistics; its old timer and pinger go.
    MonitoredConnection& entry = entries[id];
    entry = MonitoredConnection();
    entry.connection = connection;
    entry.target_address = target.address;
    entry.protocol = target.protocol;
    entry.port = target.port;
    entry.pinger = pinger;
    entry.timer = new QTimer(this);
    connect(entry.timer, &QTimer::timeout, this, [this, id] { ping_connection(id); });
    entry.timer->start(env.timing.pingPeriod);

    LOG(debug, makeFormat("[PingMonitor #%1%] Start monitoring") % id);
    ping_connection(id);
    return true;
}

void PingMonitor::ping_connection(int connection_id)
{
    const auto found = entries.find(connection_id);
    if (found == entries.end())
        return;
    MonitoredConnection& entry = found->second;
    if (entry.connection.expired()) {
        entries.erase(found);
        return;
    }
    entry.pinger->ping(entry.target_address, env.timing.probeTimeout);
    entry.sent_at = nowTicks();
}

void PingMonitor::on_connection_result(int connection_id, int rtt)
{
    const auto found = entries.find(connection_id);
    if (found == entries.end())
        return;
    MonitoredConnection& entry = found->second;
    const auto connection = entry.connection.lock();
    if (!connection)
        return;
    const int proxyRtt = connection->last_rtt().value_or(-1);
    entry.direct_stats.add(rtt);
    entry.proxy_stats.add(proxyRtt);
    upload_sample(connection_id, sample_record(entry, rtt, proxyRtt, gatewayStats), 0);
}
