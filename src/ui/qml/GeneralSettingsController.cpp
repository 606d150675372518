#include "ui/qml/GeneralSettingsController.h"

#include "app/core/PostToMainThread.h"
#include "app/log/Log.h"
#include "monitoring/pingrule/PingProtocols.h"
#include "tweaks/network/ProcessCommandRunner.h"
#include "tweaks/network/ResetNetworkConfig.h"
#include "tweaks/network/StandInCommandRunner.h"

#include <libbrevano/network_map.h>

#include <QCoreApplication>
#include <QThread>

#include <utility>

namespace {

constexpr int hotkeyCodeMask = 0x1ffffff;
constexpr int hotkeyModifierMask = int(0xfe000000u);

QString accuracyName(int stored)
{
    if (stored == 0)
        return QStringLiteral("low");
    if (stored == 50)
        return QStringLiteral("medium");
    return QStringLiteral("high");
}

} // namespace

GeneralSettingsController::GeneralSettingsController(GeneralSettingsContext& context, Runners runners, QObject* parent)
    : AsyncController(parent)
    , context(context)
    , autostart(context.autostartErrors(), context.taskLibrary())
    , installer(runners.driverInstaller)
    , networkReset(new ResetNetworkConfig(runners.networkReset, this))
{
    installer->setParent(this);
    connect(installer, &CommandRunner::finished, this,
        [this](int exitCode, bool crashed) { onInstallerFinished(!crashed && exitCode == 0, exitCode); });
    connect(installer, &CommandRunner::failedToStart, this, [this](const QString& error) {
        LOG(error, "[GeneralSettings] Cannot start the NDIS driver installation: " + error.toStdString());
        onInstallerFinished(false, -1);
    });
    context.watchProxyStarts(this, [this](DivertDriver driver) { onProxyStarted(driver); });
    setNdisInstalled(context.isWinpkfDriverLoaded());
    setNdisRequiresReboot(context.isRebootRequired() && ndisInstalledFlag);
    connect(networkReset, &ResetNetworkConfig::success, this, &GeneralSettingsController::networkResetSuccess);
    connect(networkReset, &ResetNetworkConfig::error, this, &GeneralSettingsController::networkResetError);
    connect(networkReset, &ResetNetworkConfig::step_changed, this, &GeneralSettingsController::networkResetProgress);
}

GeneralSettingsController::~GeneralSettingsController()
{
    // The setters use this object's members: no write may run once they go.
    stopWrites();
}

GeneralSettingsController* GeneralSettingsController::create(QQmlEngine*, QJSEngine*)
{
    // The driver installer runs for real (it is not part of this build, so it fails to start);
    // the network reset goes to the stand-in store.
    return new GeneralSettingsController(
        GeneralSettingsContext::current(), { new ProcessCommandRunner, new StandInCommandRunner });
}

void GeneralSettingsController::resetTo(const char* property, const QVariant& value)
{
    const int index = metaObject()->indexOfProperty(property);
    const QVariant current = metaObject()->property(index).read(this);
    if (current != value)
        setProperty(property, value);
}

// --- Stored options ---

bool GeneralSettingsController::activateWhenStart() const
{
    return stored(&DiskStorage::general, &GeneralSettings::activateWhenStart).toBool();
}

void GeneralSettingsController::setActivateWhenStart(const bool& val)
{
    // Refused, the signal carries the stored value, which the control then shows.
    if (!store(&DiskStorage::general, &GeneralSettings::activateWhenStart, int(val)))
        Q_EMIT settingRefused(QStringLiteral("activateWhenStart"));
    Q_EMIT activateWhenStartChanged(activateWhenStart());
}

void GeneralSettingsController::resetActivateWhenStart()
{
    resetTo("activateWhenStart", true);
}

bool GeneralSettingsController::minimizeBrevano() const
{
    return stored(&DiskStorage::general, &GeneralSettings::minimizeOnClose).toBool();
}

void GeneralSettingsController::setMinimizeBrevano(const bool& val)
{
    // Refused, the signal carries the stored value, which the control then shows.
    if (!store(&DiskStorage::general, &GeneralSettings::minimizeOnClose, int(val)))
        Q_EMIT settingRefused(QStringLiteral("minimizeBrevano"));
    Q_EMIT minimizeBrevanoChanged(minimizeBrevano());
}

void GeneralSettingsController::resetMinimizeBrevano()
{
    resetTo("minimizeBrevano", true);
}

bool GeneralSettingsController::displayNotification() const
{
    return stored(&DiskStorage::general, &GeneralSettings::displayNotifications).toBool();
}

