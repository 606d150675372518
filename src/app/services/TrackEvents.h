#pragma once

#include "app/services/TrackReasons.h"

#include <QVariantMap>

namespace services {

// The analytics events native code sends: the catalogue's enum.
using TrackEvent = TrackReasons::Event;

// Validates and sends analytics events. One per process. GUI thread.
class TrackEvents {
public:
    virtual ~TrackEvents() = default;

    virtual void sendTrackEvent(TrackEvent event, const QVariantMap& properties) = 0;
};

} // namespace services
