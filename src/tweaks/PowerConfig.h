#pragma once

#include <win/power.h>

#include <optional>
#include <string>

// The program's own power plan: a copy of the system's "Ultimate Performance" scheme named
// "Ultimate Performance (Brevano)", with wake timers off; whether it is active, activating it
// (made on first use, found by name later) and going back to the scheme that was active before.
// Power schemes are the system's (`win::power`, the stand-in store here).
//
// Nothing throws; failures are logged ("[PowerConfig] ...") and the operation returns. The plan's
// and the previous scheme's GUIDs are kept in memory, under a lock of their own; the caller keeps
// the previous scheme across runs (`previousScheme` after saving, `rememberPreviousScheme` in the
// next run), so that leaving the plan after a restart still returns to the user's scheme;
// the switching operations (`savePreviousScheme`, `enablePlan`, `restorePreviousScheme`) are not
// meant to overlap each other (the controller's writes run one at a time). Any thread.
namespace PowerConfig {

inline const std::wstring planName = L"Ultimate Performance (Brevano)";

// The active scheme can be read.
bool isAvailable();
// The active scheme's friendly name is exactly `planName`.
bool isUltimatePlanActive();
// When the plan is active, writes its wake-timer settings again (without activating it anew).
void applyPlanSettings();
void savePreviousScheme();
// Takes `scheme` as the one saved before, when this run saved none: the caller kept it from an
// earlier run.
void rememberPreviousScheme(const win::Guid& scheme);
// Finds the plan by name or makes it from the template, turns its wake timers off and activates it.
void enablePlan();
// Activates the scheme saved by `savePreviousScheme`, unless the user picked another one
// meanwhile; with none saved, activates Balanced.
void restorePreviousScheme();
// Value index 0 for the sleep subgroup's "allow wake timers", on mains and on battery.
void writeWakeTimers(const win::Guid& scheme);
// What woke the machine is logged by the display probe from this machine's own wake-up record
// (QtDisplayProbe::logLastWakeSource), not here.

// The GUID of a text in braces.
bool guidFromString(const std::wstring& text, win::Guid& guid);

// What this run knows: the plan's GUID and the scheme saved before enabling it. For tests.
std::optional<win::Guid> planScheme();
std::optional<win::Guid> previousScheme();
// Forgets both, as a new run of the program starts. For tests.
void forgetSchemes();

} // namespace PowerConfig
