#pragma once

#include <QObject>

struct SessionStats;

namespace services {

// The summary of the last game session. Made once by BrevanoApp::init, a child of the
// application object. GUI thread.
class LastSessionData : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads the stored summary; called each time a login has loaded its apps.
    virtual void load() = 0;
    // An app's play session ended: records it as the last session, signals and saves it.
    virtual void set(const SessionStats& session) = 0;
    // A session still running: stores its record so far as the last session, for the next start
    // should this run end without the session's stop; what is shown stays the last one ended.
    virtual void keep(const SessionStats& session) = 0;
};

} // namespace services
