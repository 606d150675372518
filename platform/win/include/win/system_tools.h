#pragma once

// The system's command-line tools that the tweaks run as child processes: "fsutil.exe" (the file
// system's behaviour settings), "sc.exe" (services), "cmd.exe" with "/C" and a chain of those
// joined by "&&". None of them exists here and none may change the
// host, so each is played in-process over the stand-in store, printing what the real tool prints
// for the cases the program reads, with the real tool's exit codes:
//
// - kind "fsutil", record "behavior", field "disableLastAccess" (no record: "2", the system's
//   default "system managed, disabled");
// - kind "services", one record per service name as the tool matches it (letter case ignored),
//   fields "state" ("RUNNING", "STOPPED", "START_PENDING", "STOP_PENDING") and "start" ("auto",
//   "delayed-auto", "demand", "disabled"). "SysMain" and "WSearch" exist from the start, running
//   with automatic and delayed start; other services exist only as records. A record with
//   "stop" = "refuse" stands for a service that will not stop.
//
// - the management service: "net stop|start winmgmt" stop and start it (kind "wmi", record
//   "service", field "running"; a start finding no repository folder under the store's
//   "windows/system32/wbem/repository" builds one and the repository is "ok" again);
//   "winmgmt /salvagerepository" mends an "inconsistent" repository, "winmgmt /resetrepository"
//   any. "winmgmt" is also a service for "sc.exe" (running, automatic start).
//
// Any thread; each call owns its work. The store's errors make the tool fail (exit code 1).

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace win {

class StandInStore;

struct ToolResult {
    int exitCode = 0;
    std::string output; // standard output, UTF-8
};

// Nothing when the program cannot be started (it is none of the tools above).
std::optional<ToolResult> runSystemTool(const std::string& program, const std::vector<std::string>& arguments,
    std::shared_ptr<StandInStore> store = nullptr);

} // namespace win
