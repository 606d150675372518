#pragma once

#include "sysmon/SystemTelemetry.h"

#include <QString>

#include <cstdint>

// The machine's figures from Linux's /proc and /sys: the processor's name and clock from
// cpuinfo, its load from the difference of two readings of stat, the memory from meminfo, and the
// first graphics adapter whose driver reports its load (sys/class/drm/card<N>/device:
// gpu_busy_percent, the clock marked current in pp_dpm_sclk, product_name). Without such an
// adapter its name stays empty and its figures unknown; the memory modules' names, which only
// the firmware tables hold, are never read. `root` is where "proc" and "sys" are looked up, so
// tests hand in a folder of their own.
class ProcTelemetry : public SystemTelemetry {
public:
    explicit ProcTelemetry(QString root = QStringLiteral("/"));

    QString cpuName() override;
    QString gpuName() override;
    std::optional<QString> ramName() override { return std::nullopt; }
    TelemetrySample sample() override;

private:
    QString read(const QString& path) const;
    // The adapter's device folder (relative to `root`); empty when none reports its load.
    QString gpuDevice() const;

    QString root;
    // The previous reading of the processor's time counters.
    std::uint64_t lastBusy = 0;
    std::uint64_t lastTotal = 0;
    bool haveLast = false;
};
