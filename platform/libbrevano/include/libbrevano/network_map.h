#pragma once

#include <libbrevano/error.h>
#include <libbrevano/types.h>

#include <boost/container/flat_map.hpp>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// The library's picture of the service's network for one session: which bridges there are, how
// far this computer is from each of them (measured with the bridge ping datagram), how far the
// service says the bridges are from each other and from the final servers, and which routes are
// best. Made by a successful start (`API::get_nullable_network_map`).
namespace libbrevano {

// A network interface that multi-internet may send through. The identifier is the system's
// interface index; the addresses are those to send from (unspecified when there is none).
struct NetworkInterface {
    NetworkInterfaceID id = 0;
    std::array<std::uint8_t, 4> ipv4 {}; // network order
    std::array<std::uint8_t, 16> ipv6 {};
    std::uint32_t ipv6_scope_id = 0;
};

// A round trip measured over IPv4 and over IPv6; either may be missing.
struct DualStackPing {
    std::optional<Ping> ipv4;
    std::optional<Ping> ipv6;
};

using AppOrCommunityServerID = std::variant<AppID, CommunityServerID>;

struct GetBestInitialRoutesFlags {
    bool reserved = false;
    bool prefer_local_bridges = false; // routes entering at a bridge on the user's continent first
    bool prefer_ipv6_routes = false;
};

// One route: its bridges in the order traffic passes them (0 = none) and its flags.
struct BestInitialRoute {
    std::uint32_t first_bridge_id = 0;
    std::uint32_t second_bridge_id = 0;
    Ping estimated_ping = -1; // -1 when the first bridge has not been pinged yet
    std::uint8_t flags = 0;
    std::uint8_t reserved[3] = {};
};
inline constexpr std::uint8_t BEST_ROUTE_FLAG_IPV6 = 2;
static_assert(sizeof(BestInitialRoute) == 16);

struct BestInitialRoutes {
    static constexpr std::size_t capacity = 4;
    std::uint64_t count = 0;
    std::array<BestInitialRoute, capacity> routes {};
};
using BestInitialRoutesByInterface = boost::container::flat_map<NetworkInterfaceID, BestInitialRoutes>;

} // namespace libbrevano

// What a ping run reports at its end.
struct BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC {
    std::int64_t success_attempts = 0;
    std::int64_t total_attempts = 0;
    struct {
        bool has_value = false;
        std::int64_t value = 0;
    } ratelimit_at; // the attempt at which the run concluded that pings are being limited
};
static_assert(sizeof(BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC) == 32);

namespace libbrevano {

// How a ping run goes and whom it tells. The callbacks are called on the I/O thread, last
// argument `user_data`: ranges defined first (total routes, total experiments, streams); then each
// continent once; then, experiment by experiment, every route once as it is analysed
// (total routes x total experiments times in a complete run), with the pings measured on the way;
// the ping limit when the run concludes that pings are being limited (the run then ends); done
// exactly once and last, with 0 or an error code (`brevano_error_to_string`). A run stopped
// midway (the library stops) ends with done and error 1. Null callbacks are skipped.
struct PingRoutesOptions {
    bool app_selection_first_attempt = false;
    const std::uint32_t* target_ids = nullptr; // bridges to ping; none: every bridge of the continents
    std::uint64_t target_count = 0;
    std::int64_t threads = 0; // pings in flight at once; 0: the library's choice
    std::int64_t pings_per_bridge = 0;
    std::int64_t transport_pings = 0;
    Continents continents; // none set: every continent
    struct {
        std::int64_t value = 0; // pings per second at most
        bool has_value = false;
    } rate_limit;
    BREVANO_USER_DATA user_data = nullptr;
    void (*on_ranges_defined)(
        std::size_t total_routes, std::size_t total_experiments, std::size_t threads, BREVANO_USER_DATA)
        = nullptr;
    void (*on_continents_defined)(BREVANO_CONTINENT continent, BREVANO_USER_DATA) = nullptr;
    void (*on_ping_measured)(
        std::uint32_t bridge_id, std::uint32_t protocol, std::uint8_t ip_version, std::int32_t ping, BREVANO_USER_DATA)
        = nullptr;
    void (*on_route_analyzed)(BREVANO_CONTINENT continent, BREVANO_USER_DATA) = nullptr;
    void (*unused)(BREVANO_USER_DATA) = nullptr;
    void (*on_ping_limit_reached)(BREVANO_USER_DATA) = nullptr;
    void (*on_done)(int error, const BREVANO_PING_RATE_LIMIT_DETECTOR_STATISTIC* statistic, BREVANO_USER_DATA)
        = nullptr;
};
static_assert(sizeof(PingRoutesOptions) == 136);

// Every question runs on the I/O thread (callers elsewhere hand it over and wait).
class NetworkMap {
public:
    virtual ~NetworkMap() = default;

