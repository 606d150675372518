// Proxy control: the choice of the redirection driver, start and stop of the proxy, its errors
// with the automatic driver switch, the driver restart, and multi-internet's tie to NetFilter.
#include "app/BrevanoApp.h"
#include "app/builtin/ServiceFactory.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/dialogs/MessageDialog.h"
#include "app/log/Log.h"
#include "app/qml/BlurInterface.h"
#include "app/services/EventService.h"
#include "app/services/NetworkInterfacesModel.h"
#include "app/services/PacketDrivers.h"
#include "app/services/ProxyService.h"
#include "app/services/RemoteConfig.h"
#include "app/services/SystemTweaks.h"
#include "app/services/TrackEvents.h"
#include "app/services/ZombieConnCloser.h"
#include "app/storage/DiskStorage.h"
#include "capture/WinpkFilterThread.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

namespace {

QString displayName(DivertDriver driver)
{
    switch (driver) {
    case DivertDriver::WinpkFilter: return QStringLiteral("NDIS");
    case DivertDriver::NetFilter: return QStringLiteral("WFP");
    }
    return QStringLiteral("Unknown");
}

DivertDriver otherDriver(DivertDriver driver)
{
    return driver == DivertDriver::WinpkFilter ? DivertDriver::NetFilter : DivertDriver::WinpkFilter;
}

} // namespace

std::optional<DivertDriver> BrevanoApp::getDivertDriver()
{
    if (!settingsStore)
        return std::nullopt;
    const QString method = settingsStore->packetRedirection.method2.read().toString();
    const bool automatic = method == QLatin1String("auto");
    const auto* remoteConfig = sessionRemoteConfig();
    const QString remoteDefault = remoteConfig ? remoteConfig->defaultMethod() : QString();
    const DivertDriver configured = configuredRedirectionDriver(*settingsStore, remoteDefault);
    auto available = [this](DivertDriver driver) {
        if (!packetDrivers)
            return false;
        packetDrivers->checkPacketDrivers();
        return packetDrivers->isPacketDriverAvailable(driver);
    };
    if (available(configured))
        return configured;
    const DivertDriver other = otherDriver(configured);
    if (!available(other))
        return std::nullopt;
    if (!automatic) {
        // This run switches either way; a store that refuses has the next start try the first again.
        if (!settingsStore->packetRedirection.method2.write(packetDriverName(other)))
            LOG(warning, "The packet driver is switched for this run only");
        Q_EMIT divertDriverChanged(other);
    }
    return other;
}