void GeneralSettingsController::setDisplayNotification(const bool& val)
{
    // Refused, the signal carries the stored value, which the control then shows.
    if (!store(&DiskStorage::general, &GeneralSettings::displayNotifications, int(val)))
        Q_EMIT settingRefused(QStringLiteral("displayNotification"));
    Q_EMIT displayNotificationChanged(displayNotification());
}

void GeneralSettingsController::resetDisplayNotification()
{
    resetTo("displayNotification", false);
}

bool GeneralSettingsController::serverUnavailableAlerts() const
{
    return stored(&DiskStorage::general, &GeneralSettings::serverUnavailableAlerts).toBool();
}

void GeneralSettingsController::setServerUnavailableAlerts(const bool& val)
{
    // Refused, the signal carries the stored value, which the control then shows.
    if (!store(&DiskStorage::general, &GeneralSettings::serverUnavailableAlerts, int(val)))
        Q_EMIT settingRefused(QStringLiteral("serverUnavailableAlerts"));
    Q_EMIT serverUnavailableAlertsChanged(serverUnavailableAlerts());
}

void GeneralSettingsController::resetServerUnavailableAlerts()
{
    resetTo("serverUnavailableAlerts", true);
}

bool GeneralSettingsController::enableHighDPI() const
{
    return stored(&DiskStorage::general, &GeneralSettings::enableHighDpi).toBool();
}

void GeneralSettingsController::setEnableHighDPI(const bool& val)
{
    // Read by the next start: scaling is fixed once the application object exists.
    // Refused, the signal carries the stored value, which the control then shows.
    if (!store(&DiskStorage::general, &GeneralSettings::enableHighDpi, int(val)))
        Q_EMIT settingRefused(QStringLiteral("enableHighDPI"));
    Q_EMIT enableHighDPIChanged(enableHighDPI());
}

void GeneralSettingsController::resetEnableHighDPI()
{
    resetTo("enableHighDPI", true);
}

bool GeneralSettingsController::newFeatureAvailable() const
{
    return stored(&DiskStorage::general, &GeneralSettings::newFeatureId).toInt() == 0;
}

void GeneralSettingsController::setNewFeatureAvailable(const bool& val)
{
    // Refused, the signal carries the stored value, which the control then shows.
    if (!store(&DiskStorage::general, &GeneralSettings::newFeatureId, val ? 0 : 1))
        Q_EMIT settingRefused(QStringLiteral("newFeatureAvailable"));
    Q_EMIT newFeatureAvailableChanged(newFeatureAvailable());
}

void GeneralSettingsController::resetNewFeatureAvailable()
{
    resetTo("newFeatureAvailable", false);
}

// --- Route options of the runtime ---

bool GeneralSettingsController::realTimeOptimization() const
{
    return stored(&DiskStorage::routes, &RoutesSettings::realtimeOptimization).toBool();
}

void GeneralSettingsController::setRealTimeOptimization(const bool& val)
{
    // Refused, the route option stays as stored, and so does the switch.
    if (!store(&DiskStorage::routes, &RoutesSettings::realtimeOptimization, int(val))) {
        Q_EMIT settingRefused(QStringLiteral("realTimeOptimization"));
        Q_EMIT realTimeOptimizationChanged(realTimeOptimization());
        return;
    }
    context.postRouteOption(GeneralSettingsContext::RouteOption::BackgroundRoutesUpdate, val);
    Q_EMIT realTimeOptimizationChanged(val);
}

void GeneralSettingsController::resetRealTimeOptimization()
{
    resetTo("realTimeOptimization", false);
}

bool GeneralSettingsController::enableHighPriorityQoS() const
{
    return stored(&DiskStorage::routes, &RoutesSettings::highQos).toBool();
}

void GeneralSettingsController::setEnableHighPriorityQoS(const bool& val)
{
    // Refused, the route option stays as stored, and so does the switch.
    if (!store(&DiskStorage::routes, &RoutesSettings::highQos, int(val))) {
        Q_EMIT settingRefused(QStringLiteral("enableHighPriorityQoS"));
        Q_EMIT enableHighPriorityQoSChanged(enableHighPriorityQoS());
        return;
    }
    context.postRouteOption(GeneralSettingsContext::RouteOption::QualitativeSocketQos, val);
    Q_EMIT enableHighPriorityQoSChanged(val);
}

void GeneralSettingsController::resetEnableHighPriorityQoS()
{
    resetTo("enableHighPriorityQoS", true);
}

bool GeneralSettingsController::allowDualRoutes() const
{
    return stored(&DiskStorage::routes, &RoutesSettings::dualBridge).toBool();
}

