// The system monitor: available only with a processor name, the stored switch, the counted
// starts and stops of the telemetry thread, and figures published on the GUI thread only when
// they change.
#include "sysmon/SysMonController.h"

#include "app/services/OverlaySource.h"

#include "app/storage/DiskStorage.h"
#include "support/SettingsStoreFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// Readings the test sets; each `sample` call hands out the current one and counts.
class ScriptedTelemetry : public SystemTelemetry {
public:
    explicit ScriptedTelemetry(QString cpu, std::optional<QString> ram = QStringLiteral("Kingston KF432"))
        : cpu(std::move(cpu))
        , ram(std::move(ram))
    {
    }
    QString cpuName() override { return cpu; }
    QString gpuName() override { return QStringLiteral("Radeon RX 6700"); }
    std::optional<QString> ramName() override { return ram; }
    TelemetrySample sample() override
    {
        ++samples;
        std::lock_guard lock(mutex);
        return next;
    }
    void set(TelemetrySample sample)
    {
        std::lock_guard lock(mutex);
        next = sample;
    }

    std::atomic<int> samples { 0 };

private:
    QString cpu;
    std::optional<QString> ram;
    std::mutex mutex;
    TelemetrySample next;
};

// An overlay controller whose state the test sets; `set...` emit as the real one does.
class ScriptedOverlay : public OverlaySource {
public:
    int appPing() const override { return ping; }
    int screenX() const override { return x; }
    int screenY() const override { return y; }
    int screenWidth() const override { return width; }
    std::uint32_t appPid() const override { return pid; }
    bool isVisible() const override { return visible; }
    void raiseOverlayWindow() override { ++raised; }

    void showNow()
    {
        visible = true;
        Q_EMIT show();
    }
    void hideNow()
    {
        visible = false;
        Q_EMIT hide();
    }
    void follow(std::uint32_t process)
    {
        pid = process;
        Q_EMIT appPidChanged(process);
    }

    int ping = 0, x = 0, y = 0, width = 0;
    std::uint32_t pid = 0;
    bool visible = false;
    int raised = 0;
};

bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(10s);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class SysMonControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        SysMonController::tickInterval = 5ms;
        presentmon_script::reset();
        ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(store, folder.path()));
    }
    void TearDown() override { SysMonController::tickInterval = 250ms; }

    std::unique_ptr<SysMonController> make(
        QString cpu = QStringLiteral("Ryzen 7"), SysMonController::Environment environment = {})
    {
        auto source = std::make_unique<ScriptedTelemetry>(std::move(cpu));
        telemetry = source.get();
        return std::make_unique<SysMonController>(std::move(source), &store.sysMonitor.isEnabled, environment);
    }

    QTemporaryDir folder;
    DiskStorage store;
    ScriptedTelemetry* telemetry = nullptr;
};

TEST_F(SysMonControllerTest, isAvailableOnlyWithAProcessorName)
{
    const struct {
        const char* cpu;
        const char* shown;
        bool available;
    } cases[] = {
        { "  Ryzen 7 5800X ", "Ryzen 7 5800X", true },
        { "", "", false },
        { "UNKNOWN_CPU", "", false },
        { "UNKOWN_CPU", "", false },
        // The library's words for no name are upper case; a lower-case name is a name.
        { "unknown_cpu", "unknown_cpu", true },
    };
    for (const auto& c : cases) {
        auto monitor = make(QString::fromLatin1(c.cpu));
        EXPECT_EQ(monitor->cpuName(), c.shown) << c.cpu;
        EXPECT_EQ(monitor->available(), c.available) << c.cpu;
        // The adapter is named only after the processor.
        EXPECT_EQ(monitor->gpuName(), c.available ? "Radeon RX 6700" : "") << c.cpu;
        // An unavailable monitor never starts, even switched on.
        monitor->setEnabled(true);
        // The answer says whether the start counted, so that its caller knows to stop it.
        EXPECT_EQ(monitor->start(), c.available) << c.cpu;
        EXPECT_EQ(monitor->isRunning(), c.available) << c.cpu;
        monitor->setEnabled(false);
    }
}

