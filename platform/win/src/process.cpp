#include <win/process.h>

#include <cerrno>
#include <cstdio>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

std::uint32_t currentProcessorNumber()
{
    const int processor = ::sched_getcpu();
    return processor < 0 ? 0 : static_cast<std::uint32_t>(processor);
}

std::uint32_t setThreadIdealProcessor(std::uint32_t processor)
{
    // Linux has no preference short of an affinity: the thread is bound to the processor for the
    // move only, then given back every processor it had.
    cpu_set_t allowed;
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return static_cast<std::uint32_t>(errno);
    if (processor >= CPU_SETSIZE || !CPU_ISSET(processor, &allowed))
        return EINVAL;
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    if (::sched_setaffinity(0, sizeof only, &only) != 0)
        return static_cast<std::uint32_t>(errno);
    if (::sched_setaffinity(0, sizeof allowed, &allowed) != 0)
        return static_cast<std::uint32_t>(errno);
    return 0;
}
} // namespace win

#include <climits>
#include <cstring>
#include <fcntl.h>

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

namespace {
// The first line of a short /proc file, without its newline; false when it cannot be read. One
// open and one read, no stream: a listing reads two of these for every process of the machine.
bool firstProcLine(const std::string& path, std::string& line)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[4096];
    const ssize_t length = ::read(fd, text, sizeof text);
    ::close(fd);
    if (length <= 0)
        return false;
    const auto* end = static_cast<const char*>(std::memchr(text, '\n', static_cast<std::size_t>(length)));
    line.assign(text, end ? static_cast<std::size_t>(end - text) : static_cast<std::size_t>(length));
    return true;
}
} // namespace

std::string processListName(std::uint32_t processId)
{
    std::string name;
    firstProcLine("/proc/" + std::to_string(processId) + "/comm", name);
    return name;
}
} // namespace win

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <signal.h>

namespace win {
namespace {
bool parseProcessId(const char* text, std::uint32_t& id)
{
    if (*text < '0' || *text > '9')
        return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (!end || *end != '\0' || value > 0xffffffffUL)
        return false;
    id = static_cast<std::uint32_t>(value);
    return true;
}

// The numeric entries of a /proc folder (processes, or a process's threads).
int numericEntries(const std::string& folder, std::vector<std::uint32_t>& ids)
{
    ids.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return errno ? errno : ENOENT;
    while (const dirent* entry = ::readdir(dir)) {
        std::uint32_t id = 0;
        if (parseProcessId(entry->d_name, id))
            ids.push_back(id);
    }
    ::closedir(dir);
    std::sort(ids.begin(), ids.end());
    return 0;
}

// The parent id from /proc/<pid>/stat: "pid (comm) state ppid ..."; the name may hold blanks and
// parentheses, so the fields are read after its last ')'.
bool readParentId(std::uint32_t processId, std::uint32_t& parentId)
{
    std::string line;
    if (!firstProcLine("/proc/" + std::to_string(processId) + "/stat", line))
        return false;
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return false;
    char state = 0;
    unsigned long parent = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %lu", &state, &parent) != 2)
        return false;
    parentId = static_cast<std::uint32_t>(parent);
    return true;
}
} // namespace

int listProcessIds(std::vector<std::uint32_t>& processIds)
{
    return numericEntries("/proc", processIds);
}

int listProcesses(std::vector<ProcessEntry>& processes)
{
    processes.clear();
    std::vector<std::uint32_t> ids;
    if (const int error = numericEntries("/proc", ids))
        return error;
    for (const auto id : ids) {
        ProcessEntry entry;
        entry.pid = id;
        if (!readParentId(id, entry.parentPid))
            continue;
        std::string path;
        if (processImagePath(id, path) == 0 && !path.empty())
            entry.name = path.substr(path.rfind('/') + 1);
        else
            entry.name = processListName(id);
        processes.push_back(std::move(entry));
    }
    return 0;
}

int processAccess(std::uint32_t processId, bool toChange)
{
    if (processId == 0 || ::kill(static_cast<pid_t>(processId), 0) != 0)
        return processId == 0 ? ESRCH : errno;
    if (!toChange || ::geteuid() == 0)
        return 0;
    // Without the right to raise priorities, the system lets a process change only its user's own.
    struct stat info { };
    if (::stat(("/proc/" + std::to_string(processId)).c_str(), &info) != 0)
        return errno;
    return info.st_uid == ::geteuid() ? 0 : EPERM;
}

int processNiceLevel(std::uint32_t processId, int& level)
{
    errno = 0;
    const int value = ::getpriority(PRIO_PROCESS, static_cast<id_t>(processId));
    if (value == -1 && errno != 0)
        return errno;
    level = value;
    return 0;
}

int setProcessNiceLevel(std::uint32_t processId, int level)
{
    std::vector<std::uint32_t> threads;
    if (numericEntries("/proc/" + std::to_string(processId) + "/task", threads) != 0 || threads.empty())
        threads = { processId };
    int first = 0;
    for (const auto thread : threads) {
        // A thread that ended meanwhile needs no level.
        if (::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), level) != 0 && errno != ESRCH && first == 0)
            first = errno;
    }
    return first;
}
} // namespace win
