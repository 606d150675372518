#pragma once

#include <cstdint>

namespace libbrevano {

// Identifiers of the service's objects, passed through the client unchanged.
using AppID = std::int32_t;
using FinalServerID = std::int32_t;
using BridgeServerID = std::int32_t;
using DatacenterID = std::uint32_t;
using CityID = std::uint32_t;
using CommunityServerID = std::uint32_t;
using IpGroupID = std::uint32_t;
using NetworkInterfaceID = int;

// A round-trip time in milliseconds.
using Ping = std::int32_t;
using Port = std::uint16_t;

// A set of continents as six flags, in the order North America, South America, Europe, Asia,
// Africa, Oceania.
struct Continents {
    bool north_america = false;
    bool south_america = false;
    bool europe = false;
    bool asia = false;
    bool africa = false;
    bool oceania = false;
};

} // namespace libbrevano

// One bit per continent; a set of continents is the bitwise OR of its members, 0 is none.
using BREVANO_CONTINENT = std::uint8_t;
inline constexpr BREVANO_CONTINENT BREVANO_CONTINENT_NONE = 0;
inline constexpr BREVANO_CONTINENT BREVANO_CONTINENT_NORTH_AMERICA = 1;
inline constexpr BREVANO_CONTINENT BREVANO_CONTINENT_SOUTH_AMERICA = 2;
inline constexpr BREVANO_CONTINENT BREVANO_CONTINENT_EUROPE = 4;
inline constexpr BREVANO_CONTINENT BREVANO_CONTINENT_ASIA = 8;
inline constexpr BREVANO_CONTINENT BREVANO_CONTINENT_AFRICA = 16;
inline constexpr BREVANO_CONTINENT BREVANO_CONTINENT_OCEANIA = 32;

// The caller's word handed back to every start callback unchanged.
using BREVANO_USER_DATA = void*;

// An HTTP status code.
using BREVANO_HTTP_CODE = unsigned int;
