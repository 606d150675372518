#pragma once

// The QML singleton `GeneralSettingsController`: the general settings, the legacy driver's
// installation and the network reset. Writes may come through `asyncSetProperty`.
#include "support/qml/FakeAsyncController.h"

#include <QString>

namespace qmlfakes {

class FakeGeneralSettingsController : public FakeAsyncController {
    Q_OBJECT
    Q_PROPERTY(bool startAutomatically READ startAutomatically WRITE setStartAutomatically RESET resetStartAutomatically
            NOTIFY startAutomaticallyChanged)
    Q_PROPERTY(bool activateWhenStart READ activateWhenStart WRITE setActivateWhenStart RESET resetActivateWhenStart
            NOTIFY activateWhenStartChanged)
    Q_PROPERTY(bool minimizeBrevano READ minimizeBrevano WRITE setMinimizeBrevano RESET resetMinimizeBrevano NOTIFY
            minimizeBrevanoChanged)
    Q_PROPERTY(bool displayNotification READ displayNotification WRITE setDisplayNotification RESET
            resetDisplayNotification NOTIFY displayNotificationChanged)
    Q_PROPERTY(bool serverUnavailableAlerts READ serverUnavailableAlerts WRITE setServerUnavailableAlerts RESET
            resetServerUnavailableAlerts NOTIFY serverUnavailableAlertsChanged)
    Q_PROPERTY(bool enableHighDPI READ enableHighDPI WRITE setEnableHighDPI RESET resetEnableHighDPI NOTIFY
            enableHighDPIChanged)
    Q_PROPERTY(bool realTimeOptimization READ realTimeOptimization WRITE setRealTimeOptimization RESET
            resetRealTimeOptimization NOTIFY realTimeOptimizationChanged)
    Q_PROPERTY(bool smartOptimization READ smartOptimization WRITE setSmartOptimization RESET resetSmartOptimization
            NOTIFY smartOptimizationChanged)
    Q_PROPERTY(bool enableHighPriorityQoS READ enableHighPriorityQoS WRITE setEnableHighPriorityQoS RESET
            resetEnableHighPriorityQoS NOTIFY enableHighPriorityQoSChanged)
    Q_PROPERTY(bool allowDualRoutes READ allowDualRoutes WRITE setAllowDualRoutes RESET resetAllowDualRoutes NOTIFY
            allowDualRoutesChanged)
    Q_PROPERTY(bool enableHighUdpPorts READ enableHighUdpPorts WRITE setEnableHighUdpPorts RESET resetEnableHighUdpPorts
            NOTIFY enableHighUdpPortsChanged)
    Q_PROPERTY(QString accuracyInRoute READ accuracyInRoute WRITE setAccuracyInRoute RESET resetAccuracyInRoute NOTIFY
            accuracyInRouteChanged)
    Q_PROPERTY(QString upperProtocolForRoutes READ upperProtocolForRoutes WRITE setUpperProtocolForRoutes RESET
            resetUpperProtocolForRoutes NOTIFY upperProtocolForRoutesChanged)
    Q_PROPERTY(QString lowerProtocolForRoutes READ lowerProtocolForRoutes WRITE setLowerProtocolForRoutes RESET
            resetLowerProtocolForRoutes NOTIFY lowerProtocolForRoutesChanged)
    Q_PROPERTY(QString packetRedirectionMethod READ packetRedirectionMethod WRITE setPacketRedirectionMethod RESET
            resetPacketRedirectionMethod NOTIFY packetRedirectionMethodChanged)
    Q_PROPERTY(
        bool hotkeyToStop READ hotkeyToStop WRITE setHotkeyToStop RESET resetHotkeyToStop NOTIFY hotkeyToStopChanged)
    Q_PROPERTY(int hotkeyToStopAllConnections READ hotkeyToStopAllConnections WRITE setHotkeyToStopAllConnections RESET
            resetHotkeyToStopAllConnections NOTIFY hotkeyToStopAllConnectionsChanged)
    Q_PROPERTY(bool newFeatureAvailable READ newFeatureAvailable WRITE setNewFeatureAvailable RESET
            resetNewFeatureAvailable NOTIFY newFeatureAvailableChanged)
    Q_PROPERTY(bool ndisInstalled READ ndisInstalled NOTIFY ndisInstalledChanged)
    Q_PROPERTY(bool ndisInstallInProgress READ ndisInstallInProgress NOTIFY ndisInstallInProgressChanged)
    Q_PROPERTY(bool ndisRequiresReboot READ ndisRequiresReboot NOTIFY ndisRequiresRebootChanged)
public:
    using FakeAsyncController::FakeAsyncController;

