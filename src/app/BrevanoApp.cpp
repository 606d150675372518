// The application object itself: construction and destruction, status, accessors and the
// session's shared maps. The lifecycle is in the BrevanoApp*.cpp files beside this one.
#include "app/BrevanoApp.h"

#include "account/Account.h"
#include "app/MemoryReport.h"
#include "app/adapters/ApplicationContexts.h"
#include "app/builtin/BuiltInServices.h"
#include "app/cli/CommandLineInterface.h"
#include "app/log/Log.h"
#include "app/services/Diagnostics.h"
#include "app/services/EventService.h"
#include "app/services/FastKeys.h"
#include "app/services/PacketDrivers.h"
#include "app/services/ProxyService.h"
#include "app/services/RemoteConfig.h"
#include "app/services/ShaperService.h"
#include "app/services/SystemTweaks.h"
#include "app/services/TrackEvents.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/AppsRegistry.h"
#include "diagnostics/dns/DomainNameServer.h"
#include "interfaces/system/SystemBus.h"
#include "monitoring/PingRuleMonitor.h"
#include "routes/network/NetworkMap.h"
#include "runtime/ClientBase.h"
#include "runtime/http/CustomNetworkAccessManager.h"
#include "tweaks/FpsBoostController.h"

#include <libbrevano/version.h>

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QPointer>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <iostream>

BrevanoApp* appInstance = nullptr;

BrevanoApp::BrevanoApp(int& argc, char** argv, const CommandLineInterface* commandLine)
    : QApplication(argc, argv)
    , commandLine(commandLine)
    , createdAt(std::chrono::steady_clock::now())
{
    qRegisterMetaType<DivertDriver>("DivertDriver");
    qRegisterMetaType<ProcessID>("ProcessID");
    qRegisterMetaType<ProxyErrorCode>("ProxyErrorCode");
    factory = std::make_shared<services::BuiltInServices>();
    connect(
        this, &QCoreApplication::aboutToQuit, this,
        [this] {
            LOG(debug, "About to quit");
            // Whatever asked to quit, the wind-down must not start a new client runtime.
            loopEnding = true;
            stopAll(true);
        },
        Qt::DirectConnection);
}

std::shared_ptr<services::FastKeys> BrevanoApp::getFastKeys() const
{
    std::lock_guard lock(fastKeysMutex);
    return fastKeys;
}

BrevanoApp::~BrevanoApp()
{
    if (proxy)
        proxy->stop_for_destruction();
    proxy.reset();
    awaitReleasedProxyStops();
    waitForNetworkMapTask();
    {
        std::lock_guard lock(taskGuard->mutex);
        taskGuard->appAlive = false;
    }
    // The task of an earlier login may be the one that is stuck.
    if (!networkMapTask.isFinished() || (appsTaskPool && !appsTaskPool->waitForDone(0)))
        abandonStuckTask();
    // A session the application outlives no logout: its services go before the runtime stops, as
    // at a logout.
    session.reset();
    signInRuleMonitor.reset();
    signInRemoteConfig.reset();
    // A runtime whose I/O thread still runs must not be destroyed.
    if (clientBase)
        clientBase->stop();
    // The PC boost controller's writes still running use its context: they end before it goes.
    delete fpsBoostController;
    fpsBoostController = nullptr;
    contexts.reset();
    customNetworkAccessManager = nullptr;
    endNetworkManagers();
}

void BrevanoApp::endNetworkManagers()
{
    // While the application is whole, before its destruction is announced: Qt's TLS back-end
    // ends with that announcement, and a network manager's thread closes its kept-alive TLS
    // connections as it ends. Ended afterwards, among the children of a half-destroyed
    // application (the icon caches' managers), each such thread brought the back-end up again: Qt
    // warned "QObject::connect(QObject, Unknown): invalid nullptr parameter" as the new one found
    // no application to attach to, and neither it nor a thread that outlasted Qt's wait for it
    // was ever freed (leaks at exit under load). Each goes with the child that holds it, as it
    // would among the children; what they signal meanwhile no longer reaches this object.
    QList<QPointer<QObject>> holders;
    for (QObject* child : children()) {
        if (!qobject_cast<QNetworkAccessManager*>(child) && !child->findChild<QNetworkAccessManager*>())
            continue;
        holders.append(child);
        QObject::disconnect(child, nullptr, this, nullptr);
        for (QObject* owned : child->findChildren<QObject*>())
            QObject::disconnect(owned, nullptr, this, nullptr);
    }
    for (const auto& holder : std::as_const(holders))
        delete holder.data();
}

