#pragma once

#include <win/memory.h>

#include <string>

// The text of the "print-memory-usage" report: every counter with its change since `previous`.
std::string formatMemoryReport(const win::ProcessMemoryCounters& current, const win::ProcessMemoryCounters& previous);

// One byte count as "0.500 KB", "1.00 MB", "3.00 GB".
std::string formatBytes(std::uint64_t bytes);
// The change text " (+0.500 KB)", empty when equal.
std::string formatByteChange(std::uint64_t now, std::uint64_t before);
