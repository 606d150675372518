#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The full path of the process's executable (the kernel's view, symbolic links resolved); empty
// for process id 0 and when the process is gone or may not be read. Any thread.
std::wstring processImagePath(std::uint32_t processId);

// The ids of the processes running now, in ascending order. 0 on success, else the system error
// (the list is then empty). Any thread.
int processSnapshot(std::vector<std::uint32_t>& processIds);
