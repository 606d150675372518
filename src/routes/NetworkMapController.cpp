#include "routes/NetworkMapController.h"

#include "app/PostToMainThread.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "routes/PingTask.h"
#include "routes/RoutesContext.h"

NetworkMapController::NetworkMapController(RoutesContext& application, QObject* parent)
    : services::NetworkMapController(parent)
    , application(application)
{
}

bool NetworkMapController::startNetworkMap(bool, QSharedPointer<InitialData> initialData)
{
    if (application.hasNetworkMap()) {
        LOG(error, "Network map already started");
        return false;
    }
    if (!application.startNetworkMap(std::move(initialData)))
        return false;
    // A login's library map starts unpinged.
    analyzed = 0;
    notifyAppOnCompletion = true;
    return true;
}

void NetworkMapController::runInitialPing()
{
    auto* storage = application.storage();
    const bool smartOptimization = storage && storage->routes.smartOptimization2.read().toBool();
    ContinentFlags continents;
    if (smartOptimization) {
        auto* registry = application.appsRegistry();
        if (!registry)
            return;
        for (App* entry : std::as_const(registry->apps)) {
            if (!entry->is_enabled())
                continue;
            const auto selected = entry->selected_continents();
            for (std::size_t i = 0; i < selected.flags.size(); ++i)
                continents.flags[i] = continents.flags[i] || selected.flags[i];
        }
        if (!continents.any()) {
            LOG(debug, "NetworkMap: nothing to ping");
            postToMainThread(this, [this] { handleCompletion(true); });
            return;
        }
    }

    startPing(continents);
    LOG(debug, "NetworkMap started");
}

void NetworkMapController::schedule_ping_for_app(int reason, App* app)
{
    if (!app)
        return;
    LOG(debug, makeFormat("NetworkMap: ping for app #%1% (reason %2%)") % app->m_id % reason);
    // Without smart optimization every continent is pinged, as the initial run does.
    auto* storage = application.storage();
    const bool smartOptimization = storage && storage->routes.smartOptimization2.read().toBool();
    startPing(smartOptimization ? app->selected_continents() : ContinentFlags {});
}

void NetworkMapController::startPing(const ContinentFlags& continents)
{
    auto* task = new PingTask(application.clientBase(), application.pingRule(), application.storage(), false, this);
    const auto& f = continents.flags;
    task->options.continents = libbrevano::Continents { f[0], f[1], f[2], f[3], f[4], f[5] };
    connect(task, &PingTask::route_analyzed, this, [this](BREVANO_CONTINENT continent) { analyzed |= continent; });
    connect(task, &PingTask::done, this, [this, task](bool success) {
        LOG(debug, "NetworkMap: ping for explicit routes optimization is done");
        task->deleteLater();
        handleCompletion(success);
    });
    if (!task->start())
        LOG(error, "Cannot start ping task");
}

void NetworkMapController::handleCompletion(bool success)
{
    LOG(debug, makeFormat("NetworkMap completed: success = %1%") % (success ? 1 : 0));
    Q_EMIT networkMapCompleted(success);
    if (!notifyAppOnCompletion)
        return;
    notifyAppOnCompletion = false;
    application.initialNetworkMapDone(success);
}
