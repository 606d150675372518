// The connection tuple of the interception driver's records, kept with the capture code so the
// monitoring library does not depend on the driver.

#include "monitoring/connection/ConnectionTuple.h"

#include <nfapi/nfapi.h>

ConnectionTuple ConnectionTuple::fromTcpConnInfo(const nfapi::NF_TCP_CONN_INFO* info)
{
    return ConnectionTuple(info->ip_family, 6, reinterpret_cast<const sockaddr*>(info->localAddress),
        reinterpret_cast<const sockaddr*>(info->remoteAddress));
}

ConnectionTuple ConnectionTuple::fromUdpConnInfo(const nfapi::NF_UDP_CONN_INFO* info)
{
    // The socket record has no remote end: the unspecified address of the socket's family.
    std::uint8_t unspecified[nfapi::NF_MAX_ADDRESS_LENGTH] = {};
    return ConnectionTuple(info->ip_family, 17, reinterpret_cast<const sockaddr*>(info->localAddress),
        reinterpret_cast<const sockaddr*>(unspecified));
}
