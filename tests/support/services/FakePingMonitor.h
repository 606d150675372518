#pragma once

#include "app/services/PingMonitor.h"
#include "support/services/ServiceJournal.h"

#include <memory>
#include <vector>

namespace testsupport {

class FakePingMonitor : public services::PingMonitor, public JournalEntry {
public:
    FakePingMonitor(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void on_connection_opened(std::shared_ptr<Connection> connection) override;
    void on_connection_closed(std::shared_ptr<Connection> connection) override;
    // Connection ids in the order they were announced.
    std::vector<int> opened;
    std::vector<int> closed;
};

} // namespace testsupport
