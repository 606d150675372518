#pragma once

#include <QObject>
#include <QString>

// The QML singleton `ShellStatus` of the module `brevano`: what the interim window shows beyond
// the controllers, until the full interface arrives: the application status by name ("started",
// "login", ... "running"), the number of open proxied connections, and the automatic route for a
// game turned on before it has one. Made on QML's first use after the application's init;
// GUI thread only; owned by the QML engine.
class ShellStatus : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString appStatus READ appStatus NOTIFY appStatusChanged)
    Q_PROPERTY(int liveConnections READ liveConnections NOTIFY liveConnectionsChanged)

public:
    explicit ShellStatus(QObject* parent = nullptr);

    QString appStatus() const;
    int liveConnections() const;

    // For the games switch: an app that has no route choice yet gets the automatic world-wide
    // one (what the game page offers by default), so that it can be enabled. False when there is
    // no such app; an app with a choice keeps it.
    Q_INVOKABLE bool useAutomaticRouteIfUnset(int app_id);

Q_SIGNALS:
    void appStatusChanged(QString value);
    void liveConnectionsChanged(int value);
};
