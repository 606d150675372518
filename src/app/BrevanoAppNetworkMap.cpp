// The middle of a login: the network map, the apps registry and the remote content are built,
// the apps load on the thread pool, the multi-internet interfaces and the remote configuration
// are awaited, and the initial route ping brings the application to "running".
//
// Every step posted or connected for one login carries the login's session generation and does
// nothing once that login has ended.
#include "app/BrevanoApp.h"
#include "app/builtin/ServiceFactory.h"
#include "app/core/PostToMainThread.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "app/log/StartStages.h"
#include "app/services/AppsModel.h"
#include "app/services/CommunityServersModel.h"
#include "app/services/DnsOverride.h"
#include "app/services/GameOverlay.h"
#include "app/services/IconCache.h"
#include "app/services/LastSessionData.h"
#include "app/services/NetworkInterfacesModel.h"
#include "app/services/NetworkMapController.h"
#include "app/services/RecentApps.h"
#include "app/services/RemoteBanners.h"
#include "app/services/RemoteConfig.h"
#include "app/services/RemoteSurveys.h"
#include "app/services/SystemTweaks.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "routes/network/NetworkMap.h"
#include "runtime/ClientBase.h"
#include "runtime/RoutingQuestions.h"

#include <libbrevano/network_map.h>

#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

bool isEnding(AppStatus status)
{
    return status == AppStatus::DoLogout || status == AppStatus::Logout;
}

} // namespace

bool BrevanoApp::startNetworkMap(QSharedPointer<InitialData> initialData)
{
    startstages::note("network map asked");
    if (!session) {
        LOG(warning, "The network map starts only for a signed-in user");
        return false;
    }
    if (session->networkMap || !initialData)
        return false;
    const quint64 generation = ++sessionGeneration;
    awaitingInitialMap = false;

    datacenterLocations = std::move(initialData->cities);
    initialData->cities.clear();
    // The controller lives as long as the application, past every snapshot.
    auto* controller = networkMapController;
    session->networkMap
        = networkMapOf(*initialData, routesQueryOf(clientBase), pingQuestionsOf(clientBase, [controller] {
              return controller ? std::optional<BREVANO_CONTINENT>(controller->analyzedContinents()) : std::nullopt;
          }));

    session->appsRegistry.reset(new AppsRegistry(this));
    auto* appsRegistry = session->appsRegistry.get();
    AppsRegistry::setCurrent(appsRegistry);
    connect(appsRegistry, &AppsRegistry::error_occurred, this,
        [this](const QString& text) { showError(QStringLiteral("Apps registry error"), text); });
    connect(appsRegistry, &AppsRegistry::app_region_not_found, this, &BrevanoApp::onAppRegionNotFound);
    connect(appsRegistry, &AppsRegistry::app_asia_automatic_fs_continent, this, [] {
        LOG(info, "Detected at least one app configured in automatic FS mode with Asia continent");
        Q_EMIT ErrorInterface::instance()->displayAsiaAutomaticFSDialog();
    });
    connect(appsRegistry, &AppsRegistry::app_community_server_not_found, this, [](App* app, const std::string& csName) {
        LOG(info, makeFormat("Community server '%1%' removed for app #%2%") % csName % app->m_id);
        Q_EMIT ErrorInterface::instance()->displayCustomServerRemoved(
            static_cast<int>(app->m_id), app->m_name, app->m_category, QString::fromStdString(csName));
    });

    session->iconCache.reset(factory->createIconCache(this));
    auto* iconCache = session->iconCache.get();
    if (iconCache)
        connect(iconCache, &services::IconCache::icon_cache_completed, this, &BrevanoApp::on_icon_cache_completed);
    else
        noteMissing("IconCache");

    networkMapRunning = true;

    ensureRemoteConfig();
    if (auto* remoteConfig = sessionRemoteConfig()) {
        auto received = [this, generation] {
            if (generation == sessionGeneration)
                onRemoteConfigReceived();
        };
        connect(remoteConfig, &services::RemoteConfig::requestFinished, this, received);
        connect(remoteConfig, &services::RemoteConfig::errorOccurred, this, received);
        if (remoteConfig->completedOnce())
            onRemoteConfigReceived();
        else
            remoteConfigPending = true;
    } else {
        LOG(warning, "RemoteConfig not requested (no WS endpoints), proceeding without it");
        remoteConfigPending = false;
    }

    session->remoteBanners.reset(factory->createRemoteBanners(this));
    if (auto* banners = session->remoteBanners.get()) {
        auto store = [this, banners] {
            const QString text = banners->bannersJson();
            // Only a copy for a start without the service; the banners shown are the fetched ones.
            if (!text.isEmpty() && settingsStore && !settingsStore->state.remoteBanners.write(text))
                LOG(warning, "[RemoteBanners] The copy of the banners was not stored");
        };
        connect(banners, &services::RemoteBanners::requestFinished, this, store);
        connect(banners, &services::RemoteBanners::errorOccurred, this, store);
        banners->fetch();
    } else {
        noteMissing("RemoteBanners");
    }

    session->remoteSurveys.reset(factory->createRemoteSurveys(this));
    if (auto* remoteSurveys = session->remoteSurveys.get()) {
        connect(remoteSurveys, &services::RemoteSurveys::requestFinished, this, &BrevanoApp::remoteSurveysReady);
        connect(remoteSurveys, &services::RemoteSurveys::errorOccurred, this, &BrevanoApp::remoteSurveysReady);
        remoteSurveys->fetch();
    } else {
        noteMissing("RemoteSurveys");
    }

    // The task reads the store and parses every app's rules; its links only post to the GUI
    // thread, so the GUI thread may block on the chain without a deadlock.
    QPointer<services::IconCache> cache = iconCache;
    if (!appsTaskPool)
        appsTaskPool = std::make_unique<QThreadPool>();
    // What follows the parsing runs in the task itself: Qt 6.4 may run a continuation attached to
    // a future that is finishing on another thread twice, which crashed the program.
    networkMapTask = QtConcurrent::run(appsTaskPool.get(),
        [this, guard = taskGuard, initialData, cache, client = clientBase, map = session->networkMap, generation] {
            auto appsData = std::make_shared<AppsData>();
            try {
                *appsData = prepareAppsData(*initialData);
                if (cache)
                    cache->load_cached_paths(*initialData);
            } catch (const std::exception& e) {
                LOG(error, std::string("Cannot prepare the apps data: ") + e.what());
            }
            std::lock_guard lock(guard->mutex);
            if (!guard->appAlive)
                return;
            postToMainThread(
                this, [this, appsData, initialData, generation] { onAppsLoaded(appsData, initialData, generation); });
            if (appInstance && !isEnding(status.load()))
                postToMainThread(this, [this, generation] { onNetworkMapChainEnded(generation); });
        });

    session->iconCache.get_deleter().task = networkMapTask;
    setStatus(AppStatus::LoadingApps);
    return true;
}

