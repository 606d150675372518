// Bringing the client up: one-time initialisation, the (re)start of the client runtime, the
// signed-in session of a sign-in, and the small service operations these use (web-service
// endpoints, the connection total, the reboot check, the statistics request, the diagnostics
// reports).
#include "account/Account.h"
#include "account/SavedCredentials.h"
#include "analytics/AlertsReceiver.h"
#include "analytics/RemoteConfig.h"
#include "app/BrevanoApp.h"
#include "app/adapters/AppTweakControllers.h"
#include "app/adapters/ApplicationContexts.h"
#include "app/builtin/ServiceFactory.h"
#include "app/cli/CommandLineInterface.h"
#include "app/core/PostToMainThread.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "app/log/StartStages.h"
#include "app/services/AppUpdater.h"
#include "app/services/AppsModel.h"
#include "app/services/CommunityServersModel.h"
#include "app/services/Diagnostics.h"
#include "app/services/FastKeys.h"
#include "app/services/GameOverlay.h"
#include "app/services/GamePageNetworkInterfacesModel.h"
#include "app/services/LastSessionData.h"
#include "app/services/NetworkInterfacesModel.h"
#include "app/services/NetworkMapController.h"
#include "app/services/PacketDrivers.h"
#include "app/services/RecentApps.h"
#include "app/services/RemoteConfig.h"
#include "app/services/ShaperService.h"
#include "app/services/SystemTweaks.h"
#include "app/services/TrackEvents.h"
#include "app/storage/DiskStorage.h"
#include "monitoring/pingrule/PingProtocols.h"
#include "runtime/ClientBase.h"
#include "runtime/http/WebServiceContext.h"
#include "runtime/http/WsNetworkAccessManager.h"
#include "runtime/machine/SystemInformation.h"
#include "sysmon/LaunchChecks.h"
#include "sysmon/ProcTelemetry.h"
#include "sysmon/SysMonController.h"
#include "tweaks/FpsBoostController.h"

#include <libbrevano/api.h>
#include <libbrevano/network_map.h>

#include <win/NamedMutex.h>

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <climits>
#include <stdexcept>

