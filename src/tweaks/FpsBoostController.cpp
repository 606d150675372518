#include "tweaks/FpsBoostController.h"

#include "app/core/PostToMainThread.h"
#include "app/log/Log.h"
#include "app/services/FastKeys.h"
#include "app/storage/DiskStorage.h"
#include "tweaks/EnergyEfficientEthernet.h"
#include "tweaks/PowerConfig.h"
#include "tweaks/ProcessTweaker.h"
#include "tweaks/ServiceTweaks.h"
#include "tweaks/WindowsTweaks.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <utility>

namespace {

FpsBoostController* theInstance = nullptr;

constexpr int newFeatureSeen = 3;

} // namespace

FpsBoostController::Backends FpsBoostController::Backends::system()
{
    Backends b;
    b.isEeeEnabled = [] { return ::isEeeEnabled(); };
    b.isEeeSupported = [] { return ::isEeeSupported(); };
    b.setEeeEnabled = [](bool enable) { return ::setEeeEnabled(enable); };
    b.gameBarEnabled = [] { return ::gameBarEnabled(); };
    b.setGameBarEnabled = [](bool enable) { ::setGameBarEnabled(enable); };
    b.coreParkingDisabled = [] { return ::coreParkingDisabled(); };
    b.setCoreParkingEnabled = [](bool enable) { return ::setCoreParkingEnabled(enable); };
    b.ntfsLastAccessDisabled = [] { return ::ntfsLastAccessDisabled(); };
    b.setNtfsLastAccessDisabled = [](bool disable) { return ::setNtfsLastAccessDisabled(disable); };
    b.windowsPerfCountersDisabled = [] { return ::windowsPerfCountersDisabled(); };
    b.setWindowsPerfCountersDisabled = [](bool disable) { return ::setWindowsPerfCountersDisabled(disable); };
    b.sysMainRunning = [] { return ::sysMainRunning(); };
    b.setSysMainDisabled = [](bool disable) { ::setSysMainDisabled(disable); };
    b.windowsSearchRunning = [] { return ::windowsSearchRunning(); };
    b.setWindowsSearchDisabled = [](bool disable) { ::setWindowsSearchDisabled(disable); };
    b.gameBarTweakSupported = [] { return ::gameBarTweakSupported(); };
    b.sysMainTweakSupported = [] { return ::sysMainTweakSupported(); };
    b.powerAvailable = [] { return PowerConfig::isAvailable(); };
    b.ultimatePlanActive = [] { return PowerConfig::isUltimatePlanActive(); };
    b.savePreviousScheme = [] {
        PowerConfig::savePreviousScheme();
        const auto saved = PowerConfig::previousScheme();
        return saved ? saved->text() : std::string();
    };
    b.enablePlan = [] { PowerConfig::enablePlan(); };
    b.restorePreviousScheme = [](const std::string& kept) {
        if (const auto scheme = win::Guid::parse(kept))
            PowerConfig::rememberPreviousScheme(*scheme);
        PowerConfig::restorePreviousScheme();
    };
    b.rebootComputer = [] { return ::rebootComputer(); };
    return b;
}

FpsBoostController::FpsBoostController(FpsBoostContext& context, Backends backends, QObject* parent)
    : AsyncController(parent)
    , context(context)
    , backends(std::move(backends))
    , inputLagReducer(this->backends.store)
    , tweakTable(systemTweaks())
{
    LOG(debug, "Starting ProcessTweaker");
    // The tweaker asks the settings afresh at each use.
    ProcessTweaker::Options options;
    FpsBoostContext* application = &this->context;
    options.prioritizeGames = [application] {
        DiskStorage* settings = application->storage();
        return settings && settings->fpsBoost.prioritizeGames.read().toBool();
    };
    options.deprioritizeSystem = [application] {
        DiskStorage* settings = application->storage();
        return settings && settings->fpsBoost.deprioritizeSystem.read().toBool();
    };
    options.processes = this->backends.processes;
    tweaker = new ProcessTweaker(std::move(options), this);
    this->context.watchConnections(*tweaker);
    tweaker->start();

    if (inputLagReducer.isAvailable()) {
        if (DiskStorage* settings = store())
            inputLagReducer.setEnabled(settings->fpsBoost.inputLagReducer.read().toBool());
    } else {
        LOG(debug, "Input lag reducer is not available");
    }
    if (!theInstance)
        theInstance = this;
}

