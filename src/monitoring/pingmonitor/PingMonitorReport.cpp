/*
 * Turns one ping sample into a compact JSON record and posts it to the report service. A failed
 * upload is sent again with the same body after a pause, up to uploadAttempts. The uploadsInFlight
 * counter limits how many posts are open at once, and a report that meets the limit is dropped,
 * not queued.
 */
#include "app/log/Log.h"
#include "monitoring/pingmonitor/PingMonitor.h"
#include "runtime/http/CustomNetworkAccessManager.h"
#include "runtime/http/WebServiceContext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

void putSeries(QJsonObject& record, const QString& name, int rtt, const PingStats& stats, bool withAverage)
{
    // A lost probe (negative) or a result of 0 has no "_rtt" field. With rtt -1 the record still
    // carries the loss, jitter and spike fields.
    if (rtt > 0)
        record.insert(name + QLatin1String("_rtt"), rtt);
    record.insert(name + QLatin1String("_packet_loss"), stats.lost);
    record.insert(name + QLatin1String("_jitter"), stats.jitter());
    if (withAverage)
        record.insert(name + QLatin1String("_avg"), stats.average());
    record.insert(name + QLatin1String("_spiked"), stats.spiked);
}

} // namespace

// sent_at counts ten million units to the second, so 25,000,000 becomes timestamp 2. The gateway
// series takes its RTT from the last result in its own statistics and is written without an
// average.
QByteArray PingMonitor::sample_record(
    const MonitoredConnection& entry, int rtt, int proxy_rtt, const PingStats& gateway_stats)
{
    QJsonObject record;
    // Whole seconds of the ping's sending, the fraction dropped.
    record.insert(QLatin1String("timestamp"), static_cast<qint64>(entry.sent_at / 10'000'000));
    putSeries(record, QStringLiteral("direct"), rtt, entry.direct_stats, true);
    putSeries(record, QStringLiteral("proxy"), proxy_rtt, entry.proxy_stats, true);
    putSeries(record, QStringLiteral("gateway"), gateway_stats.last, gateway_stats, false);
    return QJsonDocument(record).toJson(QJsonDocument::Compact);
}

void PingMonitor::upload_sample(int connection_id, const QByteArray& body, int attempt)
{
    if (!env.network) {
        LOG(error, makeFormat("[PingMonitor #%1%] Abort report upload") % connection_id);
        return;
    }
    QNetworkRequest request = WebServiceContext::withServiceTrust(QNetworkRequest(reportUrl));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    request.setAttribute(Http2RetryAttribute, true);
    // A stalled transfer ends as an error, and so reaches the retry path instead of holding its
    // slot.
    request.setTransferTimeout(int(env.timing.uploadTimeout.count()));
    // The service takes records only from a signed-in session, as every endpoint that stores.
    const QString token = env.accountToken ? env.accountToken() : QString();
    // The token is asked for on each attempt, so a retry carries the current one. When it is empty
    // the request goes out without the header.
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    // Retries pass this test too, so a report can be dropped here on a later attempt.
    if (uploadsInFlight >= uploadsInFlightLimit) {
        LOG(warning,
            makeFormat("[PingMonitor #%1%] Report dropped: %2% uploads in flight") % connection_id % uploadsInFlight);
        return;
    }
    QNetworkReply* reply = env.network->post(request, body);
    // A retrying reply has no parent: one still unanswered when the monitor goes must go with it.
    reply->setParent(this);
    ++uploadsInFlight;
    connect(reply, &QNetworkReply::finished, this, [this, reply, connection_id, attempt, body] {
        // The slot is freed before the outcome is examined, so a report waiting out its retry
        // pause does not count as in flight.
        --uploadsInFlight;
        on_upload_finished(reply, connection_id, attempt, body);
    });
}

void PingMonitor::on_upload_finished(QNetworkReply* reply, int connection_id, int attempt, const QByteArray& body)
{
    // The reply is still emitting finished, so it must not be deleted directly.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only status 200 counts: a 204 arrives without an error and is still retried. Without any
    // HTTP answer the status reads as 0.
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        LOG(debug, makeFormat("[PingMonitor #%1%] Report upload success") % connection_id);
        return;
    }
    LOG(warning,
        makeFormat("[PingMonitor #%1%] Report upload failed[%2%]: %3% - attempt %4%") % connection_id % status
            % reply->errorString().toStdString() % attempt);
    const int next = attempt + 1;
    if (next >= uploadAttempts) {
        LOG(error, makeFormat("[PingMonitor #%1%] Abort report upload") % connection_id);
        return;
    }
    // With the monitor as context, a pending retry is discarded when the monitor is destroyed.
    QTimer::singleShot(env.timing.uploadRetryPause, this,
        [this, connection_id, body, next] { upload_sample(connection_id, body, next); });
}