namespace {

// Built-in texts of the program. They are placeholders that point at nothing public: a real
// deployment passes its addresses on the command line ("ws", "portalapi") and keeps keys in
// settings.
const QString defaultPortalApiUrl = QStringLiteral("https://127.0.0.1/portal-api");
const std::string stagingWebServiceAddress = "staging.brevano.invalid";
const QString defaultWebServiceUrl = QStringLiteral("https://127.0.0.1");
const QString portalPathViaWebService = QStringLiteral("/portal-api");
const QString statsPath = QStringLiteral("/stats/brief");
const QByteArray statsTokenHeader = QByteArrayLiteral("x-access-token");
const QByteArray statsClientHeader = QByteArrayLiteral("x-brevano-client");
const QByteArray statsClientValue = QByteArrayLiteral("brevano-desktop");

const std::wstring rebootRequiredMutex = L"Global\\Brevano_IsRebootRequired";
const QString rebootCheckProgram = QStringLiteral("brevano_reboot_required.exe");

// What the web service reports through the client runtime: alerts go to the login's receiver,
// the ends of the session to the application object, on the GUI thread.
ClientBase::ServiceEvents serviceEvents()
{
    ClientBase::ServiceEvents events;
    events.alertReceived = &AlertsReceiver::on_alert_received;
    events.authenticationExpired = [] {
        if (appInstance)
            postToMainThread(appInstance, [] { appInstance->onAuthenticationExpired(); });
    };
    events.passwordExpired = [] {
        if (appInstance)
            postToMainThread(appInstance, [] { appInstance->onPasswordExpired(); });
    };
    return events;
}

QString compactJson(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// One JSON value as compact text.
QString jsonText(const QJsonValue& value)
{
    const QByteArray array = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// A compact JSON object whose members keep the given order (QJsonObject sorts them).
QString orderedJson(const std::vector<std::pair<const char*, QJsonValue>>& members)
{
    QStringList parts;
    for (const auto& [name, value] : members)
        parts.append(jsonText(QString::fromLatin1(name)) + QLatin1Char(':') + jsonText(value));
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Every start counts once, whether or not a screen ever asks for the figure.
void countStart(DiskStorage& store)
{
    const int count = store.state.startCount.read().toInt();
    // A start the store refuses to count is simply not counted.
    if (count != INT_MAX && !store.state.startCount.write(count + 1))
        LOG(warning, "This start was not counted");
}

} // namespace

void BrevanoApp::init(DiskStorage* store)
{
    if (settingsStore)
        throw std::runtime_error("App already initialized");
    settingsStore = store;
    if (store)
        countStart(*store);

    if (hasCommandLineOption("print-memory-usage")) {
        memoryUsageTimer = new QTimer(this);
        memoryUsageTimer->setTimerType(Qt::PreciseTimer);
        connect(memoryUsageTimer, &QTimer::timeout, this, &BrevanoApp::printMemoryUsage);
        memoryUsageTimer->start(1000);
    }

    const std::string portalApi = commandLine ? commandLine->portalApi : std::string();
    portalApiUrl
        = portalApi.empty() ? defaultPortalApiUrl : QStringLiteral("https://") + QString::fromStdString(portalApi);

    // The areas reach the session through the application from now on.
    WebServiceContext::trustCertificateFileFromEnvironment();
    // An earlier init's PC boost controller uses the contexts this one replaces.
    delete fpsBoostController;
    fpsBoostController = nullptr;
    contexts = std::make_unique<ApplicationContexts>(*this);

    diagnostics = factory->createDiagnostics();
    trackEvents = factory->createTrackEvents();
    systemTweaks = factory->createSystemTweaks();
    // The PC boost page's controller acts from the start: its priority tweaker raises a game's
    // process on its first proxied connection and restores it after the last.
    fpsBoostController = new FpsBoostController(contexts->fpsBoost, FpsBoostController::Backends::system(), this);
    startTweakControllers(*this);
    if (!(appsModel = factory->createAppsModel(this)))
        noteMissing("AppsModel");
    if (!(gameOverlay = factory->createGameOverlay(this)))
        noteMissing("GameOverlay");
    if (!(recentApps = factory->createRecentApps(this)))
        noteMissing("RecentApps");
    if (!(lastSessionData = factory->createLastSessionData(this)))
        noteMissing("LastSessionData");
    // The machine's figures for the home page; off until the user switches the monitor on.
    SysMonController::Environment machine;
    if (systemTweaks)
        machine.perfCountersDisabled = [tweaks = systemTweaks] { return tweaks->windowsPerfCountersDisabled(); };
    machine.virtualMachine = [] { return isVirtualMachine(); };
    machine.uiAccess = hasUiAccess;
    machine.overlay = gameOverlay;
    sysMonController = new SysMonController(
        std::make_unique<ProcTelemetry>(), store ? &store->sysMonitor.isEnabled : nullptr, std::move(machine), this);
    if (!(communityServersModel = factory->createCommunityServersModel(this)))
        noteMissing("CommunityServersModel");
    if (!(networkInterfaces = factory->createNetworkInterfacesModel(this)))
        noteMissing("NetworkInterfacesModel");
    else if (!(gamePageNetworkInterfaces = factory->createGamePageNetworkInterfacesModel(this, *networkInterfaces)))
        noteMissing("GamePageNetworkInterfacesModel");
    if (!(networkMapController = factory->createNetworkMapController(this, contexts->routes)))
        noteMissing("NetworkMapController");
    else
        connect(this, &BrevanoApp::startNetworkMapAfterLogin, networkMapController,
            &services::NetworkMapController::runInitialPing);

    installSocketCallbacks();

    packetDrivers = factory->createPacketDrivers();
    if (packetDrivers) {
        packetDrivers->detectConflictingDrivers(false);
        packetDrivers->checkPacketDrivers();
    } else {
        noteMissing("Packet-driver detection");
    }

    multiInternetEnabled = settingsStore && settingsStore->replication.isEnabled.read().toBool();
    if (getDivertDriver() != DivertDriver::NetFilter)
        multiInternetEnabled = false;

    connect(this, &BrevanoApp::divertDriverChanged, this, &BrevanoApp::onDivertDriverChanged);

    staging = commandLine && commandLine->ws == stagingWebServiceAddress;

    // On the event loop's first pass, unless the start brings it forward (startNow).
    startBegun = false;
    QTimer::singleShot(0, this, [this] { startNow(); });
}

void BrevanoApp::startNow()
{
    if (startBegun)
        return;
    startBegun = true;
    // The update check and the client runtime run side by side: nothing the first screen shows
    // waits for the check, and an update it finds shows over whatever screen is up by then.
    startUpdateCheck();
    start(true);
}

void BrevanoApp::startUpdateCheck()
{
    if (hasCommandLineOption("skip-update") || hasCommandLineOption("debug-banners"))
        return;
    if (!appUpdater)
        appUpdater = factory->createAppUpdater(this);
    if (!appUpdater) {
        noteMissing("AppUpdater");
        return;
    }
    Q_EMIT checkUpdates(false);
    updateCheckRunning = true;
    startstages::note("update check asked");
    connect(
        appUpdater, &services::AppUpdater::updates_checked, appUpdater,
        [this](const std::optional<services::AppUpdaterResponse>& response) { onUpdatesChecked(response); },
        Qt::DirectConnection);
    // A failed update (download, package check or installer start) leaves the program as a failed
    // check does: once its dialog is up, the program goes on without the update.
    connect(appUpdater, &services::AppUpdater::package_download_finished, this, [this](bool succeeded) {
        if (succeeded || quitRequested)
            return;
        LOG(warning, "[AppUpdater] The update failed; going on without it");
        Q_EMIT checkUpdates(true);
    });
    appUpdater->check_updates();
}

void BrevanoApp::onUpdatesChecked(const std::optional<services::AppUpdaterResponse>& response)
{
    // The updater's thread: everything else happens on the GUI thread.
    const bool newVersion = response.has_value();
    startstages::note("update check answered");
    QTimer::singleShot(0, this, [this, newVersion] {
        updateCheckRunning = false;
        if (quitRequested) {
            QCoreApplication::quit();
            return;
        }
        // An update goes on by itself (download, install, close), shown over the screens.
        if (!newVersion)
            Q_EMIT checkUpdates(true);
    });
}

void BrevanoApp::start(bool firstStart)
{
    try {
        if (settingsStore)
            settingsStore->stopCachingCredentials();

        clientBase = std::make_shared<ClientBase>(serviceEvents(), timing.runtime);
        clientBase->setGiveUpHandler([this, runtime = std::weak_ptr<ClientBase>(clientBase)] {
            postToMainThread(this, [this, runtime] { onClientRuntimeGaveUp(runtime.lock()); });
        });
        if (!commandLine || !clientBase->init(*commandLine))
            throw std::runtime_error("Cannot initialize client base");
        auto api = clientBase->api;
        clientBase->runAndWait([this, api] { applyRoutingSettings(api); });
        // After a logout the user signs in by hand, later than the service keeps a connection.
        if (firstStart)
            connectToWebServicesAhead(*api);
    } catch (const std::exception& e) {
        // Raised inside the event loop: end the program in order instead of letting the
        // exception cross Qt's event delivery.
        LOG(error, e.what(), true);
        if (clientBase) {
            clientBase->stop();
            clientBase.reset();
        }
        QCoreApplication::exit(1);
        return;
    }

    const auto [upper, lower] = loadPingProtocols(settingsStore);
    libbrevano::UpperPingProtocols::m_user_protocols.exchange(upper);
    libbrevano::LowerPingProtocols::m_user_protocols.exchange(lower);

    // The old object's end gives the user's keys back before the new one applies the choice.
    std::shared_ptr<services::FastKeys> made = factory->createFastKeys();
    {
        std::shared_ptr<services::FastKeys> leaving;
        {
            std::lock_guard lock(fastKeysMutex);
            leaving = std::exchange(fastKeys, made);
        }
    }
    if (made) {
        if (settingsStore && settingsStore->general.quickKeys.read().toBool())
            made->enable();
        else
            made->disable();
    } else {
        noteMissing("FastKeys");
    }

    if (diagnostics && diagnostics->isActive()) {
        const auto driver = getDivertDriver();
        report(QStringLiteral("redir_drivers"),
            orderedJson({ { "current_driver", driver ? packetDriverName(*driver) : QString() },
                { "winpktfilter_available",
                    packetDrivers && packetDrivers->isPacketDriverAvailable(DivertDriver::WinpkFilter) },
                { "nfsdk_available",
                    packetDrivers && packetDrivers->isPacketDriverAvailable(DivertDriver::NetFilter) } }));
        reportConfig();
    }

    trafficShaper = factory->createTrafficShaper();
    if (!trafficShaper)
        noteMissing("TrafficShaper");
    if (contexts)
        contexts->proxy.setTrafficShaper(trafficShaper);
    if (getDivertDriver() == DivertDriver::NetFilter && packetDrivers && trafficShaper) {
        packetDrivers->detectConflictingDrivers(false);
        if (packetDrivers->drWebPresent() && trafficShaper->isEnabled()) {
            LOG(info, "[TrafficShaper] Disable to prevent Dr.Web conflict");
            trafficShaper->setEnabled(false);
            Q_EMIT ErrorInterface::instance()->trafficShaperDisabledForDrWebConfict();
        }
    }

    Q_EMIT trafficShaperLoaded();
    if (firstStart)
        Q_EMIT started();
    else
        Q_EMIT restarted();
    clientStarted = true;
    setStatus(AppStatus::Started);
    startstages::note("client runtime started");
}

void BrevanoApp::connectToWebServicesAhead(const libbrevano::API& api)
{
    // The sign-in finds out which of these answers best, and the remote configuration, which the
    // sign-in's network map waits for, is asked there: a connection made now, beside the
    // engine's load, is one it need not make while the first screens draw. Idle for long (a user
    // who signs in by hand), the service closes it and the request makes its own again.
    QStringList addresses;
    for (const auto& endpoint : api.web_service->get_endpoints__threadsafe())
        addresses << QStringLiteral("https://%1:%2").arg(QString::fromStdString(endpoint.host)).arg(endpoint.port);
    if (auto* network = networkAccessManager())
        WebServiceContext::connectAhead(*network, addresses);
}

void BrevanoApp::applyRoutingSettings(std::shared_ptr<libbrevano::API> api)
{
    // The I/O thread: the store serialises its own access.
    auto* store = settingsStore;
    if (!store || !api)
        return;
    api->set_multibridge_routes(store->routes.dualBridge.read().toBool());
    api->set_high_udp_ports(store->routes.highUdpPorts.read().toBool());
    api->set_qualitative_socket_qos(store->routes.highQos.read().toBool());
    api->set_background_routes_update(store->routes.realtimeOptimization.read().toBool());
    if (auto filter = api->get_background_ping_smart_optimization_filter__threadsafe())
        filter->m_enabled.store(store->routes.smartOptimization2.read().toBool());
}

void BrevanoApp::startAfterLogin(const QString& id)
{
    if (session) {
        LOG(warning, "A sign-in succeeded while the previous one was still open: closing that one first");
        session.reset();
    }
    session = std::make_unique<SignedInSession>(id, std::move(signInRuleMonitor), std::move(signInRemoteConfig));
    session->open(*this, *factory);
    loadTotalConnections();
    if (!statsRequested)
        requestStats();
    Q_EMIT loggedIn();
}

void BrevanoApp::requestStats()
{
    // Without an endpoint the request could only fail; the next login tries again.
    if (endpoints.isEmpty()) {
        LOG(warning, "Service statistics not requested: no web-service endpoint is known");
        return;
    }
    statsRequested = true;
    auto* manager = new WsNetworkAccessManager("Stats", this);
    connect(manager, &WsNetworkAccessManager::finished, this, &BrevanoApp::onStatsReply);
    QNetworkRequest request;
    const QString token = settingsStore ? settingsStore->state.statsAccessToken.read().toString() : QString();
    request.setRawHeader(statsTokenHeader, token.toUtf8());
    request.setRawHeader(statsClientHeader, statsClientValue);
    manager->get(request, statsPath);
}

void BrevanoApp::onStatsReply(QNetworkReply* reply)
{
    reply->deleteLater();
    if (auto* manager = qobject_cast<WsNetworkAccessManager*>(sender()))
        manager->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        LOG(error, "Cannot get brevano stats: " + reply->errorString().toStdString());
        return;
    }
    statsJson = QString::fromUtf8(reply->readAll());
    Q_EMIT brevanoStatsJsonChanged(statsJson);
}

void BrevanoApp::reportConfig()
{
    if (!diagnostics || !diagnostics->isActive())
        return;
    std::vector<std::pair<const char*, QJsonValue>> config { { "high_udp_ports",
        settingsStore && settingsStore->routes.highUdpPorts.read().toBool() } };
    if (systemTweaks) {
        config.push_back({ "win_perf_counters", !systemTweaks->windowsPerfCountersDisabled() });
        config.push_back({ "ntfs_last_access", !systemTweaks->ntfsLastAccessDisabled() });
        config.push_back({ "win_update_delivery_optimiz", systemTweaks->deliveryOptimizationDisabled() });
    } else {
        noteMissing("System tweak probes");
    }
    report(QStringLiteral("config"), orderedJson(config));
}

void BrevanoApp::logout(bool flushCredentials)
{
    if (account && account->userId != 0) {
        saveTotalConnections();
        sendTrackEvent(static_cast<int>(services::TrackEvent::LOGOUT_SUCCESS),
            { { QStringLiteral("total_connections_id"), totalConnectionsKey() },
                // A number the schema's unsigned entry takes (Int, UInt or Double), whole beyond 32 bits.
                { QStringLiteral("total_connections"), static_cast<double>(totalConnections) } });
        if (auto* edge = sessionMetricEdge())
            edge->flush();
    }
    if (flushCredentials && settingsStore) {
        // Each is tried even when another is refused; the user is signed out all the same, and
        // reads what stays on the computer.
        switch (eraseSavedSecrets(settingsStore, SavedCredentials::AllSecrets)) {
        case SecretsErasure::Erased: break;
        case SecretsErasure::Withdrawn:
            LOG(warning, "Signed out; saved sign-in data the store would not erase is withdrawn");
            ErrorInterface::instance()->showDialog(tr("Signed out"),
                tr("Your saved sign-in could not be removed from this computer. Brevano will not use it, and "
                   "removes it the next time it starts."),
                DialogSeverity::Warning, QString(), QString(), false);
            break;
        case SecretsErasure::Kept:
            LOG(warning, "Signed out, but some saved sign-in data could not be erased");
            ErrorInterface::instance()->showDialog(tr("Signed out"),
                tr("Your saved sign-in could not be removed from this computer, so Brevano may sign you in with "
                   "it the next time it starts. Sign out again to retry."),
                DialogSeverity::Warning, QString(), QString(), false);
            break;
        }
    }
    stopAll(false);
}

QString BrevanoApp::totalConnectionsKey() const
{
    if (!account)
        return {};
    return QStringLiteral("%1@%2").arg(account->userId).arg(QString::fromStdString(account->hardwareId));
}

void BrevanoApp::loadTotalConnections()
{
    totalConnections = 0;
    if (!settingsStore || !account)
        return;
    const auto document = QJsonDocument::fromJson(settingsStore->state.totalConnectionsJson.read().toString().toUtf8());
    const auto value = document.object().value(totalConnectionsKey());
    if (document.isObject() && value.isDouble() && value.toInteger() > 0)
        totalConnections = static_cast<std::uint64_t>(value.toInteger());
}

void BrevanoApp::saveTotalConnections()
{
    if (totalConnections == 0 || !settingsStore || !account)
        return;
    const auto document = QJsonDocument::fromJson(settingsStore->state.totalConnectionsJson.read().toString().toUtf8());
    QJsonObject object = document.isObject() ? document.object() : QJsonObject();
    object.insert(totalConnectionsKey(), static_cast<qint64>(totalConnections));
    // Not kept, the total goes on from the last stored one at the next start.
    if (!settingsStore->state.totalConnectionsJson.write(compactJson(object)))
        LOG(warning, "The total of connections was not stored");
}

void BrevanoApp::setWebServices(const std::vector<std::pair<QString, quint16>>& services)
{
    QStringList list;
    for (const auto& [host, port] : services)
        list.append(QStringLiteral("https://%1:%2").arg(host).arg(port));
    endpoints = list;
    ensureRemoteConfig();
}

void BrevanoApp::ensureRemoteConfig()
{
    if (sessionRemoteConfig() || endpoints.isEmpty())
        return;
    auto& slot = session ? session->remoteConfig : signInRemoteConfig;
    slot.reset(factory->createRemoteConfig(this));
    if (!slot) {
        noteMissing("RemoteConfig");
        return;
    }
    auto* config = slot.get();
    connect(config, &services::RemoteConfig::requestFinished, this, [this, config] {
        const QString key = config->recaptchaSiteKey();
        // Only a copy for a start without the service; this run uses the key fetched.
        if (!key.isEmpty() && settingsStore && !settingsStore->state.recaptchaSiteKey.write(key))
            LOG(warning, "The reCAPTCHA key was not stored");
        report(QStringLiteral("remote_config"),
            QString::fromUtf8(QJsonDocument(config->diagnosticsReport()).toJson(QJsonDocument::Compact)));
        if (const auto* received = qobject_cast<::RemoteConfig*>(config); received && contexts)
            contexts->capture.setRemoteConfig(received->values());
        if (contexts)
            contexts->catalogue.setRedirectLoginApps(
                std::make_shared<const std::vector<std::int32_t>>(config->redirectLoginApps()));
    });
    config->fetch();
}

QString BrevanoApp::webServiceAddress() const
{
    return endpoints.isEmpty() ? defaultWebServiceUrl : endpoints.first();
}

bool BrevanoApp::webServiceOnThisMachine() const
{
    return QHostAddress(QUrl(webServiceAddress()).host()).isLoopback();
}

void BrevanoApp::webServiceHostPort(QString& host, int& port) const
{
    const QUrl url(webServiceAddress());
    host = url.host(QUrl::FullyDecoded);
    port = url.port(443);
}

bool BrevanoApp::isPortalApiViaWsCdn() const
{
    if (const auto* config = sessionRemoteConfig(); config && config->hasValidAnswer())
        return config->portalApiRequestsViaWsCdn();
    return true;
}

QString BrevanoApp::getPortalApiBaseUrl() const
{
    return isPortalApiViaWsCdn() ? webServiceAddress() + portalPathViaWebService : portalApiUrl;
}

QString BrevanoApp::recaptchaSiteKey() const
{
    if (const auto* config = sessionRemoteConfig()) {
        const QString key = config->recaptchaSiteKey();
        if (!key.isEmpty())
            return key;
    }
    if (!settingsStore)
        return {};
    const QString stored = settingsStore->state.recaptchaSiteKey.read().toString();
    if (!stored.isEmpty())
        return stored;
    auto& fallback = staging ? settingsStore->signIn.recaptchaSiteKeyFallbackStaging
                             : settingsStore->signIn.recaptchaSiteKeyFallback;
    return fallback.read().toString();
}

bool BrevanoApp::isRebootRequired()
{
    if (rebootRequiredKnown)
        return rebootRequired;
    // The check program holds the lock while a restart is pending; taking it ourselves means
    // nobody holds it.
    win::NamedMutex probe(rebootRequiredMutex);
    rebootRequired = !probe.created();
    rebootRequiredKnown = true;
    return rebootRequired;
}

bool BrevanoApp::checkRebootRequired()
{
    if (isRebootRequired())
        return true;
    rebootRequiredKnown = false;
    if (!systemTweaks) {
        noteMissing("System shell execution");
        return false;
    }
    return systemTweaks->shellExecute(rebootCheckProgram, QString(), true);
}

void BrevanoApp::sendTrackEvent(int event, const QVariantMap& properties)
{
    if (trackEvents)
        trackEvents->sendTrackEvent(static_cast<services::TrackEvent>(event), properties);
    else
        noteMissing("Analytics events");
}
