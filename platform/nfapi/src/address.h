#pragma once

// The one place where the records' Windows socket-address layout meets this system's.

#include <nfapi/nfapi.h>

#include <sys/socket.h>

#include <array>
#include <cstdint>

namespace nfapi::detail {

// NF_AF_INET, NF_AF_INET6, or 0 for another family.
std::uint16_t recordFamily(const sockaddr_storage& address);

// Writes the address into a 28-byte record field (zero-filled first). Other families give zeros.
void toRecord(const sockaddr_storage& address, std::uint8_t* record);
// Reads a 28-byte record field; false for a family other than 2 or 23.
bool fromRecord(const std::uint8_t* record, sockaddr_storage& address);

// The address as rules see it: 16 bytes (IPv4 in the first 4), port in network order.
struct RuleAddress {
    std::array<std::uint8_t, 16> bytes {};
    std::uint16_t portNetworkOrder = 0;

    bool operator==(const RuleAddress&) const = default;
};
RuleAddress ruleAddress(const sockaddr_storage& address);

} // namespace nfapi::detail
