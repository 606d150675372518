#pragma once

#include <QString>

#include <optional>

// One reading of the machine's load. A figure that could not be read this time is empty, and the
// monitor keeps the value it showed.
struct TelemetrySample {
    std::optional<int> cpuUsage;
    std::optional<int> cpuFreq;
    std::optional<int> gpuFreq;
    std::optional<int> systemGpuUsage;
    // The memory load in percent and the physical memory in MiB, read together.
    std::optional<int> ramUsage;
    std::optional<int> ramTotal;
    std::optional<int> ramUsed;
    // The followed adapter's load, percent.
    std::optional<int> gpuUsage;
};

// Where the system monitor reads the machine from. The names are read once, when the monitor is
// made (GUI thread); `ramName` and `sample` run on the monitor's telemetry thread only, one call at
// a time, so an implementation may keep the previous reading to compute a load from it.
class SystemTelemetry {
public:
    virtual ~SystemTelemetry() = default;

    // The processor's name, trimmed; empty when it cannot be read.
    virtual QString cpuName() = 0;
    // The graphics adapter in use; empty when none can be named.
    virtual QString gpuName() = 0;
    // The memory modules' maker and part number; nothing when that cannot be read.
    virtual std::optional<QString> ramName() = 0;
    virtual TelemetrySample sample() = 0;
};
