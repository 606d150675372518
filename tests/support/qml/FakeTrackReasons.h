#pragma once

// The QML type `TrackReasons`: the analytics events by key, as the screens pass them to
// `TrackManager`. The enum comes from the catalogue's own table, so every key and number is the
// program's.
#include "app/services/TrackEventCatalogue.h"

#include <QObject>

namespace qmlfakes {

class FakeTrackReasons : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

#define BREVANO_FAKE_TRACK_EVENT_KEY(category, key, eventId) key,
    enum Event { BREVANO_TRACK_EVENTS(BREVANO_FAKE_TRACK_EVENT_KEY) };
#undef BREVANO_FAKE_TRACK_EVENT_KEY
    Q_ENUM(Event)
};

} // namespace qmlfakes
