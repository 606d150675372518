#pragma once

// The QML singleton `ShellStatus` of `brevano`: the status by name, the open connections and the
// automatic route the shell prepares for a game without one.
#include <QObject>
#include <QString>

namespace qmlfakes {

class FakeShellStatus : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString appStatus MEMBER appStatus NOTIFY appStatusChanged)
    Q_PROPERTY(int liveConnections MEMBER liveConnections NOTIFY liveConnectionsChanged)
    Q_PROPERTY(int routePreparedFor MEMBER routePreparedFor)
public:
    Q_INVOKABLE bool useAutomaticRouteIfUnset(int app_id)
    {
        routePreparedFor = app_id;
        return true;
    }
    Q_INVOKABLE void reset() { routePreparedFor = 0; }

    QString appStatus = QStringLiteral("running");
    int liveConnections = 0;
    int routePreparedFor = 0;

Q_SIGNALS:
    void appStatusChanged(QString value);
    void liveConnectionsChanged(int value);
};

} // namespace qmlfakes
