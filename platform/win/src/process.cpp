#include <win/process.h>

#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace win {
std::uint32_t raiseProcessPriority()
{
    // The highest nice level rather than a real-time class: a real-time GUI process could starve
    // the rest of this machine.
    if (setpriority(PRIO_PROCESS, 0, -20) == 0)
        return 0;
    return static_cast<std::uint32_t>(errno);
}

std::uint32_t raiseThreadPriority()
{
    // On Linux a thread id given to setpriority names that one thread.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    if (setpriority(PRIO_PROCESS, tid, -20) == 0)
        return 0;
    return static_cast<std::uint32_t>(errno);
}
} // namespace win

#include <climits>
#include <fstream>

namespace win {
int processImagePath(std::uint32_t processId, std::string& path)
{
    char buffer[PATH_MAX];
    const auto link = "/proc/" + std::to_string(processId) + "/exe";
    const auto length = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (length < 0)
        return errno;
    path.assign(buffer, static_cast<std::size_t>(length));
    return 0;
}

std::string processListName(std::uint32_t processId)
{
    std::ifstream comm("/proc/" + std::to_string(processId) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}
} // namespace win
