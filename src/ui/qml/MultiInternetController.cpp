#include "ui/qml/MultiInternetController.h"

#include "app/log/Log.h"
#include "interfaces/InterfacesContext.h"
#include "interfaces/NetworkInterfacesModel.h"
#include "tweaks/network/ResetNetworkConfig.h"
#include "tweaks/network/StandInCommandRunner.h"

#include <win/RegistryKey.h>
#include <win/StandInStore.h>
#include <win/ip_helper.h>
#include <win/ip_interface.h>

#include <QScopeGuard>

#include <algorithm>
#include <climits>

MultiInternetController::MultiInternetController(MultiInternetContext& context, NetworkInterfacesModel& model,
    CommandRunner* runner, std::shared_ptr<win::StandInStore> store, QObject* parent)
    : AsyncController(parent)
    , systemFolder(QLatin1String(ResetNetworkConfig::defaultSystemFolder))
    , context(context)
    , interfacesModel(model)
    , runner(runner)
    , store(store ? std::move(store) : std::make_shared<win::StandInStore>())
{
    runner->setParent(this);
    connect(runner, &CommandRunner::finished, this,
        [this](int exitCode, bool crashed) { onRenewCommandEnded(exitCode, crashed, {}); });
    connect(runner, &CommandRunner::failedToStart, this,
        [this](const QString& error) { onRenewCommandEnded(-1, false, error); });

    connect(&interfacesModel, &NetworkInterfacesModel::miInterfaceDisconnected, this,
        &MultiInternetController::interfaceDisconnected);
    connect(&interfacesModel, &services::NetworkInterfacesModel::miInterfacesModelChanged, this,
        &MultiInternetController::onMiInterfacesModelChanged);
    connect(&interfacesModel, &NetworkInterfacesModel::discoveryStarted, this, [this] {
        if (this->context.enableMultiInternet())
            setInterfacesDiscoveryRunning(true);
        discoveryDebounceTimer.stop();
    });
    connect(
        &interfacesModel, &NetworkInterfacesModel::discoveryFinished, this, [this] { discoveryDebounceTimer.start(); });
    discoveryDebounceTimer.setInterval(discoveryDebounce);
    discoveryDebounceTimer.setSingleShot(true);
    connect(&discoveryDebounceTimer, &QTimer::timeout, this, [this] {
        setInterfacesDiscoveryRunning(false);
        if (this->context.enableMultiInternet())
            Q_EMIT finished();
    });
    context.watchMultiInternet(this, [this](bool value) { Q_EMIT enableMultiInternetChanged(value); });
}

MultiInternetController::~MultiInternetController()
{
    stopWrites();
    runner->kill();
}

MultiInternetController* MultiInternetController::create(QQmlEngine*, QJSEngine*)
{
    MultiInternetContext& application = MultiInternetContext::current();
    auto* model = dynamic_cast<NetworkInterfacesModel*>(application.interfacesModel());
    NetworkInterfacesModel* own = nullptr;
    if (!model) {
        // Without the application's model the controller watches one of its own that never
        // monitors.
        own = model = new NetworkInterfacesModel(std::make_unique<InterfacesContext>());
    }
    // Renewals would change the host: they go to the stand-in store.
    auto* controller = new MultiInternetController(application, *model, new StandInCommandRunner);
    if (own)
        own->setParent(controller);
    return controller;
}

bool MultiInternetController::enableMultiInternet() const
{
    return context.enableMultiInternet();
}

void MultiInternetController::setEnableMultiInternet(bool val)
{
    // Refused or unchanged, the switch's signal (or its absence) says what is in force.
    if (!context.setEnableMultiInternet(val))
        return;
    // Off for this run only: the next start reads the switch the store kept, which is on.
    if (!val && !context.multiInternetSwitchStored())
        Q_EMIT offForThisRunOnly();
}

void MultiInternetController::resetEnableMultiInternet()
{
    if (enableMultiInternet())
        setProperty("enableMultiInternet", false);
}

void MultiInternetController::setIpAddressRenewNeeded(bool value)
{
    if (renewNeeded == value)
        return;
    renewNeeded = value;
    Q_EMIT ipAddressRenewNeededChanged(value);
}

services::GamePageNetworkInterfacesModel* MultiInternetController::gamePageNetworkInterfacesModel() const
{
    return context.gamePageNetworkInterfacesModel();
}

QJsonArray MultiInternetController::networkInterfacesModel() const
{
    return interfacesModel.miInterfacesJson();
}

