#include "app/adapters/AppCatalogueQmlContext.h"

#include "account/Account.h"
#include "app/BrevanoApp.h"

void AppCatalogueQmlContext::watch(QObject* receiver, Watchers w)
{
    // Each handler goes to the signal that announces it, with the receiver as the context.
    const auto on = [this, receiver](auto signal, auto handler) {
        if (handler)
            QObject::connect(&app, signal, receiver, std::move(handler));
    };
    on(&BrevanoApp::brevanoStatsJsonChanged, std::move(w.statsJsonChanged));
    on(&BrevanoApp::newLogLine, std::move(w.newLogLine));
    on(&BrevanoApp::passwordExpired, std::move(w.passwordExpired));
    on(&BrevanoApp::proxy_started, std::move(w.proxyStarted));
    on(&BrevanoApp::proxy_stopped, std::move(w.proxyStopped));
    on(&BrevanoApp::appsLoaded, std::move(w.appsLoaded));
    on(&BrevanoApp::remoteSurveysReady, std::move(w.remoteSurveysReady));
    on(&BrevanoApp::npsCloseModalRequested, std::move(w.npsCloseModalRequested));
    on(&BrevanoApp::minimizeToTrayRequested, std::move(w.minimizeToTrayRequested));
    on(&BrevanoApp::statusChanged, std::move(w.statusChanged));
    if (w.connectionsChanged) {
        QObject::connect(&app, &BrevanoApp::connection_created, receiver, w.connectionsChanged);
        QObject::connect(&app, &BrevanoApp::connection_closed, receiver, std::move(w.connectionsChanged));
    }
    on(&BrevanoApp::winpkf_thread_is_about_to_start, std::move(w.filterThreadStarting));
    on(&BrevanoApp::serviceAnsweringChanged, std::move(w.serviceAnsweringChanged));
    on(&BrevanoApp::directAppsChanged, std::move(w.directAppsChanged));
}

AppStatus AppCatalogueQmlContext::status() const
{
    return app.getStatus();
}

bool AppCatalogueQmlContext::isStaging() const
{
    return app.isStaging();
}

bool AppCatalogueQmlContext::isClosing() const
{
    return app.isClosing();
}

bool AppCatalogueQmlContext::serviceAnswering() const
{
    return app.serviceAnswering();
}

QList<int> AppCatalogueQmlContext::directApps() const
{
    return app.directApps();
}

QList<int> AppCatalogueQmlContext::serviceGoneApps() const
{
    return app.serviceGoneApps();
}

bool AppCatalogueQmlContext::isShortcutsEnabled() const
{
    return app.isShortcutsEnabled();
}

bool AppCatalogueQmlContext::debugBanners() const
{
    return app.debugBanners();
}

bool AppCatalogueQmlContext::debugOverlay() const
{
    return app.debugOverlay();
}

qint64 AppCatalogueQmlContext::sessionDurationSeconds() const
{
    return app.sessionDurationSeconds();
}

QString AppCatalogueQmlContext::statsJson() const
{
    return app.getStatsJson();
}

DiskStorage* AppCatalogueQmlContext::storage() const
{
    return app.storage();
}

QWindow* AppCatalogueQmlContext::mainWindow() const
{
    return app.mainWindow();
}

void AppCatalogueQmlContext::showError(const QString& title, const QString& message)
{
    app.showError(title, message);
}

void AppCatalogueQmlContext::sendTrackEvent(int event, const QVariantMap& properties)
{
    app.sendTrackEvent(event, properties);
}

void AppCatalogueQmlContext::clearNpsClosePending()
{
    app.clearNpsClosePending();
}

services::AppsModel* AppCatalogueQmlContext::appsModel() const
{
    return app.getAppsModel();
}

services::CommunityServersModel* AppCatalogueQmlContext::communityServersModel() const
{
    return app.getCommunityServersModel();
}

services::GameOverlay* AppCatalogueQmlContext::gameOverlay() const
{
    return app.getGameOverlay();
}

services::LastSessionData* AppCatalogueQmlContext::lastSessionData() const
{
    return app.getLastSessionData();
}

services::NetworkInterfacesModel* AppCatalogueQmlContext::networkInterfaces() const
{
    return app.getNetworkInterfaces();
}

services::NetworkMapController* AppCatalogueQmlContext::networkMapController() const
{
    return app.getNetworkMapController();
}

services::PacketDrivers* AppCatalogueQmlContext::packetDrivers() const
{
    return app.getPacketDrivers();
}

services::RecentApps* AppCatalogueQmlContext::recentApps() const
{
    return app.getRecentApps();
}

std::optional<std::uint8_t> AppCatalogueQmlContext::accountContinent() const
{
    if (!app.account)
        return std::nullopt;
    return app.account->continent;
}

bool AppCatalogueQmlContext::hasProxy() const
{
    return app.hasProxy();
}

bool AppCatalogueQmlContext::startProxy()
{
    return app.startProxy();
}

void AppCatalogueQmlContext::stopProxy(bool confirm)
{
    app.stopProxy(confirm);
}

std::optional<DivertDriver> AppCatalogueQmlContext::divertDriver()
{
    return app.getDivertDriver();
}

std::shared_ptr<WinpkFilterThread> AppCatalogueQmlContext::filterThread() const
{
    return app.getWinpkFilterThread();
}

int AppCatalogueQmlContext::liveConnections() const
{
    return static_cast<int>(app.connections.size());
}

QString AppCatalogueQmlContext::portalApiBaseUrl() const
{
    return app.getPortalApiBaseUrl();
}

bool AppCatalogueQmlContext::isPortalApiViaWsCdn() const
{
    return app.isPortalApiViaWsCdn();
}

QString AppCatalogueQmlContext::webServiceAddress() const
{
    return app.webServiceAddress();
}

QString AppCatalogueQmlContext::accountToken() const
{
    return app.accountToken();
}

QNetworkAccessManager* AppCatalogueQmlContext::networkAccessManager()
{
    return app.networkAccessManager();
}
