#include "capture/PacketDriverChecks.h"

#include "app/log/Log.h"
#include "capture/winpkf/WinpkFilter.h"

#include <ndisapi/ndisapi.h>
#include <win/NamedMutex.h>
#include <win/StandInStore.h>

#include <algorithm>
#include <exception>

PacketDriverChecks::PacketDriverChecks(PacketDriverProbes probes)
    : probes(std::move(probes))
{
}

PacketDriverProbes PacketDriverChecks::standInProbes()
{
    PacketDriverProbes probes;
    probes.rebootPending = [] {
        // The restart check holds this lock while a restart is pending.
        win::NamedMutex probe(L"Global\\Brevano_IsRebootRequired");
        return !probe.created();
    };
    probes.winpkfDeviceOpens = [] { return ndisapi::CNdisApi(WinpkFilter::instanceName).IsDriverLoaded() != 0; };
    probes.nfsdkRunning = [](std::string& reason) {
        reason = "no probe given";
        return false;
    };
    // A store that cannot be read answers "not there", as a service or device that cannot be
    // opened does.
    probes.serviceRunning = [](const std::string& service) {
        try {
            const auto record = win::StandInStore().get("services", service);
            return record && record->count("state") && record->at("state") == "running";
        } catch (const std::exception&) {
            return false;
        }
    };
    probes.deviceOpens = [](const std::string& device) {
        try {
            return win::StandInStore().get("devices", device).has_value();
        } catch (const std::exception&) {
            return false;
        }
    };
    probes.loadedKernelDrivers = [] {
        try {
            return win::StandInStore().names("kernel-drivers");
        } catch (const std::exception&) {
            return std::vector<std::string>();
        }
    };
    return probes;
}

void PacketDriverChecks::checkPacketDrivers()
{
    if (probed)
        return;
    winpkf = isWinpkfDriverLoaded(true);
    std::string reason;
    nfsdk = probes.nfsdkRunning && probes.nfsdkRunning(reason);
    if (!nfsdk)
        LOG(info, "The nfsdk driver is not available: " + reason);
    LOG(debug, makeFormat("Winpkfilter available? %1%") % (winpkf ? "yes" : "no"));
    LOG(debug, makeFormat("Nfsdk available? %1%") % (nfsdk ? "yes" : "no"));
    probed = true;
}

bool PacketDriverChecks::isPacketDriverAvailable(DivertDriver driver)
{
    checkPacketDrivers();
    if (driver == DivertDriver::WinpkFilter)
        return winpkf;
    if (driver == DivertDriver::NetFilter)
        return nfsdk;
    return false;
}

bool PacketDriverChecks::isWinpkfDriverLoaded(bool honourPendingReboot) const
{
    // The device first: the reboot probe takes a system-wide lock, needless without a driver.
    if (!probes.winpkfDeviceOpens || !probes.winpkfDeviceOpens())
        return false;
    return !(honourPendingReboot && probes.rebootPending && probes.rebootPending());
}

void PacketDriverChecks::detectConflictingDrivers(bool force)
{
    if (detected && !force)
        return;
    detected = true;
    const auto running = [&](const char* service) { return probes.serviceRunning && probes.serviceRunning(service); };
    winDivert = running("WinDivert") || (probes.deviceOpens && probes.deviceOpens("\\\\.\\WinDivert"));
    drWeb = running("DrWebLwf");
    if (!drWeb && probes.loadedKernelDrivers) {
        const auto drivers = probes.loadedKernelDrivers();
        // The system's own spelling, exactly.
        drWeb = std::find(drivers.begin(), drivers.end(), "drweblwf.sys") != drivers.end();
    }
}

bool PacketDriverChecks::isWinDivertDetected()
{
    detectConflictingDrivers(false);
    return winDivert;
}

bool PacketDriverChecks::isDrWebFilterDetected()
{
    detectConflictingDrivers(false);
    return drWeb;
}
