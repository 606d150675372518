#pragma once

#include "app/autostart/AutostartSwitch.h"
#include "app/storage/DiskStorage.h"
#include "app/storage/DivertDriver.h"
#include "ui/AsyncController.h"
#include "ui/GeneralSettingsContext.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class CommandRunner;
class QJSEngine;
class QQmlEngine;
class ResetNetworkConfig;

// The general settings screen's object: the user's general options as properties, each backed
// by one setting of the store (start with the system is the logon task itself), the legacy
// driver's installation and the network reset. A QML singleton of module `brevano`.
//
// Files by behaviour: GeneralSettingsController.cpp (construction, the stored options, resets),
// GeneralSettingsControllerDriver.cpp (redirection method, legacy driver), and
// GeneralSettingsControllerSystem.cpp (autostart, network reset).
//
// Threads: setters run on the GUI thread when QML assigns a property and on a pool thread when a
// control writes through `asyncSetProperty` (the base's contract: one write at a time, in start
// order). Store writes, the runtime's route options (posted to its I/O thread in call order), the
// ping-protocol atomics and the logon task are safe on either; the hot key is handed to the GUI
// thread; a redirection-method change that arrives on a pool thread is handed to the GUI thread
// whole. Change and refusal signals emitted on a pool thread reach QML queued; a refusal comes
// before the change signal that carries the stored value. Invokables: GUI thread.
//
// `enableHighDPI` is stored only: Qt fixes its scaling when the application object is made, so
// the value takes effect at the next start (HighDpiSetting, read before that object exists).
class GeneralSettingsController : public AsyncController {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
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
    // Collaborators made by the caller: the runner of the legacy driver's installer and the one
    // of the network reset (the controller owns both).
    struct Runners {
        CommandRunner* driverInstaller = nullptr;
        CommandRunner* networkReset = nullptr;
    };

    // `context` must outlive the controller.
    GeneralSettingsController(GeneralSettingsContext& context, Runners runners, QObject* parent = nullptr);
    ~GeneralSettingsController() override;

    // The QML engine's instance, over the application (the engine owns it).
    static GeneralSettingsController* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    bool startAutomatically();
    bool activateWhenStart() const;
    bool minimizeBrevano() const;
    bool displayNotification() const;
    bool serverUnavailableAlerts() const;
    bool enableHighDPI() const;
    bool realTimeOptimization() const;
    bool smartOptimization() const;
    bool enableHighPriorityQoS() const;
    bool allowDualRoutes() const;
    bool enableHighUdpPorts() const;
    QString accuracyInRoute() const;
    QString upperProtocolForRoutes() const;
    QString lowerProtocolForRoutes() const;
    QString packetRedirectionMethod() const;
    bool hotkeyToStop() const;
    int hotkeyToStopAllConnections() const;
    bool newFeatureAvailable() const;
    bool ndisInstalled() const { return ndisInstalledFlag; }
    bool ndisInstallInProgress() const { return installing; }
    bool ndisRequiresReboot() const { return ndisRequiresRebootFlag; }

    // The legacy driver's installer command, programs by absolute path in `folder`.
    static QString driverInstallerProgram(const QString& folder);
    static QStringList driverInstallerArguments(const QString& folder);

    Q_INVOKABLE bool installNdisDriver();
    Q_INVOKABLE void enableAutostartByDefault();
    Q_INVOKABLE void resetNetwork();
    Q_INVOKABLE void stopResetNetwork();
    // Switches the restart shortcut on with `combination` (Qt's key | modifiers; 0 keeps the
    // stored one) and reports through `restartShortcutApplied` once the system answered, or at
    // once when the store refused the combination (`stored` false: nothing changed, the system was
    // never asked). A combination the system refuses leaves the earlier one in force and stored
    // again, and a shortcut that cannot be switched on at all is stored off; `putBack` false says
    // the store refused that, so the refused combination is what the next start finds.
    Q_INVOKABLE void applyRestartShortcut(int combination);

