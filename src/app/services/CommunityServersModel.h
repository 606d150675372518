#pragma once

#include <QObject>

class AppsRegistry;

namespace services {

// The community servers offered to QML. Made once by BrevanoApp::init, a child of the
// application object. GUI thread.
class CommunityServersModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Rebuilds the rows from the registry of the login that just loaded its apps.
    virtual void loadServers(AppsRegistry* registry) = 0;
    // The number of rows (community servers) loaded.
    virtual int serverCount() const { return 0; }
};

} // namespace services
