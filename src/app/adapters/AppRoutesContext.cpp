#include "app/adapters/AppRoutesContext.h"

#include "app/BrevanoApp.h"
#include "monitoring/PingRuleMonitor.h"

bool AppRoutesContext::hasNetworkMap() const
{
    return app.sessionNetworkMap() != nullptr;
}

bool AppRoutesContext::startNetworkMap(QSharedPointer<InitialData> initialData)
{
    return app.startNetworkMap(std::move(initialData));
}

void AppRoutesContext::initialNetworkMapDone(bool success)
{
    app.onInitialNetworkMapDone(success);
}

void AppRoutesContext::routesMeasured(bool, const ContinentFlags& silent)
{
    app.onRoutesMeasured(silent);
}

DiskStorage* AppRoutesContext::storage() const
{
    return app.storage();
}

AppsRegistry* AppRoutesContext::appsRegistry() const
{
    return app.sessionAppsRegistry();
}

std::shared_ptr<ClientBase> AppRoutesContext::clientBase() const
{
    return app.clientBase;
}

const std::optional<PingRule>* AppRoutesContext::pingRule() const
{
    const auto* monitor = app.pingRuleMonitor();
    return monitor ? &monitor->currentRule() : nullptr;
}

services::EventService* AppRoutesContext::eventService() const
{
    return app.getEventService();
}
