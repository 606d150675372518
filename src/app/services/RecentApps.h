#pragma once

#include <QObject>

#include <functional>

class App;

namespace services {

// The recently used apps, enabled ones first, each group most recent first. Made once by
// BrevanoApp::init, a child of the application object. GUI thread.
class RecentApps : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads the stored list; called each time a login has loaded its apps.
    virtual void load() = 0;
    virtual void add(App* app) = 0;
    virtual void on_app_enabled_changed(App* app) = 0;
    // True when the app was listed and is no longer.
    virtual bool remove(App* app) { return false; }
    // Visits the apps in order until `visit` returns false.
    virtual void for_each(const std::function<bool(App&)>& visit) const { }

Q_SIGNALS:
    // The content or the order changed.
    void changed();
};

} // namespace services