    // The best round trip measured from this computer (through `interface`, 0 the default one) to
    // the bridge; both values missing while none has been measured.
    virtual std::variant<Error, DualStackPing> get_ping_from_client_to_bridge(
        NetworkInterfaceID interface, BridgeServerID bridge) const = 0;
    // What the service measured between two bridges and from a bridge to a final server.
    virtual std::variant<Error, Ping> get_ping_from_bridge_to_bridge(BridgeServerID from, BridgeServerID to) const = 0;
    virtual std::variant<Error, Ping> get_ping_from_bridge_to_final(
        BridgeServerID bridge, FinalServerID final_server) const = 0;

    // The best routes of one or two bridges to the final server for each interface (multi-internet
    // interfaces, else 0 alone), best first, at most `route_count` (and at most four) each; a
    // count of 0 is one route, as for a pool made with no route counts.
    virtual Error get_best_initial_routes(const AppOrCommunityServerID& id, FinalServerID final_server, Port port,
        GetBestInitialRoutesFlags flags, std::uint64_t route_count, BestInitialRoutesByInterface& result) const = 0;

    // Starts a ping run (see PingRoutesOptions). An empty error means the run started and its
    // callbacks follow; the options are read before this returns. A bridge that answers none of
    // the run's pings starts no route afterwards (routes, pools, relay refusals) until a later
    // ping of it answers.
    virtual Error ping_routes(const PingRoutesOptions& options) const = 0;

    // The interfaces multi-internet uses from now on; empty: the default interface only.
    virtual void set_multi_internet_interfaces(std::vector<std::shared_ptr<NetworkInterface>> interfaces) = 0;
};

// The ping protocols of route analysis: the user's choice wins when it is not 0.
struct UpperPingProtocols {
    using Code = std::int32_t; // 0 automatic, 1 ICMP, 2 TCP, 3 UDP, 4 TCP/UDP
    static std::atomic<Code> m_user_protocols;
    static std::atomic<Code> m_remote_protocols;
};
struct LowerPingProtocols {
    using Code = std::int32_t; // 0 automatic, 1 IPv4, 2 IPv4 and IPv6
    static std::atomic<Code> m_user_protocols;
    static std::atomic<Code> m_remote_protocols;
};

// Which continents the background route updates cover: with the filter on, only those that some
// enabled app uses (a use count above 0).
// Each enabled app raises the count of every continent it covers by one and lowers it when it
// stops; index order: North America, South America, Europe, Asia, Africa, Oceania.
struct BackgroundPingSmartOptimizationFilter {
    std::atomic<bool> m_enabled { false };
    std::array<std::atomic<int>, 6> m_continent_use_counts {};

    int use_count(int continentIndex) const { return m_continent_use_counts.at(continentIndex).load(); }
};

} // namespace libbrevano

extern "C" {
// The text of a ping run's error code (the same texts as brevano_get_error_string).
const char* brevano_error_to_string(int code);
// Milliseconds since `stamp`, a time of the library's steady clock in milliseconds.
std::int64_t brevano_steady_clock_elapsed_ms(std::int64_t stamp);
}
