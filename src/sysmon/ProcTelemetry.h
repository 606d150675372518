#pragma once

#include "sysmon/SystemTelemetry.h"

#include <QString>

#include <cstdint>

// The machine's figures from Linux's /proc and /sys: the processor's name and clock from
// cpuinfo, its load from the difference of two readings of stat, the memory from meminfo. No
// graphics adapter is read here (its name stays empty and its figures unknown), nor the memory
// modules' names, which only the firmware tables hold. `root` is where "proc" is looked up, so
// tests hand in a folder of their own.
class ProcTelemetry : public SystemTelemetry {
public:
    explicit ProcTelemetry(QString root = QStringLiteral("/"));

    QString cpuName() override;
    QString gpuName() override { return {}; }
    std::optional<QString> ramName() override { return std::nullopt; }
    TelemetrySample sample() override;

private:
    QString read(const QString& path) const;

    QString root;
    // The previous reading of the processor's time counters.
    std::uint64_t lastBusy = 0;
    std::uint64_t lastTotal = 0;
    bool haveLast = false;
};
