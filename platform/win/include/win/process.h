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
