#include "app/adapters/AppAnalyzerContext.h"

#include "app/BrevanoApp.h"
#include "catalogue/AppsRegistry.h"

services::NetworkInterfacesModel* AppAnalyzerContext::interfacesModel() const
{
    return appInstance ? appInstance->getNetworkInterfaces() : nullptr;
}

DiskStorage* AppAnalyzerContext::storage() const
{
    return appInstance ? appInstance->storage() : nullptr;
}

App* AppAnalyzerContext::findApp(int appId) const
{
    auto* registry = appInstance ? appInstance->sessionAppsRegistry() : nullptr;
    return registry ? registry->findApp(appId) : nullptr;
}

const CityData* AppAnalyzerContext::findLocation(std::uint32_t id) const
{
    return appInstance ? appInstance->findDatacenter(id) : nullptr;
}
