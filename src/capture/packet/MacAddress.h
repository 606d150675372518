#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

using MacAddress = std::array<std::uint8_t, 6>;

// Six upper-case two-digit hexadecimal bytes joined by ':' ("0A:1B:2C:3D:4E:5F").
std::string formatMacAddress(const std::uint8_t* mac);
inline std::string macAddressToString(const MacAddress& mac)
{
    return formatMacAddress(mac.data());
}

// Swaps the destination (bytes 0-5) and source (bytes 6-11) hardware addresses of a frame;
// nothing for a frame shorter than the two addresses.
void swapEthernetAddresses(std::uint8_t* frame, std::size_t frameLength);
