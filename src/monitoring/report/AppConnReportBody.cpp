/*
 * Fills the JSON body of a connection report from a connection, its route and the measured RTTs.
 * The write functions add fields to a body the caller owns, while routeObject returns an object of
 * its own. Unknown values are left out rather than written as placeholders, and some of these
 * omissions are logged as warnings.
 */
#include "monitoring/report/AppConnReportBody.h"

#include "app/log/Log.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"

#include <QJsonArray>

namespace appconnreport {

namespace {

// Here TCP is 2 and UDP is 4. Any other code gives no name, and the callers then omit the field
// and log a warning.
std::optional<QString> protocolName(int code)
{
    if (code == 2)
        return QStringLiteral("tcp");
    if (code == 4)
        return QStringLiteral("udp");
    return std::nullopt;
}

} // namespace

void writeHead(QJsonObject& body, const QJsonObject& session, const Connection& connection, bool isEnd)
{
    body.insert(QStringLiteral("session"), session);
    body.insert(QStringLiteral("connection_id"), connection.uuid);
    body.insert(QStringLiteral("is_conn_end"), isEnd);
}

// Writes the identifying fields for both kinds of report, and the totals only for the end of a
// connection.
void writeConnection(QJsonObject& body, const Connection& connection, const std::optional<QString>& userCountry,
    bool isEnd, std::chrono::steady_clock::time_point now)
{
    if (connection.app)
        body.insert(QStringLiteral("app_id"), static_cast<qint64>(connection.app->m_id));
    if (userCountry)
        body.insert(QStringLiteral("user_country_name"), *userCountry);
    body.insert(QStringLiteral("fs_id"), connection.fs_id);
    // Only modes 1 to 4 are reported; 0 or 5 leaves the field out.
    if (connection.fs_selection_mode >= 1 && connection.fs_selection_mode <= 4)
        body.insert(QStringLiteral("fs_selection_mode"), connection.fs_selection_mode);
    else
        LOG(warning, "[ConnectionReport] FS selection mode is undefined");
    // An id of 0 means there is no community server to report.
    if (connection.community_server_id != 0)
        body.insert(QStringLiteral("community_server_id"), static_cast<qint64>(connection.community_server_id));
    body.insert(QStringLiteral("ds_ip"), QString::fromStdString(unmapAddress(connection.remote_address).to_string()));
    body.insert(QStringLiteral("ds_port"), connection.remote_port);
    if (const auto name = protocolName(connection.protocol))
        body.insert(QStringLiteral("ds_proto"), *name);
    else
        LOG(warning, "[ConnectionReport] DS protocol is undefined");
    // Lifetime, traffic and RTT summary are final only once the connection has ended, so a start
    // report stops here.
    if (!isEnd)
        return;

    // Whole seconds, with the fraction dropped: 59.9 s is reported as 59. The caller passes now,
    // which must be on the same steady clock as created_at.
    const auto lifetime = std::chrono::duration_cast<std::chrono::seconds>(now - connection.created_at).count();
    body.insert(QStringLiteral("conn_lifetime_seconds"), static_cast<qint64>(lifetime));
    body.insert(QStringLiteral("bytes_sent"), static_cast<qint64>(connection.bytes_sent.load()));
    body.insert(QStringLiteral("bytes_received"), static_cast<qint64>(connection.bytes_received.load()));
    std::int32_t min = 0, max = 0, avg = 0;
    // When no summary is available all three fields stay out, so the initial zeros are not
    // reported as measurements.
    if (connection.rtt_summary(min, max, avg)) {
        body.insert(QStringLiteral("prox_min_rtt"), min);
        body.insert(QStringLiteral("prox_max_rtt"), max);
        body.insert(QStringLiteral("prox_avg_rtt"), avg);
    }
}

// Builds the description of one route. Missing facts shorten the object but do not prevent it.
QJsonObject routeObject(const RouteFacts& route)
{
    QJsonObject object;
    // The second bridge counts only when there is a first: ids 7 and 9 give [7, 9], 7 and 0 give
    // [7], and 0 and 9 give no "bridges_id" at all.
    if (route.bridgeId != 0) {
        QJsonArray bridges { static_cast<qint64>(route.bridgeId) };
        if (route.secondBridgeId != 0)
            bridges.append(static_cast<qint64>(route.secondBridgeId));
        object.insert(QStringLiteral("bridges_id"), bridges);
    }
    if (route.ping)
        object.insert(QStringLiteral("ping"), *route.ping);
    else
        LOG(warning, "[ConnectionReport] Route ping is undefined");
    // A list with a single ping is left out; from two values on, all are written in their order.
    if (route.pings.size() >= 2) {
        QJsonArray pings;
        for (const auto ping : route.pings)
            pings.append(ping);
        object.insert(QStringLiteral("pings"), pings);
    }
    if (const auto name = protocolName(route.protocol))
        object.insert(QStringLiteral("protocol"), *name);
    else
        LOG(warning, "[ConnectionReport] Route protocol is undefined");
    return object;
}

// Adds up to three independent groups of measurements; an absent one adds no fields.
void writeMeasurements(QJsonObject& body, const RttAccumulator& experiment,
    const std::optional<QualityMeasurement::Rtt>& directRtt, const std::optional<std::int32_t>& fsToDatacenterLatency,
    const std::optional<std::int32_t>& improvementRtt)
{
    std::optional<QualityMeasurement::Rtt> original = directRtt;
    // Experiment samples replace the direct RTT as a whole. Minimum, maximum and average therefore
    // come from one source and are not mixed; the direct values serve only when the experiment
    // counted nothing.
    if (experiment.count)
        original = QualityMeasurement::Rtt { experiment.min, experiment.max,
            static_cast<std::int32_t>(experiment.average()) };
    if (original) {
        body.insert(QStringLiteral("orig_min_rtt"), original->min);
        body.insert(QStringLiteral("orig_max_rtt"), original->max);
        body.insert(QStringLiteral("orig_avg_rtt"), original->avg);
    }
    if (fsToDatacenterLatency)
        body.insert(QStringLiteral("fs_to_datacenter_latency"), *fsToDatacenterLatency);
    if (improvementRtt)
        body.insert(QStringLiteral("improvement_rtt"), *improvementRtt);
}

} // namespace appconnreport