TEST_F(SysMonControllerTest, theSwitchIsStoredAndSwitchingOffStopsAtOnce)
{
    auto monitor = make();
    EXPECT_FALSE(monitor->enabled());
    EXPECT_FALSE(monitor->start()) << "a start while off does not count";
    EXPECT_FALSE(monitor->isRunning()) << "off by default";

    QSignalSpy enabled(monitor.get(), &SysMonController::enabledChanged);
    QSignalSpy hide(monitor.get(), &SysMonController::hideOverlay);
    monitor->setEnabled(true);
    monitor->setEnabled(true);
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_TRUE(store.sysMonitor.isEnabled.read().toBool());

    monitor->start();
    monitor->start();
    EXPECT_TRUE(monitor->isRunning());
    monitor->setEnabled(false);
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_EQ(hide.count(), 1);
    EXPECT_EQ(enabled.count(), 2);
    EXPECT_FALSE(store.sysMonitor.isEnabled.read().toBool());
    // The count went with the switch: a stop now does nothing, a start after switching on runs.
    monitor->stop();
    monitor->setEnabled(true);
    monitor->start();
    EXPECT_TRUE(monitor->isRunning());
    monitor->stop();
    EXPECT_FALSE(monitor->isRunning());
}

TEST_F(SysMonControllerTest, startsAreCountedAndTheLastStopEndsTheThread)
{
    auto monitor = make();
    monitor->setEnabled(true);
    monitor->stop();
    monitor->start();
    monitor->start();
    monitor->stop();
    EXPECT_TRUE(monitor->isRunning());
    monitor->stop();
    EXPECT_FALSE(monitor->isRunning());
    const int taken = telemetry->samples;
    QCoreApplication::processEvents();
    EXPECT_EQ(telemetry->samples, taken) << "no reading after the thread ended";
}

