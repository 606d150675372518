// The PC boost controller over scripted system functions and a settings store of the test's own:
// the cached tweaks' read-backs and switches (also through the thread pool), the settings-backed
// switches, the power plan, the input lag reducer, the Energy-Efficient Ethernet question and the
// restart.
#include "tweaks/FpsBoostController.h"
#include "app/services/FastKeys.h"
#include "app/storage/DiskStorage.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"
#include "tweaks/ProcessTweaker.h"

#include <win/StandInStore.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using testsupport::waitUntil;

// What the controller asked of the application, with the thread each dialog was asked on.
class FakeContext : public FpsBoostContext {
public:
    struct Shared {
        std::mutex mutex;
        DiskStorage* store = nullptr;
        std::shared_ptr<services::FastKeys> keys;
        QStringList errors;
        bool errorsOffGuiThread = false;
        int pauses = 0;
        QStringList questions;
        std::function<void()> accept;
        bool watched = false;
    };
    explicit FakeContext(std::shared_ptr<Shared> shared)
        : shared(std::move(shared))
    {
    }
    DiskStorage* storage() const override { return shared->store; }
    std::shared_ptr<services::FastKeys> fastKeys() const override { return shared->keys; }
    void watchConnections(ProcessTweaker&) override { shared->watched = true; }
    void pauseConnectivityCheck(std::chrono::milliseconds duration) override
    {
        EXPECT_EQ(duration, FpsBoostController::eeeConnectivityPause);
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        std::lock_guard lock(shared->mutex);
        ++shared->pauses;
    }
    void showError(const QString& title, const QString& message) override
    {
        std::lock_guard lock(shared->mutex);
        shared->errorsOffGuiThread |= QThread::currentThread() != QCoreApplication::instance()->thread();
        shared->errors << title + " / " + message;
    }
    bool askQuestion(
        const QString& title, const QString& text, const QString& question, std::function<void()> accepted) override
    {
        shared->questions << title + " / " + text + " / " + question;
        shared->accept = std::move(accepted);
        return true;
    }

private:
    std::shared_ptr<Shared> shared;
};

class FakeFastKeys : public services::FastKeys {
public:
    bool enable() override { return works; }
    bool disable() override { return works; }
    bool works = true;
};

// One system setting: its state, whether switching fails (false) or throws, and a gate that holds
// state reads back until the test opens it.
struct FakeSetting {
    std::atomic<bool> state { false };
    std::atomic<bool> switchWorks { true };
    std::atomic<bool> switchThrows { false };
    std::atomic<bool> readThrows { false };
    std::atomic<int> reads { 0 };
    std::atomic<int> guiReads { 0 };
    std::atomic<int> readsEnded { 0 };
    std::atomic<int> switches { 0 };
    std::mutex mutex;
    std::condition_variable opened;
    bool gateClosed = false;

    bool read()
    {
        ++reads;
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++guiReads;
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return !gateClosed; });
        ++readsEnded;
        if (readThrows)
            throw std::runtime_error("Cannot read");
        return state;
    }
    // `applied`: the state the switch leaves when it works.
    bool apply(bool applied)
    {
        ++switches;
        if (switchThrows)
            throw std::runtime_error("the system refused");
        if (switchWorks)
            state = applied;
        return switchWorks;
    }
    void closeGate()
    {
        std::lock_guard lock(mutex);
        gateClosed = true;
    }
    void openGate()
    {
        {
            std::lock_guard lock(mutex);
            gateClosed = false;
        }
        opened.notify_all();
    }
};

class FpsBoostControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(store, folder.path()));
        shared->store = &store;
        win::StandInStore::setDefaultFolder(folder.file(QStringLiteral("system")).toStdString());
    }
    void TearDown() override
    {
        controller.reset();
        QThreadPool::globalInstance()->waitForDone();
        win::StandInStore::setDefaultFolder({});
    }

    // Every system function answers from the fakes below (a tweak's "state" is whether the tweak
    // is applied, as the property shows it).
    FpsBoostController::Backends backends()
    {
        FpsBoostController::Backends b;
        b.isEeeEnabled = [this] { return !eee.read(); };
        b.isEeeSupported = [this] { return eeeSupported.load(); };
        b.setEeeEnabled = [this](bool enable) { return eee.apply(!enable); };
        b.gameBarEnabled = [this] { return !gameBar.read(); };
        b.setGameBarEnabled = [this](bool enable) { gameBar.apply(!enable); };
        b.coreParkingDisabled = [this] { return coreParking.read(); };
        b.setCoreParkingEnabled = [this](bool enable) { return coreParking.apply(!enable); };
        b.ntfsLastAccessDisabled = [this] { return ntfs.read(); };
        b.setNtfsLastAccessDisabled = [this](bool disable) { return ntfs.apply(disable); };
        b.windowsPerfCountersDisabled = [this] { return perfCounters.read(); };
        b.setWindowsPerfCountersDisabled = [this](bool disable) { return perfCounters.apply(disable); };
        b.sysMainRunning = [this] { return !sysMain.read(); };
        b.setSysMainDisabled = [this](bool disable) { sysMain.apply(disable); };
        b.windowsSearchRunning = [this] { return !search.read(); };
        b.setWindowsSearchDisabled = [this](bool disable) { search.apply(disable); };
        b.gameBarTweakSupported = [] { return true; };
        b.sysMainTweakSupported = [] { return false; };
        b.powerAvailable = [this] { return powerAvailable.load(); };
        b.ultimatePlanActive = [this] { return planActive.load(); };
        b.savePreviousScheme = [this] {
            journal << "save";
            return planActive ? std::string() : std::string("{user-scheme}");
        };
        b.enablePlan = [this] {
            journal << "enable";
            if (planThrows)
                throw std::runtime_error("no power");
            planActive = planWorks.load();
        };
        b.restorePreviousScheme = [this](const std::string& kept) {
            journal << "restore " + QString::fromStdString(kept);
            planActive = !restoreWorks;
        };
        b.rebootComputer = [this] { return rebootWorks.load(); };
        b.store = std::make_shared<win::StandInStore>(folder.file(QStringLiteral("system")).toStdString());
        return b;
    }
    FpsBoostController& make()
    {
        controller = std::make_unique<FpsBoostController>(context, backends());
        return *controller;
    }
    QStringList errors()
    {
        std::lock_guard lock(shared->mutex);
        return shared->errors;
    }
    static QList<bool> carried(const QSignalSpy& spy)
    {
        QList<bool> values;
        for (const auto& call : spy)
            values << call.at(0).toBool();
        return values;
    }

    testsupport::TempDir folder;
    DiskStorage store;
    std::shared_ptr<FakeContext::Shared> shared = std::make_shared<FakeContext::Shared>();
    FakeContext context { shared };
    FakeSetting eee, gameBar, coreParking, ntfs, perfCounters, sysMain, search;
    std::atomic<bool> eeeSupported { true };
    std::atomic<bool> powerAvailable { true }, planActive { false }, planWorks { true }, planThrows { false };
    std::atomic<bool> restoreWorks { true };
    std::atomic<bool> rebootWorks { true };
    QStringList journal;
    std::unique_ptr<FpsBoostController> controller;
};

