#include "app/adapters/AppGeneralSettingsContext.h"

#include "app/BrevanoApp.h"
#include "app/core/PostToMainThread.h"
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
    return app.storage();
}

void AppGeneralSettingsContext::postRouteOption(RouteOption option, bool value)
{
    // Through the GUI thread, which owns the runtime pointer: one queue keeps the call order.
    postToMainThread(&app, [application = &app, option, value] {
        const auto runtime = application->clientBase;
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
    postToMainThread(&app, [application = &app, on] {
        if (const auto api = application->getApi())
            if (const auto filter = api->get_background_ping_smart_optimization_filter__threadsafe())
                filter->m_enabled.store(on);
    });
}

bool AppGeneralSettingsContext::setTunnelKickEnabled(bool enabled)
{
    auto* kick = app.getTunnelKick();
    if (!kick)
        return !enabled;
    try {
        return kick->set_enabled(enabled);
    } catch (const std::exception& e) {
        LOG(error, std::string("[GeneralSettings] Cannot switch the hot key: ") + e.what());
        return false;
    }
}

bool AppGeneralSettingsContext::setTunnelKickKeys(int keyCode, int modifiers)
{
    auto* kick = app.getTunnelKick();
    if (!kick)
        return false;
    try {
        return kick->set_key_sequence(keyCode, modifiers);
    } catch (const std::exception& e) {
        LOG(error, std::string("[GeneralSettings] Cannot bind the hot key: ") + e.what());
        return false;
    }
}

std::optional<DivertDriver> AppGeneralSettingsContext::divertDriver()
{
    return app.getDivertDriver();
}

bool AppGeneralSettingsContext::isPacketDriverAvailable(DivertDriver driver)
{
    auto* drivers = app.getPacketDrivers();
    if (!drivers)
        return false;
    drivers->checkPacketDrivers();
    return drivers->isPacketDriverAvailable(driver);
}

bool AppGeneralSettingsContext::isWinpkfDriverLoaded()
{
    auto* drivers = app.getPacketDrivers();
    return drivers && drivers->isWinpkfDriverLoaded(false);
}

bool AppGeneralSettingsContext::isRebootRequired()
{
    return app.isRebootRequired();
}

bool AppGeneralSettingsContext::checkRebootRequired()
{
    return app.checkRebootRequired();
}

bool AppGeneralSettingsContext::hasProxy() const
{
    return app.hasProxy();
}

void AppGeneralSettingsContext::restartProxyWithDriver()
{
    app.restartProxyWithDriver();
}

void AppGeneralSettingsContext::announceDivertDriver(DivertDriver driver)
{
    Q_EMIT app.divertDriverChanged(driver);
}

void AppGeneralSettingsContext::watchProxyStarts(QObject* receiver, std::function<void(DivertDriver)> handler)
{
    QObject::connect(&app, &BrevanoApp::proxy_started, receiver, std::move(handler));
}

void AppGeneralSettingsContext::showError(const QString& title, const QString& message)
{
    app.showError(title, message);
}

DialogCallback* AppGeneralSettingsContext::showDialog(const QString& title, const QString& message, int severity,
    const QString& leftText, const QString& rightText, bool leftActive)
{
    return ErrorInterface::instance()->showDialog(
        title, message, static_cast<DialogSeverity>(severity), leftText, rightText, leftActive, QString());
}

void AppGeneralSettingsContext::rebootComputer()
{
    if (auto* tweaks = app.getSystemTweaks())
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
    if (auto* interfaces = app.getNetworkInterfaces())
        interfaces->pauseConnectivityCheck(duration);
}
