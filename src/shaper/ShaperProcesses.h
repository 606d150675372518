#pragma once

#include "tweaks/processes/ProcessUtilities.h"

#include <QString>

#include <cstdint>
#include <memory>

// What the traffic shaper and its process list read of the machine's processes: the process
// table, image paths, the desktop shell's process, and the names a program is shown under. This
// machine's is `systemShaperProcesses`; tests hand in a table of their own. Any thread.
class ShaperProcesses {
public:
    virtual ~ShaperProcesses() = default;

    // Every running process with its parent and file name; empty when they cannot be listed.
    virtual RunningProcesses runningProcesses() const = 0;
    // The executable's full path; empty for process ids 0 and 4 and when it cannot be read.
    virtual QString imagePath(std::uint32_t processId) const = 0;
    // The process of the desktop shell, whose children are programs the user started; 0 when
    // there is none.
    virtual std::uint32_t shellProcessId() const = 0;
    // The product name the executable declares; empty when it declares none.
    virtual QString productName(const QString& path) const = 0;
    // The title of the process's main window; empty when it has none.
    virtual QString windowTitle(std::uint32_t processId) const = 0;
};

// This machine's processes. No desktop shell owns the user's programs here, so the shell's
// process is 0 and each program forms its class by its own executable.
std::shared_ptr<ShaperProcesses> systemShaperProcesses();
