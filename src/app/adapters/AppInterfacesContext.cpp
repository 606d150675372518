#include "app/adapters/AppInterfacesContext.h"

#include "app/BrevanoApp.h"
#include "app/storage/DiskStorage.h"

bool AppInterfacesContext::enableMultiInternet() const
{
    return app.enableMultiInternet();
}

QString AppInterfacesContext::enabledMacAddresses() const
{
    DiskStorage* storage = app.storage();
    return storage ? storage->replication.macAddrs.read().toString() : QString();
}

void AppInterfacesContext::setEnabledMacAddresses(const QString& macs)
{
    if (DiskStorage* storage = app.storage())
        storage->replication.macAddrs.write(macs);
}

std::shared_ptr<ClientBase> AppInterfacesContext::clientBase() const
{
    return app.clientBase;
}

services::NetworkMapController* AppInterfacesContext::networkMapController() const
{
    return app.getNetworkMapController();
}