void BrevanoApp::onNetworkMapChainEnded(quint64 generation)
{
    if (generation != sessionGeneration || isEnding(status.load()))
        return;
    networkMapRunning = false;
    if (stopInProgress && logoutPending) {
        logoutPending = false;
        completeLogout();
    }
}

void BrevanoApp::onAppsLoaded(
    std::shared_ptr<AppsData> appsData, QSharedPointer<InitialData> initialData, quint64 generation)
{
    // A step of a login that has ended: its registry and cache are gone.
    if (generation != sessionGeneration || isEnding(status.load()) || !sessionAppsRegistry())
        return;
    auto* appsRegistry = sessionAppsRegistry();
    if (auto* iconCache = getIconCache())
        iconCache->update_icons(*initialData);
    if (!debugBanners()) {
        appsRegistry->loadApps(appsData->factory, *initialData, appsData->stored);
        if (quitRequested || isEnding(status.load()))
            return;
        if (recentApps)
            recentApps->load();
        if (lastSessionData)
            lastSessionData->load();
        loadLastConnectionStartedEvents();
        for (App* app : std::as_const(appsRegistry->apps)) {
            app->collect_cdn_rules(session->domainNameServer.server);
            connect(app, &App::enabled, this, [this, app] { onAppEnabledChanged(app); });
            connect(app, &App::disabled, this, [this, app] { onAppEnabledChanged(app); });
            connect(app, &App::session_started, this, [this, app] { onAppSessionStarted(app); });
        }
        if (appsModel)
            appsModel->loadApps(appsRegistry);
        if (communityServersModel)
            communityServersModel->loadServers(appsRegistry);
    }
    Q_EMIT appsLoaded();
    startstages::note("apps loaded");

    if (systemTweaks) {
        try {
            if (systemTweaks->isWindows10OrLater() && systemTweaks->deliveryOptimizationDisabled()) {
                showInfo(tr("Windows Update Settings"),
                    tr("Delivery Optimization for Windows Updates using Peer-to-Peer mechanism may break a game "
                       "connection. This mechanism will be disabled. Only Microsoft's servers will be used instead."));
                systemTweaks->disableDeliveryOptimization();
            }
        } catch (const std::exception& e) {
            LOG(error, std::string("Cannot disable Windows Update Delivery Optimization: ") + e.what());
        }
    }

    bool waitForInterfaces = false;
    if (enableMultiInternet()) {
        LOG(info, "Waiting for multi-internet interfaces discovery to finish...");
        setStatus(AppStatus::DiscoverNetworkInterfaces);
        waitForInterfaces = networkInterfaces && !networkInterfaces->interfacesApplied();
    }
    if (!networkInterfaces) {
        waitRemoteConfig();
        return;
    }
    networkInterfaces->setRoutePingAllowed(false);
    if (waitForInterfaces) {
        // Removed by the logout as well, so it never fires into the next login.
        interfacesAppliedConnection = connect(
            networkInterfaces, &services::NetworkInterfacesModel::miInterfacesApplied, this,
            [this, generation] {
                if (generation == sessionGeneration)
                    waitRemoteConfig();
            },
            Qt::SingleShotConnection);
        // A discovery that never ends must not hold the login in its status for good.
        QTimer::singleShot(timing.interfacesWait, this, [this, generation] {
            if (generation != sessionGeneration || !QObject::disconnect(interfacesAppliedConnection))
                return;
            LOG(warning, "Multi-internet interfaces were not applied in time; the network map starts without them");
            waitRemoteConfig();
        });
        networkInterfaces->startMonitoring();
    } else {
        networkInterfaces->startMonitoring();
        waitRemoteConfig();
    }
}