void GeneralSettingsController::setAllowDualRoutes(const bool& val)
{
    // Refused, the route option stays as stored, and so does the switch.
    if (!store(&DiskStorage::routes, &RoutesSettings::dualBridge, int(val))) {
        Q_EMIT settingRefused(QStringLiteral("allowDualRoutes"));
        Q_EMIT allowDualRoutesChanged(allowDualRoutes());
        return;
    }
    context.postRouteOption(GeneralSettingsContext::RouteOption::MultibridgeRoutes, val);
    Q_EMIT allowDualRoutesChanged(val);
}

void GeneralSettingsController::resetAllowDualRoutes()
{
    resetTo("allowDualRoutes", true);
}

bool GeneralSettingsController::enableHighUdpPorts() const
{
    return stored(&DiskStorage::routes, &RoutesSettings::highUdpPorts).toBool();
}

void GeneralSettingsController::setEnableHighUdpPorts(const bool& val)
{
    // Refused, the route option stays as stored, and so does the switch.
    if (!store(&DiskStorage::routes, &RoutesSettings::highUdpPorts, int(val))) {
        Q_EMIT settingRefused(QStringLiteral("enableHighUdpPorts"));
        Q_EMIT enableHighUdpPortsChanged(enableHighUdpPorts());
        return;
    }
    context.postRouteOption(GeneralSettingsContext::RouteOption::HighUdpPorts, val);
    Q_EMIT enableHighUdpPortsChanged(val);
}

void GeneralSettingsController::resetEnableHighUdpPorts()
{
    resetTo("enableHighUdpPorts", true);
}

bool GeneralSettingsController::smartOptimization() const
{
    return stored(&DiskStorage::routes, &RoutesSettings::smartOptimization2).toBool();
}

void GeneralSettingsController::setSmartOptimization(const bool& val)
{
    // Refused, the runtime keeps the stored value, and the signal carries it for the control to
    // show.
    if (!store(&DiskStorage::routes, &RoutesSettings::smartOptimization2, int(val))) {
        Q_EMIT settingRefused(QStringLiteral("smartOptimization"));
        Q_EMIT smartOptimizationChanged(smartOptimization());
        return;
    }
    context.setSmartOptimization(val);
    Q_EMIT smartOptimizationChanged(val);
}

void GeneralSettingsController::resetSmartOptimization()
{
    resetTo("smartOptimization", true);
}

QString GeneralSettingsController::accuracyInRoute() const
{
    return accuracyName(stored(&DiskStorage::routes, &RoutesSettings::optimizationAccuracy).toInt());
}

void GeneralSettingsController::setAccuracyInRoute(const QString& val)
{
    int level = 0;
    if (val == QLatin1String("low"))
        level = 0;
    else if (val == QLatin1String("medium"))
        level = 50;
    else if (val == QLatin1String("high"))
        level = 100;
    else
        return;
    // Refused, the signal carries the stored value, which the control then shows.
    if (!store(&DiskStorage::routes, &RoutesSettings::optimizationAccuracy, level))
        Q_EMIT settingRefused(QStringLiteral("accuracyInRoute"));
    Q_EMIT accuracyInRouteChanged(accuracyInRoute());
}

void GeneralSettingsController::resetAccuracyInRoute()
{
    resetTo("accuracyInRoute", QStringLiteral("high"));
}

QString GeneralSettingsController::upperProtocolForRoutes() const
{
    return upperPingProtocolToString(
        parseUpperPingProtocol(stored(&DiskStorage::routes, &RoutesSettings::upperPingProtocols).toString()));
}

void GeneralSettingsController::setUpperProtocolForRoutes(const QString& val)
{
    if (!store(&DiskStorage::routes, &RoutesSettings::upperPingProtocols, val)) {
        Q_EMIT settingRefused(QStringLiteral("upperProtocolForRoutes"));
        Q_EMIT upperProtocolForRoutesChanged(upperProtocolForRoutes());
        return;
    }
    libbrevano::UpperPingProtocols::m_user_protocols.exchange(parseUpperPingProtocol(val));
    Q_EMIT upperProtocolForRoutesChanged(val);
}

void GeneralSettingsController::resetUpperProtocolForRoutes()
{
    resetTo("upperProtocolForRoutes", QStringLiteral("auto"));
}

QString GeneralSettingsController::lowerProtocolForRoutes() const
{
    return lowerPingProtocolToString(
        parseLowerPingProtocol(stored(&DiskStorage::routes, &RoutesSettings::lowerPingProtocols).toString()));
}

void GeneralSettingsController::setLowerProtocolForRoutes(const QString& val)
{
    if (!store(&DiskStorage::routes, &RoutesSettings::lowerPingProtocols, val)) {
        Q_EMIT settingRefused(QStringLiteral("lowerProtocolForRoutes"));
        Q_EMIT lowerProtocolForRoutesChanged(lowerProtocolForRoutes());
        return;
    }
    libbrevano::LowerPingProtocols::m_user_protocols.exchange(parseLowerPingProtocol(val));
    Q_EMIT lowerProtocolForRoutesChanged(val);
}

