#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The system's task library (the scheduler that starts programs on triggers such as the user's
// logon), reduced to what the client asks of it: one folder in which tasks are registered, looked
// up and deleted by name. Results are COM result codes (negative on failure).
//
// This machine's library is the stand-in store (StandInStore, kind "scheduled-tasks"): a
// registered task is a record there and nothing on the host runs it.
namespace win::tasks {

using HResult = std::int32_t;

inline constexpr HResult ok = 0;
inline constexpr HResult errorFail = static_cast<HResult>(0x80004005u);
inline constexpr HResult errorFileNotFound = static_cast<HResult>(0x80070002u);
inline constexpr HResult errorAccessDenied = static_cast<HResult>(0x80070005u);
inline constexpr HResult errorInvalidData = static_cast<HResult>(0x8007000Du);
inline constexpr HResult errorDiskFull = static_cast<HResult>(0x80070070u);

inline bool failed(HResult result)
{
    return result < 0;
}

// The COM result of a system error number (errno) of this machine.
HResult resultOfErrno(int error);

enum class RunLevel { LeastPrivilege = 0, Highest = 1 };
enum class LogonType { None = 0, Password = 1, S4U = 2, InteractiveToken = 3 };
// Registration: create the task, or update the one of that name.
inline constexpr long createOrUpdate = 6;

struct LogonTrigger {
    std::wstring id;
    std::wstring userId;
};

// An empty `arguments` or `workingDirectory` is one that is not set.
struct ExecAction {
    std::wstring path;
    std::wstring arguments;
    std::wstring workingDirectory;
};

struct TaskDefinition {
    RunLevel runLevel = RunLevel::LeastPrivilege;
    std::vector<LogonTrigger> logonTriggers;
    std::vector<ExecAction> execActions;
};

// A task as the library holds it.
struct RegisteredTask {
    std::wstring name;
    TaskDefinition definition;
    std::wstring userId;
    LogonType logonType = LogonType::None;
    std::wstring securityDescriptor;
};

// One folder of the library. Calls are synchronous; one object is used by one thread at a time.
class TaskFolder {
public:
    virtual ~TaskFolder() = default;

    // Registers the definition under `name` in this folder; `flags` createOrUpdate replaces a task
    // of that name (other flags are refused with errorFail).
    virtual HResult registerTaskDefinition(const std::wstring& name, const TaskDefinition& definition, long flags,
        const std::wstring& userId, LogonType logonType, const std::wstring& securityDescriptor)
        = 0;
    // errorFileNotFound when there is no task of that name; `task` may be null.
    virtual HResult getTask(const std::wstring& name, RegisteredTask* task) = 0;
    // errorFileNotFound when there is no task of that name.
    virtual HResult deleteTask(const std::wstring& name) = 0;
};

// Opens a folder of this machine's library: the root "\" is the stand-in store's tasks
// (StandInStore::defaultFolder()); there are no other folders (errorFileNotFound). A store that
// cannot be written fails the registrations, not the opening.
HResult openTaskFolder(const std::wstring& path, std::unique_ptr<TaskFolder>& folder);

// The tasks of `storeFolder`'s store, for a caller that names its store.
std::unique_ptr<TaskFolder> storeTaskFolder(const std::string& storeFolder);

} // namespace win::tasks
