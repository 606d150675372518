#pragma once

// The system's per-family interface settings (the metric used to rank interfaces), as the
// client reads and writes them: a row the caller initialises, fills with the family and the
// interface index, reads, changes and writes back. A written row is kept in the stand-in store
// (kind "ip-interfaces", one record per family and index, "ipv4-7"); nothing of the host changes.
// A row never written is read from this machine: the interface exists, and for IPv6 it has IPv6
// switched on. Any thread.

#include <cstdint>
#include <memory>
#include <string>

namespace win {

class StandInStore;

struct IpInterfaceRow {
    int family = 0; // AfInet or AfInet6 (ip_helper.h)
    std::uint32_t interfaceIndex = 0;
    bool useAutomaticMetric = true;
    std::uint32_t metric = 0;
    std::uint8_t sitePrefixLength = 64;
};

void initializeIpInterfaceEntry(IpInterfaceRow& row);
// NoError; ErrorNotFound when the interface has no row for the family; ErrorInvalidParameter
// for a family other than the two.
std::uint32_t getIpInterfaceEntry(IpInterfaceRow& row, std::shared_ptr<StandInStore> store = nullptr);
// NoError; ErrorNotFound as above; ErrorAccessDenied when the store refuses the write.
std::uint32_t setIpInterfaceEntry(const IpInterfaceRow& row, std::shared_ptr<StandInStore> store = nullptr);

// The record name of a row in the store.
std::string ipInterfaceRecordName(int family, std::uint32_t interfaceIndex);

} // namespace win
