#include "support/services/FakePingMonitor.h"

#include "monitoring/connection/Connection.h"

namespace testsupport {

FakePingMonitor::FakePingMonitor(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::PingMonitor(parent)
    , JournalEntry(std::move(j), "PingMonitor")
{
}

void FakePingMonitor::on_connection_opened(std::shared_ptr<Connection> connection)
{
    opened.push_back(connection->id);
}

void FakePingMonitor::on_connection_closed(std::shared_ptr<Connection> connection)
{
    closed.push_back(connection->id);
}

} // namespace testsupport