TEST_F(SysMonControllerTest, figuresArrivePerTickAndSignalOnlyChanges)
{
    auto monitor = make();
    monitor->setEnabled(true);
    EXPECT_EQ(monitor->cpuUsage(), 0);
    QSignalSpy cpu(monitor.get(), &SysMonController::cpuUsageChanged);
    QSignalSpy ram(monitor.get(), &SysMonController::ramTotalChanged);
    QSignalSpy name(monitor.get(), &SysMonController::ramNameChanged);
    telemetry->set({ 37, 3800, 2400, 64, 45, 16268, 7320 });
    monitor->start();
    ASSERT_TRUE(waitFor([&] { return monitor->ramUsed() == 7320; }));
    EXPECT_EQ(monitor->cpuUsage(), 37);
    EXPECT_EQ(monitor->cpuFreq(), 3800);
    EXPECT_EQ(monitor->gpuFreq(), 2400);
    EXPECT_EQ(monitor->systemGpuUsage(), 64);
    EXPECT_EQ(monitor->ramUsage(), 45);
    EXPECT_EQ(monitor->ramTotal(), 16268);
    EXPECT_EQ(monitor->ramName(), "Kingston KF432");
    // Several more ticks of the same reading signal nothing more.
    const int after = telemetry->samples;
    ASSERT_TRUE(waitFor([&] { return telemetry->samples >= after + 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(cpu.count(), 1);
    EXPECT_EQ(ram.count(), 1);
    EXPECT_EQ(name.count(), 1);
    // A figure that could not be read keeps its value.
    telemetry->set({ std::nullopt, 3900, 2400, 64, 45, 16268, 7320 });
    ASSERT_TRUE(waitFor([&] { return monitor->cpuFreq() == 3900; }));
    EXPECT_EQ(monitor->cpuUsage(), 37);
    monitor->stop();
}

TEST_F(SysMonControllerTest, theMachineChecksDecideAvailabilityOnce)
{
    using presentmon_script::Call;
    const struct {
        const char* name;
        std::function<void(SysMonController::Environment&)> environment;
        std::optional<Call> failing;
        bool available;
    } cases[] = {
        { "all pass", [](auto&) {}, {}, true },
        { "counters off", [](auto& e) { e.perfCountersDisabled = [] { return true; }; }, {}, false },
        { "virtual machine", [](auto& e) { e.virtualMachine = [] { return 2u; }; }, {}, false },
        { "machine unknown",
            [](auto& e) { e.virtualMachine = []() -> unsigned { throw std::runtime_error("no model"); }; }, {}, true },
        { "no session", [](auto&) {}, Call::OpenSession, false },
        { "no flush period", [](auto&) {}, Call::FlushPeriod, true },
        { "no frame query", [](auto&) {}, Call::RegisterFrameQuery, false },
        { "no rate query", [](auto&) {}, Call::RegisterDynamicQuery, false },
    };
    for (const auto& c : cases) {
        presentmon_script::reset();
        if (c.failing)
            presentmon_script::fail(*c.failing, PM_STATUS_FAILURE);
        SysMonController::Environment environment;
        environment.uiAccess = [] { return false; };
        c.environment(environment);
        auto monitor = make(QStringLiteral("Ryzen 7"), environment);
        EXPECT_EQ(monitor->available(), c.available) << c.name;
        EXPECT_FALSE(monitor->fseSupported()) << c.name << ": reported whatever the rest";
        monitor->setEnabled(true);
        monitor->start();
        EXPECT_EQ(monitor->isRunning(), c.available) << c.name;
        monitor->setEnabled(false);
    }
    presentmon_script::reset();
    EXPECT_EQ(presentmon_script::openSessions(), 0) << "every session closed with its monitor";
}

TEST_F(SysMonControllerTest, theOverlayIsRelayedAndShownOnlyWhileSwitchedOn)
{
    ScriptedOverlay overlay;
    overlay.x = 1920;
    overlay.width = 2560;
    SysMonController::Environment environment;
    environment.overlay = &overlay;
    auto monitor = make(QStringLiteral("Ryzen 7"), environment);
    EXPECT_EQ(monitor->overlayScreenX(), 1920) << "copied when linked";
    EXPECT_EQ(monitor->overlayScreenWidth(), 2560);

    QSignalSpy shown(monitor.get(), &SysMonController::showOverlay);
    QSignalSpy hidden(monitor.get(), &SysMonController::hideOverlay);
    overlay.showNow();
    EXPECT_EQ(shown.count(), 0) << "off: the overlay's show is not relayed";
    // Switching on while the overlay wants to show shows it at once.
    monitor->setEnabled(true);
    EXPECT_EQ(shown.count(), 1);
    overlay.hideNow();
    EXPECT_EQ(hidden.count(), 1);
    overlay.showNow();
    EXPECT_EQ(shown.count(), 2);
    monitor->setEnabled(false);
    EXPECT_EQ(hidden.count(), 2) << "switching off hides";
    overlay.hideNow();
    EXPECT_EQ(hidden.count(), 3) << "hide is relayed always";

    QSignalSpy ping(monitor.get(), &SysMonController::overlayPingChanged);
    Q_EMIT overlay.appPingChanged(42);
    Q_EMIT overlay.appPingChanged(42);
    Q_EMIT overlay.screenYChanged(-1080);
    EXPECT_EQ(monitor->overlayPing(), 42);
    EXPECT_EQ(ping.count(), 1);
    EXPECT_EQ(monitor->overlayScreenY(), -1080);
}

TEST_F(SysMonControllerTest, anUnavailableMonitorRelaysNothingButItsSwitch)
{
    ScriptedOverlay overlay;
    overlay.visible = true;
    overlay.x = 1920;
    SysMonController::Environment environment;
    environment.overlay = &overlay;
    environment.perfCountersDisabled = [] { return true; };
    auto monitor = make(QStringLiteral("Ryzen 7"), environment);
    ASSERT_FALSE(monitor->available());
    EXPECT_EQ(monitor->overlayScreenX(), 0);
    QSignalSpy shown(monitor.get(), &SysMonController::showOverlay);
    overlay.showNow();
    EXPECT_EQ(shown.count(), 0);
    // The switch still answers for the overlay's last request.
    monitor->setEnabled(true);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(store.sysMonitor.isEnabled.read().toBool());
}

TEST_F(SysMonControllerTest, resetEnabledSwitchesOffOnlyWhenOn)
{
    auto monitor = make();
    QSignalSpy enabled(monitor.get(), &SysMonController::enabledChanged);
    monitor->resetEnabled();
    EXPECT_EQ(enabled.count(), 0);
    monitor->setEnabled(true);
    monitor->start();
    monitor->resetEnabled();
    EXPECT_EQ(enabled.count(), 2);
    EXPECT_FALSE(monitor->enabled());
    EXPECT_FALSE(monitor->isRunning());
}

TEST_F(SysMonControllerTest, theFollowedGamesFramesGiveRateAndPresentMode)
{
    ScriptedOverlay overlay;
    overlay.pid = 4100;
    overlay.visible = true;
    SysMonController::Environment environment;
    environment.overlay = &overlay;
    auto monitor = make(QStringLiteral("Ryzen 7"), environment);
    monitor->setEnabled(true);
    EXPECT_EQ(monitor->presentMode(), -1) << "none known yet";

    // 32, 32 and 6 frames wait: one cycle takes them all and reads the newest.
    std::vector<int> frames(70, 4);
    frames.back() = 3;
    presentmon_script::presentFrames(4100, frames);
    presentmon_script::setFrameRate(4100, 143.9);
    QSignalSpy mode(monitor.get(), &SysMonController::presentModeChanged);
    monitor->start();
    ASSERT_TRUE(waitFor([&] { return monitor->fps() == 143; }));
    EXPECT_EQ(monitor->presentMode(), 3);
    ASSERT_EQ(mode.count(), 1);
    EXPECT_EQ(overlay.raised, 1) << "a present-mode change raises the overlay again";

    // A cycle without frames keeps both figures.
    const int calls = presentmon_script::consumeCalls();
    ASSERT_TRUE(waitFor([&] { return presentmon_script::consumeCalls() >= calls + 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(monitor->fps(), 143);
    EXPECT_EQ(monitor->presentMode(), 3);

    // Another game: its frames, not the old ones; until they come, nothing is shown.
    overlay.follow(5200);
    ASSERT_TRUE(waitFor([&] { return monitor->presentMode() == -1; }));
    EXPECT_EQ(monitor->fps(), 0);
    EXPECT_EQ(presentmon_script::trackedProcesses(), std::vector<std::uint32_t> { 5200 });
    presentmon_script::presentFrames(5200, { 1 });
    presentmon_script::setFrameRate(5200, 60);
    ASSERT_TRUE(waitFor([&] { return monitor->presentMode() == 1 && monitor->fps() == 60; }));

    // No game: no frames are read, the machine still is.
    overlay.follow(0);
    ASSERT_TRUE(waitFor([&] { return presentmon_script::trackedProcesses().empty(); }));
    const int samples = telemetry->samples;
    ASSERT_TRUE(waitFor([&] { return telemetry->samples > samples + 2; }));
    monitor->stop();
    EXPECT_TRUE(presentmon_script::trackedProcesses().empty());
}

TEST_F(SysMonControllerTest, failedFrameReadingsKeepTheFigures)
{
    ScriptedOverlay overlay;
    overlay.pid = 4100;
    SysMonController::Environment environment;
    environment.overlay = &overlay;
    auto monitor = make(QStringLiteral("Ryzen 7"), environment);
    monitor->setEnabled(true);
    presentmon_script::presentFrames(4100, { 8 });
    // Frames but no rate: the present mode comes, the rate stays.
    monitor->start();
    ASSERT_TRUE(waitFor([&] { return monitor->presentMode() == 8; }));
    presentmon_script::fail(presentmon_script::Call::ConsumeFrames, PM_STATUS_FAILURE);
    const int calls = presentmon_script::consumeCalls();
    ASSERT_TRUE(waitFor([&] { return presentmon_script::consumeCalls() >= calls + 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(monitor->presentMode(), 8);
    EXPECT_EQ(monitor->fps(), 0);
    monitor->stop();
}

TEST_F(SysMonControllerTest, theGraphicsEnginesLoadIsSummedAndCapped)
{
    struct Engines {
        std::mutex mutex;
        std::vector<double> values;
        int added = 0;
        int removed = 0;
    };
    auto engines = std::make_shared<Engines>();
    static win::PdhQuery* const fakeQuery = reinterpret_cast<win::PdhQuery*>(0x10);
    static win::PdhCounter* const fakeCounter = reinterpret_cast<win::PdhCounter*>(0x20);
    PerfCounterQuery::Calls calls;
    calls.openQuery = [](win::PDH_HQUERY* q) {
        *q = fakeQuery;
        return win::pdhSuccess;
    };
    calls.addEnglishCounter = [engines](win::PDH_HQUERY, const wchar_t*, win::PDH_HCOUNTER* c) {
        ++engines->added;
        *c = fakeCounter;
        return win::pdhSuccess;
    };
    calls.collectQueryData = [](win::PDH_HQUERY) { return win::pdhSuccess; };
    calls.formattedCounterArray = [engines](win::PDH_HCOUNTER, std::uint32_t, std::uint32_t* size, std::uint32_t* count,
                                      win::PDH_FMT_COUNTERVALUE_ITEM_W* items) {
        std::lock_guard lock(engines->mutex);
        *count = std::uint32_t(engines->values.size());
        if (!items) {
            *size = *count * sizeof(win::PDH_FMT_COUNTERVALUE_ITEM_W);
            return win::PDH_MORE_DATA;
        }
        for (std::uint32_t i = 0; i < *count; ++i) {
            new (&items[i]) win::PDH_FMT_COUNTERVALUE_ITEM_W;
            items[i].FmtValue.doubleValue = engines->values[i];
        }
        return win::pdhSuccess;
    };
    calls.removeCounter = [engines](win::PDH_HCOUNTER) {
        ++engines->removed;
        return win::pdhSuccess;
    };
    calls.closeQuery = [](win::PDH_HQUERY) { return win::pdhSuccess; };
    SysMonController::Environment environment;
    environment.perfCounters = calls;
    auto monitor = make(QStringLiteral("Ryzen 7"), environment);
    monitor->setEnabled(true);
    {
        std::lock_guard lock(engines->mutex);
        engines->values = { 30.4, 20.0 };
    }
    monitor->start();
    ASSERT_TRUE(waitFor([&] { return monitor->systemGpuUsage() == 50; }));
    {
        std::lock_guard lock(engines->mutex);
        engines->values = { 60.2, 55.1 };
    }
    ASSERT_TRUE(waitFor([&] { return monitor->systemGpuUsage() == 100; }));
    monitor->stop();
    EXPECT_EQ(engines->added, 1);
    EXPECT_EQ(engines->removed, 1) << "the counter goes with the thread";
}

TEST_F(SysMonControllerTest, presentModesHaveTheirLogNames)
{
    EXPECT_STREQ(SysMonController::presentModeName(1), "Hardware: Legacy Flip");
    EXPECT_STREQ(SysMonController::presentModeName(8), "Hardware Composed: Independent Flip");
    EXPECT_STREQ(SysMonController::presentModeName(7), "Invalid");
    EXPECT_STREQ(SysMonController::presentModeName(-1), "Invalid");
}

} // namespace
