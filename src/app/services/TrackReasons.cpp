#include "app/services/TrackReasons.h"

#include <QMetaEnum>

namespace {

struct CatalogueRow {
    const char* key;
    const char* category;
    const char* eventId;
};

constexpr CatalogueRow catalogueRows[] = {
#define BREVANO_TRACK_EVENT_ROW(category, key, eventId) { #key, #category, eventId },
    BREVANO_TRACK_EVENTS(BREVANO_TRACK_EVENT_ROW)
#undef BREVANO_TRACK_EVENT_ROW
};
static_assert(std::size(catalogueRows) == track_events::count);

} // namespace

namespace track_events {

const char* key(TrackReasons::Event event)
{
    return isEvent(event) ? catalogueRows[event].key : nullptr;
}

} // namespace track_events

std::optional<EventDescriptor> eventDescriptor(TrackReasons::Event event)
{
    if (!track_events::isEvent(event))
        return std::nullopt;
    const CatalogueRow& row = catalogueRows[event];
    const QString category = QString::fromLatin1(row.category);
    const QString group
        = category == QLatin1String("messages") ? QStringLiteral("system") : QStringLiteral("user_behaviors");
    return EventDescriptor { group, category, QString::fromLatin1(row.eventId), {} };
}

const QHash<QString, TrackReasons::Event>& eventIdIndex()
{
    static const QHash<QString, TrackReasons::Event> index = [] {
        QHash<QString, TrackReasons::Event> built;
        const QMetaObject& meta = TrackReasons::staticMetaObject;
        const QMetaEnum events = meta.enumerator(meta.indexOfEnumerator("Event"));
        for (int i = 0; i < events.keyCount(); ++i) {
            const auto event = static_cast<TrackReasons::Event>(events.value(i));
            if (const auto descriptor = eventDescriptor(event))
                built.insert(descriptor->eventId, event);
        }
        return built;
    }();
    return index;
}
