#include "tweaks/ServiceTweaks.h"

#include "app/log/Log.h"
#include "tweaks/processes/ProcessUtilities.h"

#include <win/StandInStore.h>

#include <QDateTime>
#include <QOperatingSystemVersion>

#include <exception>

namespace {

bool serviceRunning(const SystemToolRunner& run, const char* service)
{
    const auto result = run("sc.exe", { "queryex", service });
    if (!result)
        return false;
    const std::string& output = result->output;
    return (output.find("RUNNING") != std::string::npos || output.find("START_PENDING") != std::string::npos)
        && output.find("STOP_PENDING") == std::string::npos;
}

// The interpreter's exit code; -2 when it could not be started.
int runChain(const SystemToolRunner& run, const std::vector<std::string>& args)
{
    const auto result = run("cmd.exe", args);
    return result ? result->exitCode : -2;
}

void switchService(
    const SystemToolRunner& run, bool disable, const char* service, const char* startType, const char* shownName)
{
    // A service that is already stopped (or will not stop) is disabled all the same, so that it
    // stays off after the next start of the system.
    const std::vector<std::string> args = disable
        ? std::vector<std::string> { "/C", "sc.exe", "stop", service, "&", "sc.exe", "config", service,
              "start=disabled" }
        : std::vector<std::string> { "/C", "sc.exe", "config", service, std::string("start=") + startType, "&&",
              "sc.exe", "start", service };
    const int result = runChain(run, args);
    LOG(info,
        makeFormat(std::string("Command to %1% ") + shownName + " returned %2%") % (disable ? "disabled" : "enabled")
            % result);
}

} // namespace

bool sysMainRunning(const SystemToolRunner& run)
{
    return serviceRunning(run, "SysMain");
}

void setSysMainDisabled(bool disable, const SystemToolRunner& run)
{
    switchService(run, disable, "SysMain", "auto", "SuperFetch");
}

bool windowsSearchRunning(const SystemToolRunner& run)
{
    return serviceRunning(run, "WSearch");
}

void setWindowsSearchDisabled(bool disable, const SystemToolRunner& run)
{
    switchService(run, disable, "wsearch", "delayed-auto", "Windows Search");
}

bool sysMainTweakSupported()
{
    const auto current = QOperatingSystemVersion::current();
    return current.type() == QOperatingSystemVersion::Windows && current >= QOperatingSystemVersion::Windows8;
}

bool rebootComputer(std::shared_ptr<win::StandInStore> store)
{
    if (!setPrivilege(L"SeShutdownPrivilege", true))
        return false;
    try {
        if (!store)
            store = std::make_shared<win::StandInStore>();
        store->put("shutdown", "restart",
            { { "force", "0" }, { "timeout", "0" },
                { "time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString() } });
    } catch (const std::exception& e) {
        LOG(error, std::string("[Reboot] Cannot request the restart: ") + e.what());
        return false;
    }
    return true;
}
