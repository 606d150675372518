#pragma once

#include "app/services/TunnelKick.h"
#include "support/services/ServiceJournal.h"

#include <stdexcept>

namespace testsupport {

class FakeTunnelKick : public services::TunnelKick, public JournalEntry {
public:
    FakeTunnelKick(QObject* parent, std::shared_ptr<ServiceJournal> j, bool throws);
    void set_key_sequence(int key, int modifiers) override;
    void set_enabled(bool enabled) override { this->enabled = enabled; }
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

inline void FakeTunnelKick::set_key_sequence(int key, int modifiers)
{
    if (throws)
        throw std::runtime_error("hot key taken");
    keyCode = key;
    modifierFlags = modifiers;
}

} // namespace testsupport
