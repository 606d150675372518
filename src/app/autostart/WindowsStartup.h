#pragma once

#include <win/TaskScheduler.h>

#include <memory>
#include <string>

// The per-user logon task that starts the program when the user logs on: made, looked up and
// deleted in the root folder of the system's task library (win::tasks). One object serves one
// operation: the caller makes it, calls once and drops it.
//
// The task's name on the system is the caller's name, a hyphen and the user's SID, so the tasks
// of two accounts on one machine never meet; callers always pass the plain name.
//
// Errors are std::runtime_error with the text the user is shown: opening the library, building
// the task and registering it. `deleteTask` never fails visibly.
//
// Threads: any one thread per object; each object holds its own connection to the library.
class WindowsStartup {
public:
    // This machine's task library (the stand-in store). Logs "WindowsStartup initialized".
    WindowsStartup();
    explicit WindowsStartup(std::shared_ptr<win::tasks::TaskFolder> rootFolder);
    ~WindowsStartup();
    WindowsStartup(const WindowsStartup&) = delete;
    WindowsStartup& operator=(const WindowsStartup&) = delete;

    // Replaces the task: deletes one of that name, then registers a logon task of the current
    // user that runs `path` with the highest run level (`arguments` and `directory` are set only
    // when not empty). A registration the library refuses is logged and thrown as "Cannot save
    // the task: error 0x<code>", so the caller never takes the task for made.
    void createTask(const std::wstring& name, const std::wstring& path, const std::wstring& arguments,
        const std::wstring& directory);
    bool taskExists(const std::wstring& name);
    void deleteTask(const std::wstring& name);

private:
    std::shared_ptr<win::tasks::TaskFolder> root;
};

// The SID of the process's user in string form.
std::wstring currentUserSid();
// "<name>-<sid>".
std::wstring perUserTaskName(const std::wstring& name, const std::wstring& sid);
