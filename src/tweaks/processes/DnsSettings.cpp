#include "tweaks/processes/DnsSettings.h"

#include "app/log/Log.h"

#include <win/ip_helper.h>

#include <QJsonArray>

namespace {
constexpr std::uint32_t errorBufferOverflow = 111;
constexpr int adapterCalls = 5;

class MachineDns final : public DnsSystem {
public:
    MachineDns(std::shared_ptr<win::StandInStore> store, std::string resolvConf)
        : store(std::move(store))
        , resolvConf(std::move(resolvConf))
    {
    }
    std::uint32_t adapters(std::vector<win::AdapterAddresses>& adapters) override
    {
        return win::getAdaptersAddresses(win::AfInet, adapters);
    }
    std::uint32_t luidToGuid(std::uint64_t luid, win::Guid& guid) override
    {
        return win::convertInterfaceLuidToGuid(luid, guid);
    }
    std::uint32_t getInterfaceDnsSettings(const win::Guid& guid, win::DnsInterfaceSettings& settings) override
    {
        return win::getInterfaceDnsSettings(guid, settings, store);
    }
    std::uint32_t setInterfaceDnsSettings(const win::Guid& guid, const std::wstring& nameServer) override
    {
        return win::setInterfaceDnsSettings(guid, nameServer, store);
    }
    std::uint32_t networkDnsServers(std::vector<std::string>& servers) override
    {
        return win::getNetworkParamsDnsServers(servers, store, resolvConf);
    }
    // Per-interface DNS-over-HTTPS entries belong to a system this is not.
    bool dohSupported() const override { return false; }

private:
    std::shared_ptr<win::StandInStore> store;
    std::string resolvConf;
};
} // namespace

std::shared_ptr<DnsSystem> machineDns(std::shared_ptr<win::StandInStore> store, std::string resolvConf)
{
    return std::make_shared<MachineDns>(std::move(store), std::move(resolvConf));
}

DnsSystem& systemDns()
{
    static const auto system = machineDns();
    return *system;
}

QJsonObject InterfaceDnsConfig::toJson() const
{
    QJsonArray entries;
    for (const auto& entry : doh)
        entries.append(QJsonObject { { QStringLiteral("server"), QString::fromStdWString(entry.uriTemplate) },
            { QStringLiteral("flags"), static_cast<qint64>(entry.flags) } });
    return { { QStringLiteral("auto"), automatic }, { QStringLiteral("servers"), QString::fromStdWString(servers) },
        { QStringLiteral("doh"), entries } };
}

InterfaceDnsConfig InterfaceDnsConfig::fromJson(const QJsonObject& object)
{
    InterfaceDnsConfig config;
    config.automatic = object.value(QStringLiteral("auto")).toBool(false);
    config.servers = object.value(QStringLiteral("servers")).toString().toStdWString();
    for (const auto& value : object.value(QStringLiteral("doh")).toArray()) {
        const QJsonObject entry = value.toObject();
        config.doh.push_back({ entry.value(QStringLiteral("server")).toString().toStdWString(),
            static_cast<std::uint64_t>(entry.value(QStringLiteral("flags")).toInteger(0)) });
    }
    return config;
}

std::vector<ActiveAdapter> activeAdapters(DnsSystem& system)
{
    std::vector<win::AdapterAddresses> adapters;
    std::uint32_t result = errorBufferOverflow;
    for (int call = 0; call < adapterCalls && result == errorBufferOverflow; ++call)
        result = system.adapters(adapters);
    if (result == errorBufferOverflow) {
        LOG(error, "[DNS] Could not determine the active adapters");
        return {};
    }
    std::vector<ActiveAdapter> active;
    if (result != 0)
        return active;
    for (const auto& adapter : adapters) {
        win::Guid guid;
        if (adapter.operStatus != win::OperStatus::Up || adapter.gateways.empty()
            || system.luidToGuid(adapter.luid, guid) != 0)
            continue;
        active.push_back({ guid, adapter.adapterName });
    }
    return active;
}

std::optional<InterfaceDnsConfig> getInterfaceDnsConfig(const win::Guid& guid, DnsSystem& system)
{
    win::DnsInterfaceSettings settings;
    if (const std::uint32_t error = system.getInterfaceDnsSettings(guid, settings)) {
        LOG(error, makeFormat("[DNS] Cannot get interface DNS config: %1%") % error);
        return std::nullopt;
    }
    InterfaceDnsConfig config;
    config.servers = settings.nameServer;
    config.automatic = config.servers.empty();
    for (const auto& entry : settings.doh)
        config.doh.push_back({ entry.serverTemplate, entry.flags });
    return config;
}

void splitDnsServers(const InterfaceDnsConfig& config, std::wstring& primary, std::wstring& secondary)
{
    primary.clear();
    secondary.clear();
    if (config.servers.empty())
        return;
    const auto comma = config.servers.find(L',');
    if (comma == std::wstring::npos) {
        primary = config.servers;
        return;
    }
    primary = config.servers.substr(0, comma);
    secondary = config.servers.substr(comma + 1);
}

std::optional<std::pair<std::string, std::string>> systemDnsServers(DnsSystem& system)
{
    std::vector<std::string> servers;
    if (const std::uint32_t error = system.networkDnsServers(servers)) {
        LOG(error, makeFormat("[DNS] Cannot get network info: %1%") % error);
        return std::nullopt;
    }
    std::pair<std::string, std::string> pair;
    for (const auto& server : servers) {
        if (pair.first.empty())
            pair.first = server;
        else
            pair.second = server;
        if (!pair.second.empty())
            break;
    }
    if (pair.first.empty())
        return std::nullopt;
    return pair;
}

bool isDohSupported(DnsSystem& system)
{
    return system.dohSupported();
}

bool setInterfaceDnsConfig(const win::Guid& guid, const InterfaceDnsConfig& config, DnsSystem& system)
{
    if (!config.doh.empty() && !system.dohSupported()) {
        LOG(error, "[DNS] DoH is not supported in this Windows version");
        return false;
    }
    if (const std::uint32_t error
        = system.setInterfaceDnsSettings(guid, config.automatic ? std::wstring() : config.servers)) {
        LOG(error, makeFormat("[DNS] Cannot set DNS config: %1%") % error);
        return false;
    }
    return true;
}

bool setInterfaceDnsServers(
    const win::Guid& guid, const std::wstring& primary, const std::wstring& secondary, DnsSystem& system)
{
    const std::wstring list = !primary.empty() && !secondary.empty() ? primary + L',' + secondary : primary;
    if (list.empty()) {
        LOG(error, "[DNS] No DNS servers provided");
        return false;
    }
    InterfaceDnsConfig config;
    config.servers = list;
    return setInterfaceDnsConfig(guid, config, system);
}
