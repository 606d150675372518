#pragma once

#include "routes/network/NetworkMap.h"

#include <functional>
#include <memory>
#include <optional>

class ClientBase;

// The network-map snapshot's questions answered by the routing library of a client runtime: each
// is handed to the runtime's I/O thread and waited for (so never asked on that thread). Without
// the runtime, while it stops, or while the library has no network map yet, the answer is empty.
NetworkMap::RoutesQuery routesQueryOf(std::weak_ptr<ClientBase> runtime);

// `analysedContinents` is what the snapshot reports as the continents whose routes have been
// analysed (the network-map controller's mask); any thread.
NetworkMap::PingQuestions pingQuestionsOf(
    std::weak_ptr<ClientBase> runtime, std::function<std::optional<BREVANO_CONTINENT>()> analysedContinents);
