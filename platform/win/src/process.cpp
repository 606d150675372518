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
    const auto link = "/proc/" + std::to_string(processId) + "/exe";
    // readlink cuts a longer target to the buffer without saying so: a full buffer may be cut,
    // so it grows and the link is read again.
    std::string buffer(PATH_MAX, '\0');
    for (;;) {
        const auto length = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return errno;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            path.assign(buffer.data(), static_cast<std::size_t>(length));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string processListName(std::uint32_t processId)
{
    std::ifstream comm("/proc/" + std::to_string(processId) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}
} // namespace win
