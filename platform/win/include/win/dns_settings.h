#pragma once

// The adapters and their DNS settings as the client reads and writes them: the IPv4 adapters
// with their state and gateways, an adapter's interface GUID, the DNS settings of one interface,
// the system-wide DNS server list, and the flush of the resolver cache.
//
// Read from this machine: adapters from getifaddrs and /proc/net/route; the system's list from
// the resolver configuration (/etc/resolv.conf). Changes go to the stand-in store: an interface's
// static DNS servers are the record "<guid>" of kind "interface-dns" (no record: automatic), and
// the system's list then starts with the servers of the first active adapter that has static
// ones, as the system's own list would; a cache flush is counted in the record "flush" of kind
// "dns-cache". Nothing of the host changes. Any thread.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <win/Guid.h>

namespace win {

class StandInStore;

enum class OperStatus { Up = 1, Down = 2 };

struct AdapterAddresses {
    std::string adapterName; // the GUID-form name, as the system names adapters to programs
    std::string friendlyName; // the interface's own name ("eth0")
    std::uint64_t luid = 0;
    OperStatus operStatus = OperStatus::Down;
    std::vector<std::string> gateways;
};

// The IPv4 adapters (family AfInet of ip_helper.h; another family gives ErrorInvalidParameter).
std::uint32_t getAdaptersAddresses(int family, std::vector<AdapterAddresses>& adapters);
// ErrorInvalidParameter for a LUID no interface of this machine has.
std::uint32_t convertInterfaceLuidToGuid(std::uint64_t luid, Guid& guid);

struct DohServer {
    std::wstring serverTemplate;
    std::uint64_t flags = 0;
};

struct DnsInterfaceSettings {
    // The static name servers, comma-separated; empty when the interface obtains them itself.
    std::wstring nameServer;
    std::vector<DohServer> doh;
};

// NoError with the interface's settings; ErrorNotFound for an interface this machine lacks.
std::uint32_t getInterfaceDnsSettings(
    const Guid& guid, DnsInterfaceSettings& settings, std::shared_ptr<StandInStore> store = nullptr);
// Sets the interface's static name servers (an empty list: automatic). NoError; ErrorNotFound
// for an unknown interface; ErrorInvalidParameter for a list with an entry that is no IPv4 or
// IPv6 address; ErrorAccessDenied when the store refuses the change.
std::uint32_t setInterfaceDnsSettings(
    const Guid& guid, const std::wstring& nameServer, std::shared_ptr<StandInStore> store = nullptr);

// The system-wide DNS server list, in order. NoError, or the system error when the resolver
// configuration cannot be read.
std::uint32_t getNetworkParamsDnsServers(std::vector<std::string>& servers,
    std::shared_ptr<StandInStore> store = nullptr, const std::string& resolvConf = "/etc/resolv.conf");

// True when the flush was recorded.
bool dnsFlushResolverCache(std::shared_ptr<StandInStore> store = nullptr);

} // namespace win
