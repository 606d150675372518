#include "analytics/MetricEdge.h"

#include "analytics/AnalyticsContext.h"
#include "analytics/EventService.h"
#include "app/log/Log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

int contextNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QJsonObject MetricEdge::Context::to_json() const
{
    return QJsonObject { { QStringLiteral("user_id"), contextNumber(userId) },
        { QStringLiteral("client_id"), contextNumber(clientId) }, { QStringLiteral("client_version"), clientVersion },
        { QStringLiteral("os_name"), osName }, { QStringLiteral("device_type"), deviceType },
        { QStringLiteral("user_country"), userCountry } };
}

MetricEdge::MetricEdge(QObject* parent, Timing timing)
    : services::MetricEdge(parent)
    , timing(timing)
{
    const QString option = AnalyticsContext::current().eventServiceOverride();
    if (option.isEmpty())
        return;
    if (EventService::isAcceptedOverride(option)) {
        endpointOverride = QStringLiteral("https://") + option;
        LOG(debug, makeFormat("[MetricEdge] Use address from CLI: %1%") % option.toStdString());
    } else {
        LOG(warning,
            makeFormat("[MetricEdge] Address from CLI refused (only a loopback host is accepted): %1%")
                % option.toStdString());
    }
}

void MetricEdge::set_context(const QStringList& values)
{
    const auto at = [&values](int i) { return i < values.size() ? values.at(i) : QString(); };
    context = { at(0), at(1), at(2), at(3), at(4), at(5) };
}

QString MetricEdge::identifier_key(const QString& category)
{
    static const QHash<QString, QString> keys {
        { QStringLiteral("authentication"), QStringLiteral("authentication_id") },
        { QStringLiteral("click"), QStringLiteral("button_id") },
        { QStringLiteral("feature_used"), QStringLiteral("feature_id") },
        { QStringLiteral("form"), QStringLiteral("form_id") },
        { QStringLiteral("messages"), QStringLiteral("messages_id") },
        { QStringLiteral("monetization"), QStringLiteral("monetization_id") },
        { QStringLiteral("viewed"), QStringLiteral("viewed_id") },
    };
    return keys.value(category);
}

QJsonObject MetricEdge::build_event(const EventDescriptor& event, qint64 timestamp) const
{
    QJsonObject props = context.to_json();
    props.insert(QStringLiteral("emitter"), QStringLiteral("desktop_client"));
    const QString key = identifier_key(event.category);
    if (!key.isEmpty())
        props.insert(key, event.eventId);
    else
        LOG(warning,
            makeFormat("[MetricEdge] no identifier key configured for category '%1%' (event: %2%)")
                % event.category.toStdString() % event.eventId.toStdString());
    for (auto it = event.properties.constBegin(); it != event.properties.constEnd(); ++it)
        props.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return QJsonObject { { QStringLiteral("group_name"), event.group }, { QStringLiteral("name"), event.category },
        { QStringLiteral("timestamp"), timestamp }, { QStringLiteral("props_ver"), QStringLiteral("v1") },
        { QStringLiteral("props"), props } };
}

void MetricEdge::enqueueEvent(const EventDescriptor& event)
{
    queue_event(build_event(event, QDateTime::currentMSecsSinceEpoch()));
}

void MetricEdge::queue_event(const QJsonObject& event)
{
    if (!batch) {
        batch.emplace();
        batch_timer = new QTimer(this);
        batch_timer->setSingleShot(true);
        connect(batch_timer, &QTimer::timeout, this, &MetricEdge::flush);
        batch_timer->start(timing.batchInterval);
    }
    batch->append(event);
    if (batch->size() >= batchSize)
        flush();
}

bool MetricEdge::has_pending() const
{
    return pending_sends > 0 || (batch && !batch->isEmpty());
}

void MetricEdge::drop_batch()
{
    // The batch's timer goes with it: left running, it would post the next batch early.
    if (batch_timer) {
        batch_timer->stop();
        batch_timer->deleteLater();
    }
    batch_timer = nullptr;
    batch.reset();
}