void MultiInternetController::enableNetworkInterface(int ifindex, bool enable)
{
    interfacesModel.setMiInterfaceEnabled(ifindex, enable);
}

QStringList MultiInternetController::getEnabledInterfaces() const
{
    QStringList names;
    if (!enableMultiInternet())
        return names;
    for (const auto& record : interfacesModel.miRecords())
        if (record->miEnabled())
            names << record->connectionName;
    return names;
}

void MultiInternetController::onMiInterfacesModelChanged()
{
    int enabled = 0, active = 0;
    for (const auto& record : interfacesModel.miRecords()) {
        enabled += record->miEnabled() ? 1 : 0;
        active += record->isMiActive() ? 1 : 0;
    }
    setNumEnabledInterfaces(enabled);
    setNumActiveInterfaces(active);
    Q_EMIT networkInterfacesModelChanged(interfacesModel.miInterfacesJson());
}

void MultiInternetController::setInterfacesDiscoveryRunning(bool value)
{
    if (discoveryRunning == value)
        return;
    discoveryRunning = value;
    Q_EMIT interfacesDiscoveryRunningChanged(value);
}

void MultiInternetController::setNumEnabledInterfaces(int value)
{
    if (enabledCount == value)
        return;
    enabledCount = value;
    Q_EMIT numEnabledInterfacesChanged(value);
}

void MultiInternetController::setNumActiveInterfaces(int value)
{
    if (activeCount == value)
        return;
    activeCount = value;
    Q_EMIT numActiveInterfacesChanged(value);
}

// --- Priorities ---

std::wstring MultiInternetController::interfaceRegistryKey(const QString& interfaceGuid)
{
    return L"System\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\" + interfaceGuid.toStdWString();
}

int MultiInternetController::setNetworkInterfacesPriorities(const QVariantMap& priorities)
{
    const auto records = interfacesModel.miRecords();
    std::vector<int> ranks(records.size(), 0);
    for (auto it = priorities.constBegin(); it != priorities.constEnd(); ++it) {
        bool ok = false;
        const int rank = it.value().toInt(&ok);
        if (!ok || rank <= 0) {
            LOG(error,
                makeFormat("Invalid interface priority for %1%: %2%") % it.key().toStdString()
                    % it.value().toString().toStdString());
            return PriorityRefused;
        }
        const auto found = std::find_if(
            records.begin(), records.end(), [&](const auto& record) { return record->macAddress == it.key(); });
        if (found == records.end()) {
            LOG(error, makeFormat("Interface with mac address %1% not found") % it.key().toStdString());
            return PriorityRefused;
        }
        ranks[std::size_t(found - records.begin())] = rank;
    }
    if (std::find(ranks.begin(), ranks.end(), 0) != ranks.end()) {
        LOG(error, "Not all the interfaces priorities have been specified");
        return PriorityRefused;
    }

    // From here on the system changes: the published lists show the outcome whatever it is.
    const auto refresh = qScopeGuard([this] { interfacesModel.refreshModels(); });
    const MetricsTable metrics = interfacesModel.interfaceMetrics();
    bool everyOneKept = true;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        // A rank past the system's range would wrap the metric around.
        const int metric = std::min(ranks[i], highestRank) + metricOffset;
        LOG(debug,
            makeFormat("Set interface %1% (#%2%) metric to %3%") % record->connectionName.toStdString()
                % record->systemIndex % metric);
        if (!setInterfaceMetric(win::AfInet, record->systemIndex, metric)
            || !setInterfaceMetric(win::AfInet6, record->systemIndex, metric))
            return PriorityRefused;

        bool persisted = false;
        const auto entry = metrics.constFind(record->systemIndex);
        if (entry != metrics.constEnd() && !entry->interfaceGuid.isEmpty()) {
            win::RegistryKey key(store);
            // The system keeps a key per interface; the stand-in registry has one only once written.
            if (key.create(win::RegistryKey::LocalMachine, interfaceRegistryKey(entry->interfaceGuid))) {
                try {
                    key.setDword(L"InterfaceMetric", std::uint32_t(metric));
                    persisted = true;
                } catch (const std::exception& e) {
                    LOG(error, makeFormat("Interface registry set failed: %1%") % e.what());
                }
            } else {
                LOG(error, "Interface registry open failed");
            }
        }
        everyOneKept = everyOneKept && persisted;
        if (!persisted)
            LOG(error,
                makeFormat("Cannot persist interface %1% (#%2%) priority across reboots")
                    % record->connectionName.toStdString() % record->systemIndex);
    }
    renewNeeded = true;
    // Every successful save is announced, also when renewal was already due.
    Q_EMIT ipAddressRenewNeededChanged(true);
    return everyOneKept ? PrioritySet : PrioritySetUntilRestart;
}

