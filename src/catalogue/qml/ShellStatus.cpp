/*
 * Relays the application's status and its count of open connections from CatalogueQmlContext to
 * QML, turning status numbers into names, and gives an app without a route the automatic one; it
 * keeps no copy of either value.
 */
#include "catalogue/qml/ShellStatus.h"

#include "app/core/AppStatus.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CatalogueQmlContext.h"

ShellStatus::ShellStatus(QObject* parent)
    : QObject(parent)
{
    CatalogueQmlContext::Watchers watchers;
    watchers.statusChanged
        = [this](int status) { Q_EMIT appStatusChanged(QString::fromLatin1(appStatusName(status))); };
    // A change of connections and a stop of the proxy share this handler, which reads the count
    // afresh when notified, so the signal and the property come from the same source.
    const auto recount = [this] { Q_EMIT liveConnectionsChanged(liveConnections()); };
    watchers.connectionsChanged = recount;
    watchers.proxyStopped = recount;
    CatalogueQmlContext::current().watch(this, std::move(watchers));
}

QString ShellStatus::appStatus() const
{
    return QString::fromLatin1(appStatusName(CatalogueQmlContext::current().status()));
}

int ShellStatus::liveConnections() const
{
    return CatalogueQmlContext::current().liveConnections();
}

bool ShellStatus::useAutomaticRouteIfUnset(int app_id)
{
    auto* registry = AppsRegistry::current();
    App* app = registry ? registry->findApp(app_id) : nullptr;
    if (!app)
        return false;
    // A refused choice leaves the app without a route: switching it on is then refused too.
    return app->has_fs() || app->switch_to_dynamic_fs_continent(0);
}
