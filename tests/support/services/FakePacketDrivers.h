#pragma once

#include "app/services/PacketDrivers.h"
#include "support/services/ServiceJournal.h"

namespace testsupport {

class FakePacketDrivers : public services::PacketDrivers, public JournalEntry {
public:
    explicit FakePacketDrivers(std::shared_ptr<ServiceJournal> j);
    void checkPacketDrivers() override { ++checks; }
    bool isPacketDriverAvailable(DivertDriver driver) override
    {
        return driver == DivertDriver::WinpkFilter ? winpkf : nfsdk;
    }
    bool isWinpkfDriverLoaded(bool honourPendingRestart) override { return winpkfDevice; }
    void detectConflictingDrivers(bool) override { ++detections; }
    bool drWebPresent() const override { return drWeb; }
    bool winpkf = false;
    bool nfsdk = true;
    bool winpkfDevice = false;
    bool drWeb = false;
    int checks = 0;
    int detections = 0;
};

inline FakePacketDrivers::FakePacketDrivers(std::shared_ptr<ServiceJournal> j)
    : JournalEntry(std::move(j), "PacketDrivers")
{
}

} // namespace testsupport
