#include "app/adapters/AppInterfacesContext.h"

#include "app/BrevanoApp.h"
#include "app/log/Log.h"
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

bool AppInterfacesContext::setEnabledMacAddresses(const QString& macs)
{
    // This run uses the chosen interfaces either way; the next start those last stored.
    DiskStorage* storage = app.storage();
    if (storage && storage->replication.macAddrs.write(macs))
        return true;
    LOG(warning, "The interfaces for multi-internet were not stored");
    return false;
}

std::shared_ptr<ClientBase> AppInterfacesContext::clientBase() const
{
    return app.clientBase;
}

services::NetworkMapController* AppInterfacesContext::networkMapController() const
{
    return app.getNetworkMapController();
}
