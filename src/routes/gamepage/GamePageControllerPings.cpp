#include "routes/gamepage/GamePageController.h"

#include "app/log/Log.h"

// The page's route pings: the periodic routes ping, the custom region pings, the IPv6 test and
// the community-server pings. None runs in this build yet: each does nothing and reports nothing
// done.

bool GamePageController::updateRoutesPing()
{
    return false;
}

void GamePageController::startPeriodicRoutesPing()
{
}

void GamePageController::stopPeriodicRoutesPing()
{
}

void GamePageController::startCustomRegionPings()
{
}

void GamePageController::stopCustomRegionPings()
{
}

void GamePageController::recheckIPv6Availability()
{
}

void GamePageController::updateCommunityServersPing()
{
    LOG(debug, "[GamePage] Community-server pings are not in this build");
}
