// The system monitor: available only with a processor name, the stored switch, the counted
// starts and stops of the telemetry thread, and figures published on the GUI thread only when
// they change.
#include "sysmon/SysMonController.h"

#include "app/storage/DiskStorage.h"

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
        QString error;
        ASSERT_TRUE(store.init(QDir(folder.path()), error)) << error.toStdString();
    }
    void TearDown() override { SysMonController::tickInterval = 250ms; }

    std::unique_ptr<SysMonController> make(QString cpu = QStringLiteral("Ryzen 7"))
    {
        auto source = std::make_unique<ScriptedTelemetry>(std::move(cpu));
        telemetry = source.get();
        return std::make_unique<SysMonController>(std::move(source), &store.sysMonitor.isEnabled);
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
        { "unknown_cpu", "", false },
        { "UNKOWN_CPU", "", false },
    };
    for (const auto& c : cases) {
        auto monitor = make(QString::fromLatin1(c.cpu));
        EXPECT_EQ(monitor->cpuName(), c.shown) << c.cpu;
        EXPECT_EQ(monitor->available(), c.available) << c.cpu;
        EXPECT_EQ(monitor->gpuName(), "Radeon RX 6700");
        // An unavailable monitor never starts, even switched on.
        monitor->setEnabled(true);
        monitor->start();
        EXPECT_EQ(monitor->isRunning(), c.available) << c.cpu;
        monitor->setEnabled(false);
    }
}

TEST_F(SysMonControllerTest, theSwitchIsStoredAndSwitchingOffStopsAtOnce)
{
    auto monitor = make();
    EXPECT_FALSE(monitor->enabled());
    monitor->start();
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

} // namespace
