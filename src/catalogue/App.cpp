// Enabling, route counts, preferences and reset of an app.
#include "catalogue/App.h"

#include "app/log/Log.h"
#include "catalogue/CatalogueContext.h"

namespace {

constexpr const char* cdnProperty = "download_from_brevano_cdn";
constexpr bool cdnDefault = true;

} // namespace

bool routeCountsValid(int tcp, int udp)
{
    const auto t = static_cast<std::uint32_t>(tcp);
    const auto u = static_cast<std::uint32_t>(udp);
    return t <= 4 && u <= 4 && t + u >= 1 && t + u <= 4;
}

bool App::is_game_ping_supported() const
{
    return m_service_entry && m_service_entry->game_ping && m_game_ping_capable;
}

void App::set_final_server_ids(std::vector<std::int32_t> ids)
{
    {
        std::lock_guard guard(m_route_lock);
        m_final_server_ids = std::move(ids);
    }
    compute_ipv6_support();
}

bool App::has_fs() const
{
    return m_automatic_fs || m_static_fs.has_value();
}

bool App::enable()
{
    if (!has_fs()) {
        LOG(error, makeFormat("[App #%1%] Will not be enabled because FS is undefined") % m_id);
        return false;
    }
    if (m_enabled.load())
        return true;
    if (!keep(AppRowsChange {}.put("enabled", true))) {
        LOG(error, makeFormat("[App #%1%] Not enabled: the store refused") % m_id);
        return false;
    }
    take_enabled();
    return true;
}

void App::take_enabled()
{
    if (m_enabled.exchange(true))
        return;
    if (!m_dns_redirections.empty())
        CatalogueContext::current().flushDnsCache();
    Q_EMIT enabled();
}

bool App::disable()
{
    if (!m_enabled.load())
        return true;
    if (!keep(AppRowsChange {}.put("enabled", false))) {
        LOG(error, makeFormat("[App #%1%] Not disabled: the store refused") % m_id);
        return false;
    }
    take_disabled();
    return true;
}

void App::take_disabled()
{
    if (!m_enabled.exchange(false))
        return;
    Q_EMIT disabled();
    stop_session();
}

bool App::set_tcp_connection_routes(int tcp, int udp)
{
    if (!routeCountsValid(tcp, udp))
        return false;
    AppRowsChange change;
    if (tcp_routes_for_tcp_connection() != tcp)
        change.put("tcp_connection__tcp_routes", tcp);
    if (udp_routes_for_tcp_connection() != udp)
        change.put("tcp_connection__udp_routes", udp);
    if (!keep(change))
        return false;
    if (m_tcp_routes_for_tcp_connection.exchange(std::uint8_t(tcp)) != tcp)
        Q_EMIT tcp_routes_for_tcp_connection_changed(tcp);
    if (m_udp_routes_for_tcp_connection.exchange(std::uint8_t(udp)) != udp)
        Q_EMIT udp_routes_for_tcp_connection_changed(udp);
    return true;
}

bool App::set_udp_connection_routes(int tcp, int udp)
{
    if (!routeCountsValid(tcp, udp))
        return false;
    AppRowsChange change;
    if (tcp_routes_for_udp_connection() != tcp)
        change.put("udp_connection__tcp_routes", tcp);
    if (udp_routes_for_udp_connection() != udp)
        change.put("udp_connection__udp_routes", udp);
    if (!keep(change))
        return false;
    if (m_tcp_routes_for_udp_connection.exchange(std::uint8_t(tcp)) != tcp)
        Q_EMIT tcp_routes_for_udp_connection_changed(tcp);
    if (m_udp_routes_for_udp_connection.exchange(std::uint8_t(udp)) != udp)
        Q_EMIT udp_routes_for_udp_connection_changed(udp);
    return true;
}

int App::max_routes() const
{
    int routes = 0;
    if (m_capabilities & SupportsTcp)
        routes = tcp_routes_for_tcp_connection() + udp_routes_for_tcp_connection();
    if (m_capabilities & SupportsUdp)
        routes = std::max(routes, tcp_routes_for_udp_connection() + udp_routes_for_udp_connection());
    return routes;
}

std::pair<std::uint8_t, std::uint8_t> App::routes_for_connection(int protocol, const BridgeCounts& rule) const
{
    if (rule.total() != 0)
        return { (rule.presence & BridgeCounts::Tcp) ? rule.tcp : std::uint8_t(0),
            (rule.presence & BridgeCounts::Udp) ? rule.udp : std::uint8_t(0) };
    if (protocol == 6)
        return { tcp_routes_for_tcp_connection(), udp_routes_for_tcp_connection() };
    if (protocol == 17)
        return { tcp_routes_for_udp_connection(), udp_routes_for_udp_connection() };
    return { 0, 0 };
}

