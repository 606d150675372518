#include "tweaks/ProcessTweaker.h"

#include "app/log/Log.h"
#include "app/log/WinApiError.h"
#include "catalogue/App.h"
#include "monitoring/connection/Connection.h"
#include "proxy/closers/ProxyConnOwner.h"
#include "tweaks/processes/ProcessUtilities.h"

#include <QTimer>

#include <algorithm>

namespace {

constexpr std::uint32_t raiseAccess = PROCESS_QUERY_INFORMATION | PROCESS_SET_INFORMATION;
constexpr std::uint32_t restoreAccess = PROCESS_SET_INFORMATION;

// The catalogue has no game flag of its own: the service files games under a "game" category.
bool isGame(const App* app)
{
    return app && app->m_category.contains(QStringLiteral("game"), Qt::CaseInsensitive);
}

std::string narrowPath(const std::wstring& path)
{
    return QString::fromStdWString(path).toStdString();
}

} // namespace

std::vector<std::wstring> ProcessTweaker::defaultServicePaths()
{
    return {
        L"/usr/libexec/tracker-miner-fs-3",
        L"/usr/libexec/tracker-extract-3",
        L"/usr/bin/baloo_file",
        L"/usr/bin/baloo_file_extractor",
        L"/usr/libexec/packagekitd",
        L"/usr/libexec/fwupd/fwupd",
        L"/usr/sbin/clamd",
        L"/usr/bin/freshclam",
    };
}

ProcessTweaker::ProcessTweaker(QObject* parent)
    : ProcessTweaker(Options {}, parent)
{
}

ProcessTweaker::ProcessTweaker(Options options, QObject* parent)
    : QObject(parent)
    , options(std::move(options))
    , processes(this->options.processes ? *this->options.processes : systemProcessAccess())
{
}

void ProcessTweaker::start()
{
    if (started)
        return;
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &ProcessTweaker::decreaseSystemServicesPriority);
    timer->start(options.servicesPeriod);
    started = true;
}

void ProcessTweaker::decreaseSystemServicesPriority()
{
    if (!options.deprioritizeSystem())
        return;
    try {
        for (const auto& [pid, process] : processes.runningProcesses()) {
            if (deniedProcesses.count(pid))
                continue;
            const std::wstring path = processes.imagePath(pid);
            if (path.empty()
                || std::find(options.servicePaths.begin(), options.servicePaths.end(), path)
                    == options.servicePaths.end())
                continue;
            try {
                auto opened = processes.open(pid, raiseAccess);
                if (opened->priorityClass() != priority::Idle && opened->setPriorityClass(priority::Idle))
                    LOG(info,
                        makeFormat("Priority of process %1% (%2%) has been decreased to IDLE") % pid
                            % narrowPath(path));
            } catch (const WinApiError& e) {
                if (isAccessDenied(e)) {
                    deniedProcesses.insert(pid);
                    LOG(error, makeFormat("Access to process %1% (%2%) is denied") % pid % narrowPath(path));
                } else {
                    LOG(error,
                        makeFormat("Failed to change priority of process %1% (%2%): %3%") % pid % narrowPath(path)
                            % e.what());
                }
            } catch (const std::exception& e) {
                LOG(error,
                    makeFormat("Failed to change priority of process %1% (%2%): %3%") % pid % narrowPath(path)
                        % e.what());
            }
        }
    } catch (const std::exception& e) {
        LOG(error, std::string("Error on decreasing priorities of system services: ") + e.what());
    }
}

void ProcessTweaker::prioritizeGameProcess(const std::shared_ptr<Connection>& connection)
{
    if (!connection)
        return;
    const std::uint32_t pid = connection->owner ? connection->owner->processId : 0;
    try {
        if (!isGame(connection->app)) {
            LOG(debug, makeFormat("Process %1% is not a game, so priority won't be changed") % pid);
            return;
        }
        if (!options.prioritizeGames())
            return;
        auto opened = processes.open(pid, raiseAccess);
        setHighPriority(pid, *opened);
    } catch (const std::exception& e) {
        LOG(error, e.what());
    }
}

void ProcessTweaker::setHighPriority(std::uint32_t pid, OpenedProcess& process)
{
    const std::uint32_t current = process.priorityClass();
    if (current == 0) {
        LOG(error, makeFormat("Cannot get priority class of process %1%") % pid);
        return;
    }
    if (current == priority::High || current == priority::Realtime) {
        LOG(debug, makeFormat("Priority of process %1% is already high") % pid);
        return;
    }
    if (current != priority::Normal && current != priority::Idle && current != priority::BelowNormal
        && current != priority::AboveNormal)
        return;
    if (!process.setPriorityClass(priority::High)) {
        LOG(error, makeFormat("Cannot set priority class of process %1%") % pid);
        return;
    }
    savedPriorities[pid] = current;
    LOG(info, makeFormat("Priority of process %1% is set to high") % pid);
}

void ProcessTweaker::revertPriority(std::uint32_t pid)
{
    const auto saved = savedPriorities.find(pid);
    if (saved == savedPriorities.end())
        return;
    const std::uint32_t previous = saved->second;
    // Removed first: a restore that fails is not tried again.
    savedPriorities.erase(saved);
    try {
        auto opened = processes.open(pid, restoreAccess);
        if (opened->setPriorityClass(previous))
            LOG(info, makeFormat("Priority of process %1% was reverted to original value") % pid);
    } catch (const std::exception& e) {
        LOG(error, e.what());
    }
}
