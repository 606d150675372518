/*
 * Fills a connection's record from the creation arguments and its bridge pool, then serves its RTT
 * statistics to other threads. The constructor fixes the identity fields, and copyEndpoints adds
 * the addresses without a lock, so it has to run before another thread can see the record. From
 * then on every access here to rtt_stats takes stats_mutex, whether it adds a sample or reads
 * figures out.
 */
#include "monitoring/connection/Connection.h"

#include "app/log/Log.h"
#include "monitoring/connection/ConnectionTuple.h"

#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

QString uuidText(const std::array<std::uint8_t, 16>& bytes)
{
    boost::uuids::uuid value;
    std::copy(bytes.begin(), bytes.end(), value.begin());
    return QString::fromStdString(boost::uuids::to_string(value));
}

// A choice without a case of its own counts as automatic (2).
std::int32_t selectionMode(std::uint8_t choice)
{
    switch (choice) {
    case libbrevano::FINAL_SERVER_CHOICE_STATIC: return 1;
    case libbrevano::FINAL_SERVER_CHOICE_REGION: return 4;
    case libbrevano::FINAL_SERVER_CHOICE_CONTINENTS: return 3;
    default: return 2;
    }
}

// The callers assume every pool leads to a final server; one without gets id 0, which no final
// server carries, and a warning so the gap shows in the log.
std::int32_t finalServerOf(const libbrevano::BridgePool& pool)
{
    if (const auto fs = pool.get_fs())
        return static_cast<std::int32_t>(fs->id);
    LOG(warning, makeFormat("[Connection #%1%] The bridge pool has no final server") % pool.id);
    return 0;
}

} // namespace

boost::asio::ip::address unmapAddress(const boost::asio::ip::address& address)
{
    // The family test comes first because to_v6 throws on an IPv4 address.
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6());
    return address;
}

// The pool must not be null: it is dereferenced for the id, the uuid and the final server. It is
// copied into bridge_pool, not moved, since later initializers still read through the parameter.
Connection::Connection(const libbrevano::CreateConnectionArgs& args, std::shared_ptr<libbrevano::BridgePool> pool,
    App* app, std::shared_ptr<ProxyConnOwner> owner, bool remoteIsIpv6, bool launcher,
    std::optional<std::int64_t> reportLifetime, bool usesMultiInternet)
    : app(app)
    , id(static_cast<std::int32_t>(pool->id))
    , bridge_pool(pool)
    , uuid(uuidText(pool->uuid))
    , protocol(args.protocol)
    , owner(std::move(owner))
    , created_at(std::chrono::steady_clock::now())
    , remote_is_ipv6(remoteIsIpv6)
    , launcher(launcher)
    , report_lifetime(reportLifetime)
    , fs_id(finalServerOf(*pool))
    , community_server_id(args.app.community_server ? static_cast<std::int32_t>(args.app.id) : 0)
    , fs_selection_mode(selectionMode(args.final_server.index))
    , uses_multi_internet(usesMultiInternet)
{
}

Connection::~Connection() = default;

void Connection::copyEndpoints(const ConnectionTuple& tuple)
{
    local_address = tuple.localAddress;
    remote_address = tuple.remoteAddress;
    remote_address_unmapped = tuple.remoteAddressUnmapped;
    local_port = tuple.localPort;
    remote_port = tuple.remotePort;
}

void Connection::add_rtt_sample(std::int32_t rtt)
{
    std::lock_guard lock(stats_mutex);
    rtt_stats.add(rtt);
}

std::optional<std::int32_t> Connection::last_rtt() const
{
    std::lock_guard lock(stats_mutex);
    return rtt_stats.last;
}

Connection::RttSnapshot Connection::rtt_snapshot() const
{
    // One lock spans the whole copy, so count and sum belong to the same moment and the difference
    // between two snapshots stays consistent.
    std::lock_guard lock(stats_mutex);
    RttSnapshot snapshot;
    // Before the first sample min, avg, max, count and sum keep the snapshot's zeros.
    if (rtt_stats.totals.count) {
        snapshot.min = rtt_stats.totals.min;
        snapshot.max = rtt_stats.totals.max;
        snapshot.avg = static_cast<std::int32_t>(rtt_stats.totals.average());
        snapshot.count = rtt_stats.totals.count;
        snapshot.sum = rtt_stats.totals.sum;
    }
    snapshot.jitter = static_cast<std::int32_t>(rtt_stats.jitter);
    // Zero also stands for no sample yet, a case last_rtt reports as an empty optional.
    snapshot.last = rtt_stats.last.value_or(0);
    return snapshot;
}

bool Connection::rtt_summary(std::int32_t& min, std::int32_t& max, std::int32_t& avg) const
{
    std::lock_guard lock(stats_mutex);
    if (!rtt_stats.totals.count)
        return false;
    min = rtt_stats.totals.min;
    max = rtt_stats.totals.max;
    avg = static_cast<std::int32_t>(rtt_stats.totals.average());
    return true;
}

double Connection::jitter_ms() const
{
    std::lock_guard lock(stats_mutex);
    return rtt_stats.jitter;
}

QString geolocationText(const std::variant<libbrevano::Error, libbrevano::Geolocation>& answer)
{
    const auto* place = std::get_if<libbrevano::Geolocation>(&answer);
    if (!place)
        return {};
    // Both values go in with one arg call, so a percent sign in the country code is never taken
    // for the city's placeholder.
    return QStringLiteral("%1 %2").arg(QString::fromStdString(place->countryCode), QString::fromStdString(place->city));
}
