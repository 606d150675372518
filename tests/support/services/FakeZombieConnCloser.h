#pragma once

#include "app/services/ZombieConnCloser.h"
#include "support/services/ServiceJournal.h"

#include <memory>
#include <vector>

namespace testsupport {

class FakeZombieConnCloser : public services::ZombieConnCloser, public JournalEntry {
public:
    FakeZombieConnCloser(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void start() override { started = true; }
    void add_connection(std::shared_ptr<Connection> connection) override;
    bool started = false;
    std::vector<int> connections;
};

} // namespace testsupport
