#pragma once

#include "app/services/NetworkMapController.h"
#include "catalogue/Continents.h"

#include <atomic>

class RoutesContext;

// Starts the network map of a login and runs its initial route ping (a PingTask over the
// routing library's map) when the application asks for it with runInitialPing; the outcome goes
// back to RoutesContext::initialNetworkMapDone once. Only what the start of a login needs:
// progress texts, smart-optimization runs and the ping-limit questions are not built yet. One
// per process, a child of the application object. GUI thread.
class NetworkMapController : public services::NetworkMapController {
    Q_OBJECT
public:
    // `application` must outlive the controller.
    NetworkMapController(RoutesContext& application, QObject* parent);

    bool startNetworkMap(bool quick, QSharedPointer<InitialData> initialData) override;
    void runInitialPing() override;
    BREVANO_CONTINENT analyzedContinents() const override { return analyzed.load(); }
    void schedule_ping_for_app(int reason, App* app) override;

private:
    void handleCompletion(bool success);
    // Runs one ping over `continents`; done leads to handleCompletion.
    void startPing(const ContinentFlags& continents);

    RoutesContext& application;
    bool notifyAppOnCompletion = false;
    std::atomic<BREVANO_CONTINENT> analyzed { 0 };
};
