#pragma once

#include <libbrevano/json_reader.h>
#include <libbrevano/records.h>
#include <libbrevano/types.h>
#include <libbrevano/wire.h>

#include <boost/asio/ip/address.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace service {

// What the world says about the network the service plays on this machine: the bridges with the
// delay each adds, and the game servers (the final servers' and community servers' addresses)
// that bridges relay to. Read with the world; every address is one of its own, a loopback address
// (game servers may also use 192.168.77.0/24 and fd00:192:168:77::/64, the demo network
// namespace's ranges).
struct NetworkPlan {
    struct BridgePlan {
        libbrevano::BridgeServerID id = 0;
        std::string name;
        std::uint32_t ipv4 = 0; // host order
        libbrevano::Port relayPort = 0; // TCP and UDP
        libbrevano::Port pingPort = 0; // UDP; 0: none besides the relay port
        std::chrono::milliseconds delay { 0 }; // added to everything the bridge passes on
        // Where its exits to IPv6 game servers leave from ("exitIpv6", the service's own field as
        // "delayMs" is); the system's choice when none, or when this machine lacks it.
        std::optional<boost::asio::ip::address_v6> exitIpv6;
    };
    struct GameServerPlan {
        std::string name;
        std::uint32_t ipv4 = 0; // host order
        // Also served on this IPv6 address, the same port, when the world names one.
        std::optional<boost::asio::ip::address_v6> ipv6;
        libbrevano::Port port = 0; // TCP and UDP echo
        libbrevano::FinalServerID finalServerId = 0; // 0 for a community server
    };

    std::vector<BridgePlan> bridges;
    std::vector<GameServerPlan> gameServers;

    // Whether bridges relay to this address: a game server's, or one in the world's datacenter
    // ranges and IP groups (where the session's rules may send a game's traffic) that is an
    // address of this machine (loopback, or the demo namespace's 192.168.77.0/24): nothing is
    // relayed off the machine.
    bool relaysTo(std::uint32_t ipv4) const;
    // An IPv6 destination: any address of this machine (::1 and the demo namespace's
    // fd00:192:168:77::/64, where the game servers' are), since rules send a game's IPv6 traffic
    // whatever its address.
    bool relaysTo(const boost::asio::ip::address_v6& ipv6) const;
    bool relaysTo(const boost::asio::ip::address& address) const;

    // Reads the plan from a world document whose server sections `parsed` holds. Throws
    // MalformedJson naming the place.
    static NetworkPlan read(
        const libbrevano::wire::JsonReader& root, const libbrevano::wire::InitialDataAnswer& parsed);

    static constexpr libbrevano::Port defaultGamePort = 27015;

private:
    std::set<std::uint32_t> gameAddresses;
    std::vector<libbrevano::DatacenterSubnet> datacenterRanges;
    std::vector<std::shared_ptr<libbrevano::IpGroup>> ipGroups;
};

} // namespace service
