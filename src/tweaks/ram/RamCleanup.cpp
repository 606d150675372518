#include "tweaks/ram/RamCleanup.h"

#include "app/log/Log.h"
#include "tweaks/processes/ProcessUtilities.h"

#include <win/memory.h>
#include <win/process.h>

#include <QString>

#include <array>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace {
// Information classes and records of the three system steps.
constexpr std::uint32_t fileCacheInformation = 21;
constexpr std::uint32_t memoryListInformation = 80;
constexpr std::uint32_t combinePhysicalMemoryInformation = 130;
constexpr std::uint32_t memoryFlushModifiedList = 3;
constexpr std::uint32_t memoryPurgeStandbyList = 4;

class SystemMemory final : public MemorySystem {
public:
    explicit SystemMemory(std::shared_ptr<win::StandInStore> store)
        : store(std::move(store))
    {
    }
    bool hasSetSystemInformation() const override { return true; }
    bool enablePrivilege(const std::wstring& name) override { return setPrivilege(name, true); }
    std::uint32_t currentProcessId() const override { return ::currentProcessId(); }
    int snapshot(std::vector<Process>& processes) const override
    {
        std::vector<win::ProcessEntry> entries;
        if (const int error = win::listProcesses(entries))
            return error;
        processes.clear();
        for (const auto& entry : entries)
            processes.push_back({ entry.pid, entry.name });
        return 0;
    }
    // A measurement needs no names: the ids alone spare two reads of every process.
    int processIds(std::vector<std::uint32_t>& ids) const override { return win::listProcessIds(ids); }
    int openProcess(std::uint32_t pid) const override { return win::processAccess(pid, true); }
    int imagePath(std::uint32_t pid, std::wstring& path) const override
    {
        std::string narrow;
        if (const int error = win::processImagePath(pid, narrow))
            return error;
        path = QString::fromStdString(narrow).toStdWString();
        return 0;
    }
    int emptyWorkingSet(std::uint32_t pid) override { return win::emptyWorkingSet(pid, store); }
    std::optional<std::uint64_t> workingSetSize(std::uint32_t pid) const override
    {
        return win::processWorkingSetSize(pid);
    }
    std::int32_t setSystemInformation(std::uint32_t infoClass, const void* buffer, std::uint32_t length) override
    {
        return win::setSystemInformation(infoClass, buffer, length, store);
    }

private:
    std::shared_ptr<win::StandInStore> store;
};
} // namespace

std::unique_ptr<MemorySystem> systemMemory(std::shared_ptr<win::StandInStore> store)
{
    return std::make_unique<SystemMemory>(std::move(store));
}

RamCleanup::RamCleanup(std::unique_ptr<MemorySystem> system)
    : system(std::move(system))
{
    if (!this->system->hasSetSystemInformation()) {
        LOG(warning, "[RamCleanup] API unavailable");
        return;
    }
    if (!this->system->enablePrivilege(L"SeIncreaseQuotaPrivilege")) {
        LOG(warning, "[RamCleanup] Quota privilege unavailable");
        return;
    }
    if (!this->system->enablePrivilege(L"SeProfileSingleProcessPrivilege")) {
        LOG(warning, "[RamCleanup] Profiling privilege unavailable");
        return;
    }
    isAvailable = true;
}

const char* RamCleanup::builtInWhitelist()
{
    // The system's own processes: emptying them only makes the desktop page their memory back in.
    return "systemd\n"
           "init\n"
           "kthreadd\n"
           "systemd-journald\n"
           "systemd-logind\n"
           "systemd-udevd\n"
           "systemd-resolved\n"
           "systemd-timesyncd\n"
           "dbus-daemon\n"
           "dbus-broker\n"
           "NetworkManager\n"
           "wpa_supplicant\n"
           "Xorg\n"
           "Xwayland\n"
           "gnome-shell\n"
           "kwin_x11\n"
           "kwin_wayland\n"
           "plasmashell\n"
           "pipewire\n"
           "pipewire-pulse\n"
           "wireplumber\n"
           "pulseaudio\n"
           "gdm\n"
           "sddm\n"
           "lightdm\n"
           "polkitd\n"
           "udisksd\n"
           "upowerd\n"
           "sshd\n"
           "cron\n"
           "rsyslogd\n";
}

