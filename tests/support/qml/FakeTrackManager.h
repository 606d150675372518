/*
 * Records the analytics calls of the screens with their arguments in call order and sends nothing.
 */
#pragma once

// The QML singleton `TrackManager`: the analytics events the screens send.
#include "support/qml/FakeTrackReasons.h"
#include "support/qml/RecordingFake.h"

#include <QVariantMap>

namespace qmlfakes {

class FakeTrackManager : public RecordingFake {
    Q_OBJECT
public:
    using RecordingFake::RecordingFake;

    Q_INVOKABLE void track(qmlfakes::FakeTrackReasons::Event event, QVariantMap properties = QVariantMap())
    {
        // Properties left out are recorded as an empty map, so `track` has two arguments in every
        // record and `trackApp` three.
        record(QStringLiteral("track"), { QVariant::fromValue(event), QVariant::fromValue(properties) });
    }
    Q_INVOKABLE void trackApp(
        qmlfakes::FakeTrackReasons::Event event, int appId, QVariantMap properties = QVariantMap())
    {
        record(QStringLiteral("trackApp"),
            { QVariant::fromValue(event), QVariant::fromValue(appId), QVariant::fromValue(properties) });
    }
    Q_INVOKABLE void trackServerEvent(QString eventId, QVariantMap properties = QVariantMap())
    {
        // The id is recorded as the given string, with no check against the keys of
        // `FakeTrackReasons`.
        record(QStringLiteral("trackServerEvent"), { QVariant::fromValue(eventId), QVariant::fromValue(properties) });
    }
};

} // namespace qmlfakes
