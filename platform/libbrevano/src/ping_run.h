#pragma once

#include "bridge_pinger.h"
#include "network_map_impl.h"

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace libbrevano::detail {

// One ping run over the network map (see PingRoutesOptions for what it reports and in which
// order). Each of its experiments pings every target once; `threads` pings are in flight at a
// time. I/O thread.
// A bridge that answered none of its pings is silent once the run is done (no route starts
// there until it answers again), unless the run ended at a ping limit or was stopped.
class PingRun : public std::enable_shared_from_this<PingRun> {
public:
    struct Target {
        std::shared_ptr<const NetworkInterface> networkInterface;
        const NetworkData::Bridge* bridge = nullptr;
    };

    PingRun(std::shared_ptr<NetworkMapImpl> map, const PingRoutesOptions& options, std::vector<Target> targets,
        const RelayTiming& timing);

    // The targets of the options: the listed bridges, else every bridge of the continents (every
    // bridge when none is set), through every route interface.
    static std::vector<Target> targetsOf(const NetworkMapImpl& map, const PingRoutesOptions& options);

    // Registers with the library's stop and begins on a later turn of the event loop.
    Error start();

private:
    void begin();
    void stream();
    void result(const Target& target, std::optional<Ping> ping);
    void finish(int error);

    const std::shared_ptr<NetworkMapImpl> map;
    const std::shared_ptr<Routing> routing;
    const PingRoutesOptions options;
    const std::vector<Target> targets;
    const RelayTiming timing;
    std::shared_ptr<BridgePinger> pinger;
    std::size_t experiments = 1;
    std::size_t threads = 1;
    std::size_t total = 0;
    std::size_t issued = 0;
    std::size_t answered = 0;
    int failuresInRow = 0;
    bool over = false;
    std::uint64_t stopKey = 0;
    std::chrono::steady_clock::time_point nextSend;
    BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC statistic;
    std::map<std::pair<NetworkInterfaceID, BridgeServerID>, Ping> best;
    // Each bridge pinged so far, and whether any of its pings through any interface answered.
    std::map<BridgeServerID, bool> heardFrom;
};

} // namespace libbrevano::detail
