#include "catalogue/ShellStatus.h"

#include "app/AppStatus.h"
#include "app/BrevanoApp.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"

ShellStatus::ShellStatus(QObject* parent)
    : QObject(parent)
{
    auto* app = appInstance;
    if (!app)
        return;
    connect(app, &BrevanoApp::statusChanged, this,
        [this](int status) { Q_EMIT appStatusChanged(QString::fromLatin1(appStatusName(status))); });
    const auto recount = [this] { Q_EMIT liveConnectionsChanged(liveConnections()); };
    connect(app, &BrevanoApp::connection_created, this, recount);
    connect(app, &BrevanoApp::connection_closed, this, recount);
    connect(app, &BrevanoApp::proxy_stopped, this, recount);
}

QString ShellStatus::appStatus() const
{
    return QString::fromLatin1(appStatusName(appInstance ? appInstance->getStatus() : AppStatus::Initialized));
}

int ShellStatus::liveConnections() const
{
    return appInstance ? static_cast<int>(appInstance->connections.size()) : 0;
}

bool ShellStatus::useAutomaticRouteIfUnset(int app_id)
{
    auto* registry = AppsRegistry::current();
    App* app = registry ? registry->findApp(app_id) : nullptr;
    if (!app)
        return false;
    if (!app->has_fs())
        app->switch_to_dynamic_fs_continent(0);
    return true;
}
