#include "app/adapters/AppMultiInternetContext.h"

#include "app/BrevanoApp.h"
#include "app/storage/DiskStorage.h"

bool AppMultiInternetContext::enableMultiInternet() const
{
    return app.enableMultiInternet();
}

bool AppMultiInternetContext::setEnableMultiInternet(bool enable)
{
    return app.setEnableMultiInternet(enable);
}

bool AppMultiInternetContext::multiInternetSwitchStored() const
{
    const auto* store = app.storage();
    return !store || store->replication.isEnabled.read().toBool() == app.enableMultiInternet();
}

void AppMultiInternetContext::watchMultiInternet(QObject* receiver, std::function<void(bool)> changed)
{
    QObject::connect(&app, &BrevanoApp::enableMultiInternetChanged, receiver, std::move(changed));
}

services::NetworkInterfacesModel* AppMultiInternetContext::interfacesModel() const
{
    return app.getNetworkInterfaces();
}

services::GamePageNetworkInterfacesModel* AppMultiInternetContext::gamePageNetworkInterfacesModel() const
{
    return app.getGamePageNetworkInterfaces();
}
