#pragma once

#include "app/storage/DivertDriver.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the driver checks ask of the machine. The defaults look at this machine's stand-ins:
// WinpkFilter is the frame driver instance loaded in this process under its name; NetFilter is
// whatever the caller says (its stand-in's capture socket); services, devices and loaded kernel
// drivers of other vendors are records of the stand-in store (kinds "services" with a field
// "state", "devices", "kernel-drivers"), where a test or a user puts what a machine would have.
struct PacketDriverProbes {
    std::function<bool()> rebootPending;
    std::function<bool()> winpkfDeviceOpens;
    // `reason` tells why not.
    std::function<bool(std::string& reason)> nfsdkRunning;
    std::function<bool(const std::string& service)> serviceRunning;
    std::function<bool(const std::string& device)> deviceOpens;
    std::function<std::vector<std::string>()> loadedKernelDrivers; // base names
};

// The two process-wide probes of the packet drivers: which redirection driver can be used, and
// whether another vendor's packet driver that conflicts with ours is present. Each runs once and
// keeps its answers (the conflict detection again when forced). GUI thread.
class PacketDriverChecks {
public:
    explicit PacketDriverChecks(PacketDriverProbes probes);
    static PacketDriverProbes standInProbes();

    void checkPacketDrivers();
    bool isPacketDriverAvailable(DivertDriver driver);
    // The WinpkFilter device opens; with `honourPendingReboot`, never while a reboot is pending.
    bool isWinpkfDriverLoaded(bool honourPendingReboot) const;

    void detectConflictingDrivers(bool force);
    bool isWinDivertDetected();
    bool isDrWebFilterDetected();

private:
    PacketDriverProbes probes;
    bool probed = false;
    bool winpkf = false;
    bool nfsdk = false;
    bool detected = false;
    bool winDivert = false;
    bool drWeb = false;
};
