#include "app/builtin/BuiltInServices.h"

#include "account/Account.h"
#include "analytics/AppUpdater.h"
#include "analytics/EventService.h"
#include "analytics/MetricEdge.h"
#include "analytics/RemoteBanners.h"
#include "analytics/RemoteConfig.h"
#include "analytics/RemoteSurveys.h"
#include "analytics/TrackManager.h"
#include "analytics/UserMessagesReceiver.h"
#include "app/BrevanoApp.h"
#include "app/Socket.h"
#include "app/adapters/AppInterfacesContext.h"
#include "app/builtin/ForegroundGameOverlay.h"
#include "app/builtin/HotKeyTunnelKick.h"
#include "app/builtin/SystemZombieConnCloser.h"
#include "app/cli/CommandLineInterface.h"
#include "app/language/Languages.h"
#include "app/log/Log.h"
#include "app/qml/BlurInterface.h"
#include "app/services/DnsOverride.h"
#include "app/services/PacketDrivers.h"
#include "app/services/RemoteConfig.h"
#include "app/services/SystemTweaks.h"
#include "app/services/TrackEvents.h"
#include "app/storage/DiskStorage.h"
#include "capture/PacketDriverChecks.h"
#include "capture/WinpkFilterThread.h"
#include "catalogue/App.h"
#include "catalogue/AppsModel.h"
#include "catalogue/LastSessionData.h"
#include "catalogue/RecentApps.h"
#include "catalogue/icons/IconCache.h"
#include "diagnostics/collector/Diagnostics.h"
#include "interfaces/NetworkInterfacesModel.h"
#include "monitoring/connection/Connection.h"
#include "monitoring/pingmonitor/PingMonitor.h"
#include "monitoring/report/ConnectionReport.h"
#include "monitoring/views/ConnectionsModel.h"
#include "proxy/Proxy.h"
#include "routes/NetworkMapController.h"
#include "routes/community/CommunityServersModel.h"
#include "routes/gamepage/GamePageNetworkInterfacesModel.h"
#include "runtime/ClientBase.h"
#include "shaper/FlowControl.h"
#include "shaper/TrafficShaper.h"
#include "tweaks/ServiceTweaks.h"
#include "tweaks/SystemFastKeys.h"
#include "tweaks/WindowsTweaks.h"
#include "tweaks/processes/ProcessUtilities.h"
#include <QWindow>

#include <libbrevano/api.h>
#include <nfapi/capture.h>

#include <boost/asio/io_context.hpp>

#include <QProcess>

#include <iostream>

