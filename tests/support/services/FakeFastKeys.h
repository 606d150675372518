#pragma once

#include "app/services/FastKeys.h"
#include "support/services/ServiceJournal.h"

namespace testsupport {

class FakeFastKeys : public services::FastKeys, public JournalEntry {
public:
    explicit FakeFastKeys(std::shared_ptr<ServiceJournal> j);
    bool enable() override;
    bool disable() override;
};

inline FakeFastKeys::FakeFastKeys(std::shared_ptr<ServiceJournal> j)
    : JournalEntry(std::move(j), "FastKeys")
{
}

inline bool FakeFastKeys::enable()
{
    journal().add("FastKeys enable");
    return true;
}

inline bool FakeFastKeys::disable()
{
    journal().add("FastKeys disable");
    return true;
}

} // namespace testsupport