    bool startAutomatically() const { return value<bool>("startAutomatically"); }
    bool activateWhenStart() const { return value<bool>("activateWhenStart"); }
    bool minimizeBrevano() const { return value<bool>("minimizeBrevano"); }
    bool displayNotification() const { return value<bool>("displayNotification"); }
    bool serverUnavailableAlerts() const { return value<bool>("serverUnavailableAlerts"); }
    bool enableHighDPI() const { return value<bool>("enableHighDPI"); }
    bool realTimeOptimization() const { return value<bool>("realTimeOptimization"); }
    bool smartOptimization() const { return value<bool>("smartOptimization"); }
    bool enableHighPriorityQoS() const { return value<bool>("enableHighPriorityQoS"); }
    bool allowDualRoutes() const { return value<bool>("allowDualRoutes"); }
    bool enableHighUdpPorts() const { return value<bool>("enableHighUdpPorts"); }
    QString accuracyInRoute() const { return value<QString>("accuracyInRoute"); }
    QString upperProtocolForRoutes() const { return value<QString>("upperProtocolForRoutes"); }
    QString lowerProtocolForRoutes() const { return value<QString>("lowerProtocolForRoutes"); }
    QString packetRedirectionMethod() const { return value<QString>("packetRedirectionMethod"); }
    bool hotkeyToStop() const { return value<bool>("hotkeyToStop"); }
    int hotkeyToStopAllConnections() const { return value<int>("hotkeyToStopAllConnections"); }
    bool newFeatureAvailable() const { return value<bool>("newFeatureAvailable"); }
    bool ndisInstalled() const { return value<bool>("ndisInstalled"); }
    bool ndisInstallInProgress() const { return value<bool>("ndisInstallInProgress"); }
    bool ndisRequiresReboot() const { return value<bool>("ndisRequiresReboot"); }

