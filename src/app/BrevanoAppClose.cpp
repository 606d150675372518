// The end of a login and of the program: the window's close request, the final phase of every
// logout and quit, and the two endings the service triggers. Every wait here is bounded.
#include "account/Account.h"
#include "app/BrevanoApp.h"
#include "app/adapters/ApplicationContexts.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/dialogs/MessageDialog.h"
#include "app/log/Log.h"
#include "app/qml/BlurInterface.h"
#include "app/services/EventService.h"
#include "app/services/FastKeys.h"
#include "app/services/GameOverlay.h"
#include "app/services/IconCache.h"
#include "app/services/MetricEdge.h"
#include "app/services/NetworkInterfacesModel.h"
#include "app/services/RemoteConfig.h"
#include "app/services/ShaperService.h"
#include "app/storage/DiskStorage.h"
#include "monitoring/PingRuleMonitor.h"
#include "runtime/ClientBase.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// The three waits of a quit, each made at most once per wind-down.
enum ShutdownWait : int {
    AnalyticsWait = 1,
    EventServiceWait = 2,
    IconDownloadsWait = 4,
};

// What an apps task stuck at exit may still read, kept reachable until the process ends and never
// destroyed: destroying its pool would wait for the task.
std::vector<QObject*>& keptForStuckTask()
{
    static auto* kept = new std::vector<QObject*>;
    return *kept;
}

} // namespace

bool BrevanoApp::stuckTaskStillRunning()
{
    const auto& kept = keptForStuckTask();
    return std::any_of(kept.cbegin(), kept.cend(), [](QObject* each) {
        const auto* pool = qobject_cast<QThreadPool*>(each);
        return pool && pool->activeThreadCount() > 0;
    });
}

void BrevanoApp::requestClose(bool skipPrompts, bool minimizeToTray)
{
    // Once the close went ahead the quit is on its way, also when the wind-down has ended.
    if (stopInProgress || quitRequested) {
        LOG(debug, "Stop already in progress");
        return;
    }
    closeToTray = minimizeToTray;
    if (!skipPrompts) {
        if (!closeConfirmationPending && !minimizeToTray && hasLiveConnections()) {
            closeConfirmationPending = true;
            auto* dialog = showTurnOffConfirmation();
            connect(dialog, &MessageDialog::accepted, this, [this] { requestClose(false, false); });
            connect(dialog, &MessageDialog::rejected, this, [this] { closeConfirmationPending = false; });
            return;
        }
        if (!npsClosePending) {
            npsClosePending = true;
            Q_EMIT npsCloseModalRequested(true);
            return;
        }
    }
    closeConfirmationPending = false;
    if (closeToTray) {
        npsClosePending = false;
        Q_EMIT minimizeToTrayRequested();
        return;
    }
    if (networkInterfaces)
        networkInterfaces->stopMonitoring();
    BlurInterface::instance()->postDisplayBlur(tr("Closing Brevano"), QString());
    quitRequested = true;
    stopAll(false);
    // Without a running client runtime there is nothing to wind down; the update check, while it
    // runs, quits when it ends.
    if (!clientStarted && !updateCheckRunning)
        QCoreApplication::quit();
}

void BrevanoApp::resumeShutdown()
{
    npsClosePending = false;
    requestClose(true, closeToTray);
}

void BrevanoApp::clearNpsClosePending()
{
    resumeShutdown();
}

void BrevanoApp::waitForNetworkMapTask()
{
    if (networkMapTask.isFinished())
        return;
    LOG(debug, "Waiting for network map task to finish...");
    // The chain only posts to this thread, so waiting here cannot deadlock; the bound keeps a
    // task stuck in the settings file from holding the logout.
    const QDeadlineTimer deadline(timing.networkMapWait);
    while (!networkMapTask.isFinished() && !deadline.hasExpired())
        QThread::msleep(5);
    if (!networkMapTask.isFinished())
        LOG(warning,
            makeFormat("The network map task did not finish within %1% ms; going on without it")
                % timing.networkMapWait.count());
}

