#pragma once

#include <libbrevano/json_reader.h>
#include <libbrevano/records.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The protocol between this library and the local service: HTTPS with JSON bodies. The service's
// world file uses the same shapes for its server sections, so both sides read them with the
// functions below and report the same paths when something is wrong.
namespace libbrevano::wire {

inline constexpr const char* pingPath = "/v1/ping";
inline constexpr const char* publicKeyPath = "/v1/public_key";
inline constexpr const char* loginPath = "/v1/login";
inline constexpr const char* initialDataPath = "/v1/initial_data";

// Continent codes "NA", "SA", "EU", "AS", "AF", "OC" and their bits; any other text fails.
BREVANO_CONTINENT readContinent(const JsonReader& value);
const char* continentCode(BREVANO_CONTINENT continent);

// "a.b.c.d" as a host-order number; "a.b.c.d/n" and IPv6 forms likewise.
std::uint32_t readIpv4(const JsonReader& value);
std::array<std::uint8_t, 16> readIpv6(const JsonReader& value);
struct Prefix {
    bool v6 = false;
    std::uint32_t ipv4 = 0; // host order
    std::array<std::uint8_t, 16> ipv6 {};
    std::uint8_t length = 0;
};
Prefix readPrefix(const JsonReader& value);

// The records of the sign-in data, owning their texts. `view()` gives the C-style record the
// callbacks receive, valid while the owner lives.
struct AuthenticationAnswer {
    std::uint8_t firstFlag = 0, secondFlag = 0;
    std::string error, replyJson, ispContractName, ispContractImageUrl, sessionId;
    std::uint32_t userId = 0, replyNumber = 0;
    bool replyOption = false;
    std::string email, region, country, countryCode, city, asn, isp, ip;
    std::optional<PingRuleRecord> pingRule;
    std::string accessToken;
    BREVANO_CONTINENT continent = 0;

    AuthenticationResponse view() const;
};

struct City {
    CityID id = 0;
    std::string name, secondText;
    BREVANO_CONTINENT continent = 0;
    CityRecord view() const;
};

struct Bridge {
    BridgeServerID id = 0;
    std::string name;
    IpAddressSlot ipv4, ipv6;
    Port firstPort = 0, secondPort = 0;
    std::string text;
    BREVANO_CONTINENT continent = 0;
    std::string branch; // empty: a production server
    BridgeServerRecord view() const;
};

struct FinalServer {
    FinalServerID id = 0;
    std::string name, alias, group, countryCode;
    BREVANO_CONTINENT continent = 0;
    std::uint8_t flag = 0;
    std::uint32_t address = 0; // IPv4, host order; 0 when the service names none
    IpAddressSlot ipv6; // version 6 when the service names the game server's IPv6 address
    FinalServerRecord view() const;
};

struct Datacenter {
    DatacenterID id = 0;
    CityID cityId = 0;
    std::string name;
    std::vector<DatacenterSubnet> subnets;
    std::uint32_t latencyAddress = 0;
    std::uint32_t latencyProtocol = 0;
    Port latencyPort = 0;
    std::vector<std::uint8_t> latencyPayload;
    std::vector<BridgeServerID> bridges;
    std::vector<std::pair<FinalServerID, Ping>> remotePings;
    DatacenterRecord view() const;
};

// The round trip the service measured between two bridges (either way).
struct BridgePing {
    BridgeServerID from = 0, to = 0;
    Ping ping = 0;
};

// Everything the service sends once the sign-in is accepted.
// Where the addresses of one IPv4 or IPv6 prefix are: the first and second text of a geolocation
// answer.
struct GeolocationRange {
    bool v6 = false;
    std::uint32_t network = 0; // IPv4, host order, host bits cleared
    std::array<std::uint8_t, 16> network6 {}; // IPv6, host bits cleared
    std::uint8_t length = 0;
    std::string countryCode;
    std::string city;
};

struct InitialDataAnswer {
    std::vector<Bridge> bridges;
    std::vector<FinalServer> finalServers;
    std::vector<Datacenter> datacenters;
    std::vector<City> cities;
    std::vector<std::shared_ptr<IpGroup>> ipGroups;
    std::vector<std::shared_ptr<AppRecord>> apps;
    std::vector<std::shared_ptr<CommunityServerEntry>> communityServers;
    std::vector<BridgePing> bridgePings;
    std::vector<GeolocationRange> geolocations;

    DatacenterBridgesMap datacenterBridges() const;
    IpGroups ipGroupMap() const;
    std::shared_ptr<RemotePings> remotePings() const;
};

// Read the sections "bridges", "finalServers", "datacenters", "cities", "ipGroups", "apps",
// "communityServers", "bridgePings" and "geolocations" of an object; a missing section is empty.
// Throw MalformedJson.
InitialDataAnswer readInitialData(const JsonReader& root);
Bridge readBridge(const JsonReader& value);
FinalServer readFinalServer(const JsonReader& value);
Datacenter readDatacenter(const JsonReader& value);
City readCity(const JsonReader& value);
std::shared_ptr<IpGroup> readIpGroup(const JsonReader& value);
std::shared_ptr<AppRecord> readApp(const JsonReader& value);
std::shared_ptr<CommunityServerEntry> readCommunityServer(const JsonReader& value);
std::optional<PingRuleRecord> readPingRule(const JsonReader& value);
BridgePing readBridgePing(const JsonReader& value);
// {"network": "a.b.c.d/n" or an IPv6 prefix, "countryCode": text, "city": text}.
GeolocationRange readGeolocationRange(const JsonReader& value);

// The answer to a sign-in. Throws MalformedJson.
AuthenticationAnswer readAuthenticationAnswer(const JsonReader& root);

} // namespace libbrevano::wire
