#pragma once

#include <win/system_tools.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// How the tweaks run the system's command-line tools (fsutil.exe, sc.exe, cmd.exe):
// the program, its arguments, and what it printed with its exit code once it finished; nothing
// when it could not start or did not finish in time. Blocks the calling thread, so tweaks that run
// tools are called off the GUI thread.
using SystemToolRunner
    = std::function<std::optional<win::ToolResult>(const std::string& program, const std::vector<std::string>& args)>;

// This machine's tools: played over the stand-in store of the process (platform/win).
inline SystemToolRunner systemToolRunner()
{
    return [](const std::string& program, const std::vector<std::string>& args) {
        return win::runSystemTool(program, args);
    };
}