void BrevanoApp::setServiceFactory(std::shared_ptr<services::ServiceFactory> serviceFactory)
{
    if (serviceFactory)
        factory = std::move(serviceFactory);
}

void BrevanoApp::noteMissing(const char* service)
{
    if (!missingServicesLogged.insert(service).second)
        return;
    LOG(notice, makeFormat("%1% not in this build, going on without it") % service);
}

void BrevanoApp::report(const QString& type, const QString& payload)
{
    if (diagnostics && diagnostics->isActive())
        diagnostics->report(type, payload);
}

void BrevanoApp::setStatus(AppStatus newStatus)
{
    if (status.load() == newStatus)
        return;
    status.store(newStatus);
    Q_EMIT statusChanged(static_cast<int>(newStatus));
    LOG(debug, makeFormat("App status: %1%") % appStatusName(newStatus));
    report(QStringLiteral("status"), QString::fromLatin1(appStatusName(newStatus)));
}

bool BrevanoApp::debugBanners() const
{
    return hasCommandLineOption("debug-banners");
}
bool BrevanoApp::debugOverlay() const
{
    return hasCommandLineOption("debug-overlay");
}
bool BrevanoApp::isShortcutsEnabled() const
{
    return hasCommandLineOption("enable-shortcuts");
}
bool BrevanoApp::startMinimized() const
{
    return hasCommandLineOption("minimized");
}

qint64 BrevanoApp::sessionDurationSeconds() const
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - createdAt).count();
}

std::string shortenLibraryVersion(std::string text)
{
    if (text.size() >= 4 && text.ends_with(".0"))
        text.resize(text.size() - 2);
    return text;
}

std::string BrevanoApp::libraryVersion()
{
    if (libraryVersionText.empty())
        libraryVersionText = shortenLibraryVersion(libbrevano::file_version());
    return libraryVersionText;
}

void BrevanoApp::printMemoryUsage()
{
    static win::ProcessMemoryCounters previous;
    const auto current = win::currentProcessMemory();
    if (!current) {
        LOG(error, "Cannot get memory process informations");
        return;
    }
    const std::string report = formatMemoryReport(*current, previous);
    previous = *current;
    std::cerr << report << '\n';
    LOG(debug, report);
}

void BrevanoApp::showMainWindow()
{
    QWindow* window = nullptr;
    const auto windows = topLevelWindows();
    for (QWindow* w : windows) {
        if (w->objectName() == QLatin1String("main")) {
            window = w;
            break;
        }
    }
    if (!window) {
        for (QWindow* w : windows) {
            if (qobject_cast<QQuickWindow*>(w)) {
                window = w;
                break;
            }
        }
    }
    if (!window)
        return;
    window->showNormal();
    window->show();
    window->raise();
    window->requestActivate();
}

void BrevanoApp::requestShowMainWindow()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            LOG(debug, "Main window requested by another instance");
            showMainWindow();
        },
        Qt::QueuedConnection);
}

QString BrevanoApp::accountToken() const
{
    return account ? account->token : QString();
}

std::shared_ptr<Datacenters> BrevanoApp::currentDatacenters() const
{
    std::lock_guard lock(sessionMapsMutex);
    return datacenters;
}

void BrevanoApp::setCurrentDatacenters(std::shared_ptr<Datacenters> map)
{
    std::lock_guard lock(sessionMapsMutex);
    datacenters = std::move(map);
}

std::shared_ptr<Datacenter> BrevanoApp::findCurrentDatacenter(libbrevano::DatacenterID id) const
{
    const auto map = currentDatacenters();
    if (!map)
        return {};
    const auto it = map->find(id);
    return it == map->end() ? nullptr : it->second;
}

std::shared_ptr<libbrevano::IpGroups> BrevanoApp::currentIpGroups() const
{
    std::lock_guard lock(sessionMapsMutex);
    return ipGroups;
}

void BrevanoApp::setCurrentIpGroups(std::shared_ptr<libbrevano::IpGroups> groups)
{
    std::lock_guard lock(sessionMapsMutex);
    ipGroups = std::move(groups);
}

void BrevanoApp::setAppsData(const InitialData& data)
{
    auto apps = std::make_shared<std::unordered_map<std::uint32_t, std::shared_ptr<const AppDescriptor>>>();
    apps->reserve(std::size_t(data.apps.size()));
    for (const auto& descriptor : data.apps)
        apps->emplace(static_cast<std::uint32_t>(descriptor.id), std::make_shared<const AppDescriptor>(descriptor));
    std::lock_guard lock(sessionMapsMutex);
    appsData = std::move(apps);
}

