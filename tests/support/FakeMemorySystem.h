/*
 * Plays the system from a list of processes that the queries search by id. A nonzero error field
 * makes the matching call answer that number, and an id that is not listed answers 3, as if the
 * process had ended since the listing. The records of emptied working sets and commands are
 * written under a lock, so those two calls may come from several threads; the settings are read
 * without it and must be in place beforehand.
 */
#pragma once

// A system whose processes, memory figures and refusals the test writes down, for the RAM
// cleanup. Every emptied working set and every system memory command is recorded.
#include "tweaks/ram/RamCleanup.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace testsupport {

class FakeMemorySystem : public MemorySystem {
public:
    // Hides the base class's type of the same name, which is why snapshot spells out
    // MemorySystem::Process.
    struct Process {
        std::uint32_t pid = 0;
        std::string exeFile;
        std::wstring path;
        std::uint64_t workingSet = 0;
        int openError = 0;
        int pathError = 0;
        int emptyError = 0;
    };
    struct Command {
        std::uint32_t infoClass = 0;
        std::vector<unsigned char> bytes;
    };

    std::vector<Process> processes;
    bool hasEntry = true;
    std::vector<std::wstring> refusedPrivileges;
    int snapshotError = 0;
    std::uint32_t ownPid = 4242;
    std::map<std::uint32_t, std::int32_t> statuses; // information class -> status answered

    // What the cleanup did; read after its calls returned.
    std::vector<std::uint32_t> emptied;
    std::vector<Command> commands;
    std::vector<std::wstring> privileges;
    // Measurements: each lists the processes' ids once.
    mutable std::atomic<int> walks { 0 };

    bool hasSetSystemInformation() const override { return hasEntry; }
    bool enablePrivilege(const std::wstring& name) override
    {
        // Recorded before the answer is known, so refused privileges are listed too.
        privileges.push_back(name);
        return std::find(refusedPrivileges.begin(), refusedPrivileges.end(), name) == refusedPrivileges.end();
    }
    std::uint32_t currentProcessId() const override { return ownPid; }
    int snapshot(std::vector<MemorySystem::Process>& out) const override
    {
        // A failing snapshot leaves the caller's list untouched; a successful one replaces it.
        if (snapshotError)
            return snapshotError;
        out.clear();
        for (const auto& process : processes)
            out.push_back({ process.pid, process.exeFile });
        return 0;
    }
    int processIds(std::vector<std::uint32_t>& ids) const override
    {
        // Counted before the base class builds the ids, so a failed listing counts as a walk.
        ++walks;
        return MemorySystem::processIds(ids);
    }
    int openProcess(std::uint32_t pid) const override { return find(pid) ? find(pid)->openError : 3; }
    int imagePath(std::uint32_t pid, std::wstring& path) const override
    {
        const auto* process = find(pid);
        if (!process)
            return 3;
        if (process->pathError)
            return process->pathError;
        path = process->path;
        return 0;
    }
    int emptyWorkingSet(std::uint32_t pid) override
    {
        const auto* process = find(pid);
        if (!process)
            return 3;
        // Returns before the record is made, so emptied holds successes only.
        if (process->emptyError)
            return process->emptyError;
        std::lock_guard lock(mutex);
        emptied.push_back(pid);
        // The stored working set is not lowered: workingSetSize keeps giving the same figure until
        // the test changes it.
        return 0;
    }
    std::optional<std::uint64_t> workingSetSize(std::uint32_t pid) const override
    {
        const auto* process = find(pid);
        return process ? std::optional<std::uint64_t>(process->workingSet) : std::nullopt;
    }
    std::int32_t setSystemInformation(std::uint32_t infoClass, const void* buffer, std::uint32_t length) override
    {
        std::lock_guard lock(mutex);
        // Copies the bytes because the buffer belongs to the caller and may be gone when the test
        // looks. The command is kept even if the status answered below is a failure.
        Command command { infoClass, std::vector<unsigned char>(length) };
        std::memcpy(command.bytes.data(), buffer, length);
        commands.push_back(std::move(command));
        const auto status = statuses.find(infoClass);
        return status == statuses.end() ? 0 : status->second;
    }

private:
    // The first entry with the id wins. The pointer leads into the vector, so the list must not
    // change while a call is using it.
    const Process* find(std::uint32_t pid) const
    {
        for (const auto& process : processes)
            if (process.pid == pid)
                return &process;
        return nullptr;
    }
    std::mutex mutex;
};

} // namespace testsupport
