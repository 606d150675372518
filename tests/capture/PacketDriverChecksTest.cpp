// The packet-driver probes: availability with the pending-reboot rule, answers kept for the
// process, the conflicting drivers' rules, and the stand-ins they look at on this machine.
#include "capture/PacketDriverChecks.h"
#include "LogKeeper.h"
#include "TestSupport.h"
#include "capture/winpkf/WinpkFilter.h"

#include <ndisapi/driver.h>
#include <win/StandInStore.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

using testsupport::LogKeeper;

namespace {

// What a machine has, as the probes see it.
struct Machine {
    bool rebootPending = false;
    bool winpkfDevice = false;
    bool nfsdkService = false;
    std::map<std::string, bool> services; // running or not
    std::set<std::string> devices;
    std::vector<std::string> kernelDrivers;
    int probes = 0;

    PacketDriverProbes probe()
    {
        PacketDriverProbes p;
        p.rebootPending = [this] { return rebootPending; };
        p.winpkfDeviceOpens = [this] {
            ++probes;
            return winpkfDevice;
        };
        p.nfsdkRunning = [this](std::string& reason) {
            reason = "stopped";
            return nfsdkService;
        };
        p.serviceRunning = [this](const std::string& name) { return services.count(name) && services[name]; };
        p.deviceOpens = [this](const std::string& name) { return devices.count(name) != 0; };
        p.loadedKernelDrivers = [this] { return kernelDrivers; };
        return p;
    }
};

} // namespace

TEST(PacketDriverChecks, AvailabilityFollowsTheDevicesAndAPendingReboot)
{
    struct Case {
        const char* what;
        bool reboot, device, service;
        bool winpkf, nfsdk, loadedIgnoringReboot;
    };
    for (const Case& c : { Case { "both", false, true, true, true, true, true },
             Case { "reboot pending", true, true, false, false, false, true },
             Case { "no device", false, false, true, false, true, false } }) {
        SCOPED_TRACE(c.what);
        Machine machine { c.reboot, c.device, c.service };
        PacketDriverChecks checks(machine.probe());
        EXPECT_EQ(checks.isPacketDriverAvailable(DivertDriver::WinpkFilter), c.winpkf);
        EXPECT_EQ(checks.isPacketDriverAvailable(DivertDriver::NetFilter), c.nfsdk);
        EXPECT_FALSE(checks.isPacketDriverAvailable(DivertDriver(2)));
        EXPECT_EQ(checks.isWinpkfDriverLoaded(false), c.loadedIgnoringReboot);
    }
}

TEST(PacketDriverChecks, TheFirstProbeIsKeptAndLoggedOnce)
{
    LogKeeper::install();
    LogKeeper::clear();
    Machine machine;
    machine.winpkfDevice = true;
    PacketDriverChecks checks(machine.probe());
    checks.checkPacketDrivers();
    machine.winpkfDevice = false;
    checks.checkPacketDrivers();
    EXPECT_TRUE(checks.isPacketDriverAvailable(DivertDriver::WinpkFilter));
    EXPECT_EQ(machine.probes, 1);
    EXPECT_EQ(LogKeeper::count("Winpkfilter available? yes", 4), 1);
    EXPECT_EQ(LogKeeper::count("Nfsdk available? no", 4), 1);
}

TEST(PacketDriverChecks, ConflictingDrivers)
{
    struct Case {
        const char* what;
        std::map<std::string, bool> services;
        std::set<std::string> devices;
        std::vector<std::string> kernelDrivers;
        bool winDivert, drWeb;
    };
    const Case cases[] = {
        { "nothing", {}, {}, { "tcpip.sys" }, false, false },
        { "WinDivert service running", { { "WinDivert", true } }, {}, {}, true, false },
        { "WinDivert service stopped, device open", { { "WinDivert", false } }, { "\\\\.\\WinDivert" }, {}, true,
            false },
        { "Dr.Web service running", { { "DrWebLwf", true } }, {}, {}, false, true },
        { "Dr.Web driver loaded", {}, {}, { "ndis.sys", "drweblwf.sys" }, false, true },
        { "Dr.Web driver in capitals", {}, {}, { "DRWEBLWF.SYS" }, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine machine;
        machine.services = c.services;
        machine.devices = c.devices;
        machine.kernelDrivers = c.kernelDrivers;
        PacketDriverChecks checks(machine.probe());
        EXPECT_EQ(checks.isWinDivertDetected(), c.winDivert);
        EXPECT_EQ(checks.isDrWebFilterDetected(), c.drWeb);
    }

    Machine machine;
    PacketDriverChecks checks(machine.probe());
    EXPECT_FALSE(checks.isWinDivertDetected());
    machine.services["WinDivert"] = true;
    checks.detectConflictingDrivers(false);
    EXPECT_FALSE(checks.isWinDivertDetected()) << "kept from the first detection";
    checks.detectConflictingDrivers(true);
    EXPECT_TRUE(checks.isWinDivertDetected());
}

// The probes of this machine: the frame driver stand-in loaded in the process, and what the
// stand-in store records of other vendors' services and loaded drivers.
TEST(PacketDriverChecks, TheStandInProbesLookAtTheLoadedDriverAndTheStore)
{
    testsupport::TempDir folder;
    const auto previous = win::StandInStore::defaultFolder();
    win::StandInStore::setDefaultFolder(folder.path().toStdString());
    const auto probes = PacketDriverChecks::standInProbes();

    EXPECT_FALSE(probes.winpkfDeviceOpens());
    {
        const auto driver = ndisapi::Driver::load(WinpkFilter::instanceName);
        EXPECT_TRUE(probes.winpkfDeviceOpens());
        ndisapi::Driver::unload(WinpkFilter::instanceName);
    }

    win::StandInStore store;
    store.put("services", "DrWebLwf", { { "state", "stopped" } });
    store.put("kernel-drivers", "drweblwf.sys", {});
    store.put("devices", "\\\\.\\WinDivert", {});
    PacketDriverChecks checks(probes);
    EXPECT_TRUE(checks.isDrWebFilterDetected());
    EXPECT_TRUE(checks.isWinDivertDetected());
    EXPECT_FALSE(probes.serviceRunning("DrWebLwf"));
    store.put("services", "DrWebLwf", { { "state", "running" } });
    EXPECT_TRUE(probes.serviceRunning("DrWebLwf"));
    win::StandInStore::setDefaultFolder(previous);
}
