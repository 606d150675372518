/*
 * The three QML entry points end in sendTrackEvent, where an event can stop at an unknown number,
 * a failed schema test or an absent sender.
 */
#include "analytics/TrackManager.h"

#include "analytics/AnalyticsContext.h"
#include "analytics/TrackEventSchema.h"
#include "analytics/TrackValidator.h"
#include "app/log/Log.h"
#include "app/services/MetricEdge.h"

void sendTrackEvent(TrackReasons::Event event, const QVariantMap& properties)
{
    if (!track_events::isEvent(event)) {
        LOG(warning, makeFormat("[TrackManager] sendTrackEvent: unknown event %1%, not sent") % int(event));
        return;
    }
    const std::optional<QVariantMap> accepted = TrackValidator::validate(eventSchema(event), properties);
    if (!accepted)
        return;
    // The optional is dereferenced untested, so eventDescriptor must return a descriptor for every
    // number that isEvent lets through.
    std::optional<EventDescriptor> descriptor = eventDescriptor(event);
    descriptor->properties = *accepted;
    if (auto* sender = AnalyticsContext::current().metricEdge())
        sender->enqueueEvent(*descriptor);
}

void TrackManager::track(TrackReasons::Event event, const QVariantMap& properties)
{
    sendTrackEvent(event, properties);
}

void TrackManager::trackApp(TrackReasons::Event event, int appId, const QVariantMap& properties)
{
    QVariantMap withApp = properties;
    if (const auto app = AnalyticsContext::current().findApp(appId)) {
        // These three keys meet the schema test like the caller's own: an event whose schema does
        // not name them loses them with a warning for each.
        withApp.insert(QStringLiteral("app_id"), QVariant::fromValue<uint>(app->id));
        withApp.insert(QStringLiteral("app_name"), app->name);
        withApp.insert(QStringLiteral("app_category"), app->category);
    }
    sendTrackEvent(event, withApp);
}

void TrackManager::trackServerEvent(const QString& eventId, const QVariantMap& properties)
{
    const auto& index = eventIdIndex();
    const auto found = index.constFind(eventId);
    if (found == index.constEnd()) {
        LOG(warning, makeFormat("[TrackManager] trackServerEvent: unknown eventId '%1%'") % eventId.toStdString());
        return;
    }
    // The index yields the enum value, so an event named by the server passes the same tests as
    // one sent through track.
    sendTrackEvent(*found, properties);
}
