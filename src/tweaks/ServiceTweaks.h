#pragma once

#include "tweaks/SystemTool.h"

#include <memory>

namespace win {
class StandInStore;
}

// The SysMain ("SuperFetch") and Windows Search ("WSearch") services, read and switched with
// "sc.exe", and the system restart. The program keeps no state about them: after a switch the
// caller reads the state again. Nothing here throws; the reads answer false (service off) when
// the tool is missing, hangs or the service does not exist, and the switches only log the
// interpreter's result. Any thread; each call owns its tool run and blocks while it lasts.

bool sysMainRunning(const SystemToolRunner& run = systemToolRunner());
// Disabling stops the service, then sets its start to disabled whatever the stop returned (a stopped
// service is disabled too); enabling sets it to automatic, then starts it.
void setSysMainDisabled(bool disable, const SystemToolRunner& run = systemToolRunner());
bool windowsSearchRunning(const SystemToolRunner& run = systemToolRunner());
// As SysMain, but enabling sets the delayed automatic start.
void setWindowsSearchDisabled(bool disable, const SystemToolRunner& run = systemToolRunner());
// The system is Windows 8 or later.
bool sysMainTweakSupported();

// Asks for a restart of the machine once the shutdown right is enabled (`setPrivilege`); false
// without asking when it cannot be. This machine is never restarted: the request is recorded in
// the stand-in store `store` (none: the process's), kind "shutdown", record "restart", and a store
// that cannot be written is a refused request.
bool rebootComputer(std::shared_ptr<win::StandInStore> store = nullptr);
