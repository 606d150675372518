#pragma once

#include "monitoring/connection/ConnectionTransport.h"

#include <nfapi/nfapi.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cstdint>
#include <cstring>

// The interception driver's records carry socket addresses in the Windows layout, which is this
// system's sockaddr_in / sockaddr_in6 layout but for the IPv6 family value (23). These two
// convert the 28 bytes between the two, for what leaves the capture engine (the datagram queue)
// and what comes back to the driver (datagrams injected to a game).

// The family of a driver record (NF_AF_INET or NF_AF_INET6).
inline std::uint16_t recordFamily(const unsigned char* record)
{
    std::uint16_t family = 0;
    std::memcpy(&family, record, sizeof family);
    return family;
}

inline RawSocketAddress systemSocketAddress(const unsigned char* record)
{
    RawSocketAddress address {};
    std::memcpy(address.data(), record, address.size());
    const std::uint16_t system = recordFamily(record) == nfapi::NF_AF_INET6 ? AF_INET6 : AF_INET;
    std::memcpy(address.data(), &system, 2);
    return address;
}

inline std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH> recordSocketAddress(const RawSocketAddress& address)
{
    std::array<std::uint8_t, nfapi::NF_MAX_ADDRESS_LENGTH> record {};
    std::memcpy(record.data(), address.data(), record.size());
    std::uint16_t family = 0;
    std::memcpy(&family, address.data(), 2);
    const std::uint16_t windows = family == AF_INET6 ? nfapi::NF_AF_INET6 : nfapi::NF_AF_INET;
    std::memcpy(record.data(), &windows, 2);
    return record;
}
