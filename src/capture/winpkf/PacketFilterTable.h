#pragma once

#include <ndisapi/ndisapi.h>

#include <cstdint>
#include <vector>

// The driver's static filter table of the packet thread, in the order the driver applies it:
// DNS to and from port 53 when the DNS override is on (IPv4, handed to the program), outbound
// frames to special-purpose destinations passed untouched, TCP and UDP of both families handed
// to the program, and everything else passed.
//
// `dnsOverrideAddress`: IPv4, network order, 0 when the override is off. `include192168`: pass
// frames to 192.168.0.0/16 too.
std::vector<ndisapi::STATIC_FILTER> buildPacketFilterTable(std::uint32_t dnsOverrideAddress, bool include192168);

// The table in the driver's layout and the driver's answer to it.
int installPacketFilterTable(const ndisapi::CNdisApi& api, const std::vector<ndisapi::STATIC_FILTER>& entries);
