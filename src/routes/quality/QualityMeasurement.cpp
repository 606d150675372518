#include "routes/quality/QualityMeasurement.h"

#include "app/log/Log.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "routes/RoutesContext.h"
#include "routes/network/Datacenter.h"
#include "runtime/ClientBase.h"

#include <QtEndian>

#include <algorithm>
#include <exception>

namespace {

constexpr int qualityPingAttempts = 3;

QHostAddress destinationOf(const Connection& connection)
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

QualityMeasurement::Target targetOf(const Connection& connection)
{
    QualityMeasurement::Target target;
    if (connection.app)
        target.datacenters = connection.app->m_datacenters;
    target.dsAddress = destinationOf(connection);
    target.dsPort = connection.remote_port;
    target.fsId = connection.fs_id;
    target.protocol = static_cast<std::uint32_t>(connection.protocol);
    target.proxiedRtt = connection.last_rtt();
    return target;
}

} // namespace

QualityMeasurement::Environment QualityMeasurement::Environment::standard()
{
    Environment environment;
    environment.clientBase = [] { return RoutesContext::current().clientBase(); };
    environment.networkMap = [](const ClientBase& client) { return client.api->get_nullable_network_map(); };
    environment.pingers = PingerFactory::system();
    return environment;
}

QualityMeasurement::QualityMeasurement(const Connection& connection, QObject* parent, Environment environment)
    : QualityMeasurement(targetOf(connection), parent, std::move(environment))
{
}

QualityMeasurement::QualityMeasurement(Target target, QObject* parent, Environment environment)
    : QObject(parent)
    , target(std::move(target))
    , environment(std::move(environment))
{
    static const int registered = qRegisterMetaType<QualityMeasurement::Result>("QualityMeasurement::Result");
    Q_UNUSED(registered);
}

std::shared_ptr<Datacenter> QualityMeasurement::findDatacenterContaining(
    const std::vector<std::shared_ptr<Datacenter>>& datacenters, std::uint32_t address)
{
    for (const auto& candidate : datacenters) {
        if (!candidate || address < candidate->lowestAddress || address > candidate->highestAddress)
            continue;
        for (const auto& subnet : candidate->subnets) {
            const bool matches = subnet.mask == 0xffffffffu ? (subnet.address == address || subnet.address == 0)
                                                            : (address & subnet.mask) == (subnet.address & subnet.mask);
            if (matches)
                return candidate;
        }
    }
    return nullptr;
}

std::optional<std::int32_t> QualityMeasurement::smallerPing(const libbrevano::DualStackPing& ping)
{
    if (ping.ipv4 && ping.ipv6)
        return *ping.ipv4 < *ping.ipv6 ? *ping.ipv4 : *ping.ipv6;
    if (ping.ipv4)
        return *ping.ipv4;
    return ping.ipv6;
}

void QualityMeasurement::start(std::set<std::int32_t> ids)
{
    if (started) {
        LOG(warning, "[QualityMeasurement] Already started");
        return;
    }
    LOG(debug, "[QualityMeasurement] Start");
    interfaceIds = std::move(ids);
    started = true;
    running = true;

    if (target.dsAddress.protocol() == QAbstractSocket::IPv4Protocol) {
        datacenter = findDatacenterContaining(target.datacenters, target.dsAddress.toIPv4Address());
        if (datacenter) {
            LOG(debug, makeFormat("[QualityMeasurement] DS is within DC %1%") % datacenter->id);
            if (datacenter->bridgeServerIds().empty())
                LOG(debug, "[QualityMeasurement] No BS in DC");
        }
    }
    measure_quality_via_bs_in_dc();
}

void QualityMeasurement::nextMethod()
{
    switch (methodIndex) {
    case 0:
        methodIndex = 1;
        measure_quality_via_ds_ping();
        return;
    case 1:
        methodIndex = 2;
        measure_quality_via_ip_latency();
        return;
    default: LOG(debug, "[QualityMeasurement] Could not measure direct ping"); finish();
    }
}

void QualityMeasurement::measure_quality_via_bs_in_dc()
{
    const auto bridges = datacenter ? datacenter->bridgeServerIds() : std::vector<libbrevano::BridgeServerID> {};
    if (interfaceIds.empty() || bridges.empty()) {
        nextMethod();
        return;
    }
    const auto client = environment.clientBase ? environment.clientBase() : nullptr;
    if (!client) {
        LOG(error, "[QualityMeasurement] Client base undefined");
        finish();
        return;
    }
    auto map = environment.networkMap ? environment.networkMap(*client) : nullptr;
    if (!map) {
        LOG(error, "[QualityMeasurement] Network map is undefined");
        finish();
        return;
    }

    // The query holds the map and copies of the lists, nothing of this object: it may still run
    // after a stopping runtime released the wait below.
    auto query = [map = std::move(map), bridges, interfaces = interfaceIds] {
        BridgePing best;
        for (const auto bridge : bridges)
            for (const auto networkInterface : interfaces) {
                const auto answer = map->get_ping_from_client_to_bridge(networkInterface, bridge);
                const auto* ping = std::get_if<libbrevano::DualStackPing>(&answer);
                const auto value = ping ? smallerPing(*ping) : std::nullopt;
                if (value && (!best.ping || *value < *best.ping))
                    best = { value, bridge };
            }
        return best;
    };
    std::optional<BridgePing> outcome;
    try {
        outcome = client->runAndWait(std::move(query));
    } catch (const std::exception& e) {
        LOG(error, makeFormat("[QualityMeasurement] Bridge ping query failed: %1%") % e.what());
    }
    if (!outcome) {
        // The runtime stops (or dropped the query): nothing more is asked of it.
        LOG(debug, "[QualityMeasurement] Client base is stopping, no bridge ping");
        finish();
        return;
    }
    // The continuation runs from the event loop, as the library's answers do, never inside start.
    QMetaObject::invokeMethod(
        this, [this, best = *outcome] { onBridgePing(best); }, Qt::QueuedConnection);
}