    Q_INVOKABLE void enableAutostartByDefault() { record(QStringLiteral("enableAutostartByDefault")); }
    Q_INVOKABLE bool installNdisDriver() { return answer<bool>(QStringLiteral("installNdisDriver"), {}, bool()); }
    Q_INVOKABLE void resetNetwork() { record(QStringLiteral("resetNetwork"), {}); }
    Q_INVOKABLE void stopResetNetwork() { record(QStringLiteral("stopResetNetwork"), {}); }
    // Takes the combination (0: the stored one) and switches the shortcut on, then answers a turn
    // later; answered false, the system refused it and nothing changes. With writes of
    // "hotkeyToStopAllConnections" refused, the store refused it and the system was never asked;
    // with "restartShortcutPutBack" answered false, the store then refused to put the earlier one
    // back.
    Q_INVOKABLE void applyRestartShortcut(int combination)
    {
        const bool stored = !writeRefused("hotkeyToStopAllConnections");
        const bool registered = answer<bool>(QStringLiteral("applyRestartShortcut"), { combination }, true) && stored;
        const bool putBack = registered || !refused(QStringLiteral("restartShortcutPutBack"));
        if (registered) {
            if (combination != 0)
                store("hotkeyToStopAllConnections", combination);
            store("hotkeyToStop", true);
        }
        QMetaObject::invokeMethod(
            this, [this, registered, stored, putBack] { Q_EMIT restartShortcutApplied(registered, stored, putBack); },
            Qt::QueuedConnection);
    }

public Q_SLOTS:
    void setStartAutomatically(bool value) { store("startAutomatically", QVariant::fromValue(value), true); }
    void resetStartAutomatically()
    {
        record(QStringLiteral("resetStartAutomatically"));
        forget("startAutomatically");
    }
    void setActivateWhenStart(bool value) { store("activateWhenStart", QVariant::fromValue(value), true); }
    void resetActivateWhenStart()
    {
        record(QStringLiteral("resetActivateWhenStart"));
        forget("activateWhenStart");
    }
    void setMinimizeBrevano(bool value) { store("minimizeBrevano", QVariant::fromValue(value), true); }
    void resetMinimizeBrevano()
    {
        record(QStringLiteral("resetMinimizeBrevano"));
        forget("minimizeBrevano");
    }
    void setDisplayNotification(bool value) { store("displayNotification", QVariant::fromValue(value), true); }
    void resetDisplayNotification()
    {
        record(QStringLiteral("resetDisplayNotification"));
        forget("displayNotification");
    }
    void setServerUnavailableAlerts(bool value) { store("serverUnavailableAlerts", QVariant::fromValue(value), true); }
    void resetServerUnavailableAlerts()
    {
        record(QStringLiteral("resetServerUnavailableAlerts"));
        forget("serverUnavailableAlerts");
    }
    void setEnableHighDPI(bool value) { store("enableHighDPI", QVariant::fromValue(value), true); }
    void resetEnableHighDPI()
    {
        record(QStringLiteral("resetEnableHighDPI"));
        forget("enableHighDPI");
    }
    void setRealTimeOptimization(bool value) { store("realTimeOptimization", QVariant::fromValue(value), true); }
    void resetRealTimeOptimization()
    {
        record(QStringLiteral("resetRealTimeOptimization"));
        forget("realTimeOptimization");
    }
    void setSmartOptimization(bool value) { store("smartOptimization", QVariant::fromValue(value), true); }
    void resetSmartOptimization()
    {
        record(QStringLiteral("resetSmartOptimization"));
        forget("smartOptimization");
    }
    void setEnableHighPriorityQoS(bool value) { store("enableHighPriorityQoS", QVariant::fromValue(value), true); }
    void resetEnableHighPriorityQoS()
    {
        record(QStringLiteral("resetEnableHighPriorityQoS"));
        forget("enableHighPriorityQoS");
    }
    void setAllowDualRoutes(bool value) { store("allowDualRoutes", QVariant::fromValue(value), true); }
    void resetAllowDualRoutes()
    {
        record(QStringLiteral("resetAllowDualRoutes"));
        forget("allowDualRoutes");
    }
    void setEnableHighUdpPorts(bool value) { store("enableHighUdpPorts", QVariant::fromValue(value), true); }
    void resetEnableHighUdpPorts()
    {
        record(QStringLiteral("resetEnableHighUdpPorts"));
        forget("enableHighUdpPorts");
    }
    void setAccuracyInRoute(QString value) { store("accuracyInRoute", QVariant::fromValue(value), true); }
    void resetAccuracyInRoute()
    {
        record(QStringLiteral("resetAccuracyInRoute"));
        forget("accuracyInRoute");
    }
    void setUpperProtocolForRoutes(QString value) { store("upperProtocolForRoutes", QVariant::fromValue(value), true); }
    void resetUpperProtocolForRoutes()
    {
        record(QStringLiteral("resetUpperProtocolForRoutes"));
        forget("upperProtocolForRoutes");
    }
    void setLowerProtocolForRoutes(QString value) { store("lowerProtocolForRoutes", QVariant::fromValue(value), true); }
    void resetLowerProtocolForRoutes()
    {
        record(QStringLiteral("resetLowerProtocolForRoutes"));
        forget("lowerProtocolForRoutes");
    }
    void setPacketRedirectionMethod(QString value)
    {
        store("packetRedirectionMethod", QVariant::fromValue(value), true);
    }
    void resetPacketRedirectionMethod()
    {
        record(QStringLiteral("resetPacketRedirectionMethod"));
        forget("packetRedirectionMethod");
    }
    void setHotkeyToStop(bool value) { store("hotkeyToStop", QVariant::fromValue(value), true); }
    void resetHotkeyToStop()
    {
        record(QStringLiteral("resetHotkeyToStop"));
        forget("hotkeyToStop");
    }
    void setHotkeyToStopAllConnections(int value)
    {
        store("hotkeyToStopAllConnections", QVariant::fromValue(value), true);
    }
    void resetHotkeyToStopAllConnections()
    {
        record(QStringLiteral("resetHotkeyToStopAllConnections"));
        forget("hotkeyToStopAllConnections");
    }
    void setNewFeatureAvailable(bool value) { store("newFeatureAvailable", QVariant::fromValue(value), true); }
    void resetNewFeatureAvailable()
    {
        record(QStringLiteral("resetNewFeatureAvailable"));
        forget("newFeatureAvailable");
    }

Q_SIGNALS:
    void startAutomaticallyChanged(bool value);
    void activateWhenStartChanged(bool value);
    void minimizeBrevanoChanged(bool value);
    void displayNotificationChanged(bool value);
    void serverUnavailableAlertsChanged(bool value);
    void enableHighDPIChanged(bool value);
    void realTimeOptimizationChanged(bool value);
    void smartOptimizationChanged(bool value);
    void enableHighPriorityQoSChanged(bool value);
    void allowDualRoutesChanged(bool value);
    void enableHighUdpPortsChanged(bool value);
    void accuracyInRouteChanged(QString value);
    void upperProtocolForRoutesChanged(QString value);
    void lowerProtocolForRoutesChanged(QString value);
    void packetRedirectionMethodChanged(QString value);
    void hotkeyToStopChanged(bool value);
    void hotkeyToStopAllConnectionsChanged(int value);
    void restartShortcutApplied(bool registered, bool stored, bool putBack);
    void newFeatureAvailableChanged(bool value);
    void ndisInstalledChanged(bool value);
    void ndisRequiresRebootChanged(bool value);
    void networkResetSuccess();
    void networkResetError(QString error);
    void networkResetProgress(int step);
    void ndisInstallFinished(bool success);
    void ndisInstallInProgressChanged(bool value);
};

} // namespace qmlfakes
