#include <win/memory.h>

#include <fstream>
#include <sstream>
#include <string>

namespace win {
std::optional<ProcessMemoryCounters> currentProcessMemory()
{
    // /proc/self/status gives sizes in kB: the resident set stands for the working set and the
    // virtual size for the page-file usage.
    std::ifstream status("/proc/self/status");
    if (!status)
        return std::nullopt;
    ProcessMemoryCounters c;
    std::string key;
    std::uint64_t kb = 0;
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream in(line);
        if (!(in >> key >> kb))
            continue;
        if (key == "VmHWM:") c.peakWorkingSetSize = kb * 1024;
        else if (key == "VmRSS:") c.workingSetSize = kb * 1024;
        else if (key == "VmSize:") c.pagefileUsage = kb * 1024;
        else if (key == "VmPeak:") c.peakPagefileUsage = kb * 1024;
    }
    std::ifstream stat("/proc/self/stat");
    std::string content((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = content.rfind(')');
    if (close != std::string::npos) {
        // Fields after the command name: state, ppid, pgrp, session, tty, tpgid, flags, minflt, cminflt, majflt.
        std::istringstream in(content.substr(close + 2));
        std::string field;
        std::uint64_t minflt = 0, majflt = 0;
        for (int i = 0; i < 10 && in >> field; ++i) {
            if (i == 7) minflt = std::stoull(field);
            if (i == 9) majflt = std::stoull(field);
        }
        c.pageFaultCount = minflt + majflt;
    }
    return c;
}
} // namespace win
