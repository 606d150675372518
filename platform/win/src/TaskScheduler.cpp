#include "win/TaskScheduler.h"

#include "win/StandInStore.h"
#include "win/TextConversion.h"

#include <cerrno>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace win::tasks {
namespace {

const std::string kind = "scheduled-tasks";

const char* runLevelText(RunLevel level)
{
    return level == RunLevel::Highest ? "highest" : "least_privilege";
}

std::optional<RunLevel> runLevelOf(const std::string& text)
{
    if (text == "highest")
        return RunLevel::Highest;
    if (text == "least_privilege")
        return RunLevel::LeastPrivilege;
    return std::nullopt;
}

const char* logonTypeText(LogonType type)
{
    switch (type) {
    case LogonType::Password: return "password";
    case LogonType::S4U: return "s4u";
    case LogonType::InteractiveToken: return "interactive_token";
    case LogonType::None: break;
    }
    return "none";
}

std::optional<LogonType> logonTypeOf(const std::string& text)
{
    for (auto type : { LogonType::None, LogonType::Password, LogonType::S4U, LogonType::InteractiveToken })
        if (text == logonTypeText(type))
            return type;
    return std::nullopt;
}

StandInStore::Fields fieldsOf(const TaskDefinition& definition, const std::wstring& userId, LogonType logonType,
    const std::wstring& securityDescriptor)
{
    StandInStore::Fields fields {
        { "folder", "\\" },
        { "run_level", runLevelText(definition.runLevel) },
        { "user_id", utf8FromWide(userId) },
        { "logon_type", logonTypeText(logonType) },
        { "security_descriptor", utf8FromWide(securityDescriptor) },
    };
    int index = 0;
    for (const LogonTrigger& trigger : definition.logonTriggers) {
        const std::string prefix = "trigger" + std::to_string(++index) + ".";
        fields[prefix + "type"] = "logon";
        fields[prefix + "id"] = utf8FromWide(trigger.id);
        fields[prefix + "user_id"] = utf8FromWide(trigger.userId);
    }
    index = 0;
    for (const ExecAction& action : definition.execActions) {
        const std::string prefix = "action" + std::to_string(++index) + ".";
        fields[prefix + "type"] = "exec";
        fields[prefix + "path"] = utf8FromWide(action.path);
        if (!action.arguments.empty())
            fields[prefix + "arguments"] = utf8FromWide(action.arguments);
        if (!action.workingDirectory.empty())
            fields[prefix + "working_directory"] = utf8FromWide(action.workingDirectory);
    }
    return fields;
}

std::optional<std::wstring> field(const StandInStore::Fields& fields, const std::string& key)
{
    const auto found = fields.find(key);
    if (found == fields.end())
        return std::nullopt;
    return wideFromUtf8(found->second);
}

// Nothing for a record that is not a task this library wrote.
std::optional<RegisteredTask> taskOf(const std::wstring& name, const StandInStore::Fields& fields)
{
    const auto runLevel = fields.contains("run_level") ? runLevelOf(fields.at("run_level")) : std::nullopt;
    const auto logonType = fields.contains("logon_type") ? logonTypeOf(fields.at("logon_type")) : std::nullopt;
    const auto userId = field(fields, "user_id");
    if (!runLevel || !logonType || !userId)
        return std::nullopt;
    RegisteredTask task;
    task.name = name;
    task.definition.runLevel = *runLevel;
    task.userId = *userId;
    task.logonType = *logonType;
    task.securityDescriptor = field(fields, "security_descriptor").value_or(L"");
    for (int index = 1;; ++index) {
        const std::string prefix = "trigger" + std::to_string(index) + ".";
        if (!fields.contains(prefix + "type"))
            break;
        task.definition.logonTriggers.push_back(
            { field(fields, prefix + "id").value_or(L""), field(fields, prefix + "user_id").value_or(L"") });
    }
    for (int index = 1;; ++index) {
        const std::string prefix = "action" + std::to_string(index) + ".";
        const auto path = field(fields, prefix + "path");
        if (!path)
            break;
        task.definition.execActions.push_back({ *path, field(fields, prefix + "arguments").value_or(L""),
            field(fields, prefix + "working_directory").value_or(L"") });
    }
    return task;
}

class StoreTaskFolder : public TaskFolder {
public:
    explicit StoreTaskFolder(std::string folder)
        : store(std::move(folder))
    {
    }

    HResult registerTaskDefinition(const std::wstring& name, const TaskDefinition& definition, long flags,
        const std::wstring& userId, LogonType logonType, const std::wstring& securityDescriptor) override
    {
        if (flags != createOrUpdate || name.empty())
            return errorFail;
        return guarded([&] {
            store.put(kind, utf8FromWide(name), fieldsOf(definition, userId, logonType, securityDescriptor));
            return ok;
        });
    }

    HResult getTask(const std::wstring& name, RegisteredTask* task) override
    {
        return guarded([&] {
            const auto fields = store.get(kind, utf8FromWide(name));
            if (!fields)
                return errorFileNotFound;
            const auto found = taskOf(name, *fields);
            if (!found)
                return errorInvalidData;
            if (task)
                *task = *found;
            return ok;
        });
    }

    HResult deleteTask(const std::wstring& name) override
    {
        return guarded([&] { return store.remove(kind, utf8FromWide(name)) ? ok : errorFileNotFound; });
    }

private:
    template <class Call> static HResult guarded(Call call)
    {
        try {
            return call();
        } catch (const std::system_error& e) {
            return resultOfErrno(e.code().value());
        } catch (const std::exception&) {
            return errorFail;
        }
    }

    StandInStore store;
};

} // namespace

HResult resultOfErrno(int error)
{
    switch (error) {
    case 0: return ok;
    case ENOENT:
    case ENOTDIR: return errorFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return errorAccessDenied;
    case ENOSPC:
    case EDQUOT: return errorDiskFull;
    case EBADMSG: return errorInvalidData;
    default: return errorFail;
    }
}

HResult openTaskFolder(const std::wstring& path, std::unique_ptr<TaskFolder>& folder)
{
    if (path != L"\\")
        return errorFileNotFound;
    folder = storeTaskFolder(StandInStore::defaultFolder());
    return ok;
}

std::unique_ptr<TaskFolder> storeTaskFolder(const std::string& storeFolder)
{
    return std::make_unique<StoreTaskFolder>(storeFolder);
}

} // namespace win::tasks
