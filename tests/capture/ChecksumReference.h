#pragma once

// A plain, byte-at-a-time Internet checksum written straight from RFC 1071, RFC 768, RFC 793 and
// RFC 8200, independent of the code under test: big-endian 16-bit words, an odd last byte padded
// with zero, carries folded at the end.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace reference {

inline std::uint16_t checksum(const std::vector<std::uint8_t>& bytes)
{
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t high = bytes[i];
        const std::uint32_t low = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        sum += (high << 8) | low;
    }
    while (sum > 0xFFFF)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum & 0xFFFF);
}

// Checksum of a transport segment whose checksum field is zeroed, with its pseudo header.
inline std::uint16_t transportChecksum(bool ipv6, const std::uint8_t* source, const std::uint8_t* destination,
    std::uint8_t protocol, const std::uint8_t* segment, std::size_t length, std::size_t checksumOffset)
{
    std::vector<std::uint8_t> data;
    const std::size_t addressLength = ipv6 ? 16 : 4;
    data.insert(data.end(), source, source + addressLength);
    data.insert(data.end(), destination, destination + addressLength);
    if (ipv6) {
        data.push_back(static_cast<std::uint8_t>(length >> 24));
        data.push_back(static_cast<std::uint8_t>(length >> 16));
        data.push_back(static_cast<std::uint8_t>(length >> 8));
        data.push_back(static_cast<std::uint8_t>(length));
        data.insert(data.end(), { 0, 0, 0, protocol });
    } else {
        data.insert(
            data.end(), { 0, protocol, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length) });
    }
    const std::size_t start = data.size();
    data.insert(data.end(), segment, segment + length);
    data[start + checksumOffset] = 0;
    data[start + checksumOffset + 1] = 0;
    std::uint16_t result = checksum(data);
    if (protocol == 17 && result == 0)
        result = 0xFFFF;
    return result;
}

} // namespace reference