void GeneralSettingsController::resetLowerProtocolForRoutes()
{
    resetTo("lowerProtocolForRoutes", QStringLiteral("auto"));
}

// --- The hot key ---

bool GeneralSettingsController::hotkeyToStop() const
{
    return stored(&DiskStorage::tunnelKick, &TunnelKickSettings::isEnabled).toBool();
}

void GeneralSettingsController::setHotkeyToStop(const bool& val)
{
    if (!store(&DiskStorage::tunnelKick, &TunnelKickSettings::isEnabled, int(val))) {
        Q_EMIT settingRefused(QStringLiteral("hotkeyToStop"));
        Q_EMIT hotkeyToStopChanged(hotkeyToStop());
        return;
    }
    const bool enabled = val;
    postToMainThread(this, [this, enabled] { context.setTunnelKickEnabled(enabled); });
    Q_EMIT hotkeyToStopChanged(val);
}

void GeneralSettingsController::resetHotkeyToStop()
{
    resetTo("hotkeyToStop", false);
}

int GeneralSettingsController::hotkeyToStopAllConnections() const
{
    return stored(&DiskStorage::tunnelKick, &TunnelKickSettings::keyCode).toInt()
        | stored(&DiskStorage::tunnelKick, &TunnelKickSettings::modifiers).toInt();
}

void GeneralSettingsController::setHotkeyToStopAllConnections(const int& val)
{
    const int keyCode = val & hotkeyCodeMask;
    const int modifiers = val & hotkeyModifierMask;
    // The key and its modifiers are one shortcut: stored together, or not at all.
    DiskStorage* settings = context.storage();
    if (!settings
        || !StorageSetting::writeTogether(
            { { &settings->tunnelKick.keyCode, keyCode }, { &settings->tunnelKick.modifiers, modifiers } })) {
        Q_EMIT settingRefused(QStringLiteral("hotkeyToStopAllConnections"));
        Q_EMIT hotkeyToStopAllConnectionsChanged(hotkeyToStopAllConnections());
        return;
    }
    postToMainThread(this, [this, keyCode, modifiers] { context.setTunnelKickKeys(keyCode, modifiers); });
    Q_EMIT hotkeyToStopAllConnectionsChanged(val);
}

void GeneralSettingsController::resetHotkeyToStopAllConnections()
{
    resetTo("hotkeyToStopAllConnections", 0);
}

bool GeneralSettingsController::storeShortcut(int keys, bool on)
{
    DiskStorage* settings = context.storage();
    if (!settings)
        return false;
    // The key, its modifiers and the switch change together: a key never stands beside another
    // shortcut's modifiers.
    auto& kick = settings->tunnelKick;
    const bool held = StorageSetting::writeTogether({ { &kick.keyCode, keys & hotkeyCodeMask },
        { &kick.modifiers, keys & hotkeyModifierMask }, { &kick.isEnabled, int(on) } });
    Q_EMIT hotkeyToStopAllConnectionsChanged(hotkeyToStopAllConnections());
    Q_EMIT hotkeyToStopChanged(hotkeyToStop());
    return held;
}

void GeneralSettingsController::applyRestartShortcut(int combination)
{
    const int earlier = hotkeyToStopAllConnections();
    const bool wasOn = hotkeyToStop();
    const int wanted = combination != 0 ? combination : earlier;
    if (!storeShortcut(wanted, true)) {
        // Nothing of it was stored, and the system was never asked.
        LOG(error, "[GeneralSettings] The restart shortcut could not be stored");
        Q_EMIT restartShortcutApplied(false, false, true);
        return;
    }
    // The hot key lives on the GUI thread, after the earlier setters' hand-overs.
    postToMainThread(this, [this, wanted, earlier, wasOn] {
        bool registered = context.setTunnelKickKeys(wanted & hotkeyCodeMask, wanted & hotkeyModifierMask);
        if (registered && !wasOn)
            registered = context.setTunnelKickEnabled(true);
        bool putBack = true;
        if (!registered) {
            // The hot key keeps what it had; the store and the screen follow it, and when the
            // store refuses that, the user hears that the earlier one lasts only for this run.
            if (!wasOn)
                context.setTunnelKickEnabled(false);
            context.setTunnelKickKeys(earlier & hotkeyCodeMask, earlier & hotkeyModifierMask);
            putBack = storeShortcut(earlier, wasOn);
            if (!putBack)
                LOG(error, "[GeneralSettings] The refused restart shortcut stays stored");
        }
        Q_EMIT restartShortcutApplied(registered, true, putBack);
    });
}