void QualityMeasurement::onBridgePing(const BridgePing& best)
{
    if (!best.ping) {
        nextMethod();
        return;
    }
    LOG(debug, makeFormat("[QualityMeasurement] Use BS #%1% as the direct ping (%2% ms)") % best.bridge % *best.ping);
    result.directRtt = Rtt { *best.ping, *best.ping, *best.ping };
    result.method = static_cast<std::uint32_t>(Method::BsInDc);
    finish();
}

void QualityMeasurement::measure_quality_via_ds_ping()
{
    LOG(debug, "[QualityMeasurement] Pinging the DS directly");
    Pinger* dsPinger
        = target.protocol == 2 ? environment.pingers.tcp(target.dsPort, this) : environment.pingers.icmp(this);
    pingAddress(dsPinger, target.dsAddress, [this] {
        if (result.directRtt) {
            result.method = static_cast<std::uint32_t>(Method::DsPing);
            LOG(debug, makeFormat("[QualityMeasurement] Direct DS ping successful: %1% ms") % result.directRtt->min);
            finish();
        } else {
            LOG(debug, "[QualityMeasurement] Direct DS ping failed");
            nextMethod();
        }
    });
}

void QualityMeasurement::measure_quality_via_ip_latency()
{
    if (!datacenter) {
        LOG(debug, "[QualityMeasurement] IP latency cannot be measured because DC is undefined");
        nextMethod();
        return;
    }
    if (datacenter->latencyAddress == 0) {
        LOG(debug, "[QualityMeasurement] IP latency cannot be measured because the IP address is undefined");
        nextMethod();
        return;
    }
    const QHostAddress address(qFromBigEndian(datacenter->latencyAddress));
    pingAddress(environment.pingers.icmp(this), address, [this, address] {
        if (result.directRtt) {
            result.method = static_cast<std::uint32_t>(Method::IpLatency);
            LOG(debug, makeFormat("[QualityMeasurement] IP latency ping successful: %1% ms") % result.directRtt->min);
            finish();
        } else {
            LOG(debug,
                makeFormat("[QualityMeasurement] IP latency ping of %1% failed") % address.toString().toStdString());
            nextMethod();
        }
    });
}

void QualityMeasurement::pingAddress(Pinger* next, const QHostAddress& address, std::function<void()> continuation)
{
    attempts = 0;
    samples = {};
    pinger = next;
    pingTarget = address;
    pingContinuation = std::move(continuation);
    connect(pinger, &Pinger::success, this, [this](int rtt, int) {
        samples.add(rtt);
        onPingAttempt();
    });
    connect(pinger, &Pinger::failed, this, [this] { onPingAttempt(); });
    pinger->ping(pingTarget, environment.pingTimeout);
}

void QualityMeasurement::onPingAttempt()
{
    if (++attempts < qualityPingAttempts) {
        pinger->ping(pingTarget, environment.pingTimeout);
        return;
    }
    // The pinger's outcomes end here: a late one of this pinger must not count again.
    pinger->disconnect(this);
    pinger->deleteLater();
    pinger = nullptr;
    if (samples.count)
        result.directRtt = Rtt { samples.min, samples.max, static_cast<std::int32_t>(samples.average()) };
    auto continuation = std::exchange(pingContinuation, {});
    continuation();
}

void QualityMeasurement::finish()
{
    if (ended)
        return;
    if (datacenter) {
        const auto table = datacenter->latencyTable();
        const auto found = std::lower_bound(table->begin(), table->end(), target.fsId,
            [](const auto& entry, std::int32_t id) { return static_cast<std::int64_t>(entry.first) < id; });
        if (found == table->end() || static_cast<std::int64_t>(found->first) != target.fsId) {
            LOG(debug,
                makeFormat("[QualityMeasurement] FS #%1% to DC #%2% latency is missing, skipping latency calculation")
                    % target.fsId % datacenter->id);
        } else {
            LOG(debug,
                makeFormat("[QualityMeasurement] FS #%1% to DC #%2% latency is %3% ms") % target.fsId % datacenter->id
                    % found->second);
            result.fsToDatacenterLatency = found->second;
            if (target.proxiedRtt && result.directRtt) {
                result.improvementRtt = *target.proxiedRtt + found->second - result.directRtt->min;
                LOG(debug, makeFormat("[QualityMeasurement] Latency improvement: %1% ms") % *result.improvementRtt);
            }
        }
    } else {
        LOG(debug, "[QualityMeasurement] DS is not within a DC, skipping latency calculation");
    }
    ended = true;
    running = false;
    Q_EMIT finished(result);
}
