#pragma once

// The QML singleton `AppIconsController`: the icons of `AppIcon`.
#include "support/qml/RecordingFake.h"

namespace qmlfakes {

class FakeAppIconsController : public RecordingFake {
    Q_OBJECT
public:
    using RecordingFake::RecordingFake;

    // Every source is set on the image as it is, as the real one does with any but an app's icon.
    Q_INVOKABLE void load(QString source, QObject* icon)
    {
        record(QStringLiteral("load"), { source, QVariant::fromValue(icon) });
        if (icon)
            icon->setProperty("source", source);
    }
};

} // namespace qmlfakes
