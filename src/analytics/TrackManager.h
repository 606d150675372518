#pragma once

#include "app/services/TrackReasons.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

// The one door through which analytics events leave the client: the event's properties are
// tested against its schema (TrackValidator), the event gets its catalogue descriptor with the
// accepted properties and goes to the sign-in's sender (MetricEdge), which batches it. An event
// that fails is dropped with a warning; outside a sign-in there is no sender and an event that
// passed is dropped silently. A number outside the enum (QML passes events as plain numbers) is
// refused with a warning before anything else. GUI thread; nothing is reported to the caller.
void sendTrackEvent(TrackReasons::Event event, const QVariantMap& properties);

// QML's face of sendTrackEvent, the singleton `TrackManager` of the module "brevano" (declared
// in qml/brevano/NativeSingletons.h): the engine makes it through the default constructor and
// owns it. It holds no state. GUI thread.
class TrackManager : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void track(TrackReasons::Event event, const QVariantMap& properties = QVariantMap());
    // Adds the catalogue app's "app_id" (UInt), "app_name" and "app_category", replacing what the
    // caller gave under those keys; for an unknown app the caller's map goes on as it is.
    Q_INVOKABLE void trackApp(TrackReasons::Event event, int appId, const QVariantMap& properties = QVariantMap());
    // The event named by its eventId (exact, case-sensitive), as server-provided actions name it.
    Q_INVOKABLE void trackServerEvent(const QString& eventId, const QVariantMap& properties = QVariantMap());
};
