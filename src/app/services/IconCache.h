#pragma once

#include <QObject>

class InitialData;

namespace services {

// The app icons of one login. Made by BrevanoApp::startNetworkMap, a child of the application
// object, deleted later by the logout.
class IconCache : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads the cached icon paths of the login's apps. Thread-pool thread (the apps-data task).
    virtual void load_cached_paths(const InitialData& data) = 0;
    // Records the apps' icon addresses and downloads the missing icons. GUI thread.
    virtual void update_icons(const InitialData& data) = 0;
    // Downloads under way; any thread.
    virtual int activeDownloads() const = 0;
    // Drops the queued downloads and aborts the active ones; icon_cache_completed follows once
    // the last active one has ended. GUI thread.
    virtual void cancel_downloads() = 0;

Q_SIGNALS:
    // A download ended and none remains active.
    void icon_cache_completed();
};

} // namespace services