namespace services {

namespace {

// What the redirection drivers look like on this machine, probed for real: NetFilter when its
// stand-in is built in and could listen for captured programs now, as the driver service would
// run; WinpkFilter when the frame driver stand-in is loaded under its instance name; the other
// vendors' drivers as the stand-in store records them.
class BuiltInPacketDrivers : public PacketDrivers {
public:
    BuiltInPacketDrivers()
        : checks([] {
            auto probes = PacketDriverChecks::standInProbes();
            probes.nfsdkRunning = [](std::string& reason) {
                reason = "the driver stand-in is not part of this build";
                return netFilterStandInBuilt() && nfapi::captureSocketAvailable(reason);
            };
            return probes;
        }())
    {
    }
    void checkPacketDrivers() override { checks.checkPacketDrivers(); }
    bool isPacketDriverAvailable(DivertDriver driver) override { return checks.isPacketDriverAvailable(driver); }
    bool isWinpkfDriverLoaded(bool honourPendingRestart) override
    {
        return checks.isWinpkfDriverLoaded(honourPendingRestart);
    }
    void detectConflictingDrivers(bool force) override { checks.detectConflictingDrivers(force); }
    bool drWebPresent() const override { return checks.isDrWebFilterDetected(); }
    bool winDivertPresent() const override { return checks.isWinDivertDetected(); }

private:
    mutable PacketDriverChecks checks;
};

// Native code's analytics events take the same road as QML's.
class BuiltInTrackEvents : public TrackEvents {
public:
    void sendTrackEvent(TrackEvent event, const QVariantMap& properties) override
    {
        ::sendTrackEvent(event, properties);
    }
};

} // namespace

AppsModel* BuiltInServices::createAppsModel(QObject* parent)
{
    return new ::AppsModel(parent);
}

RecentApps* BuiltInServices::createRecentApps(QObject* parent)
{
    return new ::RecentApps(parent);
}

CommunityServersModel* BuiltInServices::createCommunityServersModel(QObject* parent)
{
    auto* app = qobject_cast<BrevanoApp*>(parent);
    return new ::CommunityServersModel(app ? app->storage() : nullptr, parent);
}

LastSessionData* BuiltInServices::createLastSessionData(QObject* parent)
{
    return new ::LastSessionData(parent);
}

NetworkMapController* BuiltInServices::createNetworkMapController(QObject* parent, RoutesContext& routes)
{
    return new ::NetworkMapController(routes, parent);
}

NetworkInterfacesModel* BuiltInServices::createNetworkInterfacesModel(QObject* parent)
{
    auto* app = qobject_cast<BrevanoApp*>(parent);
    if (!app)
        return nullptr;
    return new ::NetworkInterfacesModel(std::make_unique<AppInterfacesContext>(*app), parent);
}

GamePageNetworkInterfacesModel* BuiltInServices::createGamePageNetworkInterfacesModel(
    QObject* parent, NetworkInterfacesModel& source)
{
    return new ::GamePageNetworkInterfacesModel(source, parent);
}

std::shared_ptr<Diagnostics> BuiltInServices::createDiagnostics()
{
    if (!::Diagnostics::exists())
        return nullptr;
    return ::Diagnostics::instance();
}

std::shared_ptr<PacketDrivers> BuiltInServices::createPacketDrivers()
{
    return std::make_shared<BuiltInPacketDrivers>();
}

std::shared_ptr<FastKeys> BuiltInServices::createFastKeys()
{
    return std::make_shared<SystemFastKeys>();
}

std::shared_ptr<ShaperService> BuiltInServices::createTrafficShaper()
{
    const auto runtime = appInstance ? appInstance->clientBase : nullptr;
    if (!runtime)
        return nullptr;
    TrafficShaper::Dependencies dependencies;
    dependencies.io = runtime->ioContext;
    dependencies.flowControl = systemFlowControl();
    dependencies.processes = systemShaperProcesses();
    // Held by the application's shared pointer only: a QObject parent would delete it a second time.
    return std::make_shared<TrafficShaper>(std::move(dependencies));
}

namespace {

class BuiltInSystemTweaks : public SystemTweaks {
public:
    bool windowsPerfCountersDisabled() override { return ::windowsPerfCountersDisabled(); }
    bool ntfsLastAccessDisabled() override { return ::ntfsLastAccessDisabled(); }
    // The interface keeps its caller's name; it asks whether peer-to-peer delivery is still on.
    bool deliveryOptimizationDisabled() override { return ::deliveryOptimizationEnabled(); }
    bool disableDeliveryOptimization() override { return ::disableDeliveryOptimization(); }
    bool isWindows10OrLater() override { return ::isWindows10OrLater(); }
    void rebootComputer() override
    {
        if (!::rebootComputer())
            LOG(error, "Cannot restart the computer");
    }
    bool shellExecute(const QString& file, const QString& parameters, bool elevated) override
    {
        return ::shellExecute(file, QProcess::splitCommand(parameters), elevated);
    }
};

} // namespace

std::shared_ptr<SystemTweaks> BuiltInServices::createSystemTweaks()
{
    return std::make_shared<BuiltInSystemTweaks>();
}

ProxyService* BuiltInServices::createProxy(QObject* parent)
{
    return new ::Proxy(
        [](DivertDriver driver, std::shared_ptr<ProtocolControlBlocks> table) -> std::shared_ptr<PacketFilter> {
            return std::make_shared<WinpkFilterThread>(driver, std::move(table));
        },
        parent);
}

IconCache* BuiltInServices::createIconCache(QObject* parent)
{
    return new ::IconCache(parent);
}

bool netFilterStandInBuilt()
{
#ifdef BREVANO_NFAPI_STAND_IN
    return true;
#else
    return false;
#endif
}

void installCaptureLogSink(bool logReachesConsole)
{
    nfapi::setCaptureLogHandler([logReachesConsole](nfapi::CaptureLogLevel level, std::string_view text) {
        static const std::string prefix = "[nfapi] ";
        const std::string line = prefix + std::string(text);
        switch (level) {
        case nfapi::CaptureLogLevel::Debug: Log::debug(line); break;
        case nfapi::CaptureLogLevel::Info: Log::info(line); break;
        case nfapi::CaptureLogLevel::Warning: Log::warning(line); break;
        case nfapi::CaptureLogLevel::Error: Log::error(line); break;
        }
        // A program left uncaptured, refused or gone on directly is the user's to know, log or
        // not; the terminal shows it as it does without a log, as the client's line, without the
        // names of the layers it passed (the log keeps them).
        if (logReachesConsole || level < nfapi::CaptureLogLevel::Warning)
            return;
        std::string_view said = text;
        while (said.starts_with('[') && said.find("] ") != std::string_view::npos)
            said.remove_prefix(said.find("] ") + 2);
        const char* name = level == nfapi::CaptureLogLevel::Warning ? "warning: " : "error: ";
        std::cerr << ("brevano: " + std::string(name) + std::string(said) + '\n') << std::flush;
    });
}

EventService* BuiltInServices::createEventService(
    QObject* parent, std::shared_ptr<Account> account, const QString& sessionId)
{
    const auto* commandLine = appInstance ? appInstance->getCommandLine() : nullptr;
    const QString option = commandLine ? QString::fromStdString(commandLine->eventService) : QString();
    return new ::EventService(std::move(account), sessionId, option, parent);
}

UserMessagesReceiver* BuiltInServices::createUserMessagesReceiver(QObject* parent)
{
    auto* app = qobject_cast<BrevanoApp*>(parent);
    if (!app)
        return nullptr;
    ::UserMessagesReceiver::Hooks hooks;
    hooks.account = [app]() -> std::shared_ptr<const Account> { return app->account; };
    hooks.languageCode = [app] {
        const auto* store = app->storage();
        return store ? store->language().code : QString();
    };
    hooks.eventServiceAddress = [] {
        const auto* events = BrevanoApp::getEventService();
        return events ? events->address() : QString();
    };
    hooks.readSeenIds = [app] {
        const auto* store = app->storage();
        return store ? store->state.seenUserMessageIds.read().toString() : QString();
    };
    hooks.writeSeenIds = [app](const QString& ids) {
        // Not kept, a message already shown may show once more after a restart.
        if (auto* store = app->storage(); store && !store->state.seenUserMessageIds.write(ids))
            LOG(warning, "The messages seen were not stored");
    };
    auto* made = new ::UserMessagesReceiver(parent, std::move(hooks));
    QObject::connect(app, &BrevanoApp::mainScreenShown, made, &::UserMessagesReceiver::fetch);
    return made;
}

std::shared_ptr<TrackEvents> BuiltInServices::createTrackEvents()
{
    return std::make_shared<BuiltInTrackEvents>();
}

MetricEdge* BuiltInServices::createMetricEdge(QObject* parent)
{
    return new ::MetricEdge(parent);
}

RemoteConfig* BuiltInServices::createRemoteConfig(QObject* parent)
{
    ::RemoteConfig::Hooks hooks;
    hooks.userCountry = []() -> std::optional<QString> {
        const auto account = appInstance ? appInstance->account : nullptr;
        return account ? std::optional<QString>(account->country) : std::nullopt;
    };
    hooks.fetchFailed = [] {
        if (appInstance)
            appInstance->sendTrackEvent(static_cast<int>(TrackEvent::APP_SYSTEM_REMOTE_CONFIG_FETCH_ERROR), {});
    };
    return new ::RemoteConfig(parent, std::move(hooks));
}

RemoteBanners* BuiltInServices::createRemoteBanners(QObject* parent)
{
    ::RemoteBanners::Hooks hooks;
    hooks.account = []() -> std::shared_ptr<const Account> { return appInstance ? appInstance->account : nullptr; };
    hooks.storage = []() -> DiskStorage* { return appInstance ? appInstance->storage() : nullptr; };
    return new ::RemoteBanners(parent, std::move(hooks));
}

RemoteSurveys* BuiltInServices::createRemoteSurveys(QObject* parent)
{
    ::RemoteSurveys::Hooks hooks;
    hooks.account = []() -> std::shared_ptr<const Account> { return appInstance ? appInstance->account : nullptr; };
    hooks.eventService = [] { return BrevanoApp::getEventService(); };
    hooks.sessionId = [] { return appInstance ? appInstance->currentSessionId() : QString(); };
    return new ::RemoteSurveys(parent, std::move(hooks));
}

AppUpdater* BuiltInServices::createAppUpdater(QObject* parent)
{
    ::AppUpdater::Hooks hooks;
    hooks.makeApi = [] {
        auto api = std::make_shared<libbrevano::API>(std::make_shared<boost::asio::io_context>());
        if (appInstance && appInstance->getCommandLine())
            applyWebServiceFromCommandLine(*appInstance->getCommandLine(), api);
        return api;
    };
    hooks.isClosing = [] { return appInstance && appInstance->isClosing(); };
    hooks.showError = [](const QString& title, const QString& message) {
        if (appInstance)
            appInstance->showError(title, message);
    };
    hooks.requestClose = [] {
        if (appInstance)
            appInstance->requestClose(true, false);
    };
    hooks.showOverlay = [](const QString& text) { BlurInterface::instance()->postDisplayBlur(text, QString()); };
    hooks.overlayProgress = [](const QString& progress, bool finished) {
        BlurInterface::instance()->postUpdateProgress(progress, finished);
    };
    hooks.hideOverlay = [] { BlurInterface::instance()->postHideBlur(); };
    // This system has no check of a package's signer, so no verifier: an offered update is
    // logged and left alone (never downloaded, never started) and the client starts as usual.
    hooks.launch
        = [](const QString& file, const QStringList& arguments) { return QProcess::startDetached(file, arguments); };
    return new ::AppUpdater(parent, std::move(hooks));
}

DnsOverride* BuiltInServices::createDnsOverride(QObject* parent)
{
    auto* app = qobject_cast<BrevanoApp*>(parent);
    if (!app)
        return nullptr;
    DnsOverride::Sources sources;
    sources.countryServer = [app]() -> std::optional<QString> {
        const auto* config = app->sessionRemoteConfig();
        if (!config)
            return std::nullopt;
        return config->dnsOverrideForCountry();
    };
    // The optimizer keeps the system's own servers while its chosen one is in place.
    sources.optimizerInUse = [app] {
        const auto* store = app->storage();
        return store && !store->dnsOptimizer.sysPrimaryDns.read().toString().isEmpty();
    };
    auto* made = new DnsOverride(parent, std::move(sources));
    QObject::connect(app, &BrevanoApp::dnsOptimizerInUseChanged, made, &DnsOverride::update_enabled);
    return made;
}

ZombieConnCloser* BuiltInServices::createZombieConnCloser(ProxyService& proxy)
{
    auto* app = qobject_cast<BrevanoApp*>(proxy.parent());
    return new SystemZombieConnCloser(&proxy, SystemZombieConnCloser::closeOnIoThread(app ? app->clientBase : nullptr));
}

GameOverlay* BuiltInServices::createGameOverlay(QObject* parent)
{
    auto* app = qobject_cast<BrevanoApp*>(parent);
    ForegroundGameOverlay::Hooks hooks;
    hooks.hudWindow = [app]() -> ForegroundWindows::Handle {
        QWindow* hud = app ? app->hudWindow() : nullptr;
        return hud ? static_cast<ForegroundWindows::Handle>(hud->winId()) : 0;
    };
    hooks.currentPing = [](App* game) -> std::optional<int> {
        const auto* model = ConnectionsModel::current();
        const auto connection = model ? model->connectionForApp(game->m_id) : nullptr;
        if (!connection)
            return std::nullopt;
        return connection->last_rtt().value_or(0);
    };
    hooks.debugMode = app && app->debugOverlay();
    auto* overlay = new ForegroundGameOverlay(std::move(hooks), parent);
    if (app && app->debugOverlay())
        QObject::connect(app, &BrevanoApp::mainScreenShown, overlay, &ForegroundGameOverlay::emitShow);
    return overlay;
}

PingMonitor* BuiltInServices::createPingMonitor(QObject* parent)
{
    auto* app = qobject_cast<BrevanoApp*>(parent);
    if (!app)
        return nullptr;
    ::PingMonitor::Environment environment;
    environment.webServiceAddress = app->webServiceAddress();
    environment.accountToken = [app] { return app->accountToken(); };
    environment.network = app->networkAccessManager();
    // A web service on this machine (the local service) names probes on this machine too.
    environment.admitLoopbackProbe = app->webServiceOnThisMachine();
    return new ::PingMonitor(parent, std::move(environment));
}

TunnelKick* BuiltInServices::createTunnelKick(QObject* parent)
{
    return new HotKeyTunnelKick(parent);
}

ConnectionReport* BuiltInServices::createConnectionReport(QObject* parent, EventService* sender, int kind)
{
    ConnectionReportEnvironment environment;
    environment.applicationExists = [] { return appInstance != nullptr; };
    environment.clientBase = [] { return appInstance ? appInstance->clientBase : nullptr; };
    environment.networkMap = [](const ClientBase& client) { return client.api->get_nullable_network_map(); };
    environment.userCountry = []() -> std::optional<QString> {
        const auto account = appInstance ? appInstance->account : nullptr;
        return account ? std::optional<QString>(account->country) : std::nullopt;
    };
    environment.routesOfConnection = [](int connectionId) {
        std::vector<ConnectionReportRoute> routes;
        if (appInstance)
            for (const auto& socket : appInstance->socketsOfConnection(connectionId))
                routes.push_back({ socket->bridgePoolSocket, socket->protocol,
                    static_cast<libbrevano::BridgeServerID>(socket->bridgeId),
                    static_cast<libbrevano::BridgeServerID>(socket->secondBridgeId) });
        return routes;
    };
    environment.pingers = PingerFactory::system();
    environment.measurement = QualityMeasurement::Environment::standard();
    return new ::ConnectionReport(sender, kind, parent, std::move(environment));
}

} // namespace services
