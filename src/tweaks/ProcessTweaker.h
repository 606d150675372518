#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Connection;
class ProcessAccess;
class QTimer;

// The two process-priority options of the PC boost page.
//
// Lowering: while `deprioritizeSystem` answers true, every cycle (`servicesPeriod`, first one a
// period after `start`) sets each running process whose executable's full path is in
// `servicePaths` to the idle class. Paths, not names: any program can be called by a listed
// name. Lowered processes are never restored; they keep the class until they restart.
//
// Raising: `prioritizeGameProcess` (the application's `first_app_connection_created`) sets the
// process behind a game's first proxied connection to the high class when `prioritizeGames`
// answers true, remembering its class; `revertPriority` (`last_app_connection_closed`) restores
// that class when its last connection closes, even if the option went off meanwhile. A process
// already high or real-time is left alone and not restored.
//
// Threads: GUI thread only (the timer and both application signals). The options are asked
// afresh at each use, so a change takes effect at the next cycle or connection. Every operation
// catches and logs its own failures.
class ProcessTweaker : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::function<bool()> prioritizeGames = [] { return false; };
        std::function<bool()> deprioritizeSystem = [] { return false; };
        std::vector<std::wstring> servicePaths = defaultServicePaths();
        // This machine's processes when null.
        const ProcessAccess* processes = nullptr;
        std::chrono::milliseconds servicesPeriod { 15000 };
    };

    // Background services of this machine that compete with games for the processor: search
    // indexers, update and firmware daemons, the virus scanner's daemon.
    static std::vector<std::wstring> defaultServicePaths();

    explicit ProcessTweaker(QObject* parent = nullptr);
    ProcessTweaker(Options options, QObject* parent);

    // Starts the lowering cycles once.
    void start();

    // One lowering cycle.
    void decreaseSystemServicesPriority();
    void prioritizeGameProcess(const std::shared_ptr<Connection>& connection);
    void revertPriority(std::uint32_t processId);

private:
    void setHighPriority(std::uint32_t processId, class OpenedProcess& process);

    Options options;
    const ProcessAccess& processes;
    bool started = false;
    QTimer* timer = nullptr;
    std::unordered_set<std::uint32_t> deniedProcesses;
    std::unordered_map<std::uint32_t, std::uint32_t> savedPriorities;
};
