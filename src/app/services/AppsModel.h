#pragma once

#include <QAbstractListModel>

class App;
class AppsRegistry;

namespace services {

// The one application-wide list of the catalogue's apps, the source of every games list that QML
// shows. Made once by BrevanoApp::init, a child of the application object, before the QML engine
// exists. GUI thread.
class AppsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(bool hasEnabledApps READ hasEnabledApps NOTIFY hasEnabledAppsChanged)
public:
    using QAbstractListModel::QAbstractListModel;

    // Rebuilds the rows from the registry of the login that just loaded its apps.
    virtual void loadApps(AppsRegistry* registry) = 0;
    // The app was enabled or disabled: its row's "enabled" role changes.
    virtual void updateAppEnabled(App* app) = 0;
    // A game discovery stored its results on the apps: the rows' "installed" role follows.
    virtual void updateInstalled() { }
    // Whether some flow of the app goes directly now, as no route would carry it (its row's
    // "goesDirectly" role): set as the capture says, false for every app once the proxy stopped.
    virtual void setGoesDirectly(int /*appId*/, bool /*goesDirectly*/) { }
    Q_INVOKABLE virtual bool goesDirectly(int /*appId*/) const { return false; }
    // At least one app is enabled; hasEnabledAppsChanged tells a change.
    virtual bool hasEnabledApps() const { return false; }
    // Asked for by QML's navigation; nothing to load in this build.
    Q_INVOKABLE virtual void loadMockedData() { }

Q_SIGNALS:
    void hasEnabledAppsChanged(bool value);
};

} // namespace services
