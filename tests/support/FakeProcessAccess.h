/*
 * Keeps a table of processes by id and hands out opened processes that read and write that table
 * directly. A priority class set through one of them is therefore seen by the others and by the
 * test, and the journal shows opens and changes in the order they happened. Nothing here is
 * locked, so calls must not overlap.
 */
#pragma once

// Processes whose paths, classes and failures the test chooses, for the priority tweaker.
#include "app/log/WinApiError.h"
#include "tweaks/processes/ProcessUtilities.h"

#include <cerrno>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

class FakeProcessAccess : public ProcessAccess {
public:
    struct Process {
        std::wstring path;
        std::uint32_t priorityClass = priority::Normal;
        int openError = 0; // errno that opening throws with; 0 opens
        bool setFails = false; // setPriorityClass answers false
        bool classUnreadable = false;
    };
    // What the test reads back: every open as "<pid>:<access>", every class set as
    // "<pid>=<class>".
    mutable std::vector<std::string> journal;
    std::map<std::uint32_t, Process> processes;
    bool listingFails = false;
    mutable int listings = 0;

    RunningProcesses runningProcesses() const override
    {
        ++listings;
        if (listingFails)
            throw WinApiError("Cannot list running processes", EIO);
        RunningProcesses out;
        // The name is what follows the last forward slash: /games/a.exe is listed as a.exe, and a
        // path without such a slash is listed whole.
        for (const auto& [pid, process] : processes)
            out.emplace(pid, RunningProcess { pid, 1, QString::fromStdWString(process.path).section('/', -1) });
        return out;
    }
    std::wstring imagePath(std::uint32_t pid) const override
    {
        const auto it = processes.find(pid);
        return it == processes.end() ? std::wstring() : it->second.path;
    }
    std::unique_ptr<OpenedProcess> open(std::uint32_t pid, std::uint32_t access) const override
    {
        // Written before the error check, so a refused open leaves an entry as well: process 7
        // with access 512 gives "7:512".
        journal.push_back(std::to_string(pid) + ":" + std::to_string(access));
        const auto it = processes.find(pid);
        // An id that is not in the table fails like a process that has already ended.
        const int error = it == processes.end() ? ESRCH : it->second.openError;
        if (error != 0)
            throw WinApiError(
                "Cannot open process " + std::to_string(pid) + " with access rights " + std::to_string(access),
                static_cast<std::uint32_t>(error));
        // open is const, but the opened process must change the table and the journal, hence the
        // cast.
        return std::make_unique<Opened>(const_cast<FakeProcessAccess&>(*this), pid);
    }

private:
    class Opened : public OpenedProcess {
    public:
        Opened(FakeProcessAccess& owner, std::uint32_t pid)
            : owner(owner)
            , pid(pid)
        {
        }
        std::uint32_t priorityClass() const override
        {
            // Looked up on each call, so at() throws std::out_of_range if the test removed the
            // process after it was opened.
            const auto& p = owner.processes.at(pid);
            return p.classUnreadable ? 0 : p.priorityClass;
        }
        bool setPriorityClass(std::uint32_t cls) override
        {
            auto& p = owner.processes.at(pid);
            // A refusal changes neither the class nor the journal, so each "=" entry stands for a
            // change that took effect.
            if (p.setFails)
                return false;
            p.priorityClass = cls;
            owner.journal.push_back(std::to_string(pid) + "=" + std::to_string(cls));
            return true;
        }

    private:
        // A plain reference: the opened process must not outlive the fake that made it.
        FakeProcessAccess& owner;
        std::uint32_t pid;
    };
};

} // namespace testsupport
