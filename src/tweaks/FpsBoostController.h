#pragma once

#include "tweaks/FpsBoostContext.h"
#include "tweaks/InputLagReducer.h"
#include "ui/AsyncController.h"

#include <QFuture>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ProcessAccess;
class ProcessTweaker;
class QJSEngine;
class QQmlEngine;

// The system tweaks of the PC boost screens as boolean properties: seven whose state lives in the
// system (read back and cached), the process priorities, quick keys and the new-feature badge
// (settings), the power plan and the input lag reducer (read on every access). A QML singleton of
// module `brevano`; the application makes the one instance with its services (BrevanoApp::init),
// and `create` hands it to the engine.
//
// Files by behaviour: FpsBoostController.cpp (construction, settings, power plan, input lag,
// restart, the Energy-Efficient Ethernet question) and FpsBoostControllerTweaks.cpp (the seven
// cached system tweaks).
//
// The cached tweaks. READ answers the cache at once and, unless one runs, starts a read-back of
// the system's state on the global thread pool; its result reaches the GUI thread, replaces the
// cache and emits the change signal when it differs (the first read therefore answers false and
// the real state follows). A state read that throws changes nothing, and the next READ reads
// back again. WRITE puts the new value in the cache (a read-back running then is dropped) and
// switches the system: success emits the change signal; failure shows one "Cannot switch state"
// dialog, puts the system's state (read again, else the value before) back in the cache and
// emits it, so the switch never keeps a refused value. RESET reads the state and, when the tweak
// is applied, writes false; called on the GUI thread, it reads on the pool and the write goes
// through `asyncSetProperty`. The public setters switch without touching the cache.
//
// Threads: construction, READs, read-back results, invokables and the question's answer on the
// GUI thread. WRITEs and setters run on a pool thread when QML writes through `asyncSetProperty`
// (one at a time, the base's contract) and on the GUI thread otherwise. Cache flags are atomics;
// dialogs and the connectivity pause are handed to the GUI thread (the pause is awaited before the
// adapters restart, except while the controller is being destroyed). Change signals emitted on a
// pool thread reach QML queued.
class FpsBoostController : public AsyncController {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool maxGamesPriority READ maxGamesPriority WRITE setMaxGamesPriority RESET resetMaxGamesPriority NOTIFY
            maxGamesPriorityChanged)
    Q_PROPERTY(bool minSystemPriority READ minSystemPriority WRITE setMinSystemPriority RESET resetMinSystemPriority
            NOTIFY minSystemPriorityChanged)
    Q_PROPERTY(bool disableEnergyEffEthernet READ getBvDisableEnergyEffEthernet WRITE _setDisableEnergyEffEthernet RESET
            resetDisableEnergyEffEthernet NOTIFY disableEnergyEffEthernetChanged)
    Q_PROPERTY(bool disableGameBar READ getBvDisableGameBar WRITE _setDisableGameBar RESET resetDisableGameBar NOTIFY
            disableGameBarChanged)
    Q_PROPERTY(bool disableCoreParking READ getBvDisableCoreParking WRITE _setDisableCoreParking RESET
            resetDisableCoreParking NOTIFY disableCoreParkingChanged)
    Q_PROPERTY(bool disableNtfsLastAccess READ getBvDisableNtfsLastAccess WRITE _setDisableNtfsLastAccess RESET
            resetDisableNtfsLastAccess NOTIFY disableNtfsLastAccessChanged)
    Q_PROPERTY(bool disableWinPerfCounters READ getBvDisableWinPerfCounters WRITE _setDisableWinPerfCounters RESET
            resetDisableWinPerfCounters NOTIFY disableWinPerfCountersChanged)
    Q_PROPERTY(bool disableSuperFetch READ getBvDisableSuperFetch WRITE _setDisableSuperFetch RESET
            resetDisableSuperFetch NOTIFY disableSuperFetchChanged)
    Q_PROPERTY(bool disableWindowsSearch READ getBvDisableWindowsSearch WRITE _setDisableWindowsSearch RESET
            resetDisableWindowsSearch NOTIFY disableWindowsSearchChanged)
    Q_PROPERTY(bool enableUltimatePerfPlan READ enableUltimatePerfPlan WRITE setEnableUltimatePerfPlan RESET
            resetEnableUltimatePerfPlan NOTIFY enableUltimatePerfPlanChanged)
    Q_PROPERTY(bool enableInputLagReducer READ enableInputLagReducer WRITE setEnableInputLagReducer RESET
            resetEnableInputLagReducer NOTIFY enableInputLagReducerChanged)
    Q_PROPERTY(bool newFeatureAvailable READ newFeatureAvailable WRITE setNewFeatureAvailable RESET
            resetNewFeatureAvailable NOTIFY newFeatureAvailableChanged)
    Q_PROPERTY(bool quickKeys READ quickKeys WRITE setQuickKeys RESET resetQuickKeys NOTIFY quickKeysChanged)
    Q_PROPERTY(bool energyEffEthernetSupported READ energyEffEthernetSupported NOTIFY energyEffEthernetSupportedChanged)
