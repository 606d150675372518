#pragma once

#include "tweaks/processes/ProcessImageName.h"
#include "tweaks/processes/ProcessImagePath.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

// The process utilities the whole program shares: listing, opening and re-prioritising
// processes, and starting programs. Free functions keep no state and may be called from any
// thread. Failures read as empty texts, empty maps, false or 0 with an error-level log line; only
// `ProcessHandle` throws.
//
// Priority classes keep the values the rest of the program uses; on this machine each stands for
// a nice level (IDLE 19, BELOW_NORMAL 10, NORMAL 0, ABOVE_NORMAL -5, HIGH -10, REALTIME -20), and
// a nice level reads back as the class whose band holds it (see `priorityClassOfNiceLevel`).

namespace priority {
inline constexpr std::uint32_t Idle = 0x40;
inline constexpr std::uint32_t BelowNormal = 0x4000;
inline constexpr std::uint32_t Normal = 0x20;
inline constexpr std::uint32_t AboveNormal = 0x8000;
inline constexpr std::uint32_t High = 0x80;
inline constexpr std::uint32_t Realtime = 0x100;
} // namespace priority

// Access rights asked of `ProcessHandle`: reading needs none here; setting needs the right to
// change the process's scheduling.
inline constexpr std::uint32_t PROCESS_SET_INFORMATION = 0x200;
inline constexpr std::uint32_t PROCESS_QUERY_INFORMATION = 0x400;

// The nice level a class stands for; nothing for a value that is no class.
std::optional<int> niceLevelOfPriorityClass(std::uint32_t priorityClass);
std::uint32_t priorityClassOfNiceLevel(int level);

class WinApiError;
// True when the error says the process may not be opened by this user (not that it is gone).
bool isAccessDenied(const WinApiError& error);

// One process opened for its priority. Implemented for this machine by `ProcessHandle`; tests hand
// the priority tweaker their own through `ProcessAccess`.
class OpenedProcess {
public:
    virtual ~OpenedProcess() = default;
    // The process's class; 0 when it cannot be read.
    virtual std::uint32_t priorityClass() const = 0;
    virtual bool setPriorityClass(std::uint32_t priorityClass) = 0;
};

// An opened process. Throws `WinApiError` "Cannot open process %1% with access rights %2%" (pid
// and access in decimal) carrying the system error when the process is gone (ESRCH) or, for an
// access with PROCESS_SET_INFORMATION, may not be changed by this user (EPERM).
class ProcessHandle final : public OpenedProcess {
public:
    ProcessHandle(std::uint32_t processId, std::uint32_t access);
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    std::uint32_t priorityClass() const override;
    bool setPriorityClass(std::uint32_t priorityClass) override;
    std::uint32_t processId() const { return pid; }

private:
    std::uint32_t pid;
};

struct RunningProcess {
    std::uint32_t pid = 0;
    std::uint32_t parentPid = 0;
    QString name; // the image's file name, without folder
};
using RunningProcesses = std::unordered_map<std::uint32_t, RunningProcess>;

// The processes running now; empty (logged "Getting running processes failed: %1%") when they
// cannot be listed.
RunningProcesses runningProcesses();

std::uint32_t currentProcessId();
// The process owning the focused window. This machine's client has no view of other programs'
// windows, so it is always 0 (no foreground window).
std::uint32_t foregroundProcessId();
// The title of the process's main window; empty here for the same reason.
std::wstring processWindowTitle(std::uint32_t processId);

// Starts the program at the absolute path `file` with `arguments` (each passed as it is, never
// through a command interpreter), detached. A relative path is refused. `elevated` asks for
// administrator rights, which this client cannot ask the user for: refused unless the process
// has them already. True when the program started.
bool shellExecute(const QString& file, const QStringList& arguments, bool elevated);

// Enables one of the system rights the program asks for ("SeShutdownPrivilege",
// "SeIncreaseQuotaPrivilege", "SeProfileSingleProcessPrivilege"). Here they all come with the
// administrator's account: true for it; otherwise false, logged "The %1% privilege is not
// available". An unknown name logs "LookupPrivilegeValue %1% failed: %2%".
bool setPrivilege(const std::wstring& name, bool enable);

// The processes and priorities the priority tweaker works on: this machine's through
// `systemProcessAccess`, a fake's in tests. Any thread.
class ProcessAccess {
public:
    virtual ~ProcessAccess() = default;
    // Throws `WinApiError` when the processes cannot be listed.
    virtual RunningProcesses runningProcesses() const = 0;
    virtual std::wstring imagePath(std::uint32_t processId) const = 0;
    // Throws `WinApiError` as `ProcessHandle` does.
    virtual std::unique_ptr<OpenedProcess> open(std::uint32_t processId, std::uint32_t access) const = 0;
};
const ProcessAccess& systemProcessAccess();
