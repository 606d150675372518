#pragma once

#include "app/services/GamePageNetworkInterfacesModel.h"
#include "ui/AsyncController.h"
#include "ui/MultiInternetContext.h"

#include <QJsonArray>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class CommandRunner;
class NetworkInterfacesModel;
class QJSEngine;
class QQmlEngine;
namespace win {
class StandInStore;
}

// The face of multi-internet for QML: the switch, the multi-internet interface list and its two
// counters, whether a discovery runs, the user's per-interface choice, the ranking of the
// interfaces by their metrics (applied to the system's interface table and kept in the
// registry), and the renewal of the interfaces' addresses. A QML singleton of module `brevano`.
//
// Renewal: the addresses of the multi-internet interfaces the user enabled are released and
// renewed one interface after the other with "ipconfig" through the command runner (every
// interface when none is enabled); the GUI thread never waits for a command. A failed command is
// logged with its exit code and the next one runs. Connectivity checks pause meanwhile; a
// discovery restart asked for during a renewal runs once, `renewSettleDelay` after the last
// command.
//
// Threads: GUI thread only. The application and its interface model outlive the controller.
class MultiInternetController : public AsyncController {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool enableMultiInternet READ enableMultiInternet WRITE setEnableMultiInternet RESET
            resetEnableMultiInternet NOTIFY enableMultiInternetChanged)
    Q_PROPERTY(bool ipAddressRenewNeeded READ ipAddressRenewNeeded WRITE setIpAddressRenewNeeded NOTIFY
            ipAddressRenewNeededChanged)
    Q_PROPERTY(services::GamePageNetworkInterfacesModel* gamePageNetworkInterfacesModel READ
            gamePageNetworkInterfacesModel CONSTANT)
    Q_PROPERTY(QJsonArray networkInterfacesModel READ networkInterfacesModel NOTIFY networkInterfacesModelChanged)
    Q_PROPERTY(bool interfacesDiscoveryRunning READ interfacesDiscoveryRunning NOTIFY interfacesDiscoveryRunningChanged)
    Q_PROPERTY(int numEnabledInterfaces READ numEnabledInterfaces NOTIFY numEnabledInterfacesChanged)
    Q_PROPERTY(int numActiveInterfaces READ numActiveInterfaces NOTIFY numActiveInterfacesChanged)
public:
    static constexpr std::chrono::milliseconds discoveryDebounce { 1000 };
    static constexpr std::chrono::milliseconds connectivityPause { 10000 };
    // A rank above this is taken as this one, so the metric stays within the system's range.
    static constexpr int highestRank = 9990;
    static constexpr int metricOffset = 9;

    // `runner` runs the renewal's commands (the controller owns it); `store` holds the interface
    // table and registry stand-ins (none: the process's store).
    MultiInternetController(MultiInternetContext& context, NetworkInterfacesModel& model, CommandRunner* runner,
        std::shared_ptr<win::StandInStore> store = nullptr, QObject* parent = nullptr);
    ~MultiInternetController() override;

    // The QML engine's instance, over the application (the engine owns it).
    static MultiInternetController* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    bool enableMultiInternet() const;
    bool ipAddressRenewNeeded() const { return renewNeeded; }
    void setIpAddressRenewNeeded(bool value);
    services::GamePageNetworkInterfacesModel* gamePageNetworkInterfacesModel() const;
    QJsonArray networkInterfacesModel() const;
    bool interfacesDiscoveryRunning() const { return discoveryRunning; }
    int numEnabledInterfaces() const { return enabledCount; }
    int numActiveInterfaces() const { return activeCount; }
    bool isRenewing() const { return renewInProgress; }
    bool isDeferredDiscoveryPending() const { return deferredDiscoveryPending; }

    // What a change of the interfaces' priorities became.
    enum PriorityOutcome {
        PriorityRefused = 0, // bad ranks, or an interface refused its metric
        PrioritySet = 1, // every interface got its metric, kept across restarts of the system
        PrioritySetUntilRestart = 2, // in force, but an interface's metric was not kept for later
    };
    Q_ENUM(PriorityOutcome)

    Q_INVOKABLE void enableNetworkInterface(int ifindex, bool enable);
    // Keys: hardware addresses of every multi-internet interface; values: ranks from 1 (most
    // preferred). A PriorityOutcome.
    Q_INVOKABLE int setNetworkInterfacesPriorities(const QVariantMap& priorities);
    Q_INVOKABLE void renewIpAddresses();
    Q_INVOKABLE void restartInterfacesDiscovery();
    Q_INVOKABLE QStringList getEnabledInterfaces() const;

    // The registry key that keeps an interface's metric across restarts of the system.
    static std::wstring interfaceRegistryKey(const QString& interfaceGuid);
    // Where the renewal's program lies.
    QString systemFolder;
    // From the last command's end to the end of a renewal (tests shorten it).
    std::chrono::milliseconds renewSettleDelay { 2000 };

public Q_SLOTS:
    void setEnableMultiInternet(bool val);
    void resetEnableMultiInternet();

Q_SIGNALS:
    void enableMultiInternetChanged(bool value);
    // A switch-off the store refused: off now, on again at the next start.
    void offForThisRunOnly();
    void interfacesDiscoveryRunningChanged(bool value);
    void numEnabledInterfacesChanged(int value);
    void numActiveInterfacesChanged(int value);
    void networkInterfacesModelChanged(const QJsonArray& value);
    void ipAddressRenewNeededChanged(bool value);
    void finished();
    void interfaceDisconnected(const QString& name);

private:
    struct RenewCommand {
        QString program;
        QStringList arguments;
    };

    void onMiInterfacesModelChanged();
    void setInterfacesDiscoveryRunning(bool value);
    void setNumEnabledInterfaces(int value);
    void setNumActiveInterfaces(int value);
    bool setInterfaceMetric(int family, int index, int metric);
    std::vector<RenewCommand> renewCommands() const;
    void runNextRenewCommand();
    void onRenewCommandEnded(int exitCode, bool crashed, const QString& startError);
    void completeRenewal();

    MultiInternetContext& context;
    NetworkInterfacesModel& interfacesModel;
    CommandRunner* runner;
    std::shared_ptr<win::StandInStore> store;
    bool discoveryRunning = false;
    int enabledCount = 0;
    int activeCount = 0;
    QTimer discoveryDebounceTimer;
    bool renewNeeded = false;
    bool renewInProgress = false;
    bool deferredDiscoveryPending = false;
    std::vector<RenewCommand> pendingCommands;
    RenewCommand runningCommand;
};
