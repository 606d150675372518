#include "catalogue/qml/AppController.h"
#include "catalogue/qml/AppControllerStore.h"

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
#include "catalogue/CatalogueQmlContext.h"
#include "catalogue/CatalogueSessionQmlContext.h"
#include "catalogue/DiscoveredAppsModel.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

AppController* theInstance = nullptr;

void postHideBlur()
{
    BlurInterface::instance()->postHideBlur();
}

QVariantList variantIds(const QList<int>& ids)
{
    QVariantList list;
    for (const int id : ids)
        list.append(id);
    return list;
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
    setStaging(CatalogueQmlContext::current().isStaging());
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
    if (qmlEngine && !controller->engine) {
        controller->engine = qmlEngine;
        qmlEngine->setUiLanguage(controller->applicationLanguage());
    }
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

void AppController::connectApplication()
{
    CatalogueQmlContext& app = CatalogueQmlContext::current();
    CatalogueQmlContext::Watchers watchers;
    watchers.statsJsonChanged = [this](const QString& stats) { Q_EMIT brevanoStatsJsonChanged(stats); };
    watchers.newLogLine = [this](const QString& line) { Q_EMIT newLogLine(line); };
    watchers.passwordExpired = [this] { Q_EMIT passwordExpired(); };
    watchers.proxyStarted = [this] {
        setProxyRunning(true);
        hideBlurLater();
    };
    watchers.proxyStopped = [this] {
        setProxyRunning(false);
        // While closing, the blur that announces it stays up.
        if (!CatalogueQmlContext::current().isClosing())
            hideBlurLater();
    };
    watchers.appsLoaded = [this] {
        auto* servers = CatalogueQmlContext::current().communityServersModel();
        setNumCommunityServers(servers ? servers->serverCount() : 0);
        discoverInstalledApps();
    };
    watchers.remoteSurveysReady = [this] { checkSurveysAndNotify(); };
    watchers.npsCloseModalRequested = [this] { Q_EMIT npsCloseModalRequested(); };
    watchers.serviceAnsweringChanged = [this](bool answering) { setServiceAnswering(answering); };
    watchers.directAppsChanged = [this] {
        const auto& context = CatalogueQmlContext::current();
        setDirectApps(context.directApps(), context.serviceGoneApps());
    };
    watchers.minimizeToTrayRequested = [this] { Q_EMIT minimizeToTrayRequested(); };
    app.watch(this, std::move(watchers));
    if (auto* apps = app.appsModel())
        connect(apps, &services::AppsModel::hasEnabledAppsChanged, this, &AppController::hasEnabledAppsChanged);
    setProxyRunning(app.hasProxy());
    setServiceAnswering(app.serviceAnswering());
    setDirectApps(app.directApps(), app.serviceGoneApps());
    if (auto* overlayService = app.gameOverlay()) {
        setOverlayEnabled(overlayService->isEnabled());
        connect(overlayService, &services::GameOverlay::enabledChanged, this, &AppController::setOverlayEnabled);
    }
    if (auto* interfaces = app.networkInterfaces()) {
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

void AppController::setServiceAnswering(bool value)
{
    if (service == value)
        return;
    service = value;
    Q_EMIT serviceAnsweringChanged(value);
}

QVariantList AppController::directApps() const
{
    return variantIds(direct);
}

QVariantList AppController::serviceGoneApps() const
{
    return variantIds(serviceGone);
}

void AppController::setDirectApps(const QList<int>& ids, const QList<int>& serviceGoneIds)
{
    if (direct == ids && serviceGone == serviceGoneIds)
        return;
    direct = ids;
    serviceGone = serviceGoneIds;
    Q_EMIT directAppsChanged();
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
    auto* apps = CatalogueQmlContext::current().appsModel();
    return apps && apps->hasEnabledApps();
}

QString AppController::brevanoStatsJson() const
{
    return CatalogueQmlContext::current().statsJson();
}

QString AppController::homepageNewsblogJson() const
{
    auto* config = CatalogueSessionQmlContext::current().remoteConfig();
    return config ? config->homepageNewsblog() : QString();
}

QAbstractItemModel* AppController::installedApps() const
{
    return discoveredApps;
}

QJsonArray AppController::activeInterfacesModel() const
{
    auto* interfaces = CatalogueQmlContext::current().networkInterfaces();
    return interfaces ? interfaces->activeInterfaces() : QJsonArray();
}

services::LastSessionData* AppController::lastSessionData() const
{
    return CatalogueQmlContext::current().lastSessionData();
}

bool AppController::startProxy()
{
    if (CatalogueQmlContext::current().startProxy())
        return true;
    setProxyRunning(false);
    postHideBlur();
    return false;
}

void AppController::startProxyAfterFrame(QQuickWindow* window)
{
    if (!window || !window->isExposed()) {
        startProxy();
        return;
    }
    // Whichever comes first starts it; the other finds it started.
    auto* gate = new QObject(this);
    const auto start = [this, gate, started = std::make_shared<bool>(false)] {
        if (std::exchange(*started, true))
            return;
        gate->deleteLater();
        startProxy();
    };
    // Not at the frame's scene: the start's work (some 40 ms of the kernel's socket tables) took
    // the processors the render thread and the software rasteriser were drawing the frame on.
    // Emitted on the render thread once the frame is on the screen: queued, to the GUI thread.
    connect(window, &QQuickWindow::frameSwapped, gate, start, Qt::QueuedConnection);
    QTimer::singleShot(timing.frameWait, gate, start);
    window->update();
}

void AppController::stopProxy()
{
    CatalogueQmlContext::current().stopProxy(true);
}

QString AppController::getDivertDriver()
{
    const auto driver = CatalogueQmlContext::current().divertDriver();
    return driver ? packetDriverName(*driver) : QString();
}

bool AppController::isWinpktfAvailable()
{
    auto* drivers = CatalogueQmlContext::current().packetDrivers();
    return drivers && drivers->isPacketDriverAvailable(DivertDriver::WinpkFilter);
}

bool AppController::isNfsdkAvailable()
{
    auto* drivers = CatalogueQmlContext::current().packetDrivers();
    return drivers && drivers->isPacketDriverAvailable(DivertDriver::NetFilter);
}

bool AppController::isWinDivertRunning()
{
    auto* drivers = CatalogueQmlContext::current().packetDrivers();
    if (!drivers)
        return false;
    drivers->detectConflictingDrivers(false);
    return drivers->winDivertPresent();
}

bool AppController::isDrWebFirewallRunning()
{
    auto* drivers = CatalogueQmlContext::current().packetDrivers();
    if (!drivers)
        return false;
    drivers->detectConflictingDrivers(false);
    return drivers->drWebPresent();
}

bool AppController::isShortcutsEnabled()
{
    return CatalogueQmlContext::current().isShortcutsEnabled();
}

bool AppController::debugBanners()
{
    return CatalogueQmlContext::current().debugBanners();
}

bool AppController::debugOverlay()
{
    return CatalogueQmlContext::current().debugOverlay();
}

qlonglong AppController::sessionDurationSeconds()
{
    return CatalogueQmlContext::current().sessionDurationSeconds();
}

QString AppController::getEventService()
{
    auto* events = CatalogueSessionQmlContext::current().eventService();
    return events ? events->address() : QString();
}

QString AppController::getPortalApiBaseUrl()
{
    return CatalogueQmlContext::current().portalApiBaseUrl();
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
