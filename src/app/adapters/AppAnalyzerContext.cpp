/*
 * Passes the analyzer's lookups to the application object, which stays the owner of what the
 * returned pointers refer to.
 */
#include "app/adapters/AppAnalyzerContext.h"

#include "app/BrevanoApp.h"
#include "catalogue/AppsRegistry.h"

services::NetworkInterfacesModel* AppAnalyzerContext::interfacesModel() const
{
    return app.getNetworkInterfaces();
}

DiskStorage* AppAnalyzerContext::storage() const
{
    return app.storage();
}

// Null outside a session as well as for an unknown id.
App* AppAnalyzerContext::findApp(int appId) const
{
    auto* registry = app.sessionAppsRegistry();
    return registry ? registry->findApp(appId) : nullptr;
}

const CityData* AppAnalyzerContext::findLocation(std::uint32_t id) const
{
    return app.findDatacenter(id);
}
