#pragma once

#include "app/services/NetworkMapController.h"
#include "support/services/ServiceJournal.h"

#include <optional>
#include <utility>
#include <vector>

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
    BREVANO_CONTINENT analyzedContinents() const override { return analyzed; }
    // Written down; the test emits networkMapCompleted when it wants the run to end.
    void schedule_ping_for_app(int reason, App* app) override { appPings.emplace_back(reason, app); }

    BREVANO_CONTINENT analyzed = 0;
    std::vector<std::pair<int, App*>> appPings;
    std::optional<bool> answer = true;
    // Answers inside runInitialPing instead of on the next turn of the event loop.
    bool answerAtOnce = false;
    int pingRequests = 0;

private:
    RoutesContext& routes;
};

} // namespace testsupport
