// The route choice of an app: static final server, automatic by continent or region, community
// server; and the continents it registers with the library's background pinging.
#include "catalogue/App.h"

#include "app/log/Log.h"
#include "catalogue/CatalogueContext.h"
#include "routes/network/NetworkMap.h"

#include <libbrevano/background_ping.h>

#include <algorithm>

namespace {

constexpr std::uint16_t staticFsProbePort = 50000;

// Keys of each route choice: switching to one choice erases the keys of the others, so the
// stored rows name one choice only and a restart restores the choice last made.
const std::initializer_list<const char*> staticKeys { "fs_group", "fs_alias", "fs_name", "fs_country" };
const std::initializer_list<const char*> regionKeys { "automatic_fs_region_id", "automatic_fs_region_name" };
const std::initializer_list<const char*> communityKeys { "community_server_id", "community_server_name" };

} // namespace

App::BackgroundPingRegistration::~BackgroundPingRegistration()
{
    if (!filter)
        return;
    for (std::size_t i = 0; i < continents.flags.size(); ++i)
        if (continents.flags[i])
            filter->m_continent_use_counts[i].fetch_sub(1);
}

const std::shared_ptr<Region>& App::defaultRegion()
{
    static const auto region = std::make_shared<Region>();
    return region;
}

QString App::route_selection_key(RouteSelectionMethod method)
{
    switch (method) {
    case Automatic: return QStringLiteral("auto");
    case Static: return QStringLiteral("manual");
    case CommunityServerChoice: return QStringLiteral("community_server");
    default: return {};
    }
}

App::RouteSelectionMethod App::route_selection_method() const
{
    if (m_community_server)
        return CommunityServerChoice;
    if (m_automatic_fs)
        return Automatic;
    if (m_static_fs)
        return Static;
    return None;
}

void App::clear_choice_locked()
{
    m_static_fs.reset();
    m_automatic_fs_continent = 0;
    m_automatic_fs_region = 0;
    m_automatic_fs = false;
    m_community_server.reset();
}

void App::reset_route_selection()
{
    {
        std::lock_guard guard(m_route_lock);
        clear_choice_locked();
    }
    m_background_ping_registration.reset();
}

AppRowsChange App::static_fs_rows(FS_ID id) const
{
    AppRowsChange change;
    change.drop(communityKeys).drop(regionKeys).drop({ "automatic_fs_continent" });
    change.put("automatic_fs", false);
    const auto map = network_map();
    const auto server = map ? map->finalServer(id) : nullptr;
    if (!server) {
        // Rows of the earlier server would bring it back at the next login.
        change.drop(staticKeys);
        return change;
    }
    change.put("fs_group", QString::fromStdString(server->group));
    change.put("fs_alias", QString::fromStdString(server->alias));
    change.put("fs_name", server->name);
    change.put("fs_country", QString::fromStdString(server->country_code));
    return change;
}

bool App::switch_to_static_fs(FS_ID id)
{
    if (!m_automatic_fs && m_static_fs == id)
        return true;
    if (!keep(static_fs_rows(id)))
        return false;
    take_static_fs(id);
    return true;
}

void App::take_static_fs(FS_ID id)
{
    reset_route_selection();
    {
        std::lock_guard guard(m_route_lock);
        m_static_fs = id;
    }
    Q_EMIT switched_to_static_fs(id);
    Q_EMIT route_selection_method_changed(route_selection_method());
}

bool App::switch_to_dynamic_fs_continent(BREVANO_CONTINENT continent)
{
    if (m_automatic_fs && m_automatic_fs_continent == continent && !m_community_server)
        return true;
    AppRowsChange change;
    change.drop(communityKeys).drop(regionKeys).drop(staticKeys);
    change.put("automatic_fs", true);
    change.put("automatic_fs_continent", QString::fromStdString(continentToAlias(continent)));
    if (!keep(change))
        return false;
    reset_route_selection();
    {
        std::lock_guard guard(m_route_lock);
        m_automatic_fs = true;
        m_automatic_fs_continent = continent;
    }
    Q_EMIT switched_to_dynamic_fs_continent(continent);
    Q_EMIT route_selection_method_changed(route_selection_method());
    return true;
}

