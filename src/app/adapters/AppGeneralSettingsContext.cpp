#include "app/adapters/AppGeneralSettingsContext.h"

#include "app/BrevanoApp.h"
#include "app/PostToMainThread.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "app/services/NetworkInterfacesModel.h"
#include "app/services/PacketDrivers.h"
#include "app/services/SystemTweaks.h"
#include "app/services/TunnelKick.h"
#include "runtime/ClientBase.h"

#include <boost/asio/post.hpp>

#include <QCoreApplication>

#include <exception>

DiskStorage* AppGeneralSettingsContext::storage() const
{
    return appInstance ? appInstance->storage() : nullptr;
}

void AppGeneralSettingsContext::postRouteOption(RouteOption option, bool value)
{
    BrevanoApp* app = appInstance;
    if (!app)
        return;
    // Through the GUI thread, which owns the runtime pointer: one queue keeps the call order.
    postToMainThread(app, [app, option, value] {
        const auto runtime = app->clientBase;
        if (!runtime || runtime->isStopping())
            return;
        boost::asio::post(*runtime->ioContext, [api = runtime->api, option, value] {
            switch (option) {
            case RouteOption::BackgroundRoutesUpdate: (void)api->set_background_routes_update(value); break;
            case RouteOption::QualitativeSocketQos: api->set_qualitative_socket_qos(value); break;
            case RouteOption::MultibridgeRoutes: api->set_multibridge_routes(value); break;
            case RouteOption::HighUdpPorts: api->set_high_udp_ports(value); break;
            }
        });
    });
}

void AppGeneralSettingsContext::setSmartOptimization(bool on)
{
    BrevanoApp* app = appInstance;
    if (!app)
        return;
    postToMainThread(app, [app, on] {
        if (const auto api = app->getApi())
            if (const auto filter = api->get_background_ping_smart_optimization_filter__threadsafe())
                filter->m_enabled.store(on);
    });
}

void AppGeneralSettingsContext::setTunnelKickEnabled(bool enabled)
{
    if (auto* kick = appInstance ? appInstance->getTunnelKick() : nullptr) {
        try {
            kick->set_enabled(enabled);
        } catch (const std::exception& e) {
            LOG(error, std::string("[GeneralSettings] Cannot switch the hot key: ") + e.what());
        }
    }
}

void AppGeneralSettingsContext::setTunnelKickKeys(int keyCode, int modifiers)
{
    if (auto* kick = appInstance ? appInstance->getTunnelKick() : nullptr) {
        try {
            kick->set_key_sequence(keyCode, modifiers);
        } catch (const std::exception& e) {
            LOG(error, std::string("[GeneralSettings] Cannot bind the hot key: ") + e.what());
        }
    }
}

std::optional<DivertDriver> AppGeneralSettingsContext::divertDriver()
{
    return appInstance ? appInstance->getDivertDriver() : std::nullopt;
}

bool AppGeneralSettingsContext::isPacketDriverAvailable(DivertDriver driver)
{
    auto* drivers = appInstance ? appInstance->getPacketDrivers() : nullptr;
    if (!drivers)
        return false;
    drivers->checkPacketDrivers();
    return drivers->isPacketDriverAvailable(driver);
}

bool AppGeneralSettingsContext::isWinpkfDriverLoaded()
{
    auto* drivers = appInstance ? appInstance->getPacketDrivers() : nullptr;
    return drivers && drivers->isWinpkfDriverLoaded(false);
}

bool AppGeneralSettingsContext::isRebootRequired()
{
    return appInstance && appInstance->isRebootRequired();
}

bool AppGeneralSettingsContext::checkRebootRequired()
{
    return appInstance && appInstance->checkRebootRequired();
}

bool AppGeneralSettingsContext::hasProxy() const
{
    return appInstance && appInstance->hasProxy();
}

void AppGeneralSettingsContext::restartProxyWithDriver()
{
    if (appInstance)
        appInstance->restartProxyWithDriver();
}

void AppGeneralSettingsContext::announceDivertDriver(DivertDriver driver)
{
    if (appInstance)
        Q_EMIT appInstance->divertDriverChanged(driver);
}

void AppGeneralSettingsContext::watchProxyStarts(QObject* receiver, std::function<void(DivertDriver)> handler)
{
    if (appInstance)
        QObject::connect(appInstance, &BrevanoApp::proxy_started, receiver, std::move(handler));
}

void AppGeneralSettingsContext::showError(const QString& title, const QString& message)
{
    if (appInstance)
        appInstance->showError(title, message);
}

DialogCallback* AppGeneralSettingsContext::showDialog(const QString& title, const QString& message, int severity,
    const QString& leftText, const QString& rightText, bool leftActive)
{
    return ErrorInterface::instance()->showDialog(
        title, message, static_cast<DialogSeverity>(severity), leftText, rightText, leftActive, QString());
}

void AppGeneralSettingsContext::rebootComputer()
{
    if (auto* tweaks = appInstance ? appInstance->getSystemTweaks() : nullptr)
        tweaks->rebootComputer();
    else
        LOG(error, "[GeneralSettings] Cannot restart the system: not part of this build");
}

QString AppGeneralSettingsContext::programFolder() const
{
    return QCoreApplication::applicationDirPath();
}

void AppGeneralSettingsContext::pauseConnectivityCheck(std::chrono::milliseconds duration)
{
    if (auto* interfaces = appInstance ? appInstance->getNetworkInterfaces() : nullptr)
        interfaces->pauseConnectivityCheck(duration);
}
