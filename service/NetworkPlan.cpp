#include "service/NetworkPlan.h"

#include <boost/asio/ip/address_v4.hpp>

#include <arpa/inet.h>

#include <algorithm>
#include <map>
#include <unordered_set>

namespace service {

using libbrevano::wire::JsonReader;

namespace {

bool loopback(std::uint32_t ipv4)
{
    return ipv4 >> 24 == 127;
}

// Game servers may also sit in the demo namespace's range: there it is an address of the
// namespace's own loopback, and elsewhere the game server cannot listen on it, so nothing is ever
// sent off this machine.
bool demoNamespace(std::uint32_t ipv4)
{
    return ipv4 >> 8 == 0xc0a84d; // 192.168.77.0/24
}

// The IPv6 counterpart, a unique-local range of the demo namespace's loopback.
bool demoNamespace6(const boost::asio::ip::address_v6& ipv6)
{
    static const auto range = boost::asio::ip::make_address_v6("fd00:192:168:77::");
    const auto bytes = ipv6.to_bytes();
    const auto wanted = range.to_bytes();
    return std::equal(bytes.begin(), bytes.begin() + 8, wanted.begin());
}

std::string text(std::uint32_t ipv4)
{
    return boost::asio::ip::address_v4(ipv4).to_string();
}

} // namespace

bool NetworkPlan::relaysTo(std::uint32_t ipv4) const
{
    if (gameAddresses.count(ipv4))
        return true;
    if (!loopback(ipv4) && !demoNamespace(ipv4))
        return false;
    const bool inDatacenter = std::any_of(
        datacenterRanges.begin(), datacenterRanges.end(), [ipv4](const libbrevano::DatacenterSubnet& range) {
            return (ipv4 & range.mask) == (range.address & range.mask);
        });
    return inDatacenter
        || std::any_of(ipGroups.begin(), ipGroups.end(), [ipv4](const auto& group) { return group->owns_ipv4(ipv4); });
}

bool NetworkPlan::relaysTo(const boost::asio::ip::address_v6& ipv6) const
{
    // Game servers' IPv6 addresses are among these (the world may name no others).
    return ipv6.is_loopback() || demoNamespace6(ipv6);
}

bool NetworkPlan::relaysTo(const boost::asio::ip::address& address) const
{
    return address.is_v4() ? relaysTo(address.to_v4().to_uint()) : relaysTo(address.to_v6());
}

NetworkPlan NetworkPlan::read(const JsonReader& root, const libbrevano::wire::InitialDataAnswer& parsed)
{
    NetworkPlan plan;
    std::map<std::uint32_t, std::string> owners; // address -> who has it
    auto claim = [&](const JsonReader& where, std::uint32_t address, const std::string& who, bool gameServer) {
        if (!loopback(address) && !(gameServer && demoNamespace(address)))
            where.fail(text(address)
                + (gameServer ? ": only loopback addresses and 192.168.77.0/24 are served"
                              : ": only loopback addresses are served"));
        auto [it, fresh] = owners.emplace(address, who);
        if (!fresh)
            where.fail("address " + text(address) + " is already " + it->second + "'s");
    };
    std::map<std::array<std::uint8_t, 16>, std::string> owners6;
    auto claim6 = [&](const JsonReader& where, const std::array<std::uint8_t, 16>& bytes, const std::string& who) {
        const boost::asio::ip::address_v6 address(bytes);
        if (!address.is_loopback() && !demoNamespace6(address))
            where.fail(address.to_string() + ": only ::1 and fd00:192:168:77::/64 are served");
        auto [it, fresh] = owners6.emplace(bytes, who);
        if (!fresh)
            where.fail("address " + address.to_string() + " is already " + it->second + "'s");
        return address;
    };

    const auto bridges = root["bridges"];
    for (std::size_t i = 0; i < parsed.bridges.size(); ++i) {
        const auto& b = parsed.bridges[i];
        const auto entry = bridges[static_cast<qsizetype>(i)];
        if (b.ipv4.version != 4)
            continue; // an IPv6-only bridge is not played here
        BridgePlan bridge;
        bridge.id = b.id;
        bridge.name = b.name;
        bridge.ipv4 = b.ipv4.ipv4();
        bridge.relayPort = b.firstPort;
        bridge.pingPort = b.secondPort;
        bridge.delay
            = std::chrono::milliseconds(entry["delayMs"].isMissing() ? 0 : entry["delayMs"].integer(0, 10'000));
        claim(entry["ipv4"], bridge.ipv4, "bridge #" + std::to_string(b.id), false);
        if (!entry["exitIpv6"].isMissing()) {
            boost::system::error_code invalid;
            const auto where = entry["exitIpv6"];
            const auto address = boost::asio::ip::make_address_v6(where.text(), invalid);
            if (invalid)
                where.fail("not an IPv6 address");
            bridge.exitIpv6 = claim6(where, address.to_bytes(), "bridge #" + std::to_string(b.id));
        }
        plan.bridges.push_back(std::move(bridge));
    }

    const auto finals = root["finalServers"];
    for (std::size_t i = 0; i < parsed.finalServers.size(); ++i) {
        const auto& f = parsed.finalServers[i];
        if (!f.address)
            continue;
        const auto entry = finals[static_cast<qsizetype>(i)];
        const std::string who = "final server #" + std::to_string(f.id);
        claim(entry["address"], f.address, who, true);
        GameServerPlan server { f.name, f.address, std::nullopt,
            entry["gamePort"].numberOr<libbrevano::Port>(defaultGamePort), f.id };
        if (f.ipv6.version == 6)
            server.ipv6 = claim6(entry["ipv6"], f.ipv6.bytes, who);
        plan.gameServers.push_back(std::move(server));
        plan.gameAddresses.insert(f.address);
    }
    const auto community = root["communityServers"];
    for (std::size_t i = 0; i < parsed.communityServers.size(); ++i) {
        const auto& s = *parsed.communityServers[i];
        if (!s.address)
            continue;
        const std::uint32_t address = ntohl(s.address);
        const auto entry = community[static_cast<qsizetype>(i)];
        if (plan.gameAddresses.count(address))
            continue; // a community server on a final server's machine
        claim(entry["address"], address, "community server #" + std::to_string(s.id), true);
        plan.gameServers.push_back(GameServerPlan {
            s.name, address, std::nullopt, entry["gamePort"].numberOr<libbrevano::Port>(defaultGamePort), 0 });
        plan.gameAddresses.insert(address);
    }

    for (const auto& datacenter : parsed.datacenters)
        for (const auto& range : datacenter.subnets)
            // An all-ones mask on address 0 stands for every address: no range to relay to.
            if (range.mask != 0 && !(range.mask == 0xffffffffu && range.address == 0))
                plan.datacenterRanges.push_back(range);
    for (const auto& group : parsed.ipGroups)
        if (group)
            plan.ipGroups.push_back(group);

    std::unordered_set<libbrevano::BridgeServerID> known;
    for (const auto& b : parsed.bridges)
        known.insert(b.id);
    const auto pings = root["bridgePings"];
    for (std::size_t i = 0; i < parsed.bridgePings.size(); ++i) {
        const auto& p = parsed.bridgePings[i];
        const auto entry = pings[static_cast<qsizetype>(i)];
        if (!known.count(p.from))
            entry["from"].fail("no bridge with id " + std::to_string(p.from));
        if (!known.count(p.to))
            entry["to"].fail("no bridge with id " + std::to_string(p.to));
    }
    return plan;
}

} // namespace service
