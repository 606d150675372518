#include "app/adapters/AppMultiInternetContext.h"

#include "app/BrevanoApp.h"

bool AppMultiInternetContext::enableMultiInternet() const
{
    return appInstance && appInstance->enableMultiInternet();
}

bool AppMultiInternetContext::setEnableMultiInternet(bool enable)
{
    return appInstance && appInstance->setEnableMultiInternet(enable);
}

void AppMultiInternetContext::watchMultiInternet(QObject* receiver, std::function<void(bool)> changed)
{
    if (appInstance)
        QObject::connect(appInstance, &BrevanoApp::enableMultiInternetChanged, receiver, std::move(changed));
}

services::NetworkInterfacesModel* AppMultiInternetContext::interfacesModel() const
{
    return appInstance ? appInstance->getNetworkInterfaces() : nullptr;
}

services::GamePageNetworkInterfacesModel* AppMultiInternetContext::gamePageNetworkInterfacesModel() const
{
    return appInstance ? appInstance->getGamePageNetworkInterfaces() : nullptr;
}
