// The routing calls of the library instance; the work is done by detail::Routing.
#include <libbrevano/api.h>

#include "network_map_impl.h"
#include "routing.h"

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

} // namespace libbrevano