void BrevanoApp::abandonStuckTask()
{
    // The process ends soon after; until then the task must find what it reads. So the store and
    // the icon caches outlive this object, and the task's pool, which would wait for it without a
    // bound, is never destroyed.
    auto& kept = keptForStuckTask();
    if (settingsStore) {
        settingsStore->setParent(nullptr);
        kept.push_back(settingsStore);
    }
    const auto caches = findChildren<services::IconCache*>(Qt::FindDirectChildrenOnly);
    for (auto* cache : caches) {
        cache->setParent(nullptr);
        kept.push_back(cache);
    }
    if (appsTaskPool)
        kept.push_back(appsTaskPool.release());
}

void BrevanoApp::beginShutdownWait(int kind, std::chrono::milliseconds bound)
{
    shutdownWaitsDone |= kind;
    if (!shutdownWaitGuard) {
        shutdownWaitGuard = new QTimer(this);
        shutdownWaitGuard->setSingleShot(true);
        connect(shutdownWaitGuard, &QTimer::timeout, this, [this] {
            LOG(warning, "A pending send did not end in time; going on with the shutdown");
            resumeAfterShutdownWait();
        });
    }
    shutdownWaitGuard->start(bound);
}

void BrevanoApp::resumeAfterShutdownWait()
{
    if (shutdownWaitGuard)
        shutdownWaitGuard->stop();
    const AppStatus current = status.load();
    if (current == AppStatus::DoLogout || current == AppStatus::Logout)
        completeLogout();
}

void BrevanoApp::completeLogout()
{
    if (status.load() == AppStatus::Logout)
        return;
    setStatus(AppStatus::DoLogout);
    waitForNetworkMapTask();

    if (quitRequested) {
        auto* metricEdge = sessionMetricEdge();
        auto* eventService = sessionEventService();
        auto* iconCache = getIconCache();
        if (!(shutdownWaitsDone & AnalyticsWait) && metricEdge && metricEdge->has_pending()
            && !metricEdge->deadlineReached()) {
            LOG(debug, "Waiting for pending analytics send...");
            beginShutdownWait(AnalyticsWait, timing.analyticsWait);
            metricEdge->send_events(timing.analyticsWait);
            return;
        }
        if (!(shutdownWaitsDone & EventServiceWait) && eventService && eventService->pendingRequests() > 0) {
            LOG(debug, "Waiting for pending event-service send...");
            beginShutdownWait(EventServiceWait, timing.eventServiceWait);
            eventService->waitForPendingRequests(timing.eventServiceWait);
            return;
        }
        if (!(shutdownWaitsDone & IconDownloadsWait) && iconCache && iconCache->activeDownloads() > 0) {
            LOG(debug, "Canceling cache active downloads...");
            beginShutdownWait(IconDownloadsWait, timing.iconCancelWait);
            iconCache->cancel_downloads();
            return;
        }
    }
    if (shutdownWaitGuard)
        shutdownWaitGuard->stop();

    LOG(debug, "Logout");
    account.reset();
    setStatus(AppStatus::Logout);
    Q_EMIT onLogout();
    releaseSession();

    stopInProgress = false;
    Q_EMIT loggedOut();
    clientStarted = false;
    if (quitRequested || loopEnding)
        QCoreApplication::quit();
    else
        start(false);
}