bool App::switch_to_dynamic_fs_region(const Region& region)
{
    if (m_automatic_fs && m_automatic_fs_region == region.id)
        return true;
    AppRowsChange change;
    change.drop(communityKeys).drop(staticKeys).drop({ "automatic_fs_continent" });
    change.put("automatic_fs", true);
    change.put("automatic_fs_region_id", static_cast<unsigned>(region.id.value_or(0)));
    change.put("automatic_fs_region_name", region.name);
    if (!keep(change))
        return false;
    reset_route_selection();
    {
        std::lock_guard guard(m_route_lock);
        m_automatic_fs = true;
        m_automatic_fs_region = region.id;
    }
    Q_EMIT switched_to_dynamic_fs_region(region);
    Q_EMIT route_selection_method_changed(route_selection_method());
    return true;
}

bool App::select_region(std::int32_t id)
{
    const auto region = find_region(id);
    if (!region) {
        LOG(error, makeFormat("Trying to set an unknown region: %1%") % id);
        return false;
    }
    return switch_to_dynamic_fs_region(*region);
}

bool App::change_community_server(CommunityServerID id)
{
    if ((m_community_server && m_community_server->id == id) || (id == 0 && !m_community_server))
        return true;
    std::shared_ptr<CommunityServer> server;
    if (id != 0) {
        const auto it = std::find_if(m_community_servers.begin(), m_community_servers.end(),
            [id](const auto& candidate) { return candidate && candidate->id == id; });
        if (it == m_community_servers.end())
            return false;
        server = *it;
    }
    const std::string name = server ? server->name : std::string();
    AppRowsChange change;
    change.put("community_server_id", id);
    change.put("community_server_name", QString::fromStdString(name));
    if (server) {
        // A community server is an automatic choice over the whole world: clearing it later
        // returns there, not to an older fixed server or region.
        change.put("automatic_fs", true);
        change.put("automatic_fs_continent", QString());
        change.drop(regionKeys).drop(staticKeys);
    }
    if (!keep(change))
        return false;
    if (server) {
        reset_route_selection();
        std::lock_guard guard(m_route_lock);
        m_community_server = server;
        m_automatic_fs = true;
        m_automatic_fs_continent = 0;
    } else {
        std::lock_guard guard(m_route_lock);
        m_community_server.reset();
    }
    Q_EMIT changed_community_server(id, name);
    Q_EMIT route_selection_method_changed(route_selection_method());
    return true;
}

std::optional<FS_ID> App::static_fs_id() const
{
    std::lock_guard guard(m_route_lock);
    return m_static_fs;
}

std::pair<std::uint32_t, bool> App::community_server_or_app_id() const
{
    std::lock_guard guard(m_route_lock);
    if (m_community_server)
        return { m_community_server->id, true };
    return { static_cast<std::uint32_t>(m_id), false };
}

App::RouteChoice App::route_choice() const
{
    std::lock_guard guard(m_route_lock);
    return { m_automatic_fs, m_automatic_fs_continent, m_automatic_fs_region, m_static_fs, m_community_server };
}

std::shared_ptr<Region> App::find_region(std::optional<std::int32_t> id) const
{
    if (!id || *id == 0)
        return defaultRegion();
    const auto it = std::find_if(
        m_regions.begin(), m_regions.end(), [&](const auto& region) { return region->id && *region->id == *id; });
    return it == m_regions.end() ? nullptr : *it;
}

ContinentFlags App::continents_of(const std::vector<std::int32_t>& ids) const
{
    ContinentFlags flags;
    const auto map = network_map();
    if (!map)
        return flags;
    for (const auto id : ids)
        if (const auto server = map->finalServer(id))
            flags.add(server->continent);
    return flags;
}

ContinentFlags App::final_server_continents(BREVANO_CONTINENT continent) const
{
    ContinentFlags flags;
    const auto map = network_map();
    if (!map)
        return flags;
    for (const auto id : m_final_server_ids)
        if (const auto server = map->finalServer(id); server && (continent == 0 || server->continent == continent))
            flags.add(server->continent);
    return flags;
}

