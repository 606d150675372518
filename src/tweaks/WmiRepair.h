#pragma once

#include "tweaks/SystemTool.h"

#include <QString>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The start-up check of the management instrumentation and its repair. `repairWmi` checks that an
// association query answers; when it does not, the user is asked once whether to repair, and the
// repair climbs a ladder of ever stronger steps (salvage the repository; stop the service, delete
// and rebuild it; reset the configuration and the repository; offer a restart), checking again
// after each step; the first good check ends it. Commands go to the system tools (the stand-in
// over the store here), registry writes to `win::RegistryKey`.
//
// Runs on the GUI thread before the event loop, blocking on every dialog and command. Never throws
// for a management problem; start-up goes on whatever the outcome.
struct WmiRepairOptions {
    static constexpr const char* caption = "Brevano WMI Recovery Tool";

    // Yes/No question with the warning (repair) or question (restart) icon; true for Yes.
    // None: no dialog can be shown, which counts as No.
    std::function<bool(const QString& caption, const QString& text)> ask;
    // Error box with an OK button, waited for.
    std::function<void(const QString& caption, const QString& text)> showError;
    // The diagnostics collector's "wmi_status" report; none: no collector.
    std::function<void(const char* type, const char* payload)> report;
    SystemToolRunner run = systemToolRunner();
    // Ends the process once the restart was requested (the system then restarts).
    std::function<void()> exitProcess;
    std::chrono::milliseconds deletionRetryPause { 2000 };
};

void repairWmi(const WmiRepairOptions& options);
// True when the query answered; otherwise the error's text goes to `reason` (left as it was when
// the check failed without one).
bool checkWmi(std::string& reason);
void salvageWmiRepository(const WmiRepairOptions& options);
void rebuildWmiRepository(const WmiRepairOptions& options);
void enableWmiRefresher(const WmiRepairOptions& options);
void resetAutorecoverMofs(const WmiRepairOptions& options);
void offerReboot(const WmiRepairOptions& options);
// Runs the command line (program and arguments as written) and waits for it; neither its output
// nor its exit code is looked at.
void executeCommand(const std::string& command, const WmiRepairOptions& options);

// The system's default "Autorecover MOFs" list, in its order.
std::vector<std::wstring> defaultAutorecoverMofs();