void BrevanoApp::waitRemoteConfig()
{
    if (!remoteConfigPending) {
        runNetworkMap();
        return;
    }
    LOG(info, "Waiting for remote config...");
    setStatus(AppStatus::WaitingRemoteConfig);
}

void BrevanoApp::onRemoteConfigReceived()
{
    startstages::note("remote configuration received");
    remoteConfigPending = false;
    if (session && !session->dnsOverride) {
        session->dnsOverride.reset(factory->createDnsOverride(this));
        if (!session->dnsOverride)
            noteMissing("DnsOverride");
    }
    if (status.load() == AppStatus::WaitingRemoteConfig)
        runNetworkMap();
}

void BrevanoApp::runNetworkMap()
{
    if (quitRequested) {
        LOG(debug, "Not running the network map, as app is closing");
        return;
    }
    awaitingInitialMap = true;
    // The sign-in's view moves to the loading screen in its handler, which makes that screen.
    Q_EMIT startNetworkMapAfterLogin();
    startstages::note("loading screen made");
    if (!networkMapController) {
        noteMissing("NetworkMapController");
        onInitialNetworkMapDone(false);
    }
    // The ping may have ended before the signal returned; the status then already says so.
    if (awaitingInitialMap)
        setStatus(AppStatus::NetworkMap);
    if (auto* remoteConfig = sessionRemoteConfig(); remoteConfig && remoteConfig->hasValidAnswer()) {
        if (gameOverlay)
            gameOverlay->loadSupportedApps(sessionAppsRegistry(), remoteConfig);
    } else {
        LOG(warning, "Getting the remote config failed, the overlay will be unvailable");
    }
}

void BrevanoApp::onInitialNetworkMapDone(bool success)
{
    startstages::note("network map done");
    LOG(debug, "On initial network map done...");
    if (!awaitingInitialMap || isEnding(status.load()))
        return;
    awaitingInitialMap = false;
    const auto* appsRegistry = sessionAppsRegistry();
    const auto networkMap = sessionNetworkMap();
    if (success && appsRegistry && networkMap) {
        for (App* app : std::as_const(appsRegistry->apps)) {
            if (!app->is_enabled() || !app->is_static_fs_unavailable())
                continue;
            const auto id = app->static_fs_id();
            const auto server = id ? networkMap->finalServer(*id) : nullptr;
            if (!server)
                continue;
            LOG(info, makeFormat("FS '%1%' unavailable for app #%2%") % server->name.toStdString() % app->m_id);
            if (session)
                session->unreachableChoices.try_emplace(static_cast<std::uint32_t>(app->m_id), false);
            Q_EMIT ErrorInterface::instance()->displayFsUnavailable(static_cast<int>(app->m_id), app->m_name,
                app->m_category, server->name, QString::fromStdString(server->country_code));
        }
    }
    if (networkInterfaces)
        networkInterfaces->setRoutePingAllowed(true);
    setStatus(AppStatus::Running);
    watchService();
}