public:
    // The system functions the switches call; the defaults are this machine's (WindowsTweaks.h,
    // ServiceTweaks.h, EnergyEfficientEthernet.h, PowerConfig.h). Tests replace single ones.
    struct Backends {
        std::function<bool()> isEeeEnabled;
        std::function<bool()> isEeeSupported;
        std::function<bool(bool enable)> setEeeEnabled;
        std::function<bool()> gameBarEnabled;
        std::function<void(bool enable)> setGameBarEnabled;
        std::function<bool()> coreParkingDisabled;
        std::function<bool(bool enable)> setCoreParkingEnabled;
        std::function<bool()> ntfsLastAccessDisabled;
        std::function<bool(bool disable)> setNtfsLastAccessDisabled;
        std::function<bool()> windowsPerfCountersDisabled;
        std::function<bool(bool disable)> setWindowsPerfCountersDisabled;
        std::function<bool()> sysMainRunning;
        std::function<void(bool disable)> setSysMainDisabled;
        std::function<bool()> windowsSearchRunning;
        std::function<void(bool disable)> setWindowsSearchDisabled;
        std::function<bool()> gameBarTweakSupported;
        std::function<bool()> sysMainTweakSupported;
        std::function<bool()> powerAvailable;
        std::function<bool()> ultimatePlanActive;
        // The scheme saved, as GUID text; empty: none.
        std::function<std::string()> savePreviousScheme;
        std::function<void()> enablePlan;
        // `kept`: the scheme an earlier run saved (GUID text, maybe empty), for when this run has none.
        std::function<void(const std::string& kept)> restorePreviousScheme;
        std::function<bool()> rebootComputer;
        // Where the input lag reducer keeps its request; none: the process's stand-in store.
        std::shared_ptr<win::StandInStore> store;
        // The priority tweaker's processes; null: this machine's.
        const ProcessAccess* processes = nullptr;

        static Backends system();
    };

    // How long the interfaces' connectivity checks pause while adapters restart.
    static constexpr std::chrono::milliseconds eeeConnectivityPause { 10000 };

    explicit FpsBoostController(
        FpsBoostContext& context, Backends backends = Backends::system(), QObject* parent = nullptr);
    ~FpsBoostController() override;

    // The instance the application made (C++ keeps it); without one, a new one over a context
    // without application, owned by the engine.
    static FpsBoostController* create(QQmlEngine* engine, QJSEngine* scriptEngine);
    // The application's instance, or null.
    static FpsBoostController* instance();

    bool maxGamesPriority() const;
    bool minSystemPriority() const;
    bool enableUltimatePerfPlan() const;
    bool enableInputLagReducer() const;
    bool newFeatureAvailable() const;
    bool quickKeys() const;
    bool energyEffEthernetSupported() const { return eeeSupported.load(); }

    Q_INVOKABLE bool isPowerConfigAvailable() const;
    Q_INVOKABLE bool isInputLagReducerAvailable() const;
    Q_INVOKABLE bool canDisableGameBar() const;
    Q_INVOKABLE bool canDisableSuperFetch() const;
    Q_INVOKABLE void restartComputer();
    Q_INVOKABLE void checkEnergyEfficientEthernet();

    ProcessTweaker* processTweaker() const { return tweaker; }

