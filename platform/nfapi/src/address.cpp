#include "address.h"

#include <netinet/in.h>

#include <cstring>

namespace nfapi::detail {

std::uint16_t recordFamily(const sockaddr_storage& address)
{
    switch (address.ss_family) {
    case AF_INET: return NF_AF_INET;
    case AF_INET6: return NF_AF_INET6;
    default: return 0;
    }
}

// sockaddr_in and sockaddr_in6 have the same layout on both systems; only the family's value
// differs.
void toRecord(const sockaddr_storage& address, std::uint8_t* record)
{
    std::memset(record, 0, NF_MAX_ADDRESS_LENGTH);
    const std::uint16_t family = recordFamily(address);
    if (family == NF_AF_INET)
        std::memcpy(record, &address, sizeof(sockaddr_in));
    else if (family == NF_AF_INET6)
        std::memcpy(record, &address, sizeof(sockaddr_in6));
    else
        return;
    std::memcpy(record, &family, sizeof family);
}

[[gnu::hot]] bool fromRecord(const std::uint8_t* record, sockaddr_storage& address)
{
    std::uint16_t family = 0;
    std::memcpy(&family, record, sizeof family);
    address = {};
    if (family == NF_AF_INET) {
        std::memcpy(&address, record, sizeof(sockaddr_in));
        address.ss_family = AF_INET;
        return true;
    }
    if (family == NF_AF_INET6) {
        std::memcpy(&address, record, sizeof(sockaddr_in6));
        address.ss_family = AF_INET6;
        return true;
    }
    return false;
}

RuleAddress ruleAddress(const sockaddr_storage& address)
{
    RuleAddress result;
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        std::memcpy(result.bytes.data(), &in.sin_addr, 4);
        result.portNetworkOrder = in.sin_port;
    } else if (address.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
        std::memcpy(result.bytes.data(), &in6.sin6_addr, 16);
        result.portNetworkOrder = in6.sin6_port;
    }
    return result;
}

} // namespace nfapi::detail
