#pragma once

#include "app/services/TrackEventCatalogue.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

// The closed catalogue of analytics events. QML names an event by its key (TrackReasons.
// SIDEBAR_HOME_CLICKED), native code by the enum value, server-provided actions by the eventId
// text; the sender gets only the descriptor's strings. The class has no members: it carries the
// enum into the meta-object system and QML, where it cannot be created.
class TrackReasons : public QObject {
    Q_OBJECT
public:
#define BREVANO_TRACK_EVENT_KEY(category, key, eventId) key,
    // Of a fixed type: a number QML or a stored record passes is a value that isEvent can refuse.
    enum Event : int { BREVANO_TRACK_EVENTS(BREVANO_TRACK_EVENT_KEY) };
#undef BREVANO_TRACK_EVENT_KEY
    Q_ENUM(Event)
};

// One analytics event as the sender receives it.
struct EventDescriptor {
    // "user_behaviors" for every category but "messages", whose group is "system".
    QString group;
    // "click", "feature_used", "form", "monetization", "authentication", "viewed" or "messages".
    QString category;
    // Lower-case segments joined by "."; unique in the catalogue.
    QString eventId;
    // Empty from the catalogue; the tracker fills in the validated properties.
    QVariantMap properties;
};

namespace track_events {

// The number of events in the catalogue; values run from 0 to count - 1.
inline constexpr int count = [] {
    int rows = 0;
#define BREVANO_TRACK_EVENT_COUNT(category, key, eventId) ++rows;
    BREVANO_TRACK_EVENTS(BREVANO_TRACK_EVENT_COUNT)
#undef BREVANO_TRACK_EVENT_COUNT
    return rows;
}();

// Whether an integer is a value of the enum (QML passes events as plain numbers).
constexpr bool isEvent(int value)
{
    return value >= 0 && value < count;
}

// The event's enum key ("SIDEBAR_HOME_CLICKED"); null outside the enum.
const char* key(TrackReasons::Event event);

} // namespace track_events

// The event's group, category and eventId, with no properties; nullopt for a number outside
// the enum, which has no row.
std::optional<EventDescriptor> eventDescriptor(TrackReasons::Event event);

// eventId -> event, exact and case-sensitive, built from the enum's meta-object on first use and
// kept until the process ends. Any thread once built; its building is thread-safe.
const QHash<QString, TrackReasons::Event>& eventIdIndex();
