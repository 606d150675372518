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
    // The logon task, not the store: a failure is the controller's error dialog, not a refusal.
    void setStartAutomatically(bool value) { store("startAutomatically", QVariant::fromValue(value), true); }
    void resetStartAutomatically()
    {
        record(QStringLiteral("resetStartAutomatically"));
        forget("startAutomatically");
    }
    void setActivateWhenStart(bool value) { write("activateWhenStart", QVariant::fromValue(value)); }
    void resetActivateWhenStart()
    {
        record(QStringLiteral("resetActivateWhenStart"));
        forget("activateWhenStart");
    }
    void setMinimizeBrevano(bool value) { write("minimizeBrevano", QVariant::fromValue(value)); }
    void resetMinimizeBrevano()
    {
        record(QStringLiteral("resetMinimizeBrevano"));
        forget("minimizeBrevano");
    }
    void setDisplayNotification(bool value) { write("displayNotification", QVariant::fromValue(value)); }
    void resetDisplayNotification()
    {
        record(QStringLiteral("resetDisplayNotification"));
        forget("displayNotification");
    }
    void setServerUnavailableAlerts(bool value) { write("serverUnavailableAlerts", QVariant::fromValue(value)); }
    void resetServerUnavailableAlerts()
    {
        record(QStringLiteral("resetServerUnavailableAlerts"));
        forget("serverUnavailableAlerts");
    }
    void setEnableHighDPI(bool value) { write("enableHighDPI", QVariant::fromValue(value)); }
    void resetEnableHighDPI()
    {
        record(QStringLiteral("resetEnableHighDPI"));
        forget("enableHighDPI");
    }
    void setRealTimeOptimization(bool value) { write("realTimeOptimization", QVariant::fromValue(value)); }
    void resetRealTimeOptimization()
    {
        record(QStringLiteral("resetRealTimeOptimization"));
        forget("realTimeOptimization");
    }
    void setSmartOptimization(bool value) { write("smartOptimization", QVariant::fromValue(value)); }
    void resetSmartOptimization()
    {
        record(QStringLiteral("resetSmartOptimization"));
        forget("smartOptimization");
    }
    void setEnableHighPriorityQoS(bool value) { write("enableHighPriorityQoS", QVariant::fromValue(value)); }
    void resetEnableHighPriorityQoS()
    {
        record(QStringLiteral("resetEnableHighPriorityQoS"));
        forget("enableHighPriorityQoS");
    }
    void setAllowDualRoutes(bool value) { write("allowDualRoutes", QVariant::fromValue(value)); }
    void resetAllowDualRoutes()
    {
        record(QStringLiteral("resetAllowDualRoutes"));
        forget("allowDualRoutes");
    }
    void setEnableHighUdpPorts(bool value) { write("enableHighUdpPorts", QVariant::fromValue(value)); }
    void resetEnableHighUdpPorts()
    {
        record(QStringLiteral("resetEnableHighUdpPorts"));
        forget("enableHighUdpPorts");
    }
    void setAccuracyInRoute(QString value) { write("accuracyInRoute", QVariant::fromValue(value)); }
    void resetAccuracyInRoute()
    {
        record(QStringLiteral("resetAccuracyInRoute"));
        forget("accuracyInRoute");
    }
    void setUpperProtocolForRoutes(QString value) { write("upperProtocolForRoutes", QVariant::fromValue(value)); }
    void resetUpperProtocolForRoutes()
    {
        record(QStringLiteral("resetUpperProtocolForRoutes"));
        forget("upperProtocolForRoutes");
    }
    void setLowerProtocolForRoutes(QString value) { write("lowerProtocolForRoutes", QVariant::fromValue(value)); }
    void resetLowerProtocolForRoutes()
    {
        record(QStringLiteral("resetLowerProtocolForRoutes"));
        forget("lowerProtocolForRoutes");
    }
    void setPacketRedirectionMethod(QString value) { write("packetRedirectionMethod", QVariant::fromValue(value)); }
    void resetPacketRedirectionMethod()
    {
        record(QStringLiteral("resetPacketRedirectionMethod"));
        forget("packetRedirectionMethod");
    }
    void setHotkeyToStop(bool value) { write("hotkeyToStop", QVariant::fromValue(value)); }
    void resetHotkeyToStop()
    {
        record(QStringLiteral("resetHotkeyToStop"));
        forget("hotkeyToStop");
    }
    void setHotkeyToStopAllConnections(int value) { write("hotkeyToStopAllConnections", QVariant::fromValue(value)); }
    void resetHotkeyToStopAllConnections()
    {
        record(QStringLiteral("resetHotkeyToStopAllConnections"));
        forget("hotkeyToStopAllConnections");
    }
    void setNewFeatureAvailable(bool value) { write("newFeatureAvailable", QVariant::fromValue(value)); }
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
    void settingRefused(QString property);

private:
    // A write from QML that every setter signals; one a test refused is said as the controller
    // says a refusal of its store, and the value stays.
    void write(const char* property, const QVariant& value)
    {
        if (!store(property, value, true))
            Q_EMIT settingRefused(QString::fromLatin1(property));
    }
};

} // namespace qmlfakes
