// What the local server asks the routing library for: the create-connection arguments of a
// redirected connection, and the logging duration its app's rules give it.
#include "proxy/LocalServer.h"

#include "app/log/Log.h"
#include "catalogue/App.h"
#include "proxy/closers/ProxyConnOwner.h"
#include "proxy/rules/ProxyRule.h"
#include "runtime/ClientBase.h"

#include <QString>

#include <algorithm>
#include <variant>

namespace {

libbrevano::IpAddressSlot librarySlot(const boost::asio::ip::address& address)
{
    if (address.is_v4())
        return libbrevano::IpAddressSlot::fromIpv4(address.to_v4().to_uint());
    return libbrevano::IpAddressSlot::fromIpv6(address.to_v6().to_bytes());
}

// Converting through QString keeps characters beyond U+FFFF whole, as surrogate pairs, where
// wchar_t is 32 bits wide.
std::u16string utf16(const std::wstring& text)
{
    return QString::fromStdWString(text).toStdU16String();
}

// An empty list sets no limit, so each port fits it.
bool portFits(const std::vector<PortRangeValue>& ranges, std::uint16_t port)
{
    return ranges.empty()
        || std::any_of(ranges.begin(), ranges.end(), [port](const PortRangeValue& r) { return r.contains(port); });
}

} // namespace

// Both a library error and an empty pool come back as null, so callers need only one test. The
// pool is not started yet, and closing it if a later step fails is the caller's task; serveTcp
// uses a PoolGuard for that.
std::shared_ptr<libbrevano::BridgePool> LocalServer::createBridgePool(
    const libbrevano::CreateConnectionArgs& args, const char* kind) const
{
    auto result = clientBase->api->create_bridge_pool(args);
    if (const auto* failure = std::get_if<libbrevano::Error>(&result)) {
        LOG(error, std::string("[Proxy] Cannot create ") + kind + "-connection: " + failure->message());
        return nullptr;
    }
    auto pool = std::get<std::shared_ptr<libbrevano::BridgePool>>(std::move(result));
    if (!pool)
        LOG(error, "[Proxy] Result does not contain a bridge pool");
    return pool;
}

std::string LocalServer::relayRefusal(
    App* app, const std::shared_ptr<ProxyRule>& rule, const ConnectionTuple& tuple) const
{
    if (!app || !rule)
        return "no app or rule";
    // Tested before connectionArgs, which would log an error for a missing static server each time
    // the packet filter asks.
    const auto choice = app->route_choice();
    if (!choice.automatic && !choice.static_fs)
        return "no final server is chosen";
    // The null owner only leaves the process name empty and the process id 0; the other arguments
    // are built as for the real connection.
    const auto args = connectionArgs(app, rule, tuple.protocol, tuple, nullptr);
    if (!args)
        return "no connection arguments";
    return clientBase->api->get_relay_refusal__threadsafe(*args).message();
}

// The app and the rule are dereferenced unchecked, so callers test them first; the owner may be
// null. Nothing is returned only when the choice is not automatic and names no static server.
std::optional<libbrevano::CreateConnectionArgs> LocalServer::connectionArgs(App* app,
    const std::shared_ptr<ProxyRule>& rule, int ipProtocol, const ConnectionTuple& tuple,
    const std::shared_ptr<ProxyConnOwner>& owner) const
{
    libbrevano::CreateConnectionArgs args;
    const auto choice = app->route_choice();
    if (choice.automatic) {
        if (app->has_regions()) {
            // An app with regions but none chosen keeps the default final server of the arguments;
            // its continent is not consulted.
            if (choice.region) {
                args.final_server.value = static_cast<std::uint32_t>(*choice.region);
                args.final_server.index = libbrevano::FINAL_SERVER_CHOICE_REGION;
            }
        } else if (choice.continent) {
            args.final_server.value = choice.continent;
            args.final_server.index = libbrevano::FINAL_SERVER_CHOICE_CONTINENTS;
        }
    } else {
        if (!choice.static_fs) {
            LOG(error, makeFormat("[Proxy] Static FS ID is undefined for app #%1%") % app->m_id);
            return std::nullopt;
        }
        args.final_server.value = static_cast<std::uint32_t>(*choice.static_fs);
        args.final_server.index = libbrevano::FINAL_SERVER_CHOICE_STATIC;
    }
    const auto [id, communityServer] = app->community_server_or_app_id();
    args.app.id = id;
    args.app.community_server = communityServer ? 1 : 0;
    // Protocol 6 is TCP; any other number is taken as UDP.
    args.protocol = ipProtocol == 6 ? libbrevano::CONNECTION_PROTOCOL_TCP : libbrevano::CONNECTION_PROTOCOL_UDP;
    const auto [tcpRoutes, udpRoutes] = app->routes_for_connection(ipProtocol, rule->bridges);
    args.tcp_routes = tcpRoutes;
    args.udp_routes = udpRoutes;
    args.destination = librarySlot(tuple.destination());
    args.destination_port = tuple.remotePort;
    // Bit 0 asks for local bridges and bit 1 for IPv6 routes, so both preferences together give 3.
    args.route_flags
        = static_cast<std::uint8_t>((app->prefer_local_bridges() ? 1 : 0) | (app->prefer_ipv6_routes() ? 2 : 0));
    args.owner = std::make_shared<libbrevano::ConnectionOwner>(
        libbrevano::ConnectionOwner { owner ? QString::fromStdWString(owner->processName).toStdString() : std::string(),
            owner ? static_cast<std::int32_t>(owner->processId) : 0 });
    return args;
}

std::optional<std::int64_t> loggingDuration(const App& app, const ConnectionTuple& tuple, const ProxyConnOwner* owner)
{
    if (!app.m_logs_connections || !app.m_rule_list)
        return std::nullopt;
    const bool ipv6 = tuple.destination().is_v6();
    // Without an owner the patterns are tried on an empty name; rules that list no files can still
    // match.
    const auto name = owner ? utf16(owner->processName) : std::u16string();
    for (const auto& rule : *app.m_rule_list) {
        if (!rule || rule->kind != ProxyRule::LogConnection)
            continue;
        if (ipv6 ? !rule->allows_ipv6 : !rule->allows_ipv4)
            continue;
        if (rule->has_protocol && rule->protocol != tuple.protocol)
            continue;
        if (!portFits(rule->remote_ports, tuple.remotePort))
            continue;
        // Local ports that are unset and a list that is empty both admit any port.
        if (rule->local_ports && !portFits(*rule->local_ports, tuple.localPort))
            continue;
        if (!rule->files.empty() && std::none_of(rule->files.begin(), rule->files.end(), [&](const FilePattern& p) {
                return p.matches(name);
            }))
            continue;
        // The first matching rule decides even when it has no duration: the result is then none,
        // and later rules are not tried.
        if (rule->duration)
            return static_cast<std::int64_t>(*rule->duration);
        return std::nullopt;
    }
    return std::nullopt;
}
