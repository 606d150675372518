#pragma once

#include "app/services/UserMessagesReceiver.h"
#include "support/services/ServiceJournal.h"

namespace testsupport {

class FakeUserMessagesReceiver : public services::UserMessagesReceiver, public JournalEntry {
public:
    FakeUserMessagesReceiver(QObject* parent, std::shared_ptr<ServiceJournal> j);
};

inline FakeUserMessagesReceiver::FakeUserMessagesReceiver(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::UserMessagesReceiver(parent)
    , JournalEntry(std::move(j), "UserMessagesReceiver")
{
}

} // namespace testsupport
