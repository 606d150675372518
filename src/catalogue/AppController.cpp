#include "catalogue/AppController.h"
#include "catalogue/AppControllerStore.h"

#include "app/BrevanoApp.h"
#include "app/log/Log.h"
#include "app/qml/BlurInterface.h"
#include "app/services/AppsModel.h"
#include "app/services/CommunityServersModel.h"
#include "app/services/EventService.h"
#include "app/services/GameOverlay.h"
#include "app/services/NetworkInterfacesModel.h"
#include "app/services/PacketDrivers.h"
#include "app/services/RemoteConfig.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/DiscoveredAppsModel.h"

#include <QQmlEngine>
#include <QTimer>

namespace {

AppController* theInstance = nullptr;

void postHideBlur()
{
    BlurInterface::instance()->postHideBlur();
}

} // namespace

AppController::AppController(QObject* parent, Timing timing)
    : QObject(parent)
    , timing(timing)
    , discoveredApps(new DiscoveredAppsModel(this))
{
    if (!theInstance)
        theInstance = this;
    connectApplication();
    // Loads and installs the catalogue of the stored language; nothing is written.
    setApplicationLanguage(applicationLanguage());
    setStaging(appInstance && appInstance->isStaging());
}

AppController::~AppController()
{
    if (theInstance == this)
        theInstance = nullptr;
    QCoreApplication::removeTranslator(&translator);
}

AppController* AppController::instance()
{
    return theInstance;
}

