#pragma once

#include <cstdint>
#include <string>

// The file name of the process's image (no folder), else the name the system lists the process
// under; empty when the process is not found. Any thread.
std::wstring processImageNameFast(std::uint32_t processId);