    // How long a network reset pauses the interfaces' connectivity checks.
    static constexpr std::chrono::milliseconds connectivityPause { 10000 };

public Q_SLOTS:
    void setStartAutomatically(const bool& val);
    void resetStartAutomatically();
    void setActivateWhenStart(const bool& val);
    void resetActivateWhenStart();
    void setMinimizeBrevano(const bool& val);
    void resetMinimizeBrevano();
    void setDisplayNotification(const bool& val);
    void resetDisplayNotification();
    void setServerUnavailableAlerts(const bool& val);
    void resetServerUnavailableAlerts();
    void setEnableHighDPI(const bool& val);
    void resetEnableHighDPI();
    void setRealTimeOptimization(const bool& val);
    void resetRealTimeOptimization();
    void setSmartOptimization(const bool& val);
    void resetSmartOptimization();
    void setEnableHighPriorityQoS(const bool& val);
    void resetEnableHighPriorityQoS();
    void setAllowDualRoutes(const bool& val);
    void resetAllowDualRoutes();
    void setEnableHighUdpPorts(const bool& val);
    void resetEnableHighUdpPorts();
    void setAccuracyInRoute(const QString& val);
    void resetAccuracyInRoute();
    void setUpperProtocolForRoutes(const QString& val);
    void resetUpperProtocolForRoutes();
    void setLowerProtocolForRoutes(const QString& val);
    void resetLowerProtocolForRoutes();
    void setPacketRedirectionMethod(const QString& val);
    void resetPacketRedirectionMethod();
    void setHotkeyToStop(const bool& val);
    void resetHotkeyToStop();
    void setHotkeyToStopAllConnections(const int& val);
    void resetHotkeyToStopAllConnections();
    void setNewFeatureAvailable(const bool& val);
    void resetNewFeatureAvailable();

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
    // The store refused a write of `property` (its name as QML knows it): the value in force is
    // the stored one, which the property's change signal carries, and the screen says the refusal.
    void settingRefused(const QString& property);
    void newFeatureAvailableChanged(bool value);
    void ndisInstalledChanged(bool value);
    void ndisRequiresRebootChanged(bool value);
    void networkResetSuccess();
    void networkResetError(QString error);
    void networkResetProgress(int step);
    void ndisInstallFinished(bool success);
    void ndisInstallInProgressChanged(bool value);

private:
    // The setting `member` of the store's group `group`; null without a store.
    template <class Group> StorageSetting* setting(Group DiskStorage::*group, StorageSetting Group::*member) const
    {
        DiskStorage* settings = context.storage();
        return settings ? &(settings->*group.*member) : nullptr;
    }
    // The store's value, invalid without a store.
    template <class Group> QVariant stored(Group DiskStorage::*group, StorageSetting Group::*member) const
    {
        StorageSetting* found = setting(group, member);
        return found ? found->read() : QVariant();
    }
    // False when there is no store or it refused the value.
    template <class Group>
    [[nodiscard]] bool store(Group DiskStorage::*group, StorageSetting Group::*member, const QVariant& value)
    {
        StorageSetting* found = setting(group, member);
        return found && found->write(value);
    }
    // The restart shortcut's key, modifiers and switch, stored together; signals what the store
    // holds. False when the store refused (nothing of it changed).
    [[nodiscard]] bool storeShortcut(int keys, bool on);
    // Writes the reset value through the property system when the property reads otherwise.
    void resetTo(const char* property, const QVariant& value);

    // Driver (GeneralSettingsControllerDriver.cpp).
    void changeMethod(const QString& method);
    void onProxyStarted(DivertDriver driver);
    void onInstallerFinished(bool succeeded, int exitCode);
    void setNdisInstalled(bool value);
    void setNdisRequiresReboot(bool value);

    GeneralSettingsContext& context;
    AutostartSwitch autostart;
    CommandRunner* installer;
    ResetNetworkConfig* networkReset;
    bool ndisInstalledFlag = false;
    bool ndisRequiresRebootFlag = false;
    bool installing = false;
    bool restartConfirmed = false;
};
