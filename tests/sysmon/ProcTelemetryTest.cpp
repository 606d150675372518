// The machine's figures read from a /proc of the test's own: the processor's name and clock, its
// load between two readings, the memory, and what stays unknown when a file is missing or odd.
#include "sysmon/ProcTelemetry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ProcTelemetryTest : public testing::Test {
protected:
    void write(const QString& name, const QByteArray& text)
    {
        QDir(root.path()).mkpath(QStringLiteral("proc"));
        QFile file(QDir(root.path()).filePath(QStringLiteral("proc/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // A file below the test's own "sys".
    void writeSys(const QString& path, const QByteArray& text)
    {
        const QString full = QDir(root.path()).filePath(QStringLiteral("sys/") + path);
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QTemporaryDir root;
};

TEST_F(ProcTelemetryTest, readsTheNameClockLoadAndMemory)
{
    write("cpuinfo", "processor\t: 0\nmodel name\t:  Ryzen 7 5800X 8-Core Processor  \ncpu MHz\t\t: 3792.874\n");
    write("stat", "cpu  100 0 100 700 100 0 0 0 0 0\ncpu0 1 2 3 4\n");
    write("meminfo", "MemTotal:       16658432 kB\nMemFree:         1000000 kB\nMemAvailable:    9162137 kB\n");
    ProcTelemetry telemetry(root.path());
    EXPECT_EQ(telemetry.cpuName(), "Ryzen 7 5800X 8-Core Processor");
    EXPECT_EQ(telemetry.gpuName(), "");

    const TelemetrySample first = telemetry.sample();
    // A load needs two readings.
    EXPECT_FALSE(first.cpuUsage);
    EXPECT_EQ(first.cpuFreq, 3792);
    EXPECT_EQ(first.ramTotal, 16268);
    EXPECT_EQ(first.ramUsed, (16658432 - 9162137) / 1024);
    EXPECT_EQ(first.ramUsage, 45);
    EXPECT_FALSE(first.systemGpuUsage);

    // 300 of the next 1000 ticks were busy.
    write("stat", "cpu  250 0 250 1300 200 0 0 0 0 0\n");
    EXPECT_EQ(telemetry.sample().cpuUsage, 30);
}

TEST_F(ProcTelemetryTest, aMissingOrOddFileLeavesItsFiguresUnknown)
{
    write("meminfo", "MemTotal: lots\n");
    write("stat", "intr 1 2 3\n");
    ProcTelemetry telemetry(root.path());
    EXPECT_EQ(telemetry.cpuName(), "");
    telemetry.sample();
    const TelemetrySample sample = telemetry.sample();
    EXPECT_FALSE(sample.cpuUsage);
    EXPECT_FALSE(sample.cpuFreq);
    EXPECT_FALSE(sample.ramTotal);
    EXPECT_FALSE(sample.ramUsage);
}

TEST_F(ProcTelemetryTest, theFirstAdapterThatReportsItsLoadIsRead)
{
    // A connector and an adapter whose driver reports nothing come before the one that does.
    writeSys("class/drm/card0-DP-1/device/gpu_busy_percent", "99\n");
    writeSys("class/drm/card0/device/vendor", "0x8086\n");
    writeSys("class/drm/card1/device/gpu_busy_percent", "37\n");
    writeSys("class/drm/card1/device/pp_dpm_sclk", "0: 500Mhz\n1: 1850Mhz *\n2: 2600Mhz\n");
    writeSys("class/drm/card1/device/product_name", "Radeon RX 6700 XT\n");
    ProcTelemetry telemetry(root.path());
    EXPECT_EQ(telemetry.gpuName(), "Radeon RX 6700 XT");
    const TelemetrySample sample = telemetry.sample();
    EXPECT_EQ(sample.gpuUsage, 37);
    EXPECT_EQ(sample.systemGpuUsage, 37);
    EXPECT_EQ(sample.gpuFreq, 1850);

    // An odd load is no load; the clock without a current level is unknown.
    writeSys("class/drm/card1/device/gpu_busy_percent", "busy\n");
    writeSys("class/drm/card1/device/pp_dpm_sclk", "0: 500Mhz\n");
    const TelemetrySample odd = telemetry.sample();
    EXPECT_FALSE(odd.gpuUsage);
    EXPECT_FALSE(odd.gpuFreq);
}

} // namespace
