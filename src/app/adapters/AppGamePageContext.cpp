#include "app/adapters/AppGamePageContext.h"

#include "account/Account.h"
#include "app/BrevanoApp.h"
#include "app/services/CommunityServersModel.h"
#include "app/services/GameOverlay.h"
#include "app/services/RecentApps.h"
#include "monitoring/PingRuleMonitor.h"
#include "monitoring/Socket.h"

#include "routes/gamepage/GamePageController.h"
#include <algorithm>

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

std::vector<GamePageContext::CarryingRoute> AppGamePageContext::carryingRoutes(const App& game) const
{
    std::vector<CarryingRoute> routes;
    for (const auto& connection : app.connections) {
        if (!connection || connection->app != &game)
            continue;
        for (const auto& socket : app.socketsOfConnection(connection->id)) {
            if (!socket || socket->closed)
                continue;
            const CarryingRoute route { static_cast<libbrevano::FinalServerID>(connection->fs_id),
                static_cast<libbrevano::BridgeServerID>(socket->bridgeId),
                static_cast<libbrevano::BridgeServerID>(socket->secondBridgeId), socket->ipVersion == 6 };
            if (std::find(routes.begin(), routes.end(), route) == routes.end())
                routes.push_back(route);
        }
    }
    return routes;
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
    for (auto signal : { &BrevanoApp::socket_created, &BrevanoApp::socket_closed })
        QObject::connect(&app, signal, &page, &GamePageController::onCarryingRoutesChanged);
    QObject::connect(&app, &BrevanoApp::connection_closed, &page, &GamePageController::onCarryingRoutesChanged);
}
