#pragma once

#include "app/services/TunnelKick.h"
#include "support/services/ServiceJournal.h"

#include <stdexcept>

namespace testsupport {

class FakeTunnelKick : public services::TunnelKick, public JournalEntry {
public:
    FakeTunnelKick(QObject* parent, std::shared_ptr<ServiceJournal> j, bool throws);
    bool set_key_sequence(int key, int modifiers) override;
    bool set_enabled(bool enabled) override
    {
        this->enabled = enabled;
        return true;
    }
    bool throws;
    int keyCode = 0;
    int modifierFlags = 0;
    bool enabled = false;
};

inline FakeTunnelKick::FakeTunnelKick(QObject* parent, std::shared_ptr<ServiceJournal> j, bool throws)
    : services::TunnelKick(parent)
    , JournalEntry(std::move(j), "TunnelKick")
    , throws(throws)
{
}

inline bool FakeTunnelKick::set_key_sequence(int key, int modifiers)
{
    if (throws)
        throw std::runtime_error("hot key taken");
    keyCode = key;
    modifierFlags = modifiers;
    return true;
}

} // namespace testsupport
