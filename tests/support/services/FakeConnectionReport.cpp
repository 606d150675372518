#include "support/services/FakeConnectionReport.h"

#include "monitoring/connection/Connection.h"

#include <QTimer>

namespace testsupport {

FakeConnectionReport::FakeConnectionReport(QObject* parent, std::shared_ptr<ServiceJournal> j,
    std::shared_ptr<std::vector<ReportRequest>> requests, services::EventService* sender, int kind)
    : services::ConnectionReport(parent)
    , JournalEntry(std::move(j), "ConnectionReport")
    , requests(std::move(requests))
    , sender(sender)
    , kind(kind)
{
}

void FakeConnectionReport::create_and_send(
    const Connection* connection, std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>>&& sockets)
{
    requests->push_back({ kind, connection->id, std::move(sockets), sender });
    journal().add("ConnectionReport " + std::to_string(kind) + " #" + std::to_string(connection->id));
    QTimer::singleShot(0, this, [this] { Q_EMIT finished(); });
}

} // namespace testsupport
