/*
 * Gives the app catalogue its view of the application: the session's map and DNS server, storage,
 * start-up options and session statistics. It reads the application at each call and moves error
 * dialogs to the main thread, since rules are parsed elsewhere.
 */
#include "app/adapters/AppCatalogueContext.h"

#include "diagnostics/dns/DomainNameServer.h"

#include "catalogue/icons/IconCache.h"

#include "app/BrevanoApp.h"
#include "app/cli/CommandLineInterface.h"
#include "app/core/PostToMainThread.h"
#include "app/services/NetworkMapController.h"

#include <libbrevano/api.h>

#include <algorithm>

std::shared_ptr<const NetworkMap> AppCatalogueContext::networkMap() const
{
    return app.sessionNetworkMap();
}

std::shared_ptr<DomainNameServer> AppCatalogueContext::domainNameServer() const
{
    return app.sessionDomainNameServer();
}

DiskStorage* AppCatalogueContext::storage() const
{
    return app.storage();
}

// The local copy of the api pointer is held during the call. Null without an api.
std::shared_ptr<libbrevano::BackgroundPingSmartOptimizationFilter> AppCatalogueContext::backgroundPingFilter() const
{
    const auto api = app.getApi();
    return api ? api->get_background_ping_smart_optimization_filter__threadsafe() : nullptr;
}

// A requested quit counts at once, even while the status does not yet show a logout, so long
// loading can stop early.
bool AppCatalogueContext::loadingInterrupted() const
{
    const AppStatus status = app.getStatus();
    return app.quitRequested || status == AppStatus::DoLogout || status == AppStatus::Logout;
}

std::string AppCatalogueContext::proxifyTools() const
{
    const auto* cli = app.getCommandLine();
    return cli ? cli->proxifyTools : std::string();
}

bool AppCatalogueContext::verifyProxyRulesFromWs() const
{
    return hasCommandLineOption("verify-proxy-rules-from-ws");
}

void AppCatalogueContext::showError(const QString& title, const QString& message)
{
    // The rules of the apps are parsed on the thread pool; the dialog belongs to the GUI thread.
    postToMainThread(&app, [app = &app, title, message] { app->showError(title, message); });
}

void AppCatalogueContext::updateLastSessionData(const SessionStats& stats)
{
    app.updateLastSessionData(stats);
}

void AppCatalogueContext::keepRunningSession(const SessionStats& stats)
{
    app.keepRunningSession(stats);
}

// Without a controller the answer is nullopt, which differs from a controller that reports its
// analyzed continents, whatever their value.
std::optional<BREVANO_CONTINENT> AppCatalogueContext::pingedContinents() const
{
    const auto* controller = app.getNetworkMapController();
    if (!controller)
        return std::nullopt;
    return controller->analyzedContinents();
}

// The cast gives null when the application has no cache or holds one of another type, so a caller
// must check the result.
IconCache* AppCatalogueContext::iconCache() const
{
    return qobject_cast<IconCache*>(app.getIconCache());
}

void AppCatalogueContext::flushDnsCache()
{
    flushWindowsDnsCache();
}

// The loaded pointer keeps the list alive during the search even if another is stored meanwhile.
// Before a list is set no app matches.
bool AppCatalogueContext::isRedirectLoginApp(libbrevano::AppID id) const
{
    const auto apps = redirectLoginApps.load();
    return apps && std::find(apps->begin(), apps->end(), id) != apps->end();
}
