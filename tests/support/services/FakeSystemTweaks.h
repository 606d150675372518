#pragma once

#include "app/services/SystemTweaks.h"
#include "support/services/ServiceJournal.h"

#include <vector>

namespace testsupport {

class FakeSystemTweaks : public services::SystemTweaks, public JournalEntry {
public:
    explicit FakeSystemTweaks(std::shared_ptr<ServiceJournal> j);
    bool windowsPerfCountersDisabled() override { return false; }
    bool ntfsLastAccessDisabled() override { return true; }
    bool deliveryOptimizationDisabled() override { return deliveryInUse; }
    bool disableDeliveryOptimization() override;
    bool isWindows10OrLater() override { return true; }
    void rebootComputer() override { ++reboots; }
    bool shellExecute(const QString& file, const QString& parameters, bool elevated) override;
    bool deliveryInUse = false;
    int reboots = 0;
    std::vector<QString> executed;
};

inline FakeSystemTweaks::FakeSystemTweaks(std::shared_ptr<ServiceJournal> j)
    : JournalEntry(std::move(j), "SystemTweaks")
{
}

inline bool FakeSystemTweaks::disableDeliveryOptimization()
{
    deliveryInUse = false;
    journal().add("delivery optimization disabled");
    return true;
}

inline bool FakeSystemTweaks::shellExecute(const QString& file, const QString&, bool)
{
    executed.push_back(file);
    return true;
}

} // namespace testsupport
