#pragma once

#include <QObject>

namespace services {

// The game page's view of the network interfaces, built over the NetworkInterfacesModel. Made
// once by BrevanoApp::init, a child of the application object. GUI thread.
class GamePageNetworkInterfacesModel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace services