FpsBoostController::~FpsBoostController()
{
    // A write waiting for the GUI thread goes on without it: that thread now waits for the write.
    closing = true;
    stopWrites();
    for (auto& read : pendingReads) {
        try {
            read.waitForFinished();
        } catch (...) {
            // A read that threw leaves its property as it was; nothing waits for it any more.
        }
    }
    if (theInstance == this)
        theInstance = nullptr;
}

FpsBoostController* FpsBoostController::instance()
{
    return theInstance;
}

FpsBoostController* FpsBoostController::create(QQmlEngine* engine, QJSEngine*)
{
    if (FpsBoostController* made = theInstance) {
        if (engine && engine->thread() != made->thread()) {
            LOG(error, "[FpsBoost] The QML engine does not run on the controller's thread");
            return nullptr;
        }
        QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
        return made;
    }
    auto* own = new FpsBoostController(FpsBoostContext::current());
    QQmlEngine::setObjectOwnership(own, QQmlEngine::JavaScriptOwnership);
    return own;
}

// --- Settings ---

bool FpsBoostController::maxGamesPriority() const
{
    return store() && store()->fpsBoost.prioritizeGames.read().toBool();
}

void FpsBoostController::setMaxGamesPriority(bool val)
{
    // Refused, the switch goes back to the stored choice.
    if (store() && !store()->fpsBoost.prioritizeGames.write(val))
        val = maxGamesPriority();
    Q_EMIT maxGamesPriorityChanged(val);
}

void FpsBoostController::resetMaxGamesPriority()
{
    setMaxGamesPriority(false);
}

bool FpsBoostController::minSystemPriority() const
{
    return store() && store()->fpsBoost.deprioritizeSystem.read().toBool();
}

void FpsBoostController::setMinSystemPriority(bool val)
{
    // Refused, the switch goes back to the stored choice.
    if (store() && !store()->fpsBoost.deprioritizeSystem.write(val))
        val = minSystemPriority();
    Q_EMIT minSystemPriorityChanged(val);
}

void FpsBoostController::resetMinSystemPriority()
{
    setMinSystemPriority(false);
}

bool FpsBoostController::newFeatureAvailable() const
{
    return !store() || store()->fpsBoost.newFeatureId.read().toInt() != newFeatureSeen;
}

void FpsBoostController::setNewFeatureAvailable(bool val)
{
    // Refused, the badge keeps its stored state.
    if (store() && !store()->fpsBoost.newFeatureId.write(val ? 0 : newFeatureSeen))
        val = newFeatureAvailable();
    Q_EMIT newFeatureAvailableChanged(val);
}

void FpsBoostController::resetNewFeatureAvailable()
{
    setNewFeatureAvailable(true);
}

bool FpsBoostController::quickKeys() const
{
    return store() && store()->general.quickKeys.read().toBool();
}

void FpsBoostController::setQuickKeys(bool val)
{
    const std::shared_ptr<services::FastKeys> keys = context.fastKeys();
    if (!keys)
        return;
    if (val ? keys->enable() : keys->disable()) {
        // The keys did switch; a store that refuses the choice has them as before at the next start.
        if (store() && !store()->general.quickKeys.write(val))
            LOG(warning, "Quick keys switched for this run only");
        Q_EMIT quickKeysChanged(val);
    } else {
        // The switch falls back to what is stored.
        Q_EMIT quickKeysChanged(quickKeys());
    }
}

void FpsBoostController::resetQuickKeys()
{
    setQuickKeys(false);
}

// --- Power plan ---

bool FpsBoostController::enableUltimatePerfPlan() const
{
    return backends.powerAvailable() && backends.ultimatePlanActive();
}

