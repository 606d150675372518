#pragma once

// The QML singleton `RecentAppsController`: the connection bar's recent games.
#include "support/qml/RecordingFake.h"
#include <QJsonArray>

namespace qmlfakes {

class FakeRecentAppsController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QJsonArray recentApps READ recentApps NOTIFY recentAppsChanged)
    Q_PROPERTY(bool storeRefused READ storeRefused NOTIFY storeRefusedChanged)
public:
    using RecordingFake::RecordingFake;

    QJsonArray recentApps() const { return value<QJsonArray>("recentApps"); }
    bool storeRefused() const { return value<bool>("storeRefused"); }

    Q_INVOKABLE bool getAppEnabled(int app_id)
    {
        return answer<bool>(QStringLiteral("getAppEnabled"), { QVariant::fromValue(app_id) }, bool());
    }
    // A refusal answered while `storeRefused` is set is said at once, as the real controller says it.
    Q_INVOKABLE bool setAppEnabled(int app_id, bool enabled)
    {
        const bool done = answer<bool>(
            QStringLiteral("setAppEnabled"), { QVariant::fromValue(app_id), QVariant::fromValue(enabled) }, bool());
        if (!done && storeRefused())
            Q_EMIT switchNotStored(app_id);
        return done;
    }
    Q_INVOKABLE void addApp(int app_id) { record(QStringLiteral("addApp"), { QVariant::fromValue(app_id) }); }
    Q_INVOKABLE bool removeApp(int app_id)
    {
        return answer<bool>(QStringLiteral("removeApp"), { QVariant::fromValue(app_id) }, bool());
    }

Q_SIGNALS:
    void recentAppsChanged(QJsonArray connectionBar);
    void storeRefusedChanged(bool value);
    void switchNotStored(int app_id);
};

} // namespace qmlfakes
