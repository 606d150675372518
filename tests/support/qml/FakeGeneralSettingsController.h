#pragma once

// The QML singleton `GeneralSettingsController`: the general settings, the legacy driver's
// installation and the network reset. Writes may come through `asyncSetProperty`.
#include "support/qml/FakeAsyncController.h"

#include <QString>

namespace qmlfakes {

class FakeGeneralSettingsController : public FakeAsyncController {
    Q_OBJECT
    Q_PROPERTY(QString accuracyInRoute READ accuracyInRoute WRITE setAccuracyInRoute RESET resetAccuracyInRoute NOTIFY
            accuracyInRouteChanged)
    Q_PROPERTY(bool activateWhenStart READ activateWhenStart WRITE setActivateWhenStart RESET resetActivateWhenStart
            NOTIFY activateWhenStartChanged)
    Q_PROPERTY(bool allowDualRoutes READ allowDualRoutes WRITE setAllowDualRoutes RESET resetAllowDualRoutes NOTIFY
            allowDualRoutesChanged)
    Q_PROPERTY(bool displayNotification READ displayNotification WRITE setDisplayNotification RESET
            resetDisplayNotification NOTIFY displayNotificationChanged)
    Q_PROPERTY(bool hotkeyToStop READ hotkeyToStop WRITE setHotkeyToStop NOTIFY hotkeyToStopChanged)
    Q_PROPERTY(int hotkeyToStopAllConnections READ hotkeyToStopAllConnections WRITE setHotkeyToStopAllConnections NOTIFY
            hotkeyToStopAllConnectionsChanged)
    Q_PROPERTY(QString lowerProtocolForRoutes READ lowerProtocolForRoutes WRITE setLowerProtocolForRoutes RESET
            resetLowerProtocolForRoutes NOTIFY lowerProtocolForRoutesChanged)
    Q_PROPERTY(bool minimizeBrevano READ minimizeBrevano WRITE setMinimizeBrevano RESET resetMinimizeBrevano NOTIFY
            minimizeBrevanoChanged)
    Q_PROPERTY(bool ndisInstallInProgress READ ndisInstallInProgress NOTIFY ndisInstallInProgressChanged)
    Q_PROPERTY(bool ndisInstalled READ ndisInstalled NOTIFY ndisInstalledChanged)
    Q_PROPERTY(bool ndisRequiresReboot READ ndisRequiresReboot NOTIFY ndisRequiresRebootChanged)
    Q_PROPERTY(bool newFeatureAvailable READ newFeatureAvailable WRITE setNewFeatureAvailable NOTIFY
            newFeatureAvailableChanged)
    Q_PROPERTY(QString packetRedirectionMethod READ packetRedirectionMethod WRITE setPacketRedirectionMethod RESET
            resetPacketRedirectionMethod NOTIFY packetRedirectionMethodChanged)
    Q_PROPERTY(bool realTimeOptimization READ realTimeOptimization WRITE setRealTimeOptimization RESET
            resetRealTimeOptimization NOTIFY realTimeOptimizationChanged)
    Q_PROPERTY(bool serverUnavailableAlerts READ serverUnavailableAlerts WRITE setServerUnavailableAlerts RESET
            resetServerUnavailableAlerts NOTIFY serverUnavailableAlertsChanged)
    Q_PROPERTY(bool smartOptimization READ smartOptimization WRITE setSmartOptimization RESET resetSmartOptimization
            NOTIFY smartOptimizationChanged)
    Q_PROPERTY(bool startAutomatically READ startAutomatically WRITE setStartAutomatically RESET resetStartAutomatically
            NOTIFY startAutomaticallyChanged)
public:
    using FakeAsyncController::FakeAsyncController;

    QString accuracyInRoute() const { return value<QString>("accuracyInRoute"); }
    bool activateWhenStart() const { return value<bool>("activateWhenStart"); }
    bool allowDualRoutes() const { return value<bool>("allowDualRoutes"); }
    bool displayNotification() const { return value<bool>("displayNotification"); }
    bool hotkeyToStop() const { return value<bool>("hotkeyToStop"); }
    int hotkeyToStopAllConnections() const { return value<int>("hotkeyToStopAllConnections"); }
    QString lowerProtocolForRoutes() const { return value<QString>("lowerProtocolForRoutes"); }
    bool minimizeBrevano() const { return value<bool>("minimizeBrevano"); }
    bool ndisInstallInProgress() const { return value<bool>("ndisInstallInProgress"); }
    bool ndisInstalled() const { return value<bool>("ndisInstalled"); }
    bool ndisRequiresReboot() const { return value<bool>("ndisRequiresReboot"); }
    bool newFeatureAvailable() const { return value<bool>("newFeatureAvailable"); }
    QString packetRedirectionMethod() const { return value<QString>("packetRedirectionMethod"); }
    bool realTimeOptimization() const { return value<bool>("realTimeOptimization"); }
    bool serverUnavailableAlerts() const { return value<bool>("serverUnavailableAlerts"); }
    bool smartOptimization() const { return value<bool>("smartOptimization"); }
    bool startAutomatically() const { return value<bool>("startAutomatically"); }

