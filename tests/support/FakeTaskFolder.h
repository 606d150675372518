#pragma once

#include <win/TaskScheduler.h>

#include <map>
#include <string>
#include <vector>

namespace testsupport {

// The root folder of a task library in memory. Every call is written to `calls` ("register
// <name>", "get <name>", "delete <name>"); `registerResult` is what registrations answer (a failure
// stores nothing).
class FakeTaskFolder : public win::tasks::TaskFolder {
public:
    win::tasks::HResult registerTaskDefinition(const std::wstring& name, const win::tasks::TaskDefinition& definition,
        long flags, const std::wstring& userId, win::tasks::LogonType logonType,
        const std::wstring& securityDescriptor) override
    {
        calls.push_back(L"register " + name);
        if (win::tasks::failed(registerResult))
            return registerResult;
        tasks[name] = { name, definition, userId, logonType, securityDescriptor };
        return win::tasks::ok;
    }

    win::tasks::HResult getTask(const std::wstring& name, win::tasks::RegisteredTask* task) override
    {
        calls.push_back(L"get " + name);
        const auto found = tasks.find(name);
        if (found == tasks.end())
            return win::tasks::errorFileNotFound;
        if (task)
            *task = found->second;
        return win::tasks::ok;
    }

    win::tasks::HResult deleteTask(const std::wstring& name) override
    {
        calls.push_back(L"delete " + name);
        return tasks.erase(name) ? win::tasks::ok : win::tasks::errorFileNotFound;
    }

    win::tasks::HResult registerResult = win::tasks::ok;
    std::map<std::wstring, win::tasks::RegisteredTask> tasks;
    std::vector<std::wstring> calls;
};

} // namespace testsupport