TEST_F(FpsBoostControllerTest, CachedTweaksAnswerFalseFirstAndSignalTheSystemsStateOnce)
{
    auto& boost = make();
    struct Case {
        const char* property;
        FakeSetting* setting;
        bool state;
    };
    const Case cases[] = {
        { "disableEnergyEffEthernet", &eee, true },
        { "disableGameBar", &gameBar, true },
        { "disableCoreParking", &coreParking, false },
        { "disableNtfsLastAccess", &ntfs, true },
        { "disableWinPerfCounters", &perfCounters, false },
        { "disableSuperFetch", &sysMain, true },
        { "disableWindowsSearch", &search, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        c.setting->state = c.state;
        const QByteArray signal = QByteArray("2") + c.property + "Changed(bool)";
        QSignalSpy changed(&boost, signal.constData());
        EXPECT_FALSE(boost.property(c.property).toBool()) << "the cache answers at once";
        ASSERT_TRUE(waitUntil([&] { return c.setting->reads == 1 && QThreadPool::globalInstance()->waitForDone(0); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(carried(changed), c.state ? QList<bool> { true } : QList<bool> {});
        EXPECT_EQ(boost.property(c.property).toBool(), c.state);
        // The binding's read after the signal confirms the value: no further signal.
        ASSERT_TRUE(waitUntil([&] { return c.setting->reads == 2 && QThreadPool::globalInstance()->waitForDone(0); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(changed.count(), c.state ? 1 : 0);
    }
}

TEST_F(FpsBoostControllerTest, ASwitchWinsOverTheReadBackThatRunsMeanwhile)
{
    auto& boost = make();
    coreParking.state = false;
    coreParking.closeGate();
    QSignalSpy changed(&boost, &FpsBoostController::disableCoreParkingChanged);
    EXPECT_FALSE(boost.getBvDisableCoreParking());
    ASSERT_TRUE(waitUntil([&] { return coreParking.reads == 1; }));

    ASSERT_TRUE(boost.setProperty("disableCoreParking", true));
    EXPECT_TRUE(coreParking.state) << "switched";
    EXPECT_EQ(carried(changed), QList<bool> { true });
    coreParking.state = false; // what the read that started before the switch saw
    coreParking.openGate();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(boost.getBvDisableCoreParking()) << "the stale read-back was dropped";
    EXPECT_EQ(carried(changed), QList<bool> { true });
}

TEST_F(FpsBoostControllerTest, AFailedSwitchShowsOneDialogAndTheSystemsStateAtOnce)
{
    auto& boost = make();
    struct Case {
        const char* property;
        FakeSetting* setting;
        bool state; // the system's state, which the refused switch leaves
        const char* failure; // the dialog's message
    };
    const Case cases[] = {
        { "disableEnergyEffEthernet", &eee, false, "Failed to switch Energy Efficient Ethernet state" },
        { "disableCoreParking", &coreParking, false, "Failed to switch state of Core Parking" },
        { "disableNtfsLastAccess", &ntfs, true, "Failed to switch state of NTFS Last Access Update" },
        { "disableWinPerfCounters", &perfCounters, false, "Failed to switch state of Windows Performance Counters" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        shared->errors.clear();
        c.setting->state = c.state;
        c.setting->switchWorks = false;
        const QByteArray signal = QByteArray("2") + c.property + "Changed(bool)";
        QSignalSpy changed(&boost, signal.constData());
        ASSERT_TRUE(boost.setProperty(c.property, !c.state));
        EXPECT_EQ(errors(), QStringList { QStringLiteral("Cannot switch state / ") + c.failure });
        EXPECT_EQ(carried(changed), QList<bool> { c.state }) << "the switch goes back at once";
        // Held at the gate, a read-back cannot answer before the getter does.
        c.setting->closeGate();
        EXPECT_EQ(boost.property(c.property).toBool(), c.state) << "the refused value is not kept";
        c.setting->openGate();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        EXPECT_EQ(changed.count(), 1) << "the read-back confirms it";
    }

    // Game Bar's switch reports only by throwing, with its own text.
    shared->errors.clear();
    gameBar.switchThrows = true;
    QSignalSpy gameBarChanged(&boost, &FpsBoostController::disableGameBarChanged);
    boost.setDisableGameBar(true);
    EXPECT_EQ(errors(), QStringList { QStringLiteral("Cannot switch state / the system refused") });
    EXPECT_EQ(gameBarChanged.count(), 0) << "the public setter leaves the property alone";

    // The services report the state read after the command, which may not have changed.
    sysMain.switchWorks = false;
    QSignalSpy superFetchChanged(&boost, &FpsBoostController::disableSuperFetchChanged);
    boost.setDisableSuperFetch(true);
    EXPECT_EQ(carried(superFetchChanged), QList<bool> { false });
    sysMain.switchWorks = true;
    boost.setDisableSuperFetch(true);
    EXPECT_EQ(carried(superFetchChanged), (QList<bool> { false, true }));
}

TEST_F(FpsBoostControllerTest, WritesThroughThePoolSwitchOffTheGuiThreadAndShowDialogsOnIt)
{
    auto& boost = make();
    eee.switchWorks = false;
    QSignalSpy ntfsChanged(&boost, &FpsBoostController::disableNtfsLastAccessChanged);
    boost.asyncSetProperty(QStringLiteral("disableNtfsLastAccess"), true, nullptr);
    boost.asyncSetProperty(QStringLiteral("disableEnergyEffEthernet"), true, nullptr);
    ASSERT_TRUE(waitUntil([&] { return boost.pendingOperations() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return errors().size() == 1; }));
    EXPECT_TRUE(ntfs.state);
    EXPECT_EQ(carried(ntfsChanged), QList<bool> { true });
    EXPECT_EQ(errors(), QStringList { "Cannot switch state / Failed to switch Energy Efficient Ethernet state" });
    EXPECT_FALSE(shared->errorsOffGuiThread);
    EXPECT_EQ(shared->pauses, 1) << "the connectivity checks paused on the GUI thread before the adapters restart";
}

TEST_F(FpsBoostControllerTest, ResetTurnsTheSystemFeatureBackOnOnlyWhenTheTweakIsAppliedReadingOnThePool)
{
    auto& boost = make();
    QSignalSpy changed(&boost, &FpsBoostController::disableGameBarChanged);
    gameBar.state = false;
    boost.resetDisableGameBar();
    ASSERT_TRUE(waitUntil([&] { return gameBar.reads == 1 && QThreadPool::globalInstance()->waitForDone(0); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(boost.pendingOperations(), 0);
    EXPECT_EQ(gameBar.switches, 0) << "not applied: the system is not touched";
    gameBar.state = true;
    // As the tab resets: assigning no value.
    ASSERT_TRUE(boost.setProperty("disableGameBar", QVariant()));
    EXPECT_EQ(gameBar.switches, 0) << "the GUI thread went on at once";
    ASSERT_TRUE(waitUntil([&] { return gameBar.switches == 1 && boost.pendingOperations() == 0; }));
    EXPECT_FALSE(gameBar.state);
    EXPECT_EQ(gameBar.guiReads, 0) << "the GUI thread never waits for the system";
    EXPECT_EQ(carried(changed), QList<bool> { false });
    EXPECT_FALSE(boost.hasDisableGameBarChanged(false));
    EXPECT_TRUE(boost.hasDisableGameBarChanged(true));
}

// The pool's reads call the controller's back-ends: a controller destroyed while one runs (the
// program ends) waits for it, by a read of the property and by a reset alike.
TEST_F(FpsBoostControllerTest, AControllerDestroyedDuringAStateReadWaitsForIt)
{
    for (const bool reset : { false, true }) {
        SCOPED_TRACE(reset ? "reset" : "read");
        auto& boost = make();
        ntfs.reads = 0;
        ntfs.readsEnded = 0;
        ntfs.closeGate();
        if (reset)
            boost.resetDisableNtfsLastAccess();
        else
            EXPECT_FALSE(boost.getBvDisableNtfsLastAccess());
        ASSERT_TRUE(waitUntil([&] { return ntfs.reads == 1; }));
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            ntfs.openGate();
        });
        controller.reset();
        EXPECT_EQ(ntfs.readsEnded, 1) << "the destructor returned while its read ran";
        opener.join();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
}

TEST_F(FpsBoostControllerTest, AStateReadThatThrowsChangesNothingAndTheNextReadTriesAgain)
{
    auto& boost = make();
    eee.readThrows = true;
    QSignalSpy changed(&boost, &FpsBoostController::disableEnergyEffEthernetChanged);
    EXPECT_FALSE(boost.getBvDisableEnergyEffEthernet());
    ASSERT_TRUE(waitUntil([&] { return eee.reads == 1 && QThreadPool::globalInstance()->waitForDone(0); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 0);

    eee.readThrows = false;
    eee.state = true;
    EXPECT_FALSE(boost.getBvDisableEnergyEffEthernet());
    ASSERT_TRUE(waitUntil([&] { return eee.reads == 2 && QThreadPool::globalInstance()->waitForDone(0); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(carried(changed), QList<bool> { true }) << "read back again after the failure";
    EXPECT_TRUE(boost.getBvDisableEnergyEffEthernet());
}

TEST_F(FpsBoostControllerTest, SettingsBackedSwitchesStoreAndSignal)
{
    auto& boost = make();
    EXPECT_TRUE(shared->watched) << "the priority tweaker follows the application's connections";
    ASSERT_NE(boost.processTweaker(), nullptr);

    QSignalSpy games(&boost, &FpsBoostController::maxGamesPriorityChanged);
    boost.setMaxGamesPriority(true);
    boost.setMaxGamesPriority(true);
    EXPECT_EQ(carried(games), (QList<bool> { true, true })) << "signalled also without a change";
    EXPECT_TRUE(store.fpsBoost.prioritizeGames.read().toBool());
    boost.setMinSystemPriority(true);
    EXPECT_TRUE(boost.minSystemPriority());
    boost.resetMinSystemPriority();
    EXPECT_FALSE(store.fpsBoost.deprioritizeSystem.read().toBool());

    EXPECT_TRUE(boost.newFeatureAvailable()) << "the default 0 shows the badge";
    boost.setNewFeatureAvailable(false);
    EXPECT_EQ(store.fpsBoost.newFeatureId.read().toInt(), 3);
    EXPECT_FALSE(boost.newFeatureAvailable());
    boost.setNewFeatureAvailable(true);
    EXPECT_EQ(store.fpsBoost.newFeatureId.read().toInt(), 0);

    QSignalSpy keys(&boost, &FpsBoostController::quickKeysChanged);
    boost.setQuickKeys(true);
    EXPECT_EQ(keys.count(), 0) << "no client yet: nothing happens";
    EXPECT_FALSE(store.general.quickKeys.read().toBool());
    auto fake = std::make_shared<FakeFastKeys>();
    shared->keys = fake;
    boost.setQuickKeys(true);
    EXPECT_TRUE(boost.quickKeys());
    fake->works = false;
    boost.setQuickKeys(false);
    EXPECT_EQ(carried(keys), (QList<bool> { true, true })) << "a failure falls back to the stored value";
    EXPECT_TRUE(store.general.quickKeys.read().toBool());
}

TEST_F(FpsBoostControllerTest, TheInputLagReducerFollowsItsSettingFromTheStart)
{
    {
        auto& boost = make();
        ASSERT_TRUE(boost.isInputLagReducerAvailable());
        EXPECT_FALSE(boost.enableInputLagReducer());
        QSignalSpy changed(&boost, &FpsBoostController::enableInputLagReducerChanged);
        boost.setEnableInputLagReducer(true);
        boost.setEnableInputLagReducer(true);
        EXPECT_EQ(carried(changed), QList<bool> { true }) << "the second call does nothing";
        EXPECT_TRUE(store.fpsBoost.inputLagReducer.read().toBool());
    }
    controller.reset();
    auto& again = make();
    EXPECT_TRUE(again.enableInputLagReducer()) << "applied again at construction";
}

TEST_F(FpsBoostControllerTest, ThePowerPlanReportsItsRealStateAfterEverySwitch)
{
    auto& boost = make();
    QSignalSpy changed(&boost, &FpsBoostController::enableUltimatePerfPlanChanged);
    boost.setEnableUltimatePerfPlan(true);
    EXPECT_EQ(journal, (QStringList { "save", "enable" }));
    EXPECT_TRUE(boost.enableUltimatePerfPlan());
    boost.setEnableUltimatePerfPlan(false);
    EXPECT_EQ(journal.last(), "restore {user-scheme}");

    planWorks = false;
    boost.setEnableUltimatePerfPlan(true);
    EXPECT_EQ(carried(changed), (QList<bool> { true, false, false })) << "a plan that did not switch shows as off";

    planThrows = true;
    boost.setEnableUltimatePerfPlan(true);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(errors(), QStringList { "Cannot switch state / Failed to optimize Power Plan" });

    planActive = true;
    powerAvailable = false;
    EXPECT_FALSE(boost.enableUltimatePerfPlan()) << "without power management there is no plan";
    EXPECT_FALSE(boost.isPowerConfigAvailable());
}

TEST_F(FpsBoostControllerTest, TheSchemeFromBeforeThePlanOutlivesARestart)
{
    make().setEnableUltimatePerfPlan(true);
    ASSERT_TRUE(planActive);
    EXPECT_EQ(store.fpsBoost.previousPowerScheme.read().toString(), "{user-scheme}");

    // A new run: the scheme kept in the settings is the way back, until the plan is really left.
    controller.reset();
    auto& later = make();
    restoreWorks = false;
    later.setEnableUltimatePerfPlan(false);
    EXPECT_EQ(journal.last(), "restore {user-scheme}");
    EXPECT_EQ(store.fpsBoost.previousPowerScheme.read().toString(), "{user-scheme}") << "still on the plan";
    restoreWorks = true;
    later.setEnableUltimatePerfPlan(false);
    EXPECT_FALSE(planActive);
    EXPECT_TRUE(store.fpsBoost.previousPowerScheme.read().isNull()) << "left: nothing to go back to";
    later.setEnableUltimatePerfPlan(false);
    EXPECT_EQ(journal.last(), "restore ");
}

TEST_F(FpsBoostControllerTest, TheEnergyEfficientEthernetQuestionIsAskedOnceInTheControllersLife)
{
    auto& boost = make();
    eee.state = false; // EEE on
    eeeSupported = false;
    QSignalSpy supported(&boost, &FpsBoostController::energyEffEthernetSupportedChanged);
    QSignalSpy changed(&boost, &FpsBoostController::disableEnergyEffEthernetChanged);
    boost.checkEnergyEfficientEthernet();
    boost.checkEnergyEfficientEthernet();
    ASSERT_TRUE(waitUntil([&] { return !shared->questions.isEmpty(); }));
    EXPECT_EQ(carried(supported), QList<bool> { false });
    EXPECT_FALSE(boost.energyEffEthernetSupported());
    ASSERT_EQ(shared->questions.size(), 1);
    EXPECT_TRUE(shared->questions[0].startsWith("Energy Efficient Ethernet / Energy Efficient Ethernet (EEE) reduce"));
    EXPECT_TRUE(shared->questions[0].endsWith("Disable EEE and restart network adapters now?"));
    EXPECT_TRUE(store.fpsBoost.userAskedToDisabledEee.read().toBool()) << "remembered before any answer";
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(eee.reads, 1) << "the second check returned at once";

    shared->accept();
    EXPECT_TRUE(eee.state) << "switched off";
    EXPECT_EQ(shared->pauses, 1);
    EXPECT_EQ(carried(changed), QList<bool> { true });

    // A new controller checks again, but the user was already asked.
    controller.reset();
    shared->questions.clear();
    eee.state = false;
    auto& later = make();
    later.checkEnergyEfficientEthernet();
    ASSERT_TRUE(waitUntil([&] { return eee.reads == 2 && QThreadPool::globalInstance()->waitForDone(0); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shared->questions.isEmpty());
}

TEST_F(FpsBoostControllerTest, ARestartThatCannotBeMadeIsReported)
{
    auto& boost = make();
    boost.restartComputer();
    EXPECT_TRUE(errors().isEmpty());
    rebootWorks = false;
    boost.restartComputer();
    EXPECT_EQ(errors(), QStringList { "Failed / Could not restart computer" });
    EXPECT_TRUE(boost.canDisableGameBar());
    EXPECT_FALSE(boost.canDisableSuperFetch());
}

} // namespace
