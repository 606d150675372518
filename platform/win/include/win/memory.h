#pragma once

#include <cstddef>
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

// This process's heap: bytes its allocator holds free (taken from the system, given back to no
// one), and a call that hands free pages back to the system, returning how many bytes the process
// held before less after (0 when nothing could be given back). Only this process's memory changes.
std::uint64_t freeHeapBytes();
std::uint64_t releaseFreeHeapMemory();

// Lets the process's threads share at most `arenas` allocation arenas. By default the allocator
// gives each new thread an arena of its own, up to eight per processor: a program of many
// threads then holds free memory in each, idle, that the others' allocations cannot reuse. Takes
// effect for the arenas made afterwards: call it before the process starts its threads.
void limitHeapArenas(int arenas);
// Gives every block of at least `bytes` a mapping of its own, handed back to the system as it is
// freed. By default the allocator raises that bound to the largest such block freed so far (up to
// 32 MB): once a picture or a texture is freed, blocks up to its size come from the heap, and the
// holes their frees leave stay with the process. Call it before the process starts its threads.
void mapLargeBlocks(std::size_t bytes);
// The allocation arenas the process's heap holds now (0 when the allocator does not tell).
int heapArenaCount();
} // namespace win

#include <memory>
#include <string>

namespace win {
class StandInStore;

// The machine's physical memory: total and available bytes, as /proc/meminfo gives them
// (MemTotal and MemAvailable).
struct MemoryStatus {
    std::uint64_t totalPhys = 0;
    std::uint64_t availPhys = 0;
};

// 0 with the figures; else the system error (EBADMSG when the file lacks either figure).
int globalMemoryStatus(MemoryStatus& status, const std::string& meminfo = "/proc/meminfo");

// The resident set of the process (its working set), in bytes; nothing when it cannot be read.
std::optional<std::uint64_t> processWorkingSetSize(std::uint32_t processId);

// Asks for the process's working set to be emptied. Emptying another program's memory would
// change the host, so the request is recorded in the stand-in store instead (kind
// "working-sets", record "<pid>" with the image path and the number of requests); the process's
// memory stays as it is. 0 when recorded; ESRCH when the process is gone, EPERM when this
// process may not change it.
int emptyWorkingSet(std::uint32_t processId, std::shared_ptr<StandInStore> store = nullptr);

// The system memory commands, in the system's own shape: an information class with its
// record. Recognised: 21 (the file cache's working-set limits, 64 bytes), 80 (memory-list
// commands, a whole number of 32-bit commands: 3 flush the modified list, 4 purge the standby
// list), 130 (combine identical pages, 16 bytes). The request is recorded in the stand-in store
// (kind "memory-lists", records "file-cache", "memory-list", "combine-pages" with what was asked
// and the number of requests); nothing of the host's memory changes. Returns 0, or a status
// with the high bit set: StatusInvalidInfoClass, StatusInfoLengthMismatch, StatusInvalidParameter
// (an unknown memory-list command), StatusUnsuccessful (the store refused the record).
inline constexpr std::int32_t StatusUnsuccessful = static_cast<std::int32_t>(0xC0000001u);
inline constexpr std::int32_t StatusInvalidInfoClass = static_cast<std::int32_t>(0xC0000003u);
inline constexpr std::int32_t StatusInfoLengthMismatch = static_cast<std::int32_t>(0xC0000004u);
inline constexpr std::int32_t StatusInvalidParameter = static_cast<std::int32_t>(0xC000000Du);
std::int32_t setSystemInformation(
    std::uint32_t infoClass, const void* buffer, std::uint32_t length, std::shared_ptr<StandInStore> store = nullptr);
} // namespace win