void RamCleanup::loadWhitelist()
{
    std::istringstream lines(builtInWhitelist());
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty())
            whitelist.insert(line);
    LOG(debug, makeFormat("[RamCleanup] Whitelist: %1% items") % whitelist.size());
}

bool RamCleanup::optimizeProcessesWorkingSet(
    const std::unordered_set<std::wstring>& exceptions, const std::atomic<bool>* stop)
{
    if (!isAvailable)
        return false;
    LOG(debug, "[RamCleanup] Optimizing processes working set");
    if (whitelist.empty())
        loadWhitelist();
    std::vector<MemorySystem::Process> processes;
    if (system->snapshot(processes) != 0) {
        LOG(error, "[RamCleanup] Getting processes list failed");
        return false;
    }
    const std::uint32_t own = system->currentProcessId();
    unsigned optimized = 0, whitelisted = 0, excepted = 0;
    const auto failed = [](const MemorySystem::Process& process, int error) {
        LOG(warning,
            makeFormat("[RamCleanup] Optimizing process %1% (%2%) failed: %3%") % process.exeFile % process.pid
                % static_cast<unsigned>(error));
    };
    for (const auto& process : processes) {
        if (stop && stop->load())
            return false;
        if (whitelist.count(process.exeFile) || process.pid == 0 || process.pid == own) {
            ++whitelisted;
            continue;
        }
        if (const int error = system->openProcess(process.pid)) {
            failed(process, error);
            continue;
        }
        std::wstring path;
        if (const int error = system->imagePath(process.pid, path)) {
            LOG(debug, makeFormat("[RamCleanup] GetModuleFileNameEx failed (%1%)") % static_cast<unsigned>(error));
            failed(process, error);
            continue;
        }
        if (exceptions.count(path)) {
            ++excepted;
            continue;
        }
        if (const int error = system->emptyWorkingSet(process.pid))
            failed(process, error);
        else
            ++optimized;
    }
    // A summary of a run, at info level: at error level every cleanup would read as a failure.
    LOG(info,
        makeFormat("[RamCleanup] %1% optimized, %2% whitelisted, %3% exceptions") % optimized % whitelisted % excepted);
    return optimized > 0;
}

bool RamCleanup::runSystemStep(std::uint32_t infoClass, const void* buffer, std::uint32_t length)
{
    const std::int32_t status = system->setSystemInformation(infoClass, buffer, length);
    if (status == 0)
        return true;
    LOG(error, makeFormat("[RamCleanup] Error: %1%") % status);
    return false;
}

bool RamCleanup::optimizeSystemWorkingSet()
{
    if (!isAvailable)
        return false;
    LOG(debug, "[RamCleanup] Optimizing system working set");
    // CurrentSize, PeakSize, PageFaultCount, MinimumWorkingSet, MaximumWorkingSet, the two
    // transition sizes, the re-purpose count, Flags: the two limits at all ones empty the cache.
    std::array<std::uint64_t, 8> record {};
    record[3] = ~std::uint64_t(0);
    record[4] = ~std::uint64_t(0);
    return runSystemStep(fileCacheInformation, record.data(), std::uint32_t(sizeof record));
}

bool RamCleanup::flushModifiedPagesList()
{
    LOG(debug, "[RamCleanup] Flushing the modified pages list");
    const std::array<std::uint32_t, 2> commands { memoryFlushModifiedList, memoryPurgeStandbyList };
    return runSystemStep(memoryListInformation, commands.data(), std::uint32_t(sizeof commands));
}

bool RamCleanup::combinePages()
{
    LOG(debug, "[RamCleanup] Combining pages");
    const std::array<std::uint64_t, 2> record {};
    return runSystemStep(combinePhysicalMemoryInformation, record.data(), std::uint32_t(sizeof record));
}

int MemorySystem::processIds(std::vector<std::uint32_t>& ids) const
{
    std::vector<Process> processes;
    ids.clear();
    if (const int error = snapshot(processes))
        return error;
    for (const auto& process : processes)
        ids.push_back(process.pid);
    return 0;
}

std::uint64_t RamCleanup::totalProcessesWorkingSet() const
{
    std::vector<std::uint32_t> ids;
    if (system->processIds(ids) != 0) {
        LOG(error, "[RamCleanup] Getting processes list failed");
        return 0;
    }
    std::uint64_t total = 0;
    for (const auto pid : ids) {
        if (system->openProcess(pid) != 0)
            continue;
        total += system->workingSetSize(pid).value_or(0);
    }
    return total;
}
