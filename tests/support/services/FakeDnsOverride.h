#pragma once

#include "app/services/DnsOverride.h"
#include "support/services/ServiceJournal.h"

namespace testsupport {

class FakeDnsOverride : public services::DnsOverride, public JournalEntry {
public:
    FakeDnsOverride(QObject* parent, std::shared_ptr<ServiceJournal> j);
};

inline FakeDnsOverride::FakeDnsOverride(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::DnsOverride(parent)
    , JournalEntry(std::move(j), "DnsOverride")
{
}

} // namespace testsupport
