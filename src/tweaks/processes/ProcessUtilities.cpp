#include "tweaks/processes/ProcessUtilities.h"

#include "app/log/Log.h"
#include "app/log/WinApiError.h"

#include <win/TextConversion.h>
#include <win/process.h>

#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

struct ClassLevel {
    std::uint32_t priorityClass;
    int niceLevel;
};
constexpr ClassLevel classLevels[] = {
    { priority::Idle, 19 },
    { priority::BelowNormal, 10 },
    { priority::Normal, 0 },
    { priority::AboveNormal, -5 },
    { priority::High, -10 },
    { priority::Realtime, -20 },
};

// A listing that fails says so as the system call would.
RunningProcesses listedProcesses(int& error)
{
    std::vector<win::ProcessEntry> entries;
    error = win::listProcesses(entries);
    RunningProcesses processes;
    for (auto& entry : entries)
        processes.try_emplace(entry.pid,
            RunningProcess { entry.pid, entry.parentPid, QString::fromStdWString(win::wideFromUtf8(entry.name)) });
    return processes;
}

class SystemProcessAccess final : public ProcessAccess {
public:
    RunningProcesses runningProcesses() const override
    {
        int error = 0;
        auto processes = listedProcesses(error);
        if (error != 0)
            throw WinApiError("Cannot list running processes", static_cast<std::uint32_t>(error));
        return processes;
    }
    std::wstring imagePath(std::uint32_t processId) const override { return processImagePath(processId); }
    std::unique_ptr<OpenedProcess> open(std::uint32_t processId, std::uint32_t access) const override
    {
        return std::make_unique<ProcessHandle>(processId, access);
    }
};

} // namespace

std::optional<int> niceLevelOfPriorityClass(std::uint32_t priorityClass)
{
    for (const auto& entry : classLevels)
        if (entry.priorityClass == priorityClass)
            return entry.niceLevel;
    return std::nullopt;
}

std::uint32_t priorityClassOfNiceLevel(int level)
{
    if (level >= 15)
        return priority::Idle;
    if (level >= 1)
        return priority::BelowNormal;
    if (level == 0)
        return priority::Normal;
    if (level >= -7)
        return priority::AboveNormal;
    if (level >= -15)
        return priority::High;
    return priority::Realtime;
}

bool isAccessDenied(const WinApiError& error)
{
    return error.code == EPERM || error.code == EACCES;
}

ProcessHandle::ProcessHandle(std::uint32_t processId, std::uint32_t access)
    : pid(processId)
{
    const int error = win::processAccess(processId, (access & PROCESS_SET_INFORMATION) != 0);
    if (error != 0)
        throw WinApiError((makeFormat("Cannot open process %1% with access rights %2%") % processId % access).str(),
            static_cast<std::uint32_t>(error));
}

std::uint32_t ProcessHandle::priorityClass() const
{
    int level = 0;
    if (win::processNiceLevel(pid, level) != 0)
        return 0;
    return priorityClassOfNiceLevel(level);
}

bool ProcessHandle::setPriorityClass(std::uint32_t priorityClass)
{
    const auto level = niceLevelOfPriorityClass(priorityClass);
    return level && win::setProcessNiceLevel(pid, *level) == 0;
}

RunningProcesses runningProcesses()
{
    int error = 0;
    auto processes = listedProcesses(error);
    if (error != 0)
        LOG(error, makeFormat("Getting running processes failed: %1%") % error);
    return processes;
}

std::uint32_t currentProcessId()
{
    return static_cast<std::uint32_t>(::getpid());
}

std::uint32_t foregroundProcessId()
{
    return 0;
}

std::wstring processWindowTitle(std::uint32_t)
{
    return {};
}

bool shellExecute(const QString& file, const QStringList& arguments, bool elevated)
{
    if (!QFileInfo(file).isAbsolute()) {
        LOG(error, "Cannot start " + file.toStdString() + ": not an absolute path");
        return false;
    }
    if (elevated && ::geteuid() != 0) {
        LOG(error, "Cannot start " + file.toStdString() + " elevated: no administrator rights");
        return false;
    }
    return QProcess::startDetached(file, arguments);
}

bool setPrivilege(const std::wstring& name, bool enable)
{
    const std::string narrow(name.begin(), name.end());
    static const std::wstring known[]
        = { L"SeShutdownPrivilege", L"SeIncreaseQuotaPrivilege", L"SeProfileSingleProcessPrivilege" };
    if (std::find(std::begin(known), std::end(known), name) == std::end(known)) {
        LOG(error, makeFormat("LookupPrivilegeValue %1% failed: %2%") % narrow % EINVAL);
        return false;
    }
    if (enable && ::geteuid() != 0) {
        LOG(error, makeFormat("The %1% privilege is not available") % narrow);
        return false;
    }
    return true;
}

const ProcessAccess& systemProcessAccess()
{
    static const SystemProcessAccess access;
    return access;
}