    Q_INVOKABLE bool enableAutostartByDefault()
    {
        return answer<bool>(QStringLiteral("enableAutostartByDefault"), {}, bool());
    }
    Q_INVOKABLE bool installNdisDriver() { return answer<bool>(QStringLiteral("installNdisDriver"), {}, bool()); }
    Q_INVOKABLE void resetNetwork() { record(QStringLiteral("resetNetwork"), {}); }
    Q_INVOKABLE void stopResetNetwork() { record(QStringLiteral("stopResetNetwork"), {}); }

public Q_SLOTS:
    void setAccuracyInRoute(QString value) { store("accuracyInRoute", QVariant::fromValue(value), true); }
    void resetAccuracyInRoute()
    {
        record(QStringLiteral("resetAccuracyInRoute"));
        forget("accuracyInRoute");
    }
    void setActivateWhenStart(bool value) { store("activateWhenStart", QVariant::fromValue(value), true); }
    void resetActivateWhenStart()
    {
        record(QStringLiteral("resetActivateWhenStart"));
        forget("activateWhenStart");
    }
    void setAllowDualRoutes(bool value) { store("allowDualRoutes", QVariant::fromValue(value), true); }
    void resetAllowDualRoutes()
    {
        record(QStringLiteral("resetAllowDualRoutes"));
        forget("allowDualRoutes");
    }
    void setDisplayNotification(bool value) { store("displayNotification", QVariant::fromValue(value), true); }
    void resetDisplayNotification()
    {
        record(QStringLiteral("resetDisplayNotification"));
        forget("displayNotification");
    }
    void setHotkeyToStop(bool value) { store("hotkeyToStop", QVariant::fromValue(value)); }
    void setHotkeyToStopAllConnections(int value) { store("hotkeyToStopAllConnections", QVariant::fromValue(value)); }
    void setLowerProtocolForRoutes(QString value) { store("lowerProtocolForRoutes", QVariant::fromValue(value), true); }
    void resetLowerProtocolForRoutes()
    {
        record(QStringLiteral("resetLowerProtocolForRoutes"));
        forget("lowerProtocolForRoutes");
    }
    void setMinimizeBrevano(bool value) { store("minimizeBrevano", QVariant::fromValue(value), true); }
    void resetMinimizeBrevano()
    {
        record(QStringLiteral("resetMinimizeBrevano"));
        forget("minimizeBrevano");
    }
    void setNewFeatureAvailable(bool value) { store("newFeatureAvailable", QVariant::fromValue(value)); }
    void setPacketRedirectionMethod(QString value) { store("packetRedirectionMethod", QVariant::fromValue(value)); }
    void resetPacketRedirectionMethod()
    {
        record(QStringLiteral("resetPacketRedirectionMethod"));
        forget("packetRedirectionMethod");
    }
    void setRealTimeOptimization(bool value) { store("realTimeOptimization", QVariant::fromValue(value), true); }
    void resetRealTimeOptimization()
    {
        record(QStringLiteral("resetRealTimeOptimization"));
        forget("realTimeOptimization");
    }
    void setServerUnavailableAlerts(bool value) { store("serverUnavailableAlerts", QVariant::fromValue(value), true); }
    void resetServerUnavailableAlerts()
    {
        record(QStringLiteral("resetServerUnavailableAlerts"));
        forget("serverUnavailableAlerts");
    }
    void setSmartOptimization(bool value) { store("smartOptimization", QVariant::fromValue(value), true); }
    void resetSmartOptimization()
    {
        record(QStringLiteral("resetSmartOptimization"));
        forget("smartOptimization");
    }
    void setStartAutomatically(bool value) { store("startAutomatically", QVariant::fromValue(value), true); }
    void resetStartAutomatically()
    {
        record(QStringLiteral("resetStartAutomatically"));
        forget("startAutomatically");
    }

Q_SIGNALS:
    void accuracyInRouteChanged(QString value);
    void activateWhenStartChanged(bool value);
    void allowDualRoutesChanged(bool value);
    void displayNotificationChanged(bool value);
    void hotkeyToStopChanged(bool value);
    void hotkeyToStopAllConnectionsChanged(int value);
    void lowerProtocolForRoutesChanged(QString value);
    void minimizeBrevanoChanged(bool value);
    void ndisInstallInProgressChanged(bool value);
    void ndisInstalledChanged(bool value);
    void ndisRequiresRebootChanged(bool value);
    void newFeatureAvailableChanged(bool value);
    void packetRedirectionMethodChanged(QString value);
    void realTimeOptimizationChanged(bool value);
    void serverUnavailableAlertsChanged(bool value);
    void smartOptimizationChanged(bool value);
    void startAutomaticallyChanged(bool value);
    void ndisInstallFinished(bool success);
    void networkResetError(QString error);
    void networkResetProgress(int step);
    void networkResetSuccess();
};

} // namespace qmlfakes