void BrevanoApp::releaseSession()
{
    // Whatever a finished login still has posted or connected does nothing from now on.
    ++sessionGeneration;
    QObject::disconnect(interfacesAppliedConnection);
    awaitingInitialMap = false;
    remoteConfigPending = false;
    networkMapRunning = false;
    logoutPending = false;
    shutdownWaitsDone = 0;
    if (proxyStopGuard)
        proxyStopGuard->stop();

    // The client run's traffic shaper first, as its pages let go of it.
    if (contexts)
        contexts->proxy.setTrafficShaper(nullptr);
    trafficShaper.reset();
    datacenterLocations.clear();
    setCurrentDatacenters(nullptr);
    setCurrentIpGroups(nullptr);
    {
        std::lock_guard lock(sessionMapsMutex);
        appsData.reset();
    }
    {
        // The user's filter keys come back when the object goes, outside the lock.
        std::shared_ptr<services::FastKeys> leaving;
        std::lock_guard lock(fastKeysMutex);
        leaving.swap(fastKeys);
    }
    if (gameOverlay)
        gameOverlay->clear();
    if (networkInterfaces)
        networkInterfaces->stopMonitoring();
    if (contexts) {
        contexts->capture.setRemoteConfig(nullptr);
        contexts->catalogue.setRedirectLoginApps(nullptr);
    }
    // The signed-in user's services, in reverse order of their making; also what a sign-in that
    // never succeeded made.
    const bool serviceWasLost = session && !session->serviceAnswering;
    const bool gamesWentDirect = session && !session->directApps.empty();
    session.reset();
    if (serviceWasLost)
        Q_EMIT serviceAnsweringChanged(true);
    if (gamesWentDirect)
        Q_EMIT directAppsChanged();
    signInRuleMonitor.reset();
    signInRemoteConfig.reset();
    if (auto client = std::exchange(clientBase, nullptr))
        client->stop();
    if (authExpiredTimer) {
        authExpiredTimer->stop();
        authExpiredTimer->deleteLater();
        authExpiredTimer = nullptr;
        if (!quitRequested)
            QTimer::singleShot(
                timing.reuseDetectedDelay, this, [] { Q_EMIT ErrorInterface::instance()->reuseDetected(); });
    }
}

void BrevanoApp::on_metric_edge_events_send_completed()
{
    LOG(debug, "[MetricEdge] events send completed...");
    resumeAfterShutdownWait();
}

void BrevanoApp::on_event_service_requests_finished()
{
    LOG(debug, "[EventService] pending sends completed...");
    resumeAfterShutdownWait();
}

void BrevanoApp::on_icon_cache_completed()
{
    LOG(debug, "Icon cache completed...");
    resumeAfterShutdownWait();
}

void BrevanoApp::onAuthenticationExpired()
{
    // Until the sign-out below, the screens say that the games go directly: the flows that a
    // bridge refused went so, the others go so as they ask for a route.
    if (session && !session->authenticationExpired) {
        session->authenticationExpired = true;
        reviewChoices(false);
    }
    if (authExpiredTimer)
        return;
    try {
        notify(applicationName(), tr("Your session expired, please sign in"), DialogSeverity::Warning);
        authExpiredTimer = new QTimer(this);
        connect(
            authExpiredTimer, &QTimer::timeout, this,
            [this] {
                // One logout per expiry: while its stop is still under way, asking again would
                // only repeat the logout's report.
                if (!stopInProgress)
                    logout(false);
            },
            Qt::DirectConnection);
        authExpiredTimer->start(timing.authExpiredRetry);
        LOG(warning, "The service reported an expired authentication: signing out");
    } catch (const std::exception& e) {
        LOG(error, std::string("Cannot handle the expired authentication: ") + e.what());
    }
}

void BrevanoApp::onPasswordExpired()
{
    notify(applicationName(), tr("Password expired"), DialogSeverity::Warning);
    QObject::disconnect(passwordExpiredConnection);
    passwordExpiredConnection = connect(this, &BrevanoApp::restarted, this, [this] {
        Q_EMIT passwordExpired();
        QObject::disconnect(passwordExpiredConnection);
    });
    logout(false);
    LOG(warning, "Password expired");
}

void BrevanoApp::onClientRuntimeGaveUp(const std::shared_ptr<ClientBase>& runtime)
{
    // A runtime already replaced, or one the wind-down releases anyway, needs nothing more.
    if (!runtime || runtime != clientBase || quitRequested || loopEnding)
        return;
    showError(tr("Connection error"),
        tr("The connection to the Brevano service stopped after repeated errors. Please sign in again."));
    // A logout under way starts the new runtime at its end.
    if (!stopInProgress)
        logout(false);
}
