#include "support/services/FakeNetworkMapController.h"

#include "routes/RoutesContext.h"

#include <QTimer>

namespace testsupport {

FakeNetworkMapController::FakeNetworkMapController(
    QObject* parent, RoutesContext& routes, std::shared_ptr<ServiceJournal> j)
    : services::NetworkMapController(parent)
    , JournalEntry(std::move(j), "NetworkMapController")
    , routes(routes)
{
}

bool FakeNetworkMapController::startNetworkMap(bool, QSharedPointer<InitialData> initialData)
{
    return routes.startNetworkMap(std::move(initialData));
}

void FakeNetworkMapController::runInitialPing()
{
    ++pingRequests;
    journal().add("initial ping requested");
    if (!answer)
        return;
    if (answerAtOnce)
        finish(*answer);
    else
        QTimer::singleShot(0, this, [this, success = *answer] { finish(success); });
}

void FakeNetworkMapController::finish(bool success)
{
    routes.initialNetworkMapDone(success);
}

} // namespace testsupport