bool BrevanoApp::startProxy()
{
    const AppStatus current = status.load();
    if (current == AppStatus::DoLogout || current == AppStatus::Logout || proxy)
        return false;

    const auto driver = getDivertDriver();
    if (!driver) {
        if (isRebootRequired() && packetDrivers && packetDrivers->isWinpkfDriverLoaded(false)) {
            auto* callback = ErrorInterface::instance()->showDialog(tr("Restart needed"),
                tr("Please restart the system to use the NDIS driver"), DialogSeverity::Info, tr("Cancel"),
                tr("Restart"), false);
            connect(callback, &DialogCallback::rightButtonClicked, this, [this] {
                if (systemTweaks)
                    systemTweaks->rebootComputer();
                else
                    noteMissing("System restart");
            });
            return false;
        }
        showError(tr("Proxy error"), tr("No packet redirection methods available"));
        LOG(error, "No packet redirection methods available");
        return false;
    }

    auto* created = factory->createProxy(this);
    if (!created) {
        noteMissing("Proxy");
        showError(tr("Proxy error"), tr("The local proxy is not part of this build"));
        return false;
    }

    if (!proxyRestartPending)
        BlurInterface::instance()->postDisplayBlur(tr("Starting Proxy"), QString());
    LOG(debug, "Start proxy");
    proxy = std::shared_ptr<services::ProxyService>(created, [](services::ProxyService* p) { p->deleteLater(); });
    const quint64 generation = ++proxyGeneration;

    connect(created, &services::ProxyService::local_server_is_about_to_start, this,
        &BrevanoApp::local_server_is_about_to_start);
    connect(created, &services::ProxyService::winpkf_thread_is_about_to_start, this,
        &BrevanoApp::winpkf_thread_is_about_to_start);
    // A stop reported by a proxy that was already released (a failed start, an overdue stop)
    // must not end a later proxy or logout.
    connect(created, &services::ProxyService::stopped, this, [this, generation] {
        if (generation == proxyGeneration)
            onProxyStopped();
    });
    connect(created, &services::ProxyService::generic_error_occurred, this, [this, generation](const QString& text) {
        if (generation == proxyGeneration)
            onProxyGenericError(text);
    });
    connect(created, &services::ProxyService::specific_error_occurred, this, [this, generation](ProxyErrorCode code) {
        if (generation == proxyGeneration)
            onProxySpecificError(code);
    });
    connect(created, &services::ProxyService::app_goes_directly_changed, this,
        [this, generation](int appId, bool goesDirectly) {
            if (generation != proxyGeneration || !appsModel)
                return;
            appsModel->setGoesDirectly(appId, goesDirectly);
            // Its game goes on meanwhile: a pause of its session does not end it.
            if (const auto* appsRegistry = sessionAppsRegistry())
                if (App* app = appsRegistry->findApp(appId))
                    app->set_goes_directly(goesDirectly);
            reviewChoices(false);
        });
    // Before the local server starts: its five connection callbacks.
    connect(created, &services::ProxyService::local_server_is_about_to_start, this,
        [this, generation](const std::shared_ptr<LocalServer>& server) {
            if (generation == proxyGeneration)
                onLocalServerAboutToStart(server);
        });

    zombieConnCloser = factory->createZombieConnCloser(*created);
    if (zombieConnCloser)
        zombieConnCloser->start();
    else
        noteMissing("ZombieConnCloser");

    bool started = false;
    try {
        started = created->start(*driver);
    } catch (const std::exception& e) {
        // The local server could not open its sockets: an exception must not leave this slot.
        LOG(error, std::string("Cannot start the proxy: ") + e.what());
        showError(tr("Proxy error"), tr("The local proxy cannot start: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    if (!started) {
        releaseFailedProxy();
        return false;
    }
    LOG(debug, "Proxy is now running");
    Q_EMIT proxy_started(*driver);
    return true;
}

void BrevanoApp::releaseFailedProxy()
{
    // The proxy may never report stopped after a failed start (its local server never came
    // up); keeping it would refuse every later start.
    if (!proxy)
        return;
    LOG(warning, "The proxy did not start; releasing it");
    ++proxyGeneration;
    proxy->stop();
    onProxyStopped();
}

void BrevanoApp::stopProxy(bool confirm)
{
    if (!proxy)
        return;
    if (confirm && hasLiveConnections()) {
        auto* dialog = showTurnOffConfirmation();
        connect(dialog, &MessageDialog::accepted, this, [this] { stopProxy(false); });
        return;
    }
    if (!proxyRestartPending)
        BlurInterface::instance()->postDisplayBlur(tr("Stopping Proxy"), QString());
    LOG(debug, "Stop proxy");
    // Set before the stop: a proxy that reports stopped at once clears it again.
    stopRequested = true;
    if (!proxyRestartPending)
        driverFallback = false;
    proxy->stop();
}

void BrevanoApp::stopAll(bool waitForStop)
{
    if (stopInProgress || !clientStarted)
        return;
    stopInProgress = true;
    if (!proxy) {
        completeLogout();
        return;
    }
    if (!quitRequested)
        BlurInterface::instance()->postDisplayBlur(tr("Stopping Proxy"), QString());
    auto stopping = proxy;
    stopping->stop();
    if (!waitForStop) {
        // Bounded: a proxy that never reports stopped must not hold the logout forever.
        if (proxy) {
            if (!proxyStopGuard) {
                proxyStopGuard = new QTimer(this);
                proxyStopGuard->setSingleShot(true);
                connect(proxyStopGuard, &QTimer::timeout, this, &BrevanoApp::onProxyStopOverdue);
            }
            proxyStopGuard->start(timing.proxyStopWait);
        }
        return;
    }
    LOG(warning, "Waiting for proxy to stop...");
    const QDeadlineTimer deadline(timing.proxyStopWait);
    while (proxy && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (proxy)
            QThread::msleep(static_cast<unsigned long>(timing.proxyStopPoll.count()));
    }
    if (proxy)
        onProxyStopOverdue();
}

void BrevanoApp::onProxyStopOverdue()
{
    if (!proxy || !stopInProgress)
        return;
    LOG(warning, makeFormat("The proxy did not stop within %1% ms; releasing it") % timing.proxyStopWait.count());
    ++proxyGeneration;
    onProxyStopped();
}

void BrevanoApp::awaitReleasedProxyStops()
{
    // The stop goes on on its own thread, holding its engine; what it uses goes with this object
    // and then with the process.
    if (WinpkFilterThread::awaitAsynchronousStops(std::chrono::milliseconds(0)))
        return;
    LOG(debug, "Waiting for the capture engine to stop...");
    if (!WinpkFilterThread::awaitAsynchronousStops(timing.captureStopWait))
        LOG(warning,
            makeFormat("The capture engine did not stop within %1% ms; quitting without it")
                % timing.captureStopWait.count());
}

void BrevanoApp::onProxyStopped()
{
    stopRequested = false;
    if (proxyStopGuard)
        proxyStopGuard->stop();
    if (proxy) {
        LOG(debug, "Proxy is now stopped");
        ++proxyGeneration;
        proxy.reset();
        const auto open = connections;
        for (const auto& connection : open)
            onConnectionClosed(connection);
        connections.clear();
        Q_EMIT proxy_stopped();
        if (const auto* appsRegistry = sessionAppsRegistry()) {
            for (App* app : std::as_const(appsRegistry->apps)) {
                app->stop_session();
                app->set_goes_directly(false);
                if (appsModel)
                    appsModel->setGoesDirectly(static_cast<int>(app->m_id), false);
            }
            reviewChoices(false);
        }
    }
    connectionsPerProcess.clear();
    if (proxyRestartPending)
        QTimer::singleShot(0, this, [this] { restartProxyWithDriver(); });
    if (stopInProgress) {
        if (networkMapRunning)
            logoutPending = true;
        else
            completeLogout();
    }
}

void BrevanoApp::restartProxyWithDriver()
{
    if (!proxyRestartPending) {
        LOG(debug, "Restart proxy");
        const auto driver = getDivertDriver();
        if (!driver)
            return;
        BlurInterface::instance()->postDisplayBlur(
            tr("Changing Packet Redirection"), tr("to %1").arg(displayName(*driver)));
    }
    if (stopRequested) {
        proxyRestartPending = true;
        hideBlurLater();
        return;
    }
    if (proxy) {
        proxyRestartPending = true;
        stopProxy(false);
        return;
    }
    proxyRestartPending = false;
    startProxy();
    hideBlurLater();
}

void BrevanoApp::hideBlurLater()
{
    QTimer::singleShot(0, this, [] { BlurInterface::instance()->postHideBlur(); });
}

void BrevanoApp::sendError(const QString& text)
{
    if (auto* eventService = sessionEventService())
        eventService->sendError(text);
}

void BrevanoApp::onProxySpecificError(ProxyErrorCode code)
{
    switch (code) {
    case ProxyErrorCode::DriverNotLoaded:
        showError(tr("Proxy error"),
            tr("Brevano driver is not installed or failed to load. Please reboot your machine and reinstall Brevano, "
               "if the error persists, contact our support."));
        sendError(QStringLiteral("WinpkFilter is not loaded"));
        stopProxy(false);
        return;
    case ProxyErrorCode::FirewallBlocked: {
        const auto driver = getDivertDriver();
        if (!driver)
            return;
        const bool netFilter = *driver == DivertDriver::NetFilter;
        const QVariantMap properties { { QStringLiteral("network_driver"),
            netFilter ? QStringLiteral("nfsdk") : QStringLiteral("winpktfilter") } };
        if (!netFilter && packetDrivers && packetDrivers->isPacketDriverAvailable(DivertDriver::NetFilter)
            && !driverFallback) {
            notify(tr("Proxy is inactive"),
                tr("Seems that a Firewall is blocking Brevano driver. The packet redirection method will be changed in "
                   "an attempt to solve the problem."),
                DialogSeverity::Warning);
            sendError(QStringLiteral("Firewall blocks Proxy (winpktfilter)"));
            LOG(warning, "Firewall blocked Brevano. Switching to NFSDK.");
            if (!settingsStore->packetRedirection.method2.write(packetDriverName(DivertDriver::NetFilter)))
                LOG(warning, "The packet driver is switched for this run only");
            Q_EMIT divertDriverChanged(DivertDriver::NetFilter);
            restartProxyWithDriver();
            sendTrackEvent(static_cast<int>(services::TrackEvent::APP_SYSTEM_FIREWALL_BLOCK_WARNING), properties);
            return;
        }
        notify(tr("Proxy is inactive"), tr("Firewall blocked Brevano."), DialogSeverity::Warning);
        if (netFilter)
            sendError(QStringLiteral("Firewall blocks Proxy (nfsdk)"));
        showError(tr("Proxy is inactive"),
            tr("Firewall blocked Brevano.") + QStringLiteral("\n\n")
                + tr("Please disable Firewall or add Brevano to exceptions. If error persist contact our support."));
        sendTrackEvent(static_cast<int>(services::TrackEvent::APP_SYSTEM_FIREWALL_BLOCK_WARNING), properties);
        return;
    }
    case ProxyErrorCode::BadDriverVersion:
        showError(tr("Proxy"),
            tr("A bad driver version was detected. Please reinstall Brevano, and if the problem persists, contact our "
               "support."));
        sendError(QStringLiteral("Bad driver version"));
        if (packetDrivers && packetDrivers->isPacketDriverAvailable(DivertDriver::WinpkFilter)) {
            if (!settingsStore->packetRedirection.method2.write(packetDriverName(DivertDriver::WinpkFilter)))
                LOG(warning, "The packet driver is switched for this run only");
            Q_EMIT divertDriverChanged(DivertDriver::WinpkFilter);
            driverFallback = true;
            restartProxyWithDriver();
        } else {
            stopProxy(false);
        }
        return;
    }
    // An exception here would cross Qt's signal delivery and end the program.
    LOG(error, makeFormat("Unknown proxy error code: %1%") % static_cast<int>(code));
}

void BrevanoApp::onProxyGenericError(const QString& text)
{
    showError(tr("Proxy error"), text);
    if (proxy)
        proxy->stop();
}

std::shared_ptr<WinpkFilterThread> BrevanoApp::getWinpkFilterThread() const
{
    return proxy ? proxy->winpkfThread() : nullptr;
}

bool BrevanoApp::setEnableMultiInternet(bool enable)
{
    if (enable == multiInternetEnabled)
        return false;
    if (enable && getDivertDriver() != DivertDriver::NetFilter) {
        LOG(error, "Cannot enable multi-internet without WFP");
        return false;
    }
    // Switching on needs the store; switching off (also forced by a driver change) happens anyway.
    if (settingsStore && !settingsStore->replication.isEnabled.write(enable)) {
        LOG(error, makeFormat("Multi-internet switch %1% not stored") % (enable ? "on" : "off"));
        if (enable)
            return false;
    }
    LOG(debug, makeFormat("Multi-internet changed: enabled=%1%") % (enable ? 1 : 0));
    multiInternetEnabled = enable;
    Q_EMIT enableMultiInternetChanged(enable);
    if (networkInterfaces)
        networkInterfaces->refresh();
    return true;
}

bool BrevanoApp::onDivertDriverChanged(DivertDriver driver)
{
    if (!multiInternetEnabled || driver == DivertDriver::NetFilter)
        return multiInternetEnabled;
    LOG(info, "Disabling multi-internet, as the driver changed");
    return setEnableMultiInternet(false);
}
