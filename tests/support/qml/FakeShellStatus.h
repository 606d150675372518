#pragma once

// The QML singleton `ShellStatus`: the status by name, the open connections and the automatic
// route the shell prepares for a game without one.
#include "support/qml/RecordingFake.h"

namespace qmlfakes {

class FakeShellStatus : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QString appStatus READ appStatus NOTIFY appStatusChanged)
    Q_PROPERTY(int liveConnections READ liveConnections NOTIFY liveConnectionsChanged)
public:
    using RecordingFake::RecordingFake;

    QString appStatus() const { return value<QString>("appStatus", QStringLiteral("running")); }
    int liveConnections() const { return value<int>("liveConnections"); }

    Q_INVOKABLE bool useAutomaticRouteIfUnset(int app_id)
    {
        return answer<bool>(QStringLiteral("useAutomaticRouteIfUnset"), { app_id }, true);
    }

Q_SIGNALS:
    void appStatusChanged(QString value);
    void liveConnectionsChanged(int value);
};

} // namespace qmlfakes