void FpsBoostController::setEnableUltimatePerfPlan(bool val)
{
    try {
        if (val) {
            const std::string saved = backends.savePreviousScheme();
            // The plan is switched only once the one to return to is kept.
            if (!saved.empty() && store()
                && !store()->fpsBoost.previousPowerScheme.write(QString::fromStdString(saved))) {
                showSwitchError(tr("Cannot switch state"), tr("Failed to optimize Power Plan"));
                Q_EMIT enableUltimatePerfPlanChanged(enableUltimatePerfPlan());
                return;
            }
            backends.enablePlan();
        } else {
            const std::string kept
                = store() ? store()->fpsBoost.previousPowerScheme.read().toString().toStdString() : std::string();
            backends.restorePreviousScheme(kept);
            // Kept until the plan was really left.
            if (store() && !(backends.powerAvailable() && backends.ultimatePlanActive())
                && !store()->fpsBoost.previousPowerScheme.erase())
                LOG(warning, "The previous power plan stays saved: it is restored again next time");
        }
    } catch (const std::exception&) {
        showSwitchError(tr("Cannot switch state"), tr("Failed to optimize Power Plan"));
        return;
    }
    // A plan that did not switch shows its real state.
    Q_EMIT enableUltimatePerfPlanChanged(enableUltimatePerfPlan());
}

void FpsBoostController::resetEnableUltimatePerfPlan()
{
    setEnableUltimatePerfPlan(false);
}

bool FpsBoostController::isPowerConfigAvailable() const
{
    return backends.powerAvailable();
}

// --- Input lag reducer ---

bool FpsBoostController::enableInputLagReducer() const
{
    return inputLagReducer.isEnabled();
}

void FpsBoostController::setEnableInputLagReducer(bool val)
{
    if (val == inputLagReducer.isEnabled() || !inputLagReducer.isAvailable())
        return;
    if (!inputLagReducer.setEnabled(val))
        return;
    // The reducer did switch; a store that refuses the choice has it as before at the next start.
    if (store() && !store()->fpsBoost.inputLagReducer.write(val))
        LOG(warning, "Input lag reducer switched for this run only");
    Q_EMIT enableInputLagReducerChanged(inputLagReducer.isEnabled());
}

void FpsBoostController::resetEnableInputLagReducer()
{
    setEnableInputLagReducer(false);
}

bool FpsBoostController::isInputLagReducerAvailable() const
{
    return inputLagReducer.isAvailable();
}

// --- Queries and actions ---

bool FpsBoostController::canDisableGameBar() const
{
    return backends.gameBarTweakSupported();
}

bool FpsBoostController::canDisableSuperFetch() const
{
    return backends.sysMainTweakSupported();
}

void FpsBoostController::restartComputer()
{
    if (!backends.rebootComputer())
        context.showError(tr("Failed"), tr("Could not restart computer"));
}

void FpsBoostController::checkEnergyEfficientEthernet()
{
    if (eeeChecked)
        return;
    eeeChecked = true;
    auto isEnabled = backends.isEeeEnabled;
    auto isSupported = backends.isEeeSupported;
    // The answer comes back by a posted call, not a continuation: Qt 6.4 may run a continuation
    // of a future finishing on another thread twice.
    QPointer<FpsBoostController> self(this);
    (void)QtConcurrent::run(QThreadPool::globalInstance(), [self, isEnabled, isSupported] {
        std::pair<bool, bool> state;
        try {
            const bool supported = isSupported();
            state = std::make_pair(isEnabled(), supported);
        } catch (const std::exception& e) {
            LOG(error, std::string("[FpsBoost] Cannot check Energy Efficient Ethernet: ") + e.what());
            return;
        }
        postToMainThread(QCoreApplication::instance(), [self, state] {
            if (self)
                self->onEeeChecked(state.first, state.second);
        });
    });
}

void FpsBoostController::onEeeChecked(bool enabled, bool supported)
{
    if (supported != eeeSupported.load()) {
        eeeSupported = supported;
        Q_EMIT energyEffEthernetSupportedChanged(supported);
    }
    if (!enabled || !store() || store()->fpsBoost.userAskedToDisabledEee.read().toBool())
        return;
    context.askQuestion(QStringLiteral("Energy Efficient Ethernet"),
        tr("Energy Efficient Ethernet (EEE) reduce power consumption during periods of low data activity, but "
           "leads to performance impact. But to disable EEE now, network adapters must be restarted and "
           "Internet-connections must be interrupted."),
        tr("Disable EEE and restart network adapters now?"), [self = QPointer<FpsBoostController>(this)] {
            if (self)
                self->setDisableEnergyEffEthernet(true);
        });
    // Declining is remembered like accepting: the question is asked once (again at a later start
    // when the store refuses).
    if (!store()->fpsBoost.userAskedToDisabledEee.write(true))
        LOG(warning, "The EEE question will be asked again");
}
