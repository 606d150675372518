#include "routes/NetworkMapController.h"

#include "app/core/PostToMainThread.h"
#include "app/dialogs/MessageDialog.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "monitoring/pingrule/PingProtocols.h"
#include "routes/PingTask.h"
#include "routes/RoutesContext.h"

#include <libbrevano/network_map.h>

#include <algorithm>

namespace {

constexpr std::size_t lastPingLimitAttempt = 3;

bool smartOptimizationOn(RoutesContext& application)
{
    auto* storage = application.storage();
    return storage && storage->routes.smartOptimization2.read().toBool();
}

ContinentFlags joined(ContinentFlags a, const ContinentFlags& b)
{
    for (std::size_t i = 0; i < a.flags.size(); ++i)
        a.flags[i] = a.flags[i] || b.flags[i];
    return a;
}

} // namespace

NetworkMapController::NetworkMapController(RoutesContext& application, QObject* parent)
    : services::NetworkMapController(parent)
    , application(application)
{
}

bool NetworkMapController::isNetworkMapStarted() const
{
    return application.hasNetworkMap();
}

bool NetworkMapController::startNetworkMap(bool, QSharedPointer<InitialData> initialData)
{
    if (application.hasNetworkMap()) {
        LOG(error, "Network map already started");
        return false;
    }
    if (!application.startNetworkMap(std::move(initialData)))
        return false;
    // A login's library map starts unpinged: continents analysed for an earlier login say
    // nothing about this one's routes.
    analyzed = 0;
    setStatus(QStringLiteral("Initialization"));
    notifyAppOnCompletion = true;
    return true;
}

void NetworkMapController::runInitialPing()
{
    schedule_ping_for_explicit_optimization(Default, {}, 1);
}

void NetworkMapController::schedule_ping_for_app(int reason, App* app)
{
    if (!app)
        return;
    LOG(debug, makeFormat("NetworkMap: ping for app #%1% (reason %2%)") % app->m_id % reason);
    schedule_ping_for_explicit_optimization(static_cast<RoutesOptimizationReason>(reason),
        smartOptimizationOn(application) ? app->selected_continents() : ContinentFlags {}, 1);
}

void NetworkMapController::schedule_ping_for_explicit_optimization(
    RoutesOptimizationReason reason, const ContinentFlags& requested, std::size_t attempt)
{
    ContinentFlags continents;
    if (smartOptimizationOn(application)) {
        if (reason == Default || reason == NetworkInterfaces) {
            auto* registry = application.appsRegistry();
            if (!registry)
                return;
            continents = requested;
            for (App* entry : std::as_const(registry->apps))
                if (entry->is_enabled())
                    continents = joined(continents, entry->selected_continents());
        } else {
            continents = requested;
        }
        if (!continents.any()) {
            LOG(debug, "NetworkMap: nothing to ping");
            Q_EMIT networkMapStarted();
            postToMainThread(this, [this] { handleCompletion(true); });
            return;
        }
    }

    const auto lookup = [&application = application] { return application.eventService(); };
    auto* task = new PingTask(
        application.clientBase(), application.pingRule(), application.storage(), false, this, true, lookup);
    task->options.app_selection_first_attempt = reason == AppSelection && attempt == 1;
    const auto& f = continents.flags;
    task->options.continents = libbrevano::Continents { f[0], f[1], f[2], f[3], f[4], f[5] };
    newest = task;
    connect(task, &PingTask::ranges_defined, this,
        [this, task](int routes, int experiments) { handleRangesDefined(task, routes, experiments); });
    connect(task, &PingTask::continent_defined, this, &NetworkMapController::continentDefined);
    connect(task, &PingTask::route_analyzed, this,
        [this, task](BREVANO_CONTINENT continent) { handleRouteAnalyzed(task, continent); });
    connect(task, &PingTask::ping_limit_reached, this,
        [this, attempt, reason, continents] { handlePingLimit(attempt, reason, continents); });
    connect(task, &PingTask::done, this, [this, task, continents](bool success) {
        LOG(debug, "NetworkMap: ping for explicit routes optimization is done");
        task->deleteLater();
        // What heard nothing: the continents pinged, every one without smart optimization.
        ContinentFlags silent;
        if (task->heard_no_bridge)
            silent = continents.any() ? continents : ContinentFlags::all();
        handleCompletion(success, silent);
    });

    Q_EMIT networkMapStarted();
    if (!task->start())
        LOG(error, "Cannot start ping task");
    LOG(debug, "NetworkMap started");
}

