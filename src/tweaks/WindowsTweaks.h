#pragma once

#include "tweaks/SystemTool.h"

#include <string>

// Five system tweaks as state reads and switches without state of their own: core parking, Game
// Bar background recording, NTFS last-access updates, the performance counters and peer-to-peer
// update delivery. Their state lives in the system: registry values (through `win::RegistryKey`,
// the stand-in store here) and the file system's behaviour setting (through "fsutil.exe").
//
// None of them throws for a registry or tool failure: readers answer their safe default (core
// parking: disabled; Game Bar: enabled; performance counters and NTFS: enabled), switches answer
// false (Game Bar only logs). Any thread, several at once; two switches of one tweak at the same
// time are not ordered (the system keeps the last write). The NTFS functions block for as long as
// the tool runs.

// "SYSTEM\<control set>\Control\Power\PowerSettings\<processor subgroup>\<core parking minimum>".
std::wstring corePowerSettingPath(const std::wstring& controlSet);
// "CurrentControlSet" for 0, "ControlSet001" .. "ControlSet999" for 1 .. 999.
std::wstring controlSetName(int index);

// True when no control set has a nonzero "ValueMax" (also when there is no such key).
bool coreParkingDisabled();
// Writes "ValueMax" 100 (enable) or 0 into every control set in turn; false at the first refused
// write, which ends the walk.
bool setCoreParkingEnabled(bool enable);

// False only when "AppCaptureEnabled" and "HistoricalCaptureEnabled" both read as 0.
bool gameBarEnabled();
void setGameBarEnabled(bool enable);
// The system reports itself as Windows 10 exactly.
bool gameBarTweakSupported();

bool ntfsLastAccessDisabled(const SystemToolRunner& run = systemToolRunner());
// True when the tool confirmed the new state.
bool setNtfsLastAccessDisabled(bool disable, const SystemToolRunner& run = systemToolRunner());

bool windowsPerfCountersDisabled();
bool setWindowsPerfCountersDisabled(bool disable);

bool isWindows10OrLater();
// Some entry's download mode is nonzero (peer-to-peer on).
bool deliveryOptimizationEnabled();
// Sets both download modes to 0; true when at least one was written.
bool disableDeliveryOptimization();
