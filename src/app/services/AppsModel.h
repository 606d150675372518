#pragma once

#include <QObject>

class App;
class AppsRegistry;

namespace services {

// The apps offered to QML. Made once by BrevanoApp::init, a child of the application object.
// GUI thread.
class AppsModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Rebuilds the rows from the registry of the login that just loaded its apps.
    virtual void loadApps(AppsRegistry* registry) = 0;
    // The app was enabled or disabled: its row's "enabled" role changes.
    virtual void updateAppEnabled(App* app) = 0;
};

} // namespace services