void MetricEdge::send_events(std::chrono::milliseconds deadline)
{
    if (batch && !batch->isEmpty()) {
        const QString token = AnalyticsContext::current().accountToken();
        if (token.isEmpty()) {
            LOG(error, "[MetricEdge] missing login data");
        } else {
            LOG(debug, makeFormat("[MetricEdge] sending %1% events") % batch->size());
            const QByteArray body
                = QJsonDocument(QJsonObject { { QStringLiteral("events"), *batch } }).toJson(QJsonDocument::Compact);
            post_batch(body, token);
            ++pending_sends;
        }
        drop_batch();
    }
    if (deadline.count() <= 0)
        return;
    if (pending_sends == 0) {
        // Nothing to wait for: the waiter goes on from the event loop, not from inside this call.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT events_send_completed(); }, Qt::QueuedConnection);
        return;
    }
    // Armed for earlier posts too, so that a caller never waits longer than its deadline.
    deadline_reached = false;
    if (deadline_timer) {
        deadline_timer->stop();
        deadline_timer->deleteLater();
    }
    deadline_timer = new QTimer(this);
    deadline_timer->setSingleShot(true);
    // A coarse timer may fire up to 5% early and cut the caller's wait short of what it granted.
    deadline_timer->setTimerType(Qt::PreciseTimer);
    connect(deadline_timer, &QTimer::timeout, this, &MetricEdge::on_send_deadline);
    deadline_timer->start(deadline);
}

void MetricEdge::post_batch(const QByteArray& body, const QString& token)
{
    // The client is no child of this object: the batch that a logout flushes (its last event
    // among them) still goes out after the sender is released. It ends within its deadline and
    // then goes with its reply; the answer is read only while the sender lives. It is the
    // application's child, so that one still on its way when the application ends goes with it.
    auto* client = new WsNetworkAccessManager("MetricEdge", QCoreApplication::instance());
    if (!endpointOverride.isEmpty())
        client->endpoints = QStringList { endpointOverride };
    client->timing = timing.request;
    connect(client, &WsNetworkAccessManager::finished, client, [client](QNetworkReply* reply) {
        reply->deleteLater();
        client->deleteLater();
    });
    connect(client, &WsNetworkAccessManager::finished, this,
        [this, body](QNetworkReply* reply) { on_send_finished(reply, body); });
    QNetworkRequest request;
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    client->post(request, QString::fromLatin1(analyticsPath), body);
}

void MetricEdge::on_send_finished(QNetworkReply* reply, const QByteArray& body)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 200) {
        const QJsonArray uuids
            = QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("uuids")).toArray();
        const QJsonArray events = QJsonDocument::fromJson(body).object().value(QStringLiteral("events")).toArray();
        for (qsizetype i = 0; i < uuids.size() && i < events.size(); ++i) {
            if (!uuids.at(i).toString().isEmpty())
                continue;
            const QJsonObject event = events.at(i).toObject();
            const QString name = event.value(QStringLiteral("name")).toString();
            const QString key = identifier_key(name);
            if (key.isEmpty())
                LOG(warning,
                    makeFormat("[MetricEdge] event rejected by server: %1% (no identifier key configured for this "
                               "category)")
                        % name.toStdString());
            else
                LOG(warning,
                    makeFormat("[MetricEdge] event rejected by server: %1%")
                        % event.value(QStringLiteral("props")).toObject().value(key).toString().toStdString());
        }
        LOG(debug, "[MetricEdge] send ok");
    } else {
        LOG(warning, makeFormat("[MetricEdge] send failed: %1%") % status);
    }
    decrease_pending_sends();
}

void MetricEdge::decrease_pending_sends()
{
    if (pending_sends == 0) {
        LOG(error, "[MetricEdge] decrease_pending_sends called with zero pending sends");
        return;
    }
    --pending_sends;
    if (has_pending())
        return;
    if (deadline_timer)
        deadline_timer->stop();
    if (deadline_reached) {
        LOG(debug, "[MetricEdge] events send completed after deadline");
        return;
    }
    Q_EMIT events_send_completed();
    LOG(debug, "[MetricEdge] events send completed");
}

void MetricEdge::on_send_deadline()
{
    deadline_reached = true;
    Q_EMIT events_send_completed();
    LOG(debug, "[MetricEdge] send deadline reached");
}
