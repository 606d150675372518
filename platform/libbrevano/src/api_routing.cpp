// The routing calls of the library instance; the work is done by detail::Routing.
#include <libbrevano/api.h>

#include "network_map_impl.h"
#include "routing.h"

#include <libbrevano/wire.h>

#include <algorithm>

namespace libbrevano {

std::variant<Error, std::shared_ptr<BridgePool>> API::create_bridge_pool(const CreateConnectionArgs& args)
{
    return routing->createPool(args);
}

Error API::get_relay_refusal__threadsafe(const CreateConnectionArgs& args) const
{
    return routing->refusal(args);
}

std::shared_ptr<NetworkMap> API::get_nullable_network_map() const
{
    return routing->map();
}

void API::set_multibridge_routes(bool enabled)
{
    routing->switches.multibridge.store(enabled);
}

void API::set_high_udp_ports(bool enabled)
{
    routing->switches.highUdpPorts.store(enabled);
}

void API::set_qualitative_socket_qos(bool enabled)
{
    routing->switches.qualitativeQos.store(enabled);
}

Error API::set_background_routes_update(bool enabled)
{
    return routing->setBackgroundUpdates(enabled);
}

std::shared_ptr<BackgroundPingSmartOptimizationFilter>
API::get_background_ping_smart_optimization_filter__threadsafe() const
{
    return routing->filter;
}

void API::set_relay_timing__threadsafe(const RelayTiming& timing)
{
    routing->setTiming(timing);
}

RelayTiming API::get_relay_timing__threadsafe() const
{
    return routing->timing();
}

namespace {

// The longest prefix of `table` that holds the address: `holds` tests one range.
template <class Holds>
const wire::GeolocationRange* longestMatch(const std::vector<wire::GeolocationRange>& table, Holds holds)
{
    const wire::GeolocationRange* best = nullptr;
    for (const auto& range : table)
        if (holds(range) && (!best || range.length > best->length))
            best = &range;
    return best;
}

} // namespace

std::variant<Error, Geolocation> API::get_ip_geolocation(const boost::asio::ip::address_v4& address) const
{
    std::shared_ptr<const std::vector<wire::GeolocationRange>> table;
    {
        std::lock_guard lock(sessionMutex);
        table = geolocations;
    }
    if (!table)
        return Error("No geolocation data before the session started");
    const std::uint32_t value = address.to_uint();
    const auto* best = longestMatch(*table, [value](const wire::GeolocationRange& range) {
        // An IPv6 range's length is past 32; it must not reach the shift.
        if (range.v6 || range.length > 32)
            return false;
        const std::uint32_t mask = range.length == 0 ? 0 : ~std::uint32_t(0) << (32 - range.length);
        return (value & mask) == range.network;
    });
    if (!best)
        return Error("No geolocation for " + address.to_string());
    return Geolocation { best->countryCode, best->city };
}

std::variant<Error, Geolocation> API::get_ip_geolocation(const boost::asio::ip::address_v6& address) const
{
    std::shared_ptr<const std::vector<wire::GeolocationRange>> table;
    {
        std::lock_guard lock(sessionMutex);
        table = geolocations;
    }
    if (!table)
        return Error("No geolocation data before the session started");
    const auto bytes = address.to_bytes();
    const auto* best = longestMatch(*table, [&bytes](const wire::GeolocationRange& range) {
        if (!range.v6)
            return false;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const int bits = std::clamp(int(range.length) - int(i) * 8, 0, 8);
            if (bits == 0)
                break;
            if ((bytes[i] & std::uint8_t(0xff << (8 - bits))) != range.network6[i])
                return false;
        }
        return true;
    });
    if (!best)
        return Error("No geolocation for " + address.to_string());
    return Geolocation { best->countryCode, best->city };
}

} // namespace libbrevano