ContinentFlags App::selected_continents() const
{
    const auto map = network_map();
    if (!map)
        return {};
    if (m_static_fs)
        return continents_of({ *m_static_fs });
    if (!m_automatic_fs)
        return {};
    if (m_has_regions) {
        const auto region = find_region(m_automatic_fs_region);
        if (region && region->id) {
            std::vector<std::int32_t> ids;
            for (const auto& server : region->final_servers)
                ids.push_back(server->id);
            return continents_of(ids);
        }
        return continents_of(m_final_server_ids);
    }
    if (m_automatic_fs_continent != 0) {
        ContinentFlags flags;
        flags.add(m_automatic_fs_continent);
        return flags;
    }
    return continents_of(m_final_server_ids);
}

void App::update_background_ping_filter()
{
    auto filter = CatalogueContext::current().backgroundPingFilter();
    if (!filter)
        return;
    if (is_enabled()) {
        const auto continents = selected_continents();
        m_background_ping_registration.reset();
        m_background_ping_registration.emplace();
        m_background_ping_registration->filter = std::move(filter);
        m_background_ping_registration->continents = continents;
        for (std::size_t i = 0; i < continents.flags.size(); ++i)
            if (continents.flags[i])
                m_background_ping_registration->filter->m_continent_use_counts[i].fetch_add(1);
    } else {
        m_background_ping_registration.reset();
    }
}

bool App::has_fs_available() const
{
    if (!m_community_servers.empty())
        return true;
    const auto map = network_map();
    if (!map)
        return false;
    return std::any_of(m_final_server_ids.begin(), m_final_server_ids.end(),
        [&](std::int32_t id) { return map->finalServer(id) != nullptr; });
}

bool App::is_static_fs_unavailable() const
{
    const auto id = static_fs_id();
    const auto map = network_map();
    if (!id || !map)
        return false;
    const auto server = map->finalServer(*id);
    if (!server)
        return true;
    const auto pinged = CatalogueContext::current().pingedContinents();
    if (pinged && !(*pinged & server->continent))
        return false;
    const auto routes = map->get_best_routes_for_app(*this, *id, staticFsProbePort);
    return std::all_of(routes.begin(), routes.end(), [](const auto& entry) { return entry.second.empty(); });
}

std::shared_ptr<const FinalServer> App::unreachable_choice() const
{
    const auto map = network_map();
    if (!map || m_community_server)
        return nullptr;
    if (m_static_fs)
        return unreachable_among(*map, { *m_static_fs });
    if (!m_automatic_fs)
        return nullptr;
    return unreachable_automatic_choice(m_automatic_fs_region, m_automatic_fs_continent);
}

std::shared_ptr<const FinalServer> App::unreachable_automatic_choice(
    std::optional<std::int32_t> regionId, BREVANO_CONTINENT continent) const
{
    const auto map = network_map();
    if (!map)
        return nullptr;
    std::vector<std::int32_t> ids;
    if (const auto region = m_has_regions ? find_region(regionId) : nullptr; region && region->id) {
        for (const auto& server : region->final_servers)
            ids.push_back(server->id);
    } else {
        for (const auto id : m_final_server_ids)
            if (const auto server = map->finalServer(id);
                server && (m_has_regions || continent == 0 || server->continent == continent))
                ids.push_back(id);
    }
    return unreachable_among(*map, ids);
}

std::shared_ptr<const FinalServer> App::unreachable_among(
    const NetworkMap& map, const std::vector<std::int32_t>& ids) const
{
    const auto pinged = CatalogueContext::current().pingedContinents();
    std::shared_ptr<const FinalServer> named;
    for (const auto id : ids) {
        const auto server = map.finalServer(id);
        if (!server)
            continue;
        if (pinged && !(*pinged & server->continent))
            return nullptr;
        const auto routes = map.get_best_routes_for_app(*this, id, staticFsProbePort);
        if (std::any_of(routes.begin(), routes.end(), [](const auto& entry) { return !entry.second.empty(); }))
            return nullptr;
        if (!named)
            named = server;
    }
    return named;
}

// A member of the snapshot defined with the app: the server records sit below the catalogue, so
// only the catalogue knows an app's preferences.
RoutesByInterface NetworkMap::get_best_routes_for_app(
    const App& app, libbrevano::FinalServerID id, libbrevano::Port port) const
{
    return get_best_routes(id, port, app.prefer_local_bridges(), app.prefer_ipv6_routes(),
        static_cast<std::uint64_t>(app.max_routes()), app.community_server_or_app_id());
}