AppController* AppController::create(QQmlEngine* qmlEngine, QJSEngine*)
{
    if (!theInstance) {
        new AppController;
        if (qmlEngine)
            QObject::connect(qmlEngine, &QObject::destroyed, [] { delete theInstance; });
    }
    auto* controller = theInstance;
    if (qmlEngine && qmlEngine->thread() != controller->thread()) {
        LOG(error, "[AppController] The QML engine does not run on the controller's thread");
        return nullptr;
    }
    if (qmlEngine && !controller->engine)
        controller->engine = qmlEngine;
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

void AppController::connectApplication()
{
    BrevanoApp* app = appInstance;
    if (!app)
        return;
    connect(app, &BrevanoApp::brevanoStatsJsonChanged, this, &AppController::brevanoStatsJsonChanged);
    connect(app, &BrevanoApp::newLogLine, this, &AppController::newLogLine);
    if (auto* apps = app->getAppsModel())
        connect(apps, &services::AppsModel::hasEnabledAppsChanged, this, &AppController::hasEnabledAppsChanged);
    connect(app, &BrevanoApp::passwordExpired, this, &AppController::passwordExpired, Qt::UniqueConnection);
    connect(app, &BrevanoApp::proxy_started, this, [this] {
        setProxyRunning(true);
        hideBlurLater();
    });
    connect(app, &BrevanoApp::proxy_stopped, this, [this] {
        setProxyRunning(false);
        // While closing, the blur that announces it stays up.
        if (!appInstance || !appInstance->isClosing())
            hideBlurLater();
    });
    setProxyRunning(app->hasProxy());
    connect(app, &BrevanoApp::appsLoaded, this, [this] {
        auto* servers = appInstance ? appInstance->getCommunityServersModel() : nullptr;
        setNumCommunityServers(servers ? servers->serverCount() : 0);
        discoverInstalledApps();
    });
    if (auto* overlayService = app->getGameOverlay()) {
        setOverlayEnabled(overlayService->isEnabled());
        connect(overlayService, &services::GameOverlay::enabledChanged, this, &AppController::setOverlayEnabled);
    }
    if (auto* interfaces = app->getNetworkInterfaces()) {
        connect(interfaces, &services::NetworkInterfacesModel::hasInternetConnectionChanged, this,
            &AppController::setHasInternetConnection);
        connect(interfaces, &services::NetworkInterfacesModel::ipv4OnlineChanged, this, &AppController::setIpv4Online);
        connect(interfaces, &services::NetworkInterfacesModel::ipv6OnlineChanged, this, &AppController::setIpv6Online);
        connect(interfaces, &services::NetworkInterfacesModel::activeInterfacesModelChanged, this,
            &AppController::activeInterfacesModelChanged);
        setHasInternetConnection(interfaces->hasInternetConnection());
        setIpv4Online(interfaces->ipv4Online());
        setIpv6Online(interfaces->ipv6Online());
    }
    connect(app, &BrevanoApp::remoteSurveysReady, this, &AppController::checkSurveysAndNotify);
    connect(app, &BrevanoApp::npsCloseModalRequested, this, [this] { Q_EMIT npsCloseModalRequested(); });
    connect(app, &BrevanoApp::minimizeToTrayRequested, this, &AppController::minimizeToTrayRequested);
}

void AppController::hideBlurLater()
{
    QTimer::singleShot(timing.blurHideDelay, this, &postHideBlur);
}

void AppController::setProxyRunning(bool value)
{
    if (proxyIsRunning == value)
        return;
    proxyIsRunning = value;
    Q_EMIT proxyRunningChanged(value);
}

void AppController::setOverlayEnabled(bool value)
{
    if (overlay == value)
        return;
    overlay = value;
    Q_EMIT overlayEnabledChanged(value);
}

void AppController::setHasInternetConnection(bool value)
{
    if (internet == value)
        return;
    internet = value;
    Q_EMIT hasInternetConnectionChanged(value);
}

void AppController::setIpv4Online(bool value)
{
    if (ipv4 == value)
        return;
    ipv4 = value;
    Q_EMIT ipv4OnlineChanged(value);
}

void AppController::setIpv6Online(bool value)
{
    if (ipv6 == value)
        return;
    ipv6 = value;
    Q_EMIT ipv6OnlineChanged(value);
}

void AppController::setNumCommunityServers(int value)
{
    if (communityServers == value)
        return;
    communityServers = value;
    Q_EMIT numCommunityServersChanged(value);
}

void AppController::setStaging(bool value)
{
    if (staging == value)
        return;
    staging = value;
    Q_EMIT isStagingChanged(value);
}

bool AppController::hasEnabledApps() const
{
    auto* apps = appInstance ? appInstance->getAppsModel() : nullptr;
    return apps && apps->hasEnabledApps();
}

QString AppController::brevanoStatsJson() const
{
    return appInstance ? appInstance->getStatsJson() : QString();
}

QString AppController::homepageNewsblogJson() const
{
    auto* config = appInstance ? appInstance->sessionRemoteConfig() : nullptr;
    return config ? config->homepageNewsblog() : QString();
}

QAbstractItemModel* AppController::installedApps() const
{
    return discoveredApps;
}

QJsonArray AppController::activeInterfacesModel() const
{
    auto* interfaces = appInstance ? appInstance->getNetworkInterfaces() : nullptr;
    return interfaces ? interfaces->activeInterfaces() : QJsonArray();
}

services::LastSessionData* AppController::lastSessionData() const
{
    return appInstance ? appInstance->getLastSessionData() : nullptr;
}

bool AppController::startProxy()
{
    if (appInstance && appInstance->startProxy())
        return true;
    setProxyRunning(false);
    postHideBlur();
    return false;
}

void AppController::stopProxy()
{
    if (appInstance)
        appInstance->stopProxy(true);
}

QString AppController::getDivertDriver()
{
    const auto driver = appInstance ? appInstance->getDivertDriver() : std::nullopt;
    return driver ? packetDriverName(*driver) : QString();
}

bool AppController::isWinpktfAvailable()
{
    auto* drivers = appInstance ? appInstance->getPacketDrivers() : nullptr;
    return drivers && drivers->isPacketDriverAvailable(DivertDriver::WinpkFilter);
}

bool AppController::isNfsdkAvailable()
{
    auto* drivers = appInstance ? appInstance->getPacketDrivers() : nullptr;
    return drivers && drivers->isPacketDriverAvailable(DivertDriver::NetFilter);
}

bool AppController::isWinDivertRunning()
{
    auto* drivers = appInstance ? appInstance->getPacketDrivers() : nullptr;
    if (!drivers)
        return false;
    drivers->detectConflictingDrivers(false);
    return drivers->winDivertPresent();
}

bool AppController::isDrWebFirewallRunning()
{
    auto* drivers = appInstance ? appInstance->getPacketDrivers() : nullptr;
    if (!drivers)
        return false;
    drivers->detectConflictingDrivers(false);
    return drivers->drWebPresent();
}

bool AppController::isShortcutsEnabled()
{
    return appInstance && appInstance->isShortcutsEnabled();
}

bool AppController::debugBanners()
{
    return appInstance && appInstance->debugBanners();
}

bool AppController::debugOverlay()
{
    return appInstance && appInstance->debugOverlay();
}

qlonglong AppController::sessionDurationSeconds()
{
    return appInstance ? appInstance->sessionDurationSeconds() : 0;
}

QString AppController::getEventService()
{
    auto* events = BrevanoApp::getEventService();
    return events ? events->address() : QString();
}

QString AppController::getPortalApiBaseUrl()
{
    return appInstance ? appInstance->getPortalApiBaseUrl() : QString();
}

QString AppController::getCommunityNetworkUrl()
{
    DiskStorage* store = appControllerStore();
    if (!store)
        return {};
    QString site = store->signIn.webSiteUrl.read().toString();
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/community-network");
}

QVariantMap AppController::serviceLinks()
{
    DiskStorage* store = appControllerStore();
    if (!store)
        return {};
    return {
        { QStringLiteral("webSite"), store->signIn.webSiteUrl.read().toString() },
        { QStringLiteral("chatInvite"), store->signIn.chatInviteUrl.read().toString() },
        { QStringLiteral("supportEmail"), store->signIn.supportEmail.read().toString() },
        { QStringLiteral("tournamentSignUp"), store->signIn.tournamentSignUpUrl.read().toString() },
    };
}

bool AppController::hasFsAvailable(int app_id)
{
    auto* registry = AppsRegistry::current();
    const App* app = registry ? registry->findApp(app_id) : nullptr;
    return app && app->has_fs_available();
}

void AppController::migrateAppsFromAsiaToOceania()
{
    if (auto* registry = AppsRegistry::current())
        registry->migrateAppsFromAsiaToOceania();
}