void NetworkMapController::handleRangesDefined(PingTask* task, int routes, int experiments)
{
    if (task != newest)
        return;
    totalRoutes = routes;
    totalExperiments = experiments;
    routesInExperiment = 0;
    experimentsCompleted = 0;
    routesAnalyzed = 0;
    LOG(debug, makeFormat("NetworkMap ranges defined: %1% x %2%") % routes % experiments);
    setProgress(0);
    updateProgressStatus();
}

void NetworkMapController::handleRouteAnalyzed(PingTask* task, BREVANO_CONTINENT continent)
{
    analyzed |= continent;
    if (task != newest)
        return;
    if (++routesInExperiment >= totalRoutes) {
        ++experimentsCompleted;
        routesInExperiment = 0;
    }
    ++routesAnalyzed;
    // Without ranges (none yet, or a run of no routes) there is no whole to measure against.
    const qint64 whole = qint64(totalRoutes) * totalExperiments;
    if (whole > 0)
        setProgress(static_cast<int>(std::min<qint64>(100, qint64(routesAnalyzed) * 100 / whole)));
    updateProgressStatus();
}

void NetworkMapController::updateProgressStatus()
{
    setStatus(QStringLiteral("%1 / %2  %3  %4 / %5)")
                  .arg(std::min(totalExperiments, experimentsCompleted + 1))
                  .arg(totalExperiments)
                  .arg(tr("(Routes:"))
                  .arg(routesInExperiment)
                  .arg(totalRoutes));
}

void NetworkMapController::setStatus(const QString& text)
{
    if (text == statusText)
        return;
    statusText = text;
    Q_EMIT statusChanged(statusText);
}

void NetworkMapController::setProgress(int value)
{
    if (value == percent)
        return;
    percent = value;
    Q_EMIT progressChanged(percent);
}

void NetworkMapController::handleCompletion(bool success, const ContinentFlags& silent)
{
    LOG(debug, makeFormat("NetworkMap completed: success = %1%") % (success ? 1 : 0));
    if (notifyAppOnCompletion) {
        notifyAppOnCompletion = false;
        application.initialNetworkMapDone(success);
    }
    application.routesMeasured(success, silent);
    Q_EMIT networkMapCompleted(success);
}

int NetworkMapController::nextPingProtocol(int protocol)
{
    switch (protocol) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 1;
    default: return 0;
    }
}

QString NetworkMapController::pingProtocolName(int protocol)
{
    switch (protocol) {
    case 1: return QStringLiteral("ICMP");
    case 2: return QStringLiteral("TCP");
    case 3: return QStringLiteral("UDP");
    case 4: return QStringLiteral("TCP/UDP");
    default: return {};
    }
}

void NetworkMapController::handlePingLimit(
    std::size_t attempt, RoutesOptimizationReason reason, const ContinentFlags& continents)
{
    LOG(debug, makeFormat("NetworkMap error - attemp %1%") % attempt);
    if (attempt > lastPingLimitAttempt) {
        Q_EMIT rateLimitError();
        return;
    }
    int current = libbrevano::UpperPingProtocols::m_user_protocols.load();
    if (current == 0)
        current = libbrevano::UpperPingProtocols::m_remote_protocols.load();
    if (current == 0)
        current = 1;
    const int next = nextPingProtocol(current);
    if (!next) {
        LOG(warning, "Next ping protocol is not defined");
        return;
    }
    auto* question = MessageDialog::question(QStringLiteral("Rate Limit"),
        tr("Could not discover network by using %1 because your ISP limits number of request.")
            .arg(pingProtocolName(current)),
        tr("Change the method to %1 and try again?").arg(pingProtocolName(next)));
    connect(question, &MessageDialog::accepted, this, [this, next, reason, continents, attempt] {
        // The retry the user accepted goes ahead; a store that refuses the choice has it asked again
        // at a later start.
        if (auto* storage = application.storage();
            storage && !storage->routes.upperPingProtocols.write(upperPingProtocolToString(next)))
            LOG(warning, "The ping protocol is changed for this run only");
        libbrevano::UpperPingProtocols::m_user_protocols.exchange(next);
        schedule_ping_for_explicit_optimization(reason, continents, attempt + 1);
    });
    // The dialog counts closing without an answer as rejected: the user did not accept a
    // protocol change, so the chain ends as a "No" does.
    connect(question, &MessageDialog::rejected, this, &NetworkMapController::rateLimitError);
    question->show();
}