bool MultiInternetController::setInterfaceMetric(int family, int index, int metric)
{
    win::IpInterfaceRow row;
    win::initializeIpInterfaceEntry(row);
    row.family = family;
    row.interfaceIndex = std::uint32_t(index);
    // An interface without this family has nothing to rank.
    if (win::getIpInterfaceEntry(row, store) != win::NoError)
        return true;
    row.useAutomaticMetric = false;
    row.metric = std::uint32_t(metric);
    if (family == win::AfInet)
        row.sitePrefixLength = 0;
    const std::uint32_t error = win::setIpInterfaceEntry(row, store);
    if (error == win::NoError)
        return true;
    LOG(error,
        makeFormat("Setting interface #%1% (#%2%) metric to %3% failed: %4%") % index
            % (family == win::AfInet ? "IPv4" : "IPv6") % metric % error);
    return false;
}

// --- Renewal and discovery ---

std::vector<MultiInternetController::RenewCommand> MultiInternetController::renewCommands() const
{
    const QString ipconfig = systemFolder + QStringLiteral("\\ipconfig.exe");
    std::vector<RenewCommand> commands;
    // Each name goes as one argument of its own: no shell ever reads it.
    for (const auto& record : interfacesModel.miRecords()) {
        if (!record->miEnabled() || record->connectionName.isEmpty())
            continue;
        commands.push_back({ ipconfig, { QStringLiteral("/release"), record->connectionName } });
        commands.push_back({ ipconfig, { QStringLiteral("/renew"), record->connectionName } });
    }
    if (commands.empty()) {
        commands.push_back({ ipconfig, { QStringLiteral("/release") } });
        commands.push_back({ ipconfig, { QStringLiteral("/renew") } });
    }
    return commands;
}

void MultiInternetController::renewIpAddresses()
{
    if (renewInProgress)
        return;
    LOG(debug, "Renewing IP addresses");
    renewNeeded = false;
    renewInProgress = true;
    Q_EMIT ipAddressRenewNeededChanged(false);
    interfacesModel.pauseConnectivityCheck(connectivityPause);
    pendingCommands = renewCommands();
    std::reverse(pendingCommands.begin(), pendingCommands.end());
    runNextRenewCommand();
}

void MultiInternetController::runNextRenewCommand()
{
    if (pendingCommands.empty()) {
        QTimer::singleShot(renewSettleDelay, this, &MultiInternetController::completeRenewal);
        return;
    }
    runningCommand = std::move(pendingCommands.back());
    pendingCommands.pop_back();
    runner->start(runningCommand.program, runningCommand.arguments);
}

void MultiInternetController::onRenewCommandEnded(int exitCode, bool crashed, const QString& startError)
{
    if (!renewInProgress)
        return;
    const std::string line
        = (runningCommand.program + QLatin1Char(' ') + runningCommand.arguments.join(QLatin1Char(' '))).toStdString();
    if (!startError.isEmpty())
        LOG(error, makeFormat("IP renewal command could not start: %1%: %2%") % line % startError.toStdString());
    else if (crashed)
        LOG(error, makeFormat("IP renewal command ended abnormally: %1%") % line);
    else if (exitCode != 0)
        LOG(error, makeFormat("IP renewal command failed: %1% (exit code %2%)") % line % exitCode);
    runNextRenewCommand();
}

void MultiInternetController::completeRenewal()
{
    renewInProgress = false;
    if (deferredDiscoveryPending) {
        LOG(debug, "Running deferred discovery after IP renew.");
        restartInterfacesDiscovery();
    } else {
        LOG(debug, "IP renew completed \u2014 no pending discovery.");
    }
}

void MultiInternetController::restartInterfacesDiscovery()
{
    if (!enableMultiInternet())
        return;
    if (renewInProgress) {
        LOG(debug, "Discovery requested during IP renew \u2014 scheduling deferred restart.");
        deferredDiscoveryPending = true;
        return;
    }
    deferredDiscoveryPending = false;
    interfacesModel.stopMonitoring();
    interfacesModel.startMonitoring();
}
