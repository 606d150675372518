#pragma once

// The routing library's network map with pings a test writes down: client-to-bridge answers by
// (interface, bridge), bridge-to-bridge and bridge-to-final answers by their pair; anything not
// written is an error. A closed gate holds the I/O thread inside the client-to-bridge question.
#include "support/ScriptedNetworkMap.h"

#include <libbrevano/network_map.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>

namespace testsupport {

class ScriptedLibraryMap : public libbrevano::NetworkMap {
public:
    std::map<std::pair<libbrevano::NetworkInterfaceID, libbrevano::BridgeServerID>, libbrevano::DualStackPing> client;
    std::map<std::pair<libbrevano::BridgeServerID, libbrevano::BridgeServerID>, libbrevano::Ping> bridgeToBridge;
    std::map<std::pair<libbrevano::BridgeServerID, libbrevano::FinalServerID>, libbrevano::Ping> bridgeToFinal;
    mutable routestest::Gate gate;

    std::variant<libbrevano::Error, libbrevano::DualStackPing> get_ping_from_client_to_bridge(
        libbrevano::NetworkInterfaceID networkInterface, libbrevano::BridgeServerID bridge) const override
    {
        gate.pass();
        const auto it = client.find({ networkInterface, bridge });
        if (it == client.end())
            return libbrevano::Error("no ping");
        return it->second;
    }
    std::variant<libbrevano::Error, libbrevano::Ping> get_ping_from_bridge_to_bridge(
        libbrevano::BridgeServerID from, libbrevano::BridgeServerID to) const override
    {
        const auto it = bridgeToBridge.find({ from, to });
        if (it == bridgeToBridge.end())
            return libbrevano::Error("no ping");
        return it->second;
    }
    std::variant<libbrevano::Error, libbrevano::Ping> get_ping_from_bridge_to_final(
        libbrevano::BridgeServerID bridge, libbrevano::FinalServerID finalServer) const override
    {
        const auto it = bridgeToFinal.find({ bridge, finalServer });
        if (it == bridgeToFinal.end())
            return libbrevano::Error("no ping");
        return it->second;
    }
    libbrevano::Error get_best_initial_routes(const libbrevano::AppOrCommunityServerID&, libbrevano::FinalServerID,
        libbrevano::Port, libbrevano::GetBestInitialRoutesFlags, std::uint64_t,
        libbrevano::BestInitialRoutesByInterface&) const override
    {
        return libbrevano::Error("no routes");
    }
    libbrevano::Error ping_routes(const libbrevano::PingRoutesOptions&) const override
    {
        return libbrevano::Error("no ping runs");
    }
    // The multi-internet sets handed over, in order; a set is refused with `refuseInterfaces`.
    void set_multi_internet_interfaces(std::vector<std::shared_ptr<libbrevano::NetworkInterface>> list) override
    {
        std::lock_guard lock(setsMutex);
        if (!refusal.empty())
            throw std::runtime_error(refusal);
        interfaceSets.push_back(std::move(list));
    }
    std::vector<std::vector<std::shared_ptr<libbrevano::NetworkInterface>>> handedSets() const
    {
        std::lock_guard lock(setsMutex);
        return interfaceSets;
    }
    // Not empty: every later set is refused with this error.
    void refuseInterfaces(std::string error)
    {
        std::lock_guard lock(setsMutex);
        refusal = std::move(error);
    }

private:
    std::string refusal;
    mutable std::mutex setsMutex;
    std::vector<std::vector<std::shared_ptr<libbrevano::NetworkInterface>>> interfaceSets;
};

} // namespace testsupport
