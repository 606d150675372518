#pragma once

// A network-map snapshot whose routing-library answers a test writes down: the best routes per
// final server, the client-to-bridge, bridge-to-bridge and bridge-to-final pings, and the analysed
// continents. The route question can be held at a gate, so that a test catches a worker in the
// middle of its run; every question asked is recorded.
#include "routes/network/BridgeServer.h"
#include "routes/network/NetworkMap.h"

#include <libbrevano/network_map.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>
#include <vector>

namespace routestest {

// Holds the threads that reach it until it is opened.
class Gate {
public:
    void close()
    {
        std::lock_guard lock(mutex);
        open = false;
    }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(mutex);
        ++arrived;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    // Waits until at least `count` threads arrived at the gate in all.
    void awaitArrivals(int count)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return arrived >= count; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool open = true;
    int arrived = 0;
};

struct RouteQuestion {
    libbrevano::FinalServerID fs;
    std::uint16_t port;
    bool preferLocal;
    bool preferIpv6;
    std::uint64_t count;
    std::pair<std::uint32_t, bool> target;
};

// One route of the library's answer: its bridges (the library names at most two), the interface
// it is listed under, and its IPv6 mark.
struct ScriptRoute {
    std::vector<libbrevano::BridgeServerID> bridges;
    libbrevano::NetworkInterfaceID networkInterface = 0;
    bool ipv6 = false;
};

struct MapScript {
    std::vector<std::shared_ptr<const FinalServer>> servers;
    std::map<libbrevano::FinalServerID, std::vector<ScriptRoute>> routes;
    std::map<std::pair<libbrevano::NetworkInterfaceID, libbrevano::BridgeServerID>, libbrevano::DualStackPing> client;
    std::map<std::pair<libbrevano::BridgeServerID, libbrevano::BridgeServerID>, libbrevano::Ping> bridgeToBridge;
    std::map<std::pair<libbrevano::BridgeServerID, libbrevano::FinalServerID>, libbrevano::Ping> bridgeToFinal;
    BREVANO_CONTINENT analysed = 63;
    Gate gate;

    // The map's answers are read on the workers' threads; a test that changes the script while a
    // page may still be measuring changes it through edit().
    std::mutex dataMutex;
    template <typename Change> void edit(Change&& change)
    {
        std::lock_guard lock(dataMutex);
        change(*this);
    }

    std::mutex questionsMutex;
    std::vector<RouteQuestion> questions;

    std::vector<RouteQuestion> askedSoFar()
    {
        std::lock_guard lock(questionsMutex);
        return questions;
    }
};

inline std::shared_ptr<const FinalServer> finalServer(
    libbrevano::FinalServerID id, const char* name, BREVANO_CONTINENT continent)
{
    auto server = std::make_shared<FinalServer>();
    server->id = id;
    server->name = QString::fromLatin1(name);
    server->continent = continent;
    return server;
}

inline ScriptRoute route(std::vector<libbrevano::BridgeServerID> bridges,
    libbrevano::NetworkInterfaceID networkInterface = 0, bool ipv6 = false)
{
    return { std::move(bridges), networkInterface, ipv6 };
}

// The snapshot answering from `script`, which must outlive it. Its bridge table holds `bridges`
// (named, for the diagram) and an unnamed bridge for every other id the script's routes name when
// it is made, so that no scripted route is dropped for an unknown bridge.
inline std::shared_ptr<const NetworkMap> scriptedMap(
    const std::shared_ptr<MapScript>& script, std::vector<std::shared_ptr<const BridgeServer>> bridges = {})
{
    NetworkMap::RoutesQuery query = [script](libbrevano::FinalServerID fs, std::uint16_t port, bool local, bool ipv6,
                                        std::uint64_t count, std::pair<std::uint32_t, bool> target) {
        {
            std::lock_guard lock(script->questionsMutex);
            script->questions.push_back({ fs, port, local, ipv6, count, target });
        }
        script->gate.pass();
        libbrevano::BestInitialRoutesByInterface answer;
        std::lock_guard lock(script->dataMutex);
        if (const auto it = script->routes.find(fs); it != script->routes.end())
            for (const auto& r : it->second) {
                auto& list = answer[r.networkInterface];
                auto& entry = list.routes.at(list.count++);
                entry.first_bridge_id = r.bridges.empty() ? 0 : r.bridges[0];
                entry.second_bridge_id = r.bridges.size() > 1 ? r.bridges[1] : 0;
                entry.flags = r.ipv6 ? libbrevano::BEST_ROUTE_FLAG_IPV6 : 0;
            }
        return answer;
    };
    NetworkMap::PingQuestions pings;
    pings.clientToBridge
        = [script](libbrevano::NetworkInterfaceID networkInterface, libbrevano::BridgeServerID bridge) {
              std::lock_guard lock(script->dataMutex);
              const auto it = script->client.find({ networkInterface, bridge });
              return it == script->client.end() ? libbrevano::DualStackPing {} : it->second;
          };
    pings.bridgeToBridge = [script](libbrevano::BridgeServerID a, libbrevano::BridgeServerID b) {
        std::lock_guard lock(script->dataMutex);
        const auto it = script->bridgeToBridge.find({ a, b });
        return it == script->bridgeToBridge.end() ? std::nullopt : std::optional<libbrevano::Ping>(it->second);
    };
    pings.bridgeToFinal = [script](libbrevano::BridgeServerID a, libbrevano::FinalServerID fs) {
        std::lock_guard lock(script->dataMutex);
        const auto it = script->bridgeToFinal.find({ a, fs });
        return it == script->bridgeToFinal.end() ? std::nullopt : std::optional<libbrevano::Ping>(it->second);
    };
    pings.analysedContinents = [script] {
        std::lock_guard lock(script->dataMutex);
        return std::optional<BREVANO_CONTINENT>(script->analysed);
    };
    NetworkMap::Bridges table;
    for (auto& bridge : bridges)
        table[bridge->id] = std::move(bridge);
    for (const auto& [fs, routes] : script->routes)
        for (const auto& r : routes)
            for (const auto id : r.bridges)
                if (!table.count(id))
                    table[id] = std::make_shared<const BridgeServer>(id, QString(),
                        libbrevano::IpAddressSlot::fromIpv4(0x7f000000u | (id & 0xffu)), libbrevano::IpAddressSlot {},
                        0, 0, "", BREVANO_CONTINENT_EUROPE);
    return std::make_shared<NetworkMap>(script->servers, std::move(query), std::move(pings), std::move(table));
}

} // namespace routestest
