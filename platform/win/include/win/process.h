#pragma once

#include <cstdint>

namespace win {
// Raises the current process to the highest scheduling priority this machine grants.
// Returns 0 on success, otherwise the system error code.
std::uint32_t raiseProcessPriority();

// Raises the calling thread to the highest scheduling priority this machine grants.
// Returns 0 on success, otherwise the system error code.
std::uint32_t raiseThreadPriority();
} // namespace win

#include <string>

namespace win {
// The full path of the process's image. 0 on success, else the system error (ENOENT when the
// process is gone or has no image, EACCES when it may not be read).
int processImagePath(std::uint32_t processId, std::string& path);
// The short name the system lists the process under; empty when it is gone.
std::string processListName(std::uint32_t processId);
} // namespace win
