#pragma once

#include <cstdint>

namespace win {
// Raises the current process to the highest scheduling priority this machine grants.
// Returns 0 on success, otherwise the system error code.
std::uint32_t raiseProcessPriority();

// Raises the calling thread to the highest scheduling priority this machine grants.
// Returns 0 on success, otherwise the system error code.
std::uint32_t raiseThreadPriority();

// The processor the calling thread runs on now; 0 when the system cannot tell.
std::uint32_t currentProcessorNumber();

// Makes `processor` the calling thread's preferred one: the thread moves there now and stays free
// to run anywhere it could before; the scheduler keeps it there while that processor is free.
// Returns 0 on success, otherwise the system error code (EINVAL for a processor the thread may
// not run on).
std::uint32_t setThreadIdealProcessor(std::uint32_t processor);
} // namespace win

#include <string>

namespace win {
// The full path of the process's image. 0 on success, else the system error (ENOENT when the
// process is gone or has no image, EACCES when it may not be read).
int processImagePath(std::uint32_t processId, std::string& path);
// The short name the system lists the process under; empty when it is gone.
std::string processListName(std::uint32_t processId);
} // namespace win

#include <vector>

namespace win {
// One process of a snapshot: its id, its parent's id and the file name of its image (the short
// listed name when the image may not be read).
struct ProcessEntry {
    std::uint32_t pid = 0;
    std::uint32_t parentPid = 0;
    std::string name;
};

// The processes running now, in ascending id order. 0 on success, else the system error (the list
// is then empty). A process that ends during the walk is left out.
int listProcesses(std::vector<ProcessEntry>& processes);
// The ids alone, in ascending order, without a look into each process. 0 or the system error.
int listProcessIds(std::vector<std::uint32_t>& processIds);

// 0 when the process exists and this process may change its scheduling (EPERM when it may not,
// ESRCH when it is gone).
int processAccess(std::uint32_t processId, bool toChange);

// The nice level of the process's main thread. 0 on success, else the system error.
int processNiceLevel(std::uint32_t processId, int& level);

// Sets the nice level of every thread of the process (the level is a thread's own here, so one
// call on the process id would change its main thread only). 0 when every thread took it, else
// the first system error.
int setProcessNiceLevel(std::uint32_t processId, int level);
} // namespace win
