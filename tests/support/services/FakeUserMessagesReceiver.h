#pragma once

#include "app/services/UserMessagesReceiver.h"
#include "support/services/ServiceJournal.h"

#include <vector>

namespace testsupport {

class FakeUserMessagesReceiver : public services::UserMessagesReceiver, public JournalEntry {
public:
    FakeUserMessagesReceiver(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void notifyShown(qlonglong msgId) override { shown.push_back(msgId); }
    void dontShowAnymore(qlonglong msgId) override { dontShow.push_back(msgId); }
    std::vector<qlonglong> shown;
    std::vector<qlonglong> dontShow;
};

inline FakeUserMessagesReceiver::FakeUserMessagesReceiver(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::UserMessagesReceiver(parent)
    , JournalEntry(std::move(j), "UserMessagesReceiver")
{
}

} // namespace testsupport