void App::apply_default_route_counts(const RuleSettings& s)
{
    if (s.presence & RuleSettings::TcpConnectionRoutes) {
        m_tcp_routes_for_tcp_connection.store(s.tcp_routes_over_tcp);
        m_udp_routes_for_tcp_connection.store(s.tcp_routes_over_udp);
    } else if (s.presence & RuleSettings::TcpBridges) {
        m_tcp_routes_for_tcp_connection.store(s.tcp_bridges);
        m_tcp_routes_for_udp_connection.store(s.tcp_bridges);
    }
    if (s.presence & RuleSettings::UdpConnectionRoutes) {
        m_tcp_routes_for_udp_connection.store(s.udp_routes_over_tcp);
        m_udp_routes_for_udp_connection.store(s.udp_routes_over_udp);
    } else if (s.presence & RuleSettings::UdpBridges) {
        m_udp_routes_for_tcp_connection.store(s.udp_bridges);
        m_udp_routes_for_udp_connection.store(s.udp_bridges);
    }
}

bool App::set_prefer_local_bridges(bool value)
{
    if (prefer_local_bridges() == value)
        return true;
    if (!keep(AppRowsChange {}.put("prefer_local_bridges", value)))
        return false;
    m_prefer_local_bridges.store(value);
    Q_EMIT prefer_local_bridges_changed(value);
    return true;
}

bool App::set_prefer_ipv6_routes(bool value)
{
    if (prefer_ipv6_routes() == value)
        return true;
    if (!keep(AppRowsChange {}.put("prefer_ipv6_routes", value)))
        return false;
    m_prefer_ipv6_routes.store(value);
    Q_EMIT prefer_ipv6_routes_changed(value);
    return true;
}

bool App::set_enable_overlay(bool value)
{
    if (m_enable_overlay == value)
        return true;
    if (!keep(AppRowsChange {}.put("overlay", value)))
        return false;
    m_enable_overlay = value;
    Q_EMIT enable_overlay_changed(value);
    return true;
}

bool App::proxify_launcher() const
{
    if (!m_launcher_supported)
        return false;
    return m_launcher_use_default ? default_proxify_launcher() : m_launcher_user;
}

bool App::default_proxify_launcher() const
{
    return CatalogueContext::current().isRedirectLoginApp(m_id) || m_launcher_default;
}

bool App::set_proxify_launcher(bool value)
{
    if (!m_launcher_supported || value == proxify_launcher())
        return true;
    if (!keep(AppRowsChange {}.put("proxify_launcher", value)))
        return false;
    m_launcher_user = value;
    m_launcher_use_default = false;
    Q_EMIT proxify_launcher_changed(value);
    return true;
}

bool App::download_from_cdn() const
{
    const auto value = property(cdnProperty);
    return value.isValid() ? value.toBool() : cdnDefault;
}

bool App::set_download_from_cdn(bool value)
{
    return set_property(cdnProperty, value);
}

bool App::set_property(const char* name, const QVariant& value)
{
    return set_properties({ { name, value } });
}

bool App::set_properties(std::initializer_list<std::pair<const char*, QVariant>> values)
{
    AppRowsChange change;
    for (const auto& [name, value] : values)
        change.put(name, value);
    if (!keep(change))
        return false;
    for (const auto& [name, value] : values)
        setProperty(name, value);
    return true;
}

bool App::reset()
{
    if (!keep(AppRowsChange { .eraseAll = true })) {
        LOG(error, makeFormat("[App #%1%] Not reset: the store refused") % m_id);
        return false;
    }
    // The rows are gone: the app takes what a start without them gives.
    if (m_default_rule)
        apply_default_route_counts(*m_default_rule);
    m_prefer_local_bridges.store(false);
    m_prefer_ipv6_routes.store(false);
    m_launcher_user = default_proxify_launcher();
    m_launcher_use_default = true;
    if (has_cdn_rules())
        setProperty(cdnProperty, cdnDefault);
    if (m_enable_overlay) {
        m_enable_overlay = false;
        Q_EMIT enable_overlay_changed(false);
    }
    reset_route_selection();
    Q_EMIT route_selection_method_changed(route_selection_method());
    take_disabled();
    Q_EMIT reset_done();
    return true;
}
