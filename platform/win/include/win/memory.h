#pragma once

#include <cstdint>
#include <optional>

namespace win {
// The process memory counters, in the order the memory report prints them. Counters that
// this machine does not keep read as 0.
struct ProcessMemoryCounters {
    std::uint64_t pageFaultCount = 0;
    std::uint64_t peakWorkingSetSize = 0;
    std::uint64_t workingSetSize = 0;
    std::uint64_t quotaPeakPagedPoolUsage = 0;
    std::uint64_t quotaPagedPoolUsage = 0;
    std::uint64_t quotaPeakNonPagedPoolUsage = 0;
    std::uint64_t quotaNonPagedPoolUsage = 0;
    std::uint64_t pagefileUsage = 0;
    std::uint64_t peakPagefileUsage = 0;
};

// Reads the current process's counters; nothing when they cannot be read.
std::optional<ProcessMemoryCounters> currentProcessMemory();
} // namespace win
