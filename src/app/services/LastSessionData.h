#pragma once

#include <QObject>

namespace services {

// The summary of the last game session. Made once by BrevanoApp::init, a child of the
// application object. GUI thread.
class LastSessionData : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Reads the stored summary; called each time a login has loaded its apps.
    virtual void load() = 0;
};

} // namespace services
