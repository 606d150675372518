#include "app/adapters/ApplicationContexts.h"

ApplicationContexts::ApplicationContexts(BrevanoApp& app)
    : account(app)
    , analytics(app)
    , catalogue(app)
    , capture(app)
    , connectionViews(app)
    , gamePage(app)
    , proxy(app)
    , routes(app)
    , webService(app)
    , diagnosticTools(app)
{
    AccountContext::install(account);
    AnalyticsContext::install(analytics);
    CatalogueContext::install(catalogue);
    CaptureContext::install(capture);
    ConnectionViewsContext::install(connectionViews);
    GamePageContext::install(gamePage);
    ProxyContext::install(proxy);
    RoutesContext::install(routes);
    WebServiceContext::install(webService);
    DiagnosticToolsContext::install(diagnosticTools);
}

ApplicationContexts::~ApplicationContexts()
{
    DiagnosticToolsContext::uninstall(diagnosticTools);
    WebServiceContext::uninstall(webService);
    RoutesContext::uninstall(routes);
    ProxyContext::uninstall(proxy);
    GamePageContext::uninstall(gamePage);
    ConnectionViewsContext::uninstall(connectionViews);
    CaptureContext::uninstall(capture);
    CatalogueContext::uninstall(catalogue);
    AnalyticsContext::uninstall(analytics);
    AccountContext::uninstall(account);
}
