#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class WindowsStartup;

// The user's switch "start with the system", kept in the logon task, not in the settings store:
// what the general settings' property `startAutomatically` reads and writes. Every operation opens
// the task library afresh through a new WindowsStartup.
//
// Reading asks the library once, then answers from the cache. Writing makes or deletes the task;
// any failure (the library cannot be opened, the task cannot be built or registered) shows the
// error "Cannot modify startup" with the failure's text and answers false: the switch is never
// reported on while no task was made. The cache is dropped then, as a failed re-registration may
// have removed the earlier task; the next read asks the library.
//
// Threads: `isOn` and `set` may run on any thread (a settings screen may write from a pool thread);
// the cache is atomic. `showError` is called on the thread of `set`.
class AutostartSwitch {
public:
    using OpenTasks = std::function<std::unique_ptr<WindowsStartup>()>;
    using ShowError = std::function<void(const QString& title, const QString& message)>;

    // What the task starts.
    struct Program {
        QString taskName;
        QString executable;
        QString argument;
        QString workingDirectory;
        // The application's name; "brevano_autostart.exe" with --minimized in the program's folder.
        static Program ofThisProcess();
    };

    // Without `showError`, errors go to the application's error dialog; without `openTasks`, to
    // this machine's task library.
    explicit AutostartSwitch(
        ShowError showError = {}, OpenTasks openTasks = {}, Program program = Program::ofThisProcess());

    bool isOn();
    // Returns the state to announce: `on` after success, false after a failure.
    bool set(bool on);

private:
    ShowError showError;
    OpenTasks openTasks;
    Program program;
    // -1 until the first read or successful write.
    std::atomic<int> cache { -1 };
};
