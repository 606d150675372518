#pragma once

#include "app/services/NetworkMapController.h"

class BrevanoApp;

// Starts the network map of a login and runs its initial route ping (a PingTask over the
// routing library's map) when the application asks for it with startNetworkMapAfterLogin; the
// outcome goes back to BrevanoApp::onInitialNetworkMapDone once. Only what the start of a login
// needs: progress texts, later optimisation runs and the ping-limit questions are not built
// yet. One per process, a child of the application object. GUI thread.
class NetworkMapController : public services::NetworkMapController {
    Q_OBJECT
public:
    explicit NetworkMapController(BrevanoApp& app);

    bool startNetworkMap(bool quick, QSharedPointer<InitialData> initialData) override;

private:
    void scheduleInitialPing();
    void handleCompletion(bool success);

    BrevanoApp& app;
    bool notifyAppOnCompletion = false;
};
