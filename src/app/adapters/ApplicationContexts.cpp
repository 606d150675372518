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
    , shaper(app)
    , webService(app)
    , diagnosticTools(app)
    , analyzer(app)
    , fpsBoost(app)
    , generalSettings(app)
    , multiInternet(app)
    , catalogueQml(app)
{
    AccountContext::install(account);
    AnalyticsContext::install(analytics);
    CatalogueContext::install(catalogue);
    CaptureContext::install(capture);
    ConnectionViewsContext::install(connectionViews);
    GamePageContext::install(gamePage);
    ProxyContext::install(proxy);
    RoutesContext::install(routes);
    ShaperContext::install(shaper);
    WebServiceContext::install(webService);
    DiagnosticToolsContext::install(diagnosticTools);
    AnalyzerContext::install(analyzer);
    FpsBoostContext::install(fpsBoost);
    GeneralSettingsContext::install(generalSettings);
    MultiInternetContext::install(multiInternet);
    CatalogueQmlContext::install(catalogueQml);
}

ApplicationContexts::~ApplicationContexts()
{
    CatalogueQmlContext::uninstall(catalogueQml);
    MultiInternetContext::uninstall(multiInternet);
    GeneralSettingsContext::uninstall(generalSettings);
    FpsBoostContext::uninstall(fpsBoost);
    AnalyzerContext::uninstall(analyzer);
    DiagnosticToolsContext::uninstall(diagnosticTools);
    WebServiceContext::uninstall(webService);
    ShaperContext::uninstall(shaper);
    RoutesContext::uninstall(routes);
    ProxyContext::uninstall(proxy);
    GamePageContext::uninstall(gamePage);
    ConnectionViewsContext::uninstall(connectionViews);
    CaptureContext::uninstall(capture);
    CatalogueContext::uninstall(catalogue);
    AnalyticsContext::uninstall(analytics);
    AccountContext::uninstall(account);
}
