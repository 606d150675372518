/*
 * Finds out how a connection's latency can be measured, then hands the chosen target to
 * start_monitoring. Each attempt runs an ICMP echo to the game server and an HTTP lookup side by
 * side, under one timer. A usable lookup answer wins at once. The echo is the fallback, taken when
 * the lookup has failed or the timer fires first. With neither, the attempt is repeated after a
 * pause until detectionAttempts is reached. The handlers share the DetectionAttempt, whose
 * finished flag lets just one outcome count.
 */
#include "app/log/Log.h"
#include "diagnostics/pingers/Pinger.h"
#include "monitoring/connection/Connection.h"
#include "monitoring/pingmonitor/DetectionAttempt.h"
#include "monitoring/pingmonitor/PingMonitor.h"
#include "runtime/http/CustomNetworkAccessManager.h"
#include "runtime/http/ReplyEnding.h"
#include "runtime/http/WebServiceContext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

std::string indented(const QJsonDocument& document)
{
    return document.toJson(QJsonDocument::Indented).toStdString();
}

} // namespace

void DetectionAttempt::finish()
{
    // Set before the reply is ended: should that emit finished at once, on_detection_reply must
    // already see the flag and return.
    finished = true;
    // Deletion waits for the event loop, so callers may still read the attempt's fields after
    // finish() returns.
    deleteLater();
    if (timer)
        timer->stop();
    replyending::endEarly(reply);
}

void PingMonitor::start_detection(const std::shared_ptr<Connection>& connection, int attempt)
{
    // Without a token no attempt is created, so nothing is pinged and no retry follows.
    const QString token = env.accountToken ? env.accountToken() : QString();
    if (token.isEmpty())
        return;
    const int id = connection->id;
    const QHostAddress server = gameServerAddress(*connection);
    auto* detection = new DetectionAttempt(id, connection, attempt, this);

    detection->pinger = env.pingers.icmp(detection);
    // An unanswered echo matters only through the attempt's timer.
    connect(detection->pinger, &Pinger::success, detection, [this, detection] {
        if (detection->finished)
            return;
        // An echo alone does not settle the attempt, because the lookup may still name a better
        // target. Only a lookup that has already failed makes the echo decisive here.
        detection->icmp_replied = true;
        if (detection->lookup_failed)
            use_fallback_icmp(detection);
    });
    detection->pinger->ping(server, env.timing.detectionTimeout);

    LOG(debug, makeFormat("[PingMonitor #%1%] Detecting ping method - attempt %2%") % id % attempt);

    QUrl url = lookupUrl;
    url.setQuery(QStringLiteral("ip=%1").arg(server.toString()));
    QNetworkRequest request = WebServiceContext::withServiceTrust(QNetworkRequest(url));
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    request.setAttribute(Http2RetryAttribute, true);
    if (env.network) {
        detection->reply = env.network->get(request);
        // As a child of the attempt the reply dies with it, so the handler below cannot run with a
        // dangling detection pointer.
        detection->reply->setParent(detection);
        connect(detection->reply, &QNetworkReply::finished, this, [this, detection] { on_detection_reply(detection); });
    } else {
        LOG(error, makeFormat("[PingMonitor #%1%] No network access for the ipfix lookup") % id);
        // The attempt goes on without a lookup: the next echo then selects the fallback straight
        // away.
        detection->lookup_failed = true;
    }

    detection->timer = new QTimer(detection);
    detection->timer->setSingleShot(true);
    connect(detection->timer, &QTimer::timeout, this, [this, detection] { on_detection_timeout(detection); });
    detection->timer->start(env.timing.detectionTimeout);
}

// Handles the end of the lookup, successful or not. The attempt holds no lasting claim on the
// connection, so that may be gone by now, and the attempt is then dropped.
void PingMonitor::on_detection_reply(DetectionAttempt* attempt)
{
    if (attempt->finished)
        return;
    const auto connection = attempt->connection.lock();
    if (!connection) {
        attempt->finish();
        return;
    }
    // True means monitoring has already been started inside the call, so only the attempt is left
    // to close.
    if (read_ipfix_reply(attempt->reply, connection)) {
        attempt->finish();
        return;
    }
    if (attempt->icmp_replied) {
        use_fallback_icmp(attempt);
        return;
    }
    // No echo yet: the attempt stays open, and either a later echo or the timer decides it.
    attempt->lookup_failed = true;
}

