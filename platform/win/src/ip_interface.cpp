/*
 * Reads and writes per-interface IP settings, keyed by address family and interface index, as
 * records in a store. A stored record takes precedence; without one, getIpInterfaceEntry gives
 * defaults for an interface the host has and ErrorNotFound for others. setIpInterfaceEntry runs
 * that same lookup first, so a row can be written only where one can be read.
 */
#include <win/StandInStore.h>
#include <win/ip_helper.h>
#include <win/ip_interface.h>

#include <net/if.h>

#include <exception>
#include <fstream>
#include <optional>
#include <string>

namespace win {

namespace {

constexpr const char* kind = "ip-interfaces";

std::shared_ptr<StandInStore> orDefault(std::shared_ptr<StandInStore> store)
{
    return store ? std::move(store) : std::make_shared<StandInStore>();
}

// Whether this machine has the interface with the family switched on.
bool hostHasRow(int family, std::uint32_t index)
{
    char name[IF_NAMESIZE] = {};
    if (!::if_indextoname(index, name))
        return false;
    if (family == AfInet)
        return true;
    std::ifstream disabled(std::string("/proc/sys/net/ipv6/conf/") + name + "/disable_ipv6");
    // A missing or unreadable file makes the extraction fail, so IPv6 then counts as switched off.
    int value = 1;
    return disabled >> value && value == 0;
}

// A missing key, text that is not a number and one too large for stoul all give the fallback.
std::uint32_t number(const StandInStore::Fields& fields, const char* key, std::uint32_t fallback)
{
    const auto found = fields.find(key);
    if (found == fields.end())
        return fallback;
    try {
        return std::uint32_t(std::stoul(found->second));
    } catch (const std::exception&) {
        return fallback;
    }
}

} // namespace

std::string ipInterfaceRecordName(int family, std::uint32_t interfaceIndex)
{
    return (family == AfInet ? "ipv4-" : "ipv6-") + std::to_string(interfaceIndex);
}

void initializeIpInterfaceEntry(IpInterfaceRow& row)
{
    row = IpInterfaceRow {};
}

std::uint32_t getIpInterfaceEntry(IpInterfaceRow& row, std::shared_ptr<StandInStore> store)
{
    if (row.family != AfInet && row.family != AfInet6)
        return ErrorInvalidParameter;
    std::optional<StandInStore::Fields> stored;
    try {
        stored = orDefault(std::move(store))->get(kind, ipInterfaceRecordName(row.family, row.interfaceIndex));
    } catch (const std::exception&) {
        // An unreadable store reads as rows never written.
    }
    // The host is asked just when no record was read, so a stored row is returned even if its
    // interface has gone.
    if (!stored) {
        if (!hostHasRow(row.family, row.interfaceIndex))
            return ErrorNotFound;
        row.useAutomaticMetric = true;
        row.metric = 0;
        row.sitePrefixLength = row.family == AfInet ? 0 : 64;
        return NoError;
    }
    row.useAutomaticMetric = number(*stored, "automatic-metric", 1) != 0;
    row.metric = number(*stored, "metric", 0);
    row.sitePrefixLength = std::uint8_t(number(*stored, "site-prefix-length", 0));
    return NoError;
}

std::uint32_t setIpInterfaceEntry(const IpInterfaceRow& row, std::shared_ptr<StandInStore> store)
{
    // Works on a copy, as the lookup overwrites the row it is given with the present values. The
    // store is settled before the lookup, so that it and the put use the same one.
    IpInterfaceRow current = row;
    store = orDefault(std::move(store));
    if (const std::uint32_t error = getIpInterfaceEntry(current, store); error != NoError)
        return error;
    try {
        store->put(kind, ipInterfaceRecordName(row.family, row.interfaceIndex),
            { { "automatic-metric", row.useAutomaticMetric ? "1" : "0" }, { "metric", std::to_string(row.metric) },
                { "site-prefix-length", std::to_string(row.sitePrefixLength) } });
    } catch (const std::exception&) {
        return ErrorAccessDenied;
    }
    return NoError;
}

} // namespace win
