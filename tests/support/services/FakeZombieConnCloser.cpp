#include "support/services/FakeZombieConnCloser.h"

#include "monitoring/connection/Connection.h"

namespace testsupport {

FakeZombieConnCloser::FakeZombieConnCloser(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::ZombieConnCloser(parent)
    , JournalEntry(std::move(j), "ZombieConnCloser")
{
}

void FakeZombieConnCloser::add_connection(std::shared_ptr<Connection> connection)
{
    connections.push_back(connection->id);
}

} // namespace testsupport
