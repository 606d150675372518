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

    auto* task = new PingTask(application.clientBase(), application.pingRule(), storage, false, this);
    const auto& f = continents.flags;
    task->options.continents = libbrevano::Continents { f[0], f[1], f[2], f[3], f[4], f[5] };
    connect(task, &PingTask::done, this, [this, task](bool success) {
        LOG(debug, "NetworkMap: ping for explicit routes optimization is done");
        task->deleteLater();
        handleCompletion(success);
    });
    if (!task->start())
        LOG(error, "Cannot start ping task");
    LOG(debug, "NetworkMap started");
}

void NetworkMapController::handleCompletion(bool success)
{
    LOG(debug, makeFormat("NetworkMap completed: success = %1%") % (success ? 1 : 0));
    if (!notifyAppOnCompletion)
        return;
    notifyAppOnCompletion = false;
    application.initialNetworkMapDone(success);
}
