// The application controller's installed games: discovery runs on the thread pool and each list
// it delivers reaches the registry and the model on the GUI thread; the boosted-ping estimate
// of the discovered apps runs on the pool and is stored on the apps.
#include "catalogue/qml/AppController.h"

#include "account/Account.h"
#include "app/log/Log.h"
#include "app/services/AppsModel.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CatalogueQmlContext.h"
#include "catalogue/DiscoveredAppsModel.h"
#include "catalogue/scanner/AppScanner.h"
#include "routes/network/OptimizedPing.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <unordered_map>

namespace {

using DiscoveredList = std::vector<scanner_helper::DiscoveredApp>;
using BoostedPings = std::unordered_map<libbrevano::AppID, OptimizedPing>;

} // namespace

void AppController::discoverInstalledApps()
{
    if (discovery.isRunning()) {
        LOG(warning, "[AppController] Already discovering installed apps, skipping new discovery request");
        return;
    }
    if (discoveredApps->rowCount() > 0) {
        LOG(warning,
            "[AppController] Installed apps are already discovered, inform the listeners with the currently "
            "discovered apps");
        Q_EMIT installedGamesDiscovered();
    }
    if (!AppsRegistry::current()) {
        LOG(warning, "[AppController] Apps registry is unavailable, cannot discover installed apps");
        return;
    }
    DiscoveryRun run = discoveryRun;
    if (!run)
        run = [](const auto& callback) { AppScanner().run(callback); };
    discovery = QtConcurrent::run([run](QPromise<DiscoveredList>& promise) {
        try {
            run([&promise](DiscoveredList&& found) { promise.addResult(std::move(found)); });
        } catch (const std::exception& e) {
            LOG(error, makeFormat("[AppController] Unhandled exception in app scan thread: %1%") % e.what());
        } catch (...) {
            LOG(error, "[AppController] Unknown exception in app scan thread");
        }
    });
    auto* watcher = new QFutureWatcher<DiscoveredList>(this);
    const QFuture<DiscoveredList> future = discovery;
    connect(watcher, &QFutureWatcherBase::resultReadyAt, this,
        [this, future](int index) { onDiscoveryResult(future, index); });
    // Announced from the GUI thread once every result has been handled, so nobody reads the
    // controller from the pool thread.
    connect(watcher, &QFutureWatcherBase::finished, this, &AppController::gameDiscoveringFinished);
    connect(watcher, &QFutureWatcherBase::finished, watcher, &QObject::deleteLater);
    watcher->setFuture(future);
}

void AppController::onDiscoveryResult(const QFuture<DiscoveredList>& future, int index)
{
    auto* registry = AppsRegistry::current();
    if (!registry) {
        LOG(warning, "[AppController] Apps registry is unavailable");
        discoveredApps->setApps({});
        return;
    }
    DiscoveredList found = future.resultAt(index);
    discoveredApps->setApps(registry->applyDiscoveredApps(found));
    if (auto* apps = CatalogueQmlContext::current().appsModel())
        apps->updateInstalled();
    Q_EMIT installedGamesDiscovered();
}

void AppController::measureBoostedPingOnDiscoveredApps()
{
    auto* registry = AppsRegistry::current();
    if (!registry) {
        LOG(warning, "[AppController] Apps registry is unavailable, cannot perform boosted ping on discovered apps");
        return;
    }
    const std::optional<BREVANO_CONTINENT> fallback = CatalogueQmlContext::current().accountContinent();
    std::unordered_map<libbrevano::AppID, OptimizedPingParams> targets;
    discoveredApps->forEachApp(
        [&](const QPointer<App>& app) { targets.emplace(app->m_id, app->boosted_ping_targets(fallback)); });

    // The results come through a watcher: always on a later pass of the event loop, so the
    // launch is announced first even when the estimate is already done.
    auto* watcher = new QFutureWatcher<BoostedPings>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        try {
            const BoostedPings results = watcher->future().result();
            discoveredApps->forEachApp([&](const QPointer<App>& app) {
                const auto found = results.find(app->m_id);
                if (found == results.end())
                    return;
                app->m_boosted_ping = found->second;
                LOG(debug,
                    makeFormat("[AppController] Boosted ping for app %1%: best FS = %2%, ping = %3%")
                        % app->m_name.toStdString()
                        % (found->second.fs ? std::to_string(*found->second.fs) : std::string("none"))
                        % found->second.ping);
            });
        } catch (...) {
            LOG(error, "[AppController] Failed to calculate boosted ping for discovered apps");
        }
        Q_EMIT boostedPingResultReady();
    });
    watcher->setFuture(QtConcurrent::run([targets = std::move(targets), map = registry->network_map] {
        BoostedPings results;
        for (const auto& [id, params] : targets)
            results.emplace(id, params.calculate(map));
        return results;
    }));
    Q_EMIT boostedPingResultReady();
}
