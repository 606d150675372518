#pragma once

#include <QObject>
#include <QSharedPointer>

class InitialData;

namespace services {

// Starts the network map of a login and runs its route pings. One per process, made by
// BrevanoApp::init (a child of the application object). GUI thread.
//
// Contract: startNetworkMap hands the login's data to the application (RoutesContext::
// startNetworkMap) and remembers that the login waits for its first map. When the application
// then calls runInitialPing (connected to BrevanoApp::startNetworkMapAfterLogin), the controller
// runs the initial route ping and, when it ends (done, nothing to ping, or failed to start),
// calls RoutesContext::initialNetworkMapDone exactly once with the outcome. It may do so before
// runInitialPing returns.
class NetworkMapController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when a network map already runs or the application refused to start one. The shell
    // calls it with the data of a successful sign-in.
    Q_INVOKABLE virtual bool startNetworkMap(bool quick, QSharedPointer<InitialData> initialData) = 0;

public Q_SLOTS:
    virtual void runInitialPing() = 0;
};

} // namespace services
