#include "runtime/RoutingQuestions.h"

#include "app/log/Log.h"
#include "runtime/ClientBase.h"

#include <libbrevano/network_map.h>

#include <fmt/format.h>

#include <algorithm>
#include <variant>

namespace {

// Runs one question of the library's network map on the runtime's I/O thread: `ask` gets the
// map and returns the library's variant; an error is logged with `describe` and gives `empty`.
template <class Answer, class Ask, class Describe>
Answer askLibrary(const std::weak_ptr<ClientBase>& runtime, Answer empty, Ask ask, Describe describe)
{
    const auto client = runtime.lock();
    if (!client)
        return empty;
    const auto api = client->api;
    const auto answer = client->runAndWait([api, empty, ask, describe]() -> Answer {
        const auto map = api->get_nullable_network_map();
        if (!map) {
            LOG(error, "Pointer to the network map is undefined");
            return empty;
        }
        const auto result = ask(*map);
        if (const auto* error = std::get_if<libbrevano::Error>(&result)) {
            LOG(error, describe(error->message()));
            return empty;
        }
        return Answer(std::get<1>(result));
    });
    return answer ? *answer : empty;
}

} // namespace

NetworkMap::RoutesQuery routesQueryOf(std::weak_ptr<ClientBase> runtime)
{
    return [runtime](libbrevano::FinalServerID server, std::uint16_t port, bool preferLocalBridges, bool preferIpv6,
               std::uint64_t routeCount, std::pair<std::uint32_t, bool> appOrCommunityServer) {
        const auto client = runtime.lock();
        if (!client)
            return libbrevano::BestInitialRoutesByInterface();
        const libbrevano::AppOrCommunityServerID id = appOrCommunityServer.second
            ? libbrevano::AppOrCommunityServerID(libbrevano::CommunityServerID(appOrCommunityServer.first))
            : libbrevano::AppOrCommunityServerID(libbrevano::AppID(appOrCommunityServer.first));
        libbrevano::GetBestInitialRoutesFlags flags;
        flags.prefer_local_bridges = preferLocalBridges;
        flags.prefer_ipv6_routes = preferIpv6;
        const auto api = client->api;
        const auto routes = client->runAndWait([api, id, server, port, flags, routeCount] {
            libbrevano::BestInitialRoutesByInterface result;
            const auto map = api->get_nullable_network_map();
            if (!map) {
                LOG(error, "Pointer to the network map is undefined");
                return result;
            }
            if (const auto error = map->get_best_initial_routes(id, server, port, flags, routeCount, result)) {
                LOG(error, fmt::format("Cannot get best initial routes: {}", error.message()));
                result.clear();
            }
            return result;
        });
        return routes ? *routes : libbrevano::BestInitialRoutesByInterface();
    };
}

NetworkMap::PingQuestions pingQuestionsOf(
    std::weak_ptr<ClientBase> runtime, std::function<std::optional<BREVANO_CONTINENT>()> analysedContinents)
{
    NetworkMap::PingQuestions questions;
    questions.clientToBridge
        = [runtime](libbrevano::NetworkInterfaceID networkInterface, libbrevano::BridgeServerID bridge) {
              return askLibrary<libbrevano::DualStackPing>(
                  runtime, {},
                  [networkInterface, bridge](const libbrevano::NetworkMap& map) {
                      return map.get_ping_from_client_to_bridge(networkInterface, bridge);
                  },
                  [](const std::string& text) { return fmt::format("Cannot get ping to bridge: {}", text); });
          };
    questions.bridgeToBridge = [runtime](libbrevano::BridgeServerID from, libbrevano::BridgeServerID to) {
        return askLibrary<std::optional<libbrevano::Ping>>(
            runtime, std::nullopt,
            [from, to](const libbrevano::NetworkMap& map) { return map.get_ping_from_bridge_to_bridge(from, to); },
            [from, to](const std::string& text) {
                return fmt::format("Cannot get ping from BS #{} to BS #{}: {}", from, to, text);
            });
    };
    questions.bridgeToFinal = [runtime](libbrevano::BridgeServerID bridge, libbrevano::FinalServerID server) {
        return askLibrary<std::optional<libbrevano::Ping>>(
            runtime, std::nullopt,
            [bridge, server](
                const libbrevano::NetworkMap& map) { return map.get_ping_from_bridge_to_final(bridge, server); },
            [bridge, server](const std::string& text) {
                return fmt::format("Cannot get ping from BS #{} to FS #{}: {}", bridge, server, text);
            });
    };
    questions.analysedContinents = std::move(analysedContinents);
    return questions;
}
