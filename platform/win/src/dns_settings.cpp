#include <win/dns_settings.h>

#include <win/StandInStore.h>
#include <win/ip_helper.h>

#include "win/TextConversion.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

namespace win {
namespace {
const std::string interfaceDnsKind = "interface-dns";

std::uint64_t fnv1a(const std::string& text, std::uint64_t hash)
{
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// A stable GUID per interface name, so that the stand-in store finds an interface's record
// again after a restart.
Guid guidOfInterface(const std::string& name)
{
    Guid guid;
    const std::uint64_t high = fnv1a("brevano-interface:" + name, 14695981039346656037ull);
    const std::uint64_t low = fnv1a(name + ":brevano-interface", high);
    for (int i = 0; i < 8; ++i) {
        guid.bytes[i] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
        guid.bytes[8 + i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
    }
    return guid;
}

std::shared_ptr<StandInStore> dnsStoreOr(std::shared_ptr<StandInStore> store)
{
    return store ? std::move(store) : std::make_shared<StandInStore>();
}

// Interface name -> gateways of its routes, from the kernel's IPv4 routing table.
std::map<std::string, std::vector<std::string>> gatewaysByInterface()
{
    std::map<std::string, std::vector<std::string>> gateways;
    std::ifstream routes("/proc/net/route");
    std::string line;
    std::getline(routes, line); // header
    while (std::getline(routes, line)) {
        std::istringstream in(line);
        std::string name, destination, gateway;
        unsigned flags = 0;
        if (!(in >> name >> destination >> gateway >> std::hex >> flags))
            continue;
        const std::uint32_t address = static_cast<std::uint32_t>(std::stoul(gateway, nullptr, 16));
        if (!(flags & 0x2) || address == 0) // RTF_GATEWAY
            continue;
        char text[INET_ADDRSTRLEN] {};
        in_addr raw {};
        raw.s_addr = address; // the file prints the address in the kernel's own order
        ::inet_ntop(AF_INET, &raw, text, sizeof text);
        auto& list = gateways[name];
        if (std::find(list.begin(), list.end(), text) == list.end())
            list.push_back(text);
    }
    return gateways;
}

std::optional<std::string> interfaceOfGuid(const Guid& guid)
{
    std::optional<std::string> found;
    if (auto* names = ::if_nameindex()) {
        for (auto* entry = names; entry->if_index != 0; ++entry)
            if (guidOfInterface(entry->if_name) == guid) {
                found = entry->if_name;
                break;
            }
        ::if_freenameindex(names);
    }
    return found;
}

bool isAddress(const std::string& text)
{
    unsigned char buffer[16];
    return ::inet_pton(AF_INET, text.c_str(), buffer) == 1 || ::inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}
} // namespace

std::uint32_t getAdaptersAddresses(int family, std::vector<AdapterAddresses>& adapters)
{
    if (family != AfInet)
        return ErrorInvalidParameter;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return static_cast<std::uint32_t>(errno);
    const auto gateways = gatewaysByInterface();
    adapters.clear();
    for (auto* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const std::string name = entry->ifa_name;
        if (std::any_of(adapters.begin(), adapters.end(), [&](const auto& a) { return a.friendlyName == name; }))
            continue;
        AdapterAddresses adapter;
        adapter.friendlyName = name;
        adapter.adapterName = guidOfInterface(name).text();
        adapter.luid = ::if_nametoindex(name.c_str());
        const bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        adapter.operStatus = up ? OperStatus::Up : OperStatus::Down;
        if (const auto found = gateways.find(name); found != gateways.end())
            adapter.gateways = found->second;
        adapters.push_back(std::move(adapter));
    }
    ::freeifaddrs(list);
    return NoError;
}

std::uint32_t convertInterfaceLuidToGuid(std::uint64_t luid, Guid& guid)
{
    char name[IF_NAMESIZE] {};
    if (luid == 0 || luid > 0xffffffffu || !::if_indextoname(static_cast<unsigned>(luid), name))
        return ErrorInvalidParameter;
    guid = guidOfInterface(name);
    return NoError;
}

std::uint32_t getInterfaceDnsSettings(
    const Guid& guid, DnsInterfaceSettings& settings, std::shared_ptr<StandInStore> store)
{
    if (!interfaceOfGuid(guid))
        return ErrorNotFound;
    settings = {};
    try {
        if (const auto record = dnsStoreOr(std::move(store))->get(interfaceDnsKind, guid.text()))
            if (const auto servers = record->find("servers"); servers != record->end())
                settings.nameServer = wideFromUtf8(servers->second);
    } catch (const std::system_error& e) {
        return static_cast<std::uint32_t>(e.code().value());
    }
    return NoError;
}

std::uint32_t setInterfaceDnsSettings(
    const Guid& guid, const std::wstring& nameServer, std::shared_ptr<StandInStore> store)
{
    const auto name = interfaceOfGuid(guid);
    if (!name)
        return ErrorNotFound;
    const std::string list = utf8FromWide(nameServer);
    std::istringstream entries(list);
    std::string entry;
    while (std::getline(entries, entry, ','))
        if (!isAddress(entry))
            return ErrorInvalidParameter;
    if (!list.empty() && list.back() == ',')
        return ErrorInvalidParameter;
    try {
        auto target = dnsStoreOr(std::move(store));
        if (list.empty())
            target->remove(interfaceDnsKind, guid.text());
        else
            target->put(interfaceDnsKind, guid.text(), { { "interface", *name }, { "servers", list } });
    } catch (const std::system_error&) {
        return ErrorAccessDenied;
    }
    return NoError;
}

std::uint32_t getNetworkParamsDnsServers(
    std::vector<std::string>& servers, std::shared_ptr<StandInStore> store, const std::string& resolvConf)
{
    servers.clear();
    const auto target = dnsStoreOr(std::move(store));
    std::vector<AdapterAddresses> adapters;
    if (getAdaptersAddresses(AfInet, adapters) == NoError) {
        for (const auto& adapter : adapters) {
            if (adapter.operStatus != OperStatus::Up || adapter.gateways.empty())
                continue;
            DnsInterfaceSettings settings;
            try {
                if (const auto record = target->get(interfaceDnsKind, guidOfInterface(adapter.friendlyName).text())) {
                    std::istringstream entries(record->count("servers") ? record->at("servers") : std::string());
                    std::string entry;
                    while (std::getline(entries, entry, ','))
                        servers.push_back(entry);
                }
            } catch (const std::system_error&) {
            }
            if (!servers.empty())
                break;
        }
    }
    std::ifstream file(resolvConf);
    if (!file)
        return servers.empty() ? static_cast<std::uint32_t>(errno ? errno : ENOENT) : NoError;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string key, address;
        if (in >> key >> address && key == "nameserver"
            && std::find(servers.begin(), servers.end(), address) == servers.end())
            servers.push_back(address);
    }
    return NoError;
}

bool dnsFlushResolverCache(std::shared_ptr<StandInStore> store)
{
    try {
        auto target = dnsStoreOr(std::move(store));
        auto record = target->get("dns-cache", "flush").value_or(StandInStore::Fields {});
        const auto requests = record.count("requests") ? std::stoull(record["requests"]) : 0;
        record["requests"] = std::to_string(requests + 1);
        target->put("dns-cache", "flush", record);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace win
