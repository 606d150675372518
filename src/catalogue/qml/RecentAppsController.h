#pragma once

#include <QJsonArray>
#include <QObject>
#include <QPointer>

class App;
class QJsonObject;
namespace services {
class NetworkMapController;
class RecentApps;
} // namespace services

// The QML singleton `RecentAppsController` of the module `brevano`: the recent apps as a JSON
// array for the connection bar, and enabling, disabling, adding and removing them by id.
// Enabling can wait for the network map to complete and then also asks for a route ping for
// the app. A switch the store refused leaves the app as stored and is said: `storeRefused` for
// the answer, `switchNotStored` for the bar. Made by the QML engine on first use (after the
// application's init) and owned by it; GUI thread only.
class RecentAppsController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QJsonArray recentApps READ recentApps NOTIFY recentAppsChanged)
    // The store refused the last switch of `setAppEnabled` (each call sets it anew): the app kept
    // what was stored.
    Q_PROPERTY(bool storeRefused READ storeRefused NOTIFY storeRefusedChanged)

public:
    // The application's recent apps and network-map controller.
    explicit RecentAppsController(QObject* parent = nullptr);
    RecentAppsController(services::RecentApps* recent, services::NetworkMapController* networkMap, QObject* parent);

    QJsonArray recentApps() const { return published; }
    bool storeRefused() const { return refused; }

    Q_INVOKABLE bool getAppEnabled(int app_id) const;
    // False when the app is not recent, has no server to enable with, or the store refused
    // (`storeRefused`); a switch-on that waits for the network map answers true, and a refusal
    // then comes as `switchNotStored` alone.
    Q_INVOKABLE bool setAppEnabled(int app_id, bool enabled);
    Q_INVOKABLE void addApp(int app_id);
    Q_INVOKABLE bool removeApp(int app_id);

    // One element of the array.
    static QJsonObject describe(App& app);

Q_SIGNALS:
    void recentAppsChanged(QJsonArray connectionBar);
    void storeRefusedChanged(bool value);
    // Every switch of the app the store refused, at once or after the network map.
    void switchNotStored(int app_id);

private:
    void refreshRecentApps();
    void setStoreRefused(bool value);
    // False, after saying so.
    bool refuseSwitch(int app_id);
    App* findRecent(int app_id) const;

    QPointer<services::RecentApps> recent;
    QPointer<services::NetworkMapController> networkMap;
    QJsonArray published;
    bool refused = false;
    // Owns one refresh's connections to the listed apps.
    QObject* refreshContext = nullptr;
};
