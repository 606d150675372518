#include "app/adapters/AppGamePageContext.h"

#include "account/Account.h"
#include "app/BrevanoApp.h"
#include "app/services/CommunityServersModel.h"
#include "app/services/GameOverlay.h"
#include "app/services/RecentApps.h"
#include "monitoring/PingRuleMonitor.h"
#include "routes/gamepage/GamePageController.h"

std::shared_ptr<const NetworkMap> AppGamePageContext::networkMap() const
{
    return app.sessionNetworkMap();
}

std::shared_ptr<ClientBase> AppGamePageContext::clientBase() const
{
    return app.clientBase;
}

const std::optional<PingRule>* AppGamePageContext::pingRule() const
{
    const auto* monitor = app.pingRuleMonitor();
    return monitor ? &monitor->currentRule() : nullptr;
}

void AppGamePageContext::addRecentApp(App& added)
{
    if (auto* recent = app.getRecentApps())
        recent->add(&added);
}

AppsRegistry* AppGamePageContext::appsRegistry() const
{
    return app.sessionAppsRegistry();
}

services::NetworkMapController* AppGamePageContext::networkMapController() const
{
    return app.getNetworkMapController();
}

DiskStorage* AppGamePageContext::storage() const
{
    return app.storage();
}

std::optional<QString> AppGamePageContext::userLocation() const
{
    if (!app.account)
        return std::nullopt;
    return QStringLiteral("%1 - %2").arg(app.account->region, app.account->countryCode);
}

bool AppGamePageContext::overlaySupports(App* appRecord) const
{
    const auto* overlay = app.getGameOverlay();
    return overlay && overlay->isAppSupported(appRecord);
}

bool AppGamePageContext::multiInternetEnabled() const
{
    return app.enableMultiInternet();
}

bool AppGamePageContext::proxyRunning() const
{
    return app.hasProxy();
}

void AppGamePageContext::showError(const QString& title, const QString& message)
{
    app.showError(title, message);
}

services::GamePageNetworkInterfacesModel* AppGamePageContext::networkInterfaces() const
{
    return app.getGamePageNetworkInterfaces();
}

bool AppGamePageContext::webServiceOnThisMachine() const
{
    return app.webServiceOnThisMachine();
}

QAbstractItemModel* AppGamePageContext::communityServersModel() const
{
    return app.getCommunityServersModel();
}

void AppGamePageContext::connectGamePage(GamePageController& page)
{
    // onLogout comes before the login's apps are released (at quit too), loggedOut right after
    // them in the same call: the page's timer and workers are stopped before either.
    QObject::connect(&app, &BrevanoApp::onLogout, &page, &GamePageController::onSessionEnding);
    QObject::connect(&app, &BrevanoApp::proxy_started, &page, &GamePageController::onProxyStateChanged);
    QObject::connect(&app, &BrevanoApp::proxy_stopped, &page, &GamePageController::onProxyStateChanged);
    // Each change of the games going directly follows a change of the library's routes.
    QObject::connect(&app, &BrevanoApp::directAppsChanged, &page, &GamePageController::onRoutesChanged);
}
