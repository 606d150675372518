#include "proxy/closers/ProxyConnOwnerCache.h"

#include "app/log/Log.h"

#include <win/ip_helper.h>

#include <unistd.h>

#include <cstring>
#include <cwctype>
#include <exception>

namespace {

using boost::asio::ip::address;

bool sameV4(std::uint32_t rowAddress, const address& a)
{
    if (!a.is_v4())
        return false;
    const auto bytes = a.to_v4().to_bytes();
    return std::memcmp(&rowAddress, bytes.data(), 4) == 0;
}

bool sameV6(const std::uint8_t* rowAddress, const address& a)
{
    if (!a.is_v6())
        return false;
    const auto bytes = a.to_v6().to_bytes();
    return std::memcmp(rowAddress, bytes.data(), 16) == 0;
}

bool zeroV6(const std::uint8_t* rowAddress)
{
    static const std::uint8_t zero[16] = {};
    return std::memcmp(rowAddress, zero, 16) == 0;
}

std::uint16_t portOf(std::uint32_t rowPort)
{
    return static_cast<std::uint16_t>(rowPort);
}

bool matches(const win::TcpRowOwnerModule& row, const ConnectionTuple& c)
{
    return sameV4(row.remoteAddr, c.remoteAddress) && portOf(row.remotePort) == c.remotePortNetworkOrder
        && portOf(row.localPort) == c.localPortNetworkOrder && sameV4(row.localAddr, c.localAddress);
}

// Scope ids are not compared.
bool matches(const win::Tcp6RowOwnerModule& row, const ConnectionTuple& c)
{
    return portOf(row.remotePort) == c.remotePortNetworkOrder && portOf(row.localPort) == c.localPortNetworkOrder
        && sameV6(row.remoteAddr, c.remoteAddress) && sameV6(row.localAddr, c.localAddress);
}

// A socket bound to the wildcard address owns the datagrams of every local address on its port.
bool matches(const win::UdpRowOwnerModule& row, const ConnectionTuple& c)
{
    return portOf(row.localPort) == c.localPortNetworkOrder
        && (row.localAddr == 0 || sameV4(row.localAddr, c.localAddress));
}

bool matches(const win::Udp6RowOwnerModule& row, const ConnectionTuple& c)
{
    return portOf(row.localPort) == c.localPortNetworkOrder
        && (zeroV6(row.localAddr) || sameV6(row.localAddr, c.localAddress));
}

template <class Row> const Row* findRow(const std::vector<std::uint8_t>& buffer, const ConnectionTuple& c)
{
    const auto* table = reinterpret_cast<const win::OwnerTable<Row>*>(buffer.data());
    for (std::uint32_t i = 0; i < table->numEntries; ++i)
        if (matches(table->table[i], c))
            return &table->table[i];
    return nullptr;
}

std::wstring lowered(std::wstring text)
{
    for (auto& c : text)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

} // namespace

ProxyConnOwnerCache::ProxyConnOwnerCache(OwnerTables& tables, Clock clock, Timing timing)
    : ownProcessId(static_cast<std::uint32_t>(::getpid()))
    , tables(tables)
    , clock(std::move(clock))
    , timing(timing)
{
}

std::shared_ptr<ProxyConnOwner> ProxyConnOwnerCache::find_owner(const ConnectionTuple& connection)
{
    const auto it = owners.find(connection);
    if (it != owners.end() && it->second) {
        const auto age = clock() - it->second->time;
        const bool fresh = (connection.protocol == 6 && age < timing.tcpValidity)
            || (connection.protocol == 17 && age < timing.udpValidity);
        if (fresh)
            return it->second;
    }
    auto owner = read_owner(connection);
    owners.insert_or_assign(connection, owner);
    return owner;
}

std::shared_ptr<ProxyConnOwner> ProxyConnOwnerCache::read_owner(const ConnectionTuple& connection)
{
    const int family = connection.remoteAddress.is_v4() ? win::AfInet
        : connection.remoteAddress.is_v6()              ? win::AfInet6
                                                        : 0;
    if (!family) {
        LOG(error, "[Proxy] Undefined IP version");
        return nullptr;
    }
    const bool tcp = connection.protocol == 6;
    if (!tcp && connection.protocol != 17) {
        LOG(error, "[Proxy] Undefined transport layer protocol");
        return nullptr;
    }

    std::uint32_t result = 0;
    for (;;) {
        auto size = static_cast<std::uint32_t>(tableBuffer.size());
        void* buffer = tableBuffer.empty() ? nullptr : tableBuffer.data();
        result = tcp ? tables.tcpTable(buffer, &size, family) : tables.udpTable(buffer, &size, family);
        if (result != win::ErrorInsufficientBuffer)
            break;
        tableBuffer.resize(size);
    }
    if (result != win::NoError) {
        LOG(error, "[Proxy] Cannot get system TCP/UDP-table: returned " + std::to_string(result));
        return nullptr;
    }

    const void* row = nullptr;
    std::uint32_t processId = 0;
    if (tcp && family == win::AfInet) {
        if (const auto* found = findRow<win::TcpRowOwnerModule>(tableBuffer, connection)) {
            row = found;
            processId = found->owningPid;
        }
    } else if (tcp) {
        if (const auto* found = findRow<win::Tcp6RowOwnerModule>(tableBuffer, connection)) {
            row = found;
            processId = found->owningPid;
        }
    } else if (family == win::AfInet) {
        if (const auto* found = findRow<win::UdpRowOwnerModule>(tableBuffer, connection)) {
            row = found;
            processId = found->owningPid;
        }
    } else if (const auto* found = findRow<win::Udp6RowOwnerModule>(tableBuffer, connection)) {
        row = found;
        processId = found->owningPid;
    }
    if (!row)
        return nullptr;

    auto owner = std::make_shared<ProxyConnOwner>();
    owner->processId = processId;
    owner->time = clock();
    if (processId == ownProcessId)
        return owner;

    auto name = ownerModule(tcp, family, row, processId);
    if (name.empty())
        name = module_name(processId);
    if (name.empty())
        return owner;
    moduleHistory[processId] = name;
    owner->processName = lowered(std::move(name));
    return owner;
}

// The module of the row's process; the name last seen when the process denies access.
std::wstring ProxyConnOwnerCache::ownerModule(bool tcp, int family, const void* row, std::uint32_t processId)
{
    std::uint32_t result = 0;
    for (;;) {
        auto size = static_cast<std::uint32_t>(moduleBuffer.size());
        void* buffer = moduleBuffer.empty() ? nullptr : moduleBuffer.data();
        result = tcp ? tables.tcpModule(row, family, buffer, &size) : tables.udpModule(row, family, buffer, &size);
        if (result != win::ErrorInsufficientBuffer)
            break;
        moduleBuffer.resize(size);
    }
    if (result == win::NoError) {
        if (moduleBuffer.empty())
            return {};
        const auto* info = reinterpret_cast<const win::OwnerModuleBasicInfo*>(moduleBuffer.data());
        return info->moduleName ? std::wstring(info->moduleName) : std::wstring();
    }
    if (result == win::ErrorAccessDenied) {
        std::wstring name;
        if (const auto it = moduleHistory.find(processId); it != moduleHistory.end())
            name = it->second;
        LOG(debug,
            makeFormat("[Proxy] Access to process %1% is denied, used module name from history: %2%") % processId
                % narrowString(name));
        return name;
    }
    return {};
}

std::wstring ProxyConnOwnerCache::module_name(std::uint32_t processId) const
{
    try {
        return tables.imageName(processId);
    } catch (const std::exception&) {
        LOG(error, "Exception while getting module name");
        return {};
    }
}
