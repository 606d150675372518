#pragma once

// The DNS settings of the machine's adapters, for the DNS optimizer and the DNS test: the active
// IPv4 adapters, an adapter's DNS configuration, the system-wide DNS servers, and writing an
// adapter's servers (a static pair or automatic). Every function runs on the caller's thread,
// logs its failures ("[DNS] ...") and reports them through its result; none throws.
//
// The system is passed in as a `DnsSystem`; `systemDns()` is this machine's (see
// win/dns_settings.h: facts read here, changes kept in the stand-in store).

#include <win/dns_settings.h>

#include <QJsonObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class DnsSystem {
public:
    virtual ~DnsSystem() = default;
    // 0 with the IPv4 adapters; 111 (buffer overflow) asks for another call; else the error.
    virtual std::uint32_t adapters(std::vector<win::AdapterAddresses>& adapters) = 0;
    virtual std::uint32_t luidToGuid(std::uint64_t luid, win::Guid& guid) = 0;
    virtual std::uint32_t getInterfaceDnsSettings(const win::Guid& guid, win::DnsInterfaceSettings& settings) = 0;
    // An empty list makes the interface obtain its servers automatically.
    virtual std::uint32_t setInterfaceDnsSettings(const win::Guid& guid, const std::wstring& nameServer) = 0;
    virtual std::uint32_t networkDnsServers(std::vector<std::string>& servers) = 0;
    // The system keeps DNS-over-HTTPS entries per interface.
    virtual bool dohSupported() const = 0;
};

// This machine's, over `store` (none: the process's stand-in store) and the resolver file.
std::shared_ptr<DnsSystem> machineDns(
    std::shared_ptr<win::StandInStore> store = nullptr, std::string resolvConf = "/etc/resolv.conf");
DnsSystem& systemDns();

struct ActiveAdapter {
    win::Guid guid;
    std::string adapterName;
};

struct DohServerTemplate {
    std::wstring uriTemplate;
    std::uint64_t flags = 0;
};

struct InterfaceDnsConfig {
    bool automatic = false; // no static server list
    std::wstring servers; // comma-separated, as the system keeps it; empty when automatic
    std::vector<DohServerTemplate> doh;

    // {"auto", "servers", "doh": [{"server", "flags"}]}; missing keys read as false, empty, 0.
    QJsonObject toJson() const;
    static InterfaceDnsConfig fromJson(const QJsonObject& object);
};

// The adapters that are up and have a gateway, in the system's order; empty on failure.
std::vector<ActiveAdapter> activeAdapters(DnsSystem& system = systemDns());
std::optional<InterfaceDnsConfig> getInterfaceDnsConfig(const win::Guid& guid, DnsSystem& system = systemDns());
// The text before the first comma and the rest (which may hold further commas).
void splitDnsServers(const InterfaceDnsConfig& config, std::wstring& primary, std::wstring& secondary);
// The first two system-wide servers; nothing when the list is empty or cannot be read.
std::optional<std::pair<std::string, std::string>> systemDnsServers(DnsSystem& system = systemDns());
bool isDohSupported(DnsSystem& system = systemDns());
// True when the system accepted. Only the name-server list is written; DoH entries are refused
// where the system has none and otherwise not written.
bool setInterfaceDnsConfig(const win::Guid& guid, const InterfaceDnsConfig& config, DnsSystem& system = systemDns());
// "primary,secondary", or the primary alone when the secondary is empty; false for no primary.
bool setInterfaceDnsServers(
    const win::Guid& guid, const std::wstring& primary, const std::wstring& secondary, DnsSystem& system = systemDns());
