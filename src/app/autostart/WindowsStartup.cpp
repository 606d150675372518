#include "app/autostart/WindowsStartup.h"

#include "app/log/Log.h"

#include <win/account.h>

#include <cstdio>
#include <stdexcept>

namespace {

using namespace win::tasks;

// The user-name call's buffer: the longest account name the system allows, and its terminator.
constexpr std::uint32_t userNameCapacity = 257;

std::string comError(const char* text, HResult result)
{
    return std::string(text) + std::to_string(result);
}

std::wstring currentUserName()
{
    wchar_t buffer[userNameCapacity];
    std::uint32_t size = userNameCapacity;
    if (!win::getUserName(buffer, &size))
        throw std::runtime_error("Failed to get name of the current user");
    return std::wstring(buffer, size - 1);
}

} // namespace

std::wstring currentUserSid()
{
    return win::currentUserSidString();
}

std::wstring perUserTaskName(const std::wstring& name, const std::wstring& sid)
{
    return name + L"-" + sid;
}

WindowsStartup::WindowsStartup()
{
    std::unique_ptr<TaskFolder> folder;
    if (const HResult result = openTaskFolder(L"\\", folder); failed(result) || !folder)
        throw std::runtime_error(comError("Failed to get root folder pointer, COM-error ", result));
    root = std::move(folder);
    LOG(info, "WindowsStartup initialized");
}

WindowsStartup::WindowsStartup(std::shared_ptr<TaskFolder> rootFolder)
    : root(std::move(rootFolder))
{
    if (!root)
        throw std::runtime_error(comError("Failed to get root folder pointer, COM-error ", errorFail));
    LOG(info, "WindowsStartup initialized");
}

WindowsStartup::~WindowsStartup() = default;

void WindowsStartup::createTask(
    const std::wstring& name, const std::wstring& path, const std::wstring& arguments, const std::wstring& directory)
{
    const std::wstring sid = currentUserSid();
    const std::wstring taskName = perUserTaskName(name, sid);
    // A missing task is fine: the registration below makes it.
    root->deleteTask(taskName);

    TaskDefinition definition;
    definition.runLevel = RunLevel::Highest;
    definition.logonTriggers.push_back({ L"Logon", currentUserName() });
    definition.execActions.push_back({ path, arguments, directory });

    const HResult result
        = root->registerTaskDefinition(taskName, definition, createOrUpdate, sid, LogonType::InteractiveToken, L"");
    if (failed(result)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08x", static_cast<unsigned>(result));
        const std::string text = std::string("Cannot save the task: error ") + code;
        LOG(info, text);
        throw std::runtime_error(text);
    }
}

bool WindowsStartup::taskExists(const std::wstring& name)
{
    return !failed(root->getTask(perUserTaskName(name, currentUserSid()), nullptr));
}

void WindowsStartup::deleteTask(const std::wstring& name)
{
    root->deleteTask(perUserTaskName(name, currentUserSid()));
}
