#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace win {
class StandInStore;
}

// What the RAM cleanup asks of the system, in the system's own terms: a process snapshot,
// opening a process, its image path, emptying its working set, its working-set size and the
// system memory commands. `systemMemory()` answers for this machine (facts from /proc; the
// changes go to the stand-in store, see win/memory.h); tests hand in their own. Any thread;
// calls carry no state between them.
class MemorySystem {
public:
    struct Process {
        std::uint32_t pid = 0;
        std::string exeFile; // the image's file name as the snapshot lists it, without folder
    };

    virtual ~MemorySystem() = default;
    // The system memory command entry exists.
    virtual bool hasSetSystemInformation() const = 0;
    virtual bool enablePrivilege(const std::wstring& name) = 0;
    virtual std::uint32_t currentProcessId() const = 0;
    // 0 with the running processes; else the system error.
    virtual int snapshot(std::vector<Process>& processes) const = 0;
    // 0 with the ids of the running processes; else the system error. Those of the snapshot
    // unless a system lists the ids alone for less.
    virtual int processIds(std::vector<std::uint32_t>& ids) const;
    // 0 when the process may be opened to have its working set emptied; else the system error.
    virtual int openProcess(std::uint32_t pid) const = 0;
    // 0 with the main executable's full path; else the system error.
    virtual int imagePath(std::uint32_t pid, std::wstring& path) const = 0;
    // 0 when the system took the request; else the system error.
    virtual int emptyWorkingSet(std::uint32_t pid) = 0;
    // Nothing when the process's memory counters cannot be read.
    virtual std::optional<std::uint64_t> workingSetSize(std::uint32_t pid) const = 0;
    // 0, or the status (high bit set) the system refused the command with.
    virtual std::int32_t setSystemInformation(std::uint32_t infoClass, const void* buffer, std::uint32_t length) = 0;
};

// This machine's answers; the changes go to `store` (none: the process's stand-in store).
std::unique_ptr<MemorySystem> systemMemory(std::shared_ptr<win::StandInStore> store = nullptr);

// Gives physical memory back to the system in four independent steps: the working sets of the
// running processes (not those of the built-in whitelist, the user's exceptions, the idle
// process and this program), the system file cache's working set, the modified and standby
// page lists, and the combining of identical pages. Also measures the total working set of
// all processes, the RAM optimizer's estimate of what a cleaning can give back.
//
// Availability is decided once, by the constructor (GUI thread; the privileges it enables stay
// enabled for the process). The four steps run on one pool thread at a time, in the order
// above; `totalProcessesWorkingSet` may run on another pool thread meanwhile (it touches no
// member). No system handle is kept between calls.
class RamCleanup {
public:
    explicit RamCleanup(std::unique_ptr<MemorySystem> system = systemMemory());

    bool available() const { return isAvailable; }

    // True when at least one working set was emptied and the pass was not stopped. `exceptions`
    // are full executable paths compared code unit for code unit; `stop` (may be null) is read
    // between processes.
    bool optimizeProcessesWorkingSet(
        const std::unordered_set<std::wstring>& exceptions, const std::atomic<bool>* stop = nullptr);
    bool optimizeSystemWorkingSet();
    bool flushModifiedPagesList();
    bool combinePages();
    // Sum of every process's working set in bytes; nothing excluded, an unreadable process 0.
    std::uint64_t totalProcessesWorkingSet() const;

    // The built-in whitelist's text: one executable file name per line.
    static const char* builtInWhitelist();

private:
    void loadWhitelist();
    bool runSystemStep(std::uint32_t infoClass, const void* buffer, std::uint32_t length);

    std::unique_ptr<MemorySystem> system;
    bool isAvailable = false;
    std::unordered_set<std::string> whitelist;
};
