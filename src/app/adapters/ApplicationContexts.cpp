#include "app/adapters/ApplicationContexts.h"

ApplicationContexts::ApplicationContexts(BrevanoApp& app)
    : account(app)
    , catalogue(app)
    , capture(app)
    , proxy(app)
    , routes(app)
    , webService(app)
{
    AccountContext::install(account);
    CatalogueContext::install(catalogue);
    CaptureContext::install(capture);
    ProxyContext::install(proxy);
    RoutesContext::install(routes);
    WebServiceContext::install(webService);
}

ApplicationContexts::~ApplicationContexts()
{
    WebServiceContext::uninstall(webService);
    RoutesContext::uninstall(routes);
    ProxyContext::uninstall(proxy);
    CaptureContext::uninstall(capture);
    CatalogueContext::uninstall(catalogue);
    AccountContext::uninstall(account);
}
