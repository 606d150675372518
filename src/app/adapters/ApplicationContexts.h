#pragma once

#include "app/adapters/AppAccountContext.h"
#include "app/adapters/AppAnalyticsContext.h"
#include "app/adapters/AppAnalyzerContext.h"
#include "app/adapters/AppCaptureContext.h"
#include "app/adapters/AppCatalogueContext.h"
#include "app/adapters/AppCatalogueQmlContext.h"
#include "app/adapters/AppConnectionViewsContext.h"
#include "app/adapters/AppDiagnosticToolsContext.h"
#include "app/adapters/AppFpsBoostContext.h"
#include "app/adapters/AppGamePageContext.h"
#include "app/adapters/AppGeneralSettingsContext.h"
#include "app/adapters/AppMultiInternetContext.h"
#include "app/adapters/AppProxyContext.h"
#include "app/adapters/AppRoutesContext.h"
#include "app/adapters/AppShaperContext.h"
#include "app/adapters/AppWebServiceContext.h"

class BrevanoApp;

// Every area's view of the application, in one place: made and installed by BrevanoApp::init,
// removed and destroyed by the application's destructor once nothing of the areas runs any
// more. A context a test installed later stays installed.
class ApplicationContexts {
public:
    explicit ApplicationContexts(BrevanoApp& app);
    ~ApplicationContexts();

    ApplicationContexts(const ApplicationContexts&) = delete;
    ApplicationContexts& operator=(const ApplicationContexts&) = delete;

    AppAccountContext account;
    AppAnalyticsContext analytics;
    AppCatalogueContext catalogue;
    AppCaptureContext capture;
    AppConnectionViewsContext connectionViews;
    AppGamePageContext gamePage;
    AppProxyContext proxy;
    AppRoutesContext routes;
    AppShaperContext shaper;
    AppWebServiceContext webService;
    AppDiagnosticToolsContext diagnosticTools;
    AppAnalyzerContext analyzer;
    AppFpsBoostContext fpsBoost;
    AppGeneralSettingsContext generalSettings;
    AppMultiInternetContext multiInternet;
    AppCatalogueQmlContext catalogueQml;
};
