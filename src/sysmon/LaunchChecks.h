#pragma once

#include <memory>
#include <string>
#include <vector>

namespace win {
class StandInStore;
}

// Checks of how the program was installed and started, made once while the system monitor is
// made. Only `hasUiAccess` changes behaviour; the two log functions write for support only.
// None throws. Any thread.

// Whether the process may keep its overlay window above full-screen games. This system grants
// that to every program that asks its window manager to keep a window on top, so it is always so;
// the log line tells the effective user for support.
bool hasUiAccess();

// Whether the registry's compatibility layers of the executable at `path` (in `hive`, 0 the
// machine, 1 the current user) ask for running as administrator.
bool hasRunAsAdminLayer(const std::wstring& path, int hive, std::shared_ptr<win::StandInStore> store = nullptr);
// Warns when either hive asks for that, else writes a debug line that it does not.
void logRunAsAdminFlag(std::shared_ptr<win::StandInStore> store = nullptr);

// The folders whose programs only the administrator can change, each ending with '/'.
std::vector<std::string> secureProgramFolders();
// Whether `path` lies below one of `folders` (each taken as a folder, so "/usr/local2" is not
// below "/usr/local").
bool isInSecureLocation(const std::string& path, const std::vector<std::string>& folders);
// Writes whether the program's own executable lies in a secure location.
void logSecureLocation();
