#pragma once

#include "app/storage/DivertDriver.h"

namespace services {

// What the packet-capture layer knows of the redirection drivers on this machine. One per
// process, made by BrevanoApp::init. GUI thread.
class PacketDrivers {
public:
    virtual ~PacketDrivers() = default;

    // Probes the drivers once per process (later calls answer from the first probe).
    virtual void checkPacketDrivers() = 0;
    // After checkPacketDrivers: whether the driver can be used. WinpkFilter counts as
    // unavailable while a system restart is pending.
    virtual bool isPacketDriverAvailable(DivertDriver driver) = 0;
    // The WinpkFilter device opens; with honourPendingRestart, false while a restart is pending.
    virtual bool isWinpkfDriverLoaded(bool honourPendingRestart) = 0;
    // Looks for conflicting filter drivers once per process unless forced.
    virtual void detectConflictingDrivers(bool force) = 0;
    // The Dr.Web filter driver was found by detectConflictingDrivers.
    virtual bool drWebPresent() const = 0;
    // WinDivert was found by detectConflictingDrivers.
    virtual bool winDivertPresent() const { return false; }
};

} // namespace services