public Q_SLOTS:
    void setMaxGamesPriority(bool val);
    void resetMaxGamesPriority();
    void setMinSystemPriority(bool val);
    void resetMinSystemPriority();

    void setDisableEnergyEffEthernet(bool val);
    void _setDisableEnergyEffEthernet(bool val);
    bool getBvDisableEnergyEffEthernet();
    void resetDisableEnergyEffEthernet();
    bool hasDisableEnergyEffEthernetChanged(bool newValue) const;

    void setDisableGameBar(bool val);
    void _setDisableGameBar(bool val);
    bool getBvDisableGameBar();
    void resetDisableGameBar();
    bool hasDisableGameBarChanged(bool newValue) const;

    void setDisableCoreParking(bool val);
    void _setDisableCoreParking(bool val);
    bool getBvDisableCoreParking();
    void resetDisableCoreParking();
    bool hasDisableCoreParkingChanged(bool newValue) const;

    void setDisableNtfsLastAccess(bool val);
    void _setDisableNtfsLastAccess(bool val);
    bool getBvDisableNtfsLastAccess();
    void resetDisableNtfsLastAccess();
    bool hasDisableNtfsLastAccessChanged(bool newValue) const;

    void setDisableWinPerfCounters(bool val);
    void _setDisableWinPerfCounters(bool val);
    bool getBvDisableWinPerfCounters();
    void resetDisableWinPerfCounters();
    bool hasDisableWinPerfCountersChanged(bool newValue) const;

    void setDisableSuperFetch(bool val);
    void _setDisableSuperFetch(bool val);
    bool getBvDisableSuperFetch();
    void resetDisableSuperFetch();
    bool hasDisableSuperFetchChanged(bool newValue) const;

    void setDisableWindowsSearch(bool val);
    void _setDisableWindowsSearch(bool val);
    bool getBvDisableWindowsSearch();
    void resetDisableWindowsSearch();
    bool hasDisableWindowsSearchChanged(bool newValue) const;

    void setEnableUltimatePerfPlan(bool val);
    void resetEnableUltimatePerfPlan();
    void setEnableInputLagReducer(bool val);
    void resetEnableInputLagReducer();
    void setNewFeatureAvailable(bool val);
    void resetNewFeatureAvailable();
    void setQuickKeys(bool val);
    void resetQuickKeys();

Q_SIGNALS:
    void maxGamesPriorityChanged(bool value);
    void minSystemPriorityChanged(bool value);
    void disableEnergyEffEthernetChanged(bool value);
    void disableGameBarChanged(bool value);
    void disableCoreParkingChanged(bool value);
    void disableNtfsLastAccessChanged(bool value);
    void disableWinPerfCountersChanged(bool value);
    void disableSuperFetchChanged(bool value);
    void disableWindowsSearchChanged(bool value);
    void enableUltimatePerfPlanChanged(bool value);
    void enableInputLagReducerChanged(bool value);
    void newFeatureAvailableChanged(bool value);
    void quickKeysChanged(bool value);
    void energyEffEthernetSupportedChanged(bool value);

private:
    // The seven tweaks whose state lives in the system, in the order of their caches.
    enum Tweak { Eee, GameBar, CoreParking, NtfsLastAccess, WinPerfCounters, SuperFetch, WindowsSearch, TweakCount };
    struct Cache {
        std::atomic<bool> value { false };
        std::atomic<bool> loading { false };
        std::atomic<bool> stale { false };
    };
    struct SystemTweak {
        const char* property;
        void (FpsBoostController::*changed)(bool);
        // True when the tweak is applied.
        std::function<bool()> stateRead;
        // Switches the system to `val`; false or a std::exception means it failed.
        std::function<bool(bool val)> apply;
        // The dialog's message, in the language shown; none: the exception's own text.
        QString (*failure)();
        // Emit the state read again after the switch, instead of `val`.
        bool rereadAfterSwitch;
    };

    std::array<SystemTweak, TweakCount> systemTweaks();
    bool readTweak(Tweak tweak);
    // GUI thread; no result: the read failed.
    void onReadBack(Tweak tweak, std::optional<bool> result);
    void writeTweak(Tweak tweak, bool val);
    // The state it signalled, or nothing when the switch failed (after its dialog).
    std::optional<bool> switchTweak(Tweak tweak, bool val);
    void resetTweak(Tweak tweak);
    bool tweakDiffers(Tweak tweak, bool newValue) const { return newValue != caches[tweak].value.load(); }

    // GUI thread: the Energy-Efficient Ethernet check's answer.
    void onEeeChecked(bool enabled, bool supported);
    // Shows the error dialog on the GUI thread, from any thread.
    void showSwitchError(const QString& title, const QString& message);
    // Pauses the connectivity checks on the GUI thread and waits for it there, from any thread.
    void pauseConnectivityOnGuiThread();
    DiskStorage* store() const { return context.storage(); }

    FpsBoostContext& context;
    Backends backends;
    bool eeeChecked = false;
    InputLagReducer inputLagReducer;
    std::array<Cache, TweakCount> caches;
    std::array<SystemTweak, TweakCount> tweakTable;
    // Reads of the tweaks' state still running on the thread pool (GUI thread): they call the
    // backends of this controller, so its destructor waits for them.
    std::vector<QFuture<void>> pendingReads;
    std::atomic<bool> eeeSupported { true };
    std::atomic<bool> closing { false };
    ProcessTweaker* tweaker = nullptr;
};
