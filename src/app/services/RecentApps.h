#pragma once

#include <QObject>

class App;

namespace services {

// The recently used apps. Made once by BrevanoApp::init, a child of the application object.
// GUI thread.
class RecentApps : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads the stored list; called each time a login has loaded its apps.
    virtual void load() = 0;
    virtual void add(App* app) = 0;
    virtual void on_app_enabled_changed(App* app) = 0;
};

} // namespace services
