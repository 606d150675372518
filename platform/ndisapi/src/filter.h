#pragma once

#include "ndisapi/ndisapi.h"

#include <cstddef>
#include <cstdint>

namespace ndisapi::detail {

// Whether the entry's conditions hold for a frame going in `direction` (adapter aside).
bool entryMatches(const STATIC_FILTER& entry, std::uint32_t direction, const std::uint8_t* frame, std::size_t length);

// The frame's IPv4 header and transport segment, when it carries IPv4 whole.
struct Ipv4Parts {
    std::uint8_t* ip = nullptr;
    std::size_t headerLength = 0;
    std::size_t totalLength = 0;
};
bool ipv4Parts(std::uint8_t* frame, std::size_t length, Ipv4Parts& parts);

// The Internet checksum of `length` bytes added to `sum`.
std::uint16_t internetChecksum(const std::uint8_t* data, std::size_t length, std::uint32_t sum);

} // namespace ndisapi::detail
