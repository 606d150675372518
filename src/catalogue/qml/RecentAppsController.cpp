/*
 * Publishes the recent apps as a JSON snapshot and carries out the switches made on them. A change
 * of the list, a route change of a listed app while the application runs, or a completed switch
 * leads to refreshRecentApps, which rebuilds the whole array and announces it. setAppEnabled
 * either switches the app at once or leaves the enabling to a one-time handler of the network
 * map's completion. Refusals on both paths meet in refuseSwitch. Lookups for switching go through
 * the recent list, while adding and removing go through the registry.
 */
#include "catalogue/qml/RecentAppsController.h"

#include "app/log/Log.h"
#include "app/services/NetworkMapController.h"
#include "app/services/RecentApps.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CatalogueContext.h"
#include "catalogue/CatalogueQmlContext.h"

#include <QJsonObject>

namespace {

// The user enables an app (the reason of the network-map controller's ping).
constexpr int enableReason = 2;
// The mask of analysed continents the network map must have reached to enable at once.
constexpr BREVANO_CONTINENT allAnalysed = 31;

bool applicationRunning()
{
    return CatalogueQmlContext::current().status() == AppStatus::Running;
}

} // namespace

RecentAppsController::RecentAppsController(QObject* parent)
    : RecentAppsController(
        CatalogueQmlContext::current().recentApps(), CatalogueQmlContext::current().networkMapController(), parent)
{
}

RecentAppsController::RecentAppsController(
    services::RecentApps* recent, services::NetworkMapController* networkMap, QObject* parent)
    : QObject(parent)
    , recent(recent)
    , networkMap(networkMap)
{
    refreshRecentApps();
    if (recent)
        connect(recent, &services::RecentApps::changed, this, &RecentAppsController::refreshRecentApps);
}

QJsonObject RecentAppsController::describe(App& app)
{
    return QJsonObject {
        { QStringLiteral("id"), static_cast<qint64>(app.m_id) },
        { QStringLiteral("name"), app.m_name },
        { QStringLiteral("category"), app.m_category },
        { QStringLiteral("routeSelection"), App::route_selection_key(app.route_selection_method()) },
        { QStringLiteral("serverUnavailable"), app.is_static_fs_unavailable() },
        { QStringLiteral("icon"), QStringLiteral("image://appicon/%1").arg(app.m_id) },
        { QStringLiteral("enabled"), app.is_enabled() },
    };
}

void RecentAppsController::refreshRecentApps()
{
    // A refresh may be running inside a slot that has this object as its context, so it is deleted
    // later rather than at once. Its deletion drops the old connections to the apps; without that,
    // they would pile up with each refresh.
    if (refreshContext)
        refreshContext->deleteLater();
    refreshContext = new QObject(this);
    published = QJsonArray();
    if (recent) {
        recent->for_each([this](App& app) {
            published.append(describe(app));
            // A context replaced but not yet deleted no longer refreshes.
            connect(&app, &App::route_selection_method_changed, refreshContext, [this, context = refreshContext] {
                if (context == refreshContext && applicationRunning())
                    refreshRecentApps();
            });
            return true;
        });
    }
    Q_EMIT recentAppsChanged(published);
}

App* RecentAppsController::findRecent(int app_id) const
{
    App* found = nullptr;
    if (recent) {
        // The callback's result steers the walk: true goes on to the next app, false stops at the
        // match.
        recent->for_each([&](App& app) {
            if (static_cast<int>(app.m_id) != app_id)
                return true;
            found = &app;
            return false;
        });
    }
    return found;
}

bool RecentAppsController::getAppEnabled(int app_id) const
{
    const auto* app = findRecent(app_id);
    return app && app->is_enabled();
}

void RecentAppsController::addApp(int app_id)
{
    auto* registry = AppsRegistry::current();
    auto* app = registry ? registry->findApp(app_id) : nullptr;
    if (app && recent)
        recent->add(app);
}

bool RecentAppsController::removeApp(int app_id)
{
    auto* registry = AppsRegistry::current();
    auto* app = registry ? registry->findApp(app_id) : nullptr;
    return app && recent && recent->remove(app);
}

void RecentAppsController::setStoreRefused(bool value)
{
    if (refused == value)
        return;
    refused = value;
    Q_EMIT storeRefusedChanged(value);
}

bool RecentAppsController::refuseSwitch(int app_id)
{
    // The property is set before the signal goes out, so a handler of switchNotStored already
    // reads storeRefused as true. The constant false lets callers return this call directly as
    // their own answer.
    setStoreRefused(true);
    Q_EMIT switchNotStored(app_id);
    return false;
}

bool RecentAppsController::setAppEnabled(int app_id, bool enabled)
{
    LOG(debug, makeFormat("Recent app %1%: enabled=%2%") % app_id % enabled);
    // Cleared before any early return, so that a failure for another reason, such as an app that
    // is not recent, is not mistaken for a refusal of the store.
    setStoreRefused(false);
    auto* app = findRecent(app_id);
    if (!app) {
        LOG(error, makeFormat("Recent app %1% not found") % app_id);
        return false;
    }
    if (enabled) {
        if (app->is_enabled())
            return true;
        // No server to enable with is a plain failure: storeRefused stays false and no signal is
        // sent.
        if (!app->has_fs())
            return false;
        // Waiting is the default. With a network map, it is skipped only when the analysed mask is
        // exactly 31 and the stored smartOptimization2 reads false: a mask of 15 waits, and so
        // does 31 with the option on or with no storage to read it from.
        bool wait = true;
        if (!networkMap) {
            // Nothing would ever report the map complete: enable at once.
            wait = false;
        } else if (networkMap->analyzedContinents() == allAnalysed) {
            auto* storage = CatalogueContext::current().storage();
            wait = !storage || storage->routes.smartOptimization2.read().toBool();
        }
        if (wait) {
            QPointer<App> guarded(app);
            // Connected before the ping is scheduled, so a completion reported during that call is
            // not missed. The app is the connection's context, so the handler goes away with it;
            // the controller is held by a QPointer because it may be destroyed before the map
            // completes.
            connect(
                networkMap, &services::NetworkMapController::networkMapCompleted, app,
                [self = QPointer<RecentAppsController>(this), guarded](bool success) {
                    LOG(info, makeFormat("Recent app, network map completed: result=%1%") % success);
                    if (!guarded || guarded->enable())
                        return;
                    LOG(warning, makeFormat("Recent app %1% not enabled after the network map") % guarded->m_id);
                    // Later than the answer: the card stays off, as the app's own state keeps it,
                    // and a refusal of the store is said.
                    if (self && guarded->has_fs())
                        self->refuseSwitch(static_cast<int>(guarded->m_id));
                },
                Qt::SingleShotConnection);
            networkMap->schedule_ping_for_app(enableReason, app);
        } else if (!app->enable()) {
            return refuseSwitch(app_id);
        }
    } else if (app->is_enabled()) {
        if (!app->disable())
            return refuseSwitch(app_id);
    } else if (auto* registry = AppsRegistry::current()) {
        // The stored state agrees with what the bar shows.
        if (!registry->saveAppEnabled(app_id, false))
            return refuseSwitch(app_id);
    }
    // The apps' connections report only route changes, so the new enabled state is published here.
    // For a switch that waits, the array can still show the app as off.
    refreshRecentApps();
    return true;
}