// Returns true only after start_monitoring was called with the target from the reply. Each false
// return leaves the connection untouched, so the caller can still fall back to ICMP.
bool PingMonitor::read_ipfix_reply(QNetworkReply* reply, const std::shared_ptr<Connection>& connection)
{
    const int id = connection->id;
    if (reply->error() != QNetworkReply::NoError) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        LOG(debug,
            makeFormat("[PingMonitor #%1%] Getting ipfix failed[%2%]: %3%") % id % status
                % reply->errorString().toStdString());
        return false;
    }
    LOG(debug, makeFormat("[PingMonitor #%1%] Ipfix reply received") % id);

    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    // Text that does not parse gives a null document, which is not an array either, so both cases
    // end here.
    if (!document.isArray()) {
        LOG(warning, makeFormat("[PingMonitor #%1%] Invalid ipfix JSON: %2%") % id % indented(document));
        return false;
    }
    const QJsonArray list = document.array();
    if (list.isEmpty()) {
        LOG(debug, makeFormat("[PingMonitor #%1%] No ipfix in reply") % id);
        return false;
    }
    // Only the first element is used. Qt turns a missing or wrongly typed value into an empty
    // object, so the one check below covers every such shape.
    const QJsonObject datacenter = list.at(0).toObject().value(QLatin1String("datacenter")).toObject();
    if (datacenter.isEmpty()) {
        LOG(warning, makeFormat("[PingMonitor #%1%] Invalid ipfix reply: %2%") % id % indented(document));
        return false;
    }

    PingTarget target;
    target.address = QHostAddress(datacenter.value(QLatin1String("ipfix")).toString());
    target.port = static_cast<std::uint16_t>(datacenter.value(QLatin1String("port")).toInt());
    const QString protocol = datacenter.value(QLatin1String("protocol")).toString();
    // The target holds IP protocol numbers. The comparison is case-sensitive: "UDP" gives 17,
    // while "udp" is refused as invalid.
    if (protocol == QLatin1String("ICMP"))
        target.protocol = 1;
    else if (protocol == QLatin1String("UDP"))
        target.protocol = 17;
    else if (protocol == QLatin1String("TCP"))
        target.protocol = 6;
    else {
        LOG(warning, makeFormat("[PingMonitor #%1%] Invalid ipfix protocol: %2%") % id % protocol.toStdString());
        return false;
    }
    // ICMP has no ports, so port 0 is accepted for it. For UDP and TCP, a missing or non-numeric
    // port reads as 0 and is refused, as is text that is no IP address.
    if (target.address.isNull() || (target.protocol != 1 && target.port == 0)) {
        LOG(warning, makeFormat("[PingMonitor #%1%] Invalid ipfix IP/port: %2%") % id % indented(document));
        return false;
    }
    if (!probe_address_allowed(target.address, env.admitLoopbackProbe)) {
        LOG(warning,
            makeFormat("[PingMonitor #%1%] Ipfix address is not a global unicast address: %2%") % id
                % target.address.toString().toStdString());
        return false;
    }
    start_monitoring(connection, target);
    return true;
}

// Decides whether an address named by the lookup may be probed. Loopback is settled by the flag
// before the global test, which would refuse it regardless.
bool PingMonitor::probe_address_allowed(const QHostAddress& address, bool admitLoopback)
{
    if (address.isNull() || address.isMulticast() || address.isBroadcast() || address.isLinkLocal())
        return false;
    if (address.isLoopback())
        return admitLoopback;
    // Qt's isGlobal() also accepts private IPv4 ranges and IPv6 unique local addresses, so these
    // networks must be ruled out before it is asked.
    static const std::pair<QHostAddress, int> localNetworks[] = {
        QHostAddress::parseSubnet(QStringLiteral("0.0.0.0/8")),
        QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
        QHostAddress::parseSubnet(QStringLiteral("100.64.0.0/10")),
        QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
        QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
        QHostAddress::parseSubnet(QStringLiteral("fc00::/7")),
    };
    for (const auto& network : localNetworks) {
        if (address.isInSubnet(network))
            return false;
    }
    return address.isGlobal();
}

void PingMonitor::on_detection_timeout(DetectionAttempt* attempt)
{
    if (attempt->finished)
        return;
    // The echo came but the lookup is still unanswered: waiting ends here and the echo is good
    // enough.
    if (attempt->icmp_replied) {
        use_fallback_icmp(attempt);
        return;
    }
    attempt->finish();
    // With detectionAttempts at 3, for example, attempt 1 schedules attempt 2, and attempt 2 gives
    // up.
    const int next = attempt->attempt + 1;
    if (next >= detectionAttempts) {
        LOG(warning, makeFormat("[PingMonitor #%1%] No ping method available") % attempt->connection_id);
        return;
    }
    // The callback carries the next number rather than the attempt, which is already due for
    // deletion.
    if (const auto connection = attempt->connection.lock())
        laterIfAlive(env.timing.detectionPause, connection,
            [this, next](const std::shared_ptr<Connection>& alive) { start_detection(alive, next); });
}

// Settles on ICMP to the game server itself. Finishing first keeps a late lookup answer or timeout
// from choosing a second time.
void PingMonitor::use_fallback_icmp(DetectionAttempt* attempt)
{
    attempt->finish();
    const auto connection = attempt->connection.lock();
    if (!connection)
        return;
    LOG(debug, makeFormat("[PingMonitor #%1%] Using fallback ICMP method") % attempt->connection_id);
    start_monitoring(connection, { gameServerAddress(*connection), 1, 0 });
}
