#pragma once

#include "app/services/NetworkMapController.h"
#include "catalogue/Continents.h"

#include <QPointer>
#include <QString>

#include <atomic>
#include <cstddef>

class PingTask;
class RoutesContext;

// Starts the network map of a login and runs its route pings: the initial one when the
// application asks with runInitialPing, and explicit ones for the continents of an app or of
// every enabled app. Turns a run's progress into a percentage and a status text, and meets the
// routing library's ping limit with a question offering the next ping protocol (three times at
// most) before it gives up with rateLimitError. One per process, a child of the application
// object. GUI thread.
//
// Runs are not queued: a request during a run starts its own run at once, so every continent
// asked for is pinged; the progress and status follow the newest run only, while every run adds
// its analysed continents and ends with its own networkMapCompleted.
class NetworkMapController : public services::NetworkMapController {
    Q_OBJECT
public:
    enum RoutesOptimizationReason { Default = 0, OptimizeRoutes = 1, AppSelection = 2, NetworkInterfaces = 4 };

    // `application` must outlive the controller.
    NetworkMapController(RoutesContext& application, QObject* parent);

    bool startNetworkMap(bool quick, QSharedPointer<InitialData> initialData) override;
    Q_INVOKABLE bool isNetworkMapStarted() const;
    void runInitialPing() override;
    BREVANO_CONTINENT analyzedContinents() const override { return analyzed.load(); }
    void schedule_ping_for_app(int reason, App* app) override;
    void schedule_ping_for_selection(int reason, const ContinentFlags& continents) override
    {
        schedule_ping_for_explicit_optimization(static_cast<RoutesOptimizationReason>(reason), continents, 1);
    }
    // One run over `continents`, joined with those of every enabled app for the reasons Default
    // and NetworkInterfaces when smart optimization is on; `attempt` counts the ping-limit
    // chain (callers pass 1).
    void schedule_ping_for_explicit_optimization(
        RoutesOptimizationReason reason, const ContinentFlags& continents, std::size_t attempt);

    QString status() const override { return statusText; }
    int progress() const override { return percent; }

    // The ping protocol offered after `protocol` when pings are limited (0 when none is).
    static int nextPingProtocol(int protocol);
    static QString pingProtocolName(int protocol);

private:
    void handleRangesDefined(PingTask* task, int routes, int experiments);
    void handleRouteAnalyzed(PingTask* task, BREVANO_CONTINENT continent);
    void handlePingLimit(std::size_t attempt, RoutesOptimizationReason reason, const ContinentFlags& continents);
    void handleCompletion(bool success, const ContinentFlags& silent = {});
    void updateProgressStatus();
    void setStatus(const QString& text);
    void setProgress(int value);

    RoutesContext& application;
    // The run the counters follow.
    QPointer<PingTask> newest;
    int routesInExperiment = 0;
    int experimentsCompleted = 0;
    int totalRoutes = 0;
    int totalExperiments = 0;
    int routesAnalyzed = 0;
    bool notifyAppOnCompletion = false;
    QString statusText;
    int percent = 0;
    std::atomic<BREVANO_CONTINENT> analyzed { 0 };
};
