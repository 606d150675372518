#pragma once

#include <libbrevano/types.h>

#include <QObject>
#include <QSharedPointer>
#include <QString>

class App;
struct ContinentFlags;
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
// runInitialPing returns. Every run, the initial one too, then calls RoutesContext::routesMeasured
// before its networkMapCompleted. The shell reads it as the singleton NetworkMapController: what it reads
// (the run's status and progress, its signals) is declared here, whatever runs the pings.
class NetworkMapController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(int progress READ progress NOTIFY progressChanged)
    // The run that starts now was not asked for by the user (the service watch's): it measures in
    // the background, and the window is not covered while it runs. Read in networkMapStarted.
    Q_PROPERTY(bool unaskedRun READ unaskedRun NOTIFY unaskedRunChanged)
public:
    using QObject::QObject;

    // The newest run's status text and percentage; a controller that runs no pings has none.
    virtual QString status() const { return {}; }
    virtual int progress() const { return 0; }

    // False when a network map already runs or the application refused to start one. The shell
    // calls it with the data of a successful sign-in.
    Q_INVOKABLE virtual bool startNetworkMap(bool quick, QSharedPointer<InitialData> initialData) = 0;

    // The continent codes whose route pings have completed, as a mask; a controller that runs no
    // pings has none. Any thread.
    virtual BREVANO_CONTINENT analyzedContinents() const { return 0; }

    // Starts an explicit route-optimization ping for the app (reason 2: the user enables it);
    // networkMapCompleted follows when the run ends. A controller that runs no pings ignores it.
    virtual void schedule_ping_for_app(int reason, App* app) { }
    // Starts an explicit route-optimization ping over `continents` (reason 0: the enabled apps'
    // continents as well, 1: the user asked for it, 2: the choice of final server changed). A
    // controller that runs no pings ignores it.
    virtual void schedule_ping_for_selection(int reason, const ContinentFlags& continents) { }
    // The same run, started for the user's good but not at their asking.
    void measureUnasked(int reason, const ContinentFlags& continents)
    {
        unasked = true;
        Q_EMIT unaskedRunChanged();
        schedule_ping_for_selection(reason, continents);
        unasked = false;
        Q_EMIT unaskedRunChanged();
    }
    bool unaskedRun() const { return unasked; }

public Q_SLOTS:
    virtual void runInitialPing() = 0;

Q_SIGNALS:
    // A network-map run ended (the initial one or a scheduled one).
    void networkMapCompleted(bool success);
    void networkMapStarted();
    void statusChanged(const QString& status);
    void progressChanged(int progress);
    // A continent's routes were analysed.
    void continentDefined(BREVANO_CONTINENT continent);
    // The ping limit was met with every ping protocol.
    void rateLimitError();
    void unaskedRunChanged();

private:
    bool unasked = false;
};

} // namespace services
