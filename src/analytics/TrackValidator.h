#pragma once

#include "analytics/TrackEventSchema.h"

#include <QVariantMap>

#include <optional>

// Tests an event's properties against its schema. GUI thread (it writes to the log).
//
// Required properties first, in schema order: the first one that is absent or of the wrong type
// is the one warning written, and the event is rejected (nullopt). Then the optional ones: a
// wrong type is reported and the property left out. Then every key the schema does not name is
// reported, in the map's order, and left out. The accepted values are copied unchanged.
//
// Types: an Int or UInt entry takes an Int, UInt or Double value; every other entry takes only
// its own type (a Bool never matches a text "true", a ULongLong never an Int).
class TrackValidator {
public:
    static std::optional<QVariantMap> validate(const TrackEventSchema& schema, const QVariantMap& properties);
    static bool matches(const QVariant& value, int type);
};