std::shared_ptr<const AppDescriptor> BrevanoApp::findAppData(std::uint32_t id) const
{
    std::unique_lock lock(sessionMapsMutex);
    const auto apps = appsData;
    lock.unlock();
    if (!apps)
        return {};
    const auto it = apps->find(id);
    return it == apps->end() ? nullptr : it->second;
}

services::EventService* BrevanoApp::getEventService()
{
    return appInstance ? appInstance->sessionEventService() : nullptr;
}

services::MetricEdge* BrevanoApp::getMetricEdge()
{
    return appInstance ? appInstance->sessionMetricEdge() : nullptr;
}

PingRuleMonitor* BrevanoApp::getRemoteRuleUpdater()
{
    return appInstance ? appInstance->pingRuleMonitor() : nullptr;
}

PingRuleMonitor* BrevanoApp::pingRuleMonitor() const
{
    return session ? session->ruleMonitor.get() : signInRuleMonitor.get();
}

void BrevanoApp::setPingRuleMonitor(PingRuleMonitor* monitor)
{
    auto& slot = session ? session->ruleMonitor : signInRuleMonitor;
    if (slot)
        // A monitor left from an earlier session is replaced; the sign-in itself went well.
        LOG(warning, "Ping rule monitor has been already created: replacing it");
    slot.reset(monitor);
}

QString BrevanoApp::currentSessionId() const
{
    return session ? session->id : QString();
}

std::shared_ptr<libbrevano::API> BrevanoApp::getApi() const
{
    return clientBase ? clientBase->api : nullptr;
}

std::shared_ptr<const NetworkMap> BrevanoApp::sessionNetworkMap() const
{
    return session ? session->networkMap : nullptr;
}

std::shared_ptr<DomainNameServer> BrevanoApp::sessionDomainNameServer() const
{
    return session ? session->domainNameServer.server : nullptr;
}

AppsRegistry* BrevanoApp::sessionAppsRegistry() const
{
    return session ? session->appsRegistry.get() : nullptr;
}

services::RemoteConfig* BrevanoApp::sessionRemoteConfig() const
{
    return session ? session->remoteConfig.get() : signInRemoteConfig.get();
}

services::DnsOverride* BrevanoApp::sessionDnsOverride() const
{
    return session ? session->dnsOverride.get() : nullptr;
}

services::IconCache* BrevanoApp::getIconCache() const
{
    return session ? session->iconCache.get() : nullptr;
}

services::TunnelKick* BrevanoApp::getTunnelKick() const
{
    return session ? session->tunnelKick.get() : nullptr;
}

services::RemoteBanners* BrevanoApp::sessionRemoteBanners() const
{
    return session ? session->remoteBanners.get() : nullptr;
}

services::RemoteSurveys* BrevanoApp::sessionRemoteSurveys() const
{
    return session ? session->remoteSurveys.get() : nullptr;
}

services::EventService* BrevanoApp::sessionEventService() const
{
    return session ? session->eventService.get() : nullptr;
}

services::MetricEdge* BrevanoApp::sessionMetricEdge() const
{
    return session ? session->metricEdge.get() : nullptr;
}

services::PingMonitor* BrevanoApp::sessionPingMonitor() const
{
    return session ? session->pingMonitor.get() : nullptr;
}

const CityData* BrevanoApp::findDatacenter(std::uint32_t id) const
{
    const auto it = datacenterLocations.find(id);
    return it == datacenterLocations.end() ? nullptr : &it->second;
}

QNetworkAccessManager* BrevanoApp::networkAccessManager()
{
    if (!customNetworkAccessManager)
        customNetworkAccessManager = new CustomNetworkAccessManager(this);
    return customNetworkAccessManager;
}

QNetworkInformation* BrevanoApp::networkInformation()
{
    if (networkInfo)
        return networkInfo;
    // Qt's backend here is NetworkManager's, over the system bus.
    if (const QString missing = missingSystemBus(); !QNetworkInformation::instance() && !missing.isEmpty()) {
        LOG(error, "Cannot load network information backend: " + missing.toStdString());
        return nullptr;
    }
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        LOG(error, "Cannot load network information backend");
    networkInfo = QNetworkInformation::instance();
    return networkInfo;
}

QDir appDataDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Brevano"));
}
