#include "app/adapters/AppProxyContext.h"

#include "app/BrevanoApp.h"

std::shared_ptr<ClientBase> AppProxyContext::clientBase() const
{
    return app.clientBase;
}

bool AppProxyContext::multiInternetEnabled() const
{
    return app.enableMultiInternet();
}
