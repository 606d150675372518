#pragma once

#include "app/services/NetworkMapController.h"
#include "support/services/ServiceJournal.h"

#include <optional>

class RoutesContext;

namespace testsupport {

// Starts the network map through the routes' context; when asked to ping, answers with `answer` on
// the next turn of the event loop (as a ping with nothing to do does) unless it is empty, in which
// case the test calls finish.
class FakeNetworkMapController : public services::NetworkMapController, public JournalEntry {
public:
    FakeNetworkMapController(QObject* parent, RoutesContext& routes, std::shared_ptr<ServiceJournal> j);
    bool startNetworkMap(bool quick, QSharedPointer<InitialData> initialData) override;
    void runInitialPing() override;
    void finish(bool success);
    std::optional<bool> answer = true;
    // Answers inside runInitialPing instead of on the next turn of the event loop.
    bool answerAtOnce = false;
    int pingRequests = 0;

private:
    RoutesContext& routes;
};

} // namespace testsupport
