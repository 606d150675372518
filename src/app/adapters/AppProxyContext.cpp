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

bool AppProxyContext::checkRttSpikes() const
{
    const auto shaper = trafficShaper.load();
    return shaper && shaper->isEnabled() && shaper->onlyShapeOnSlowProxy();
}
