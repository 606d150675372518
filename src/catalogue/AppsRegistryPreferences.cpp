// The table "apps" of storage.db: one row per app and property, read once per login, applied to
// the freshly built apps and written on every change.
#include "catalogue/AppsRegistry.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/CatalogueContext.h"
#include "routes/network/NetworkMap.h"

#include <algorithm>
#include <functional>

namespace {

using Field = std::function<void(StoredAppProperties&, const QVariant&)>;

std::string utf8(const QVariant& v)
{
    return v.toString().toStdString();
}

const std::vector<std::pair<std::vector<const char*>, Field>>& fields()
{
    using S = StoredAppProperties;
    static const std::vector<std::pair<std::vector<const char*>, Field>> table {
        { { "enabled" }, [](S& s, const QVariant& v) { s.enabled = v.toBool(); } },
        { { "tcp_connection__tcp_routes" }, [](S& s, const QVariant& v) { s.tcp_connection__tcp_routes = v.toInt(); } },
        { { "tcp_connection__udp_routes" }, [](S& s, const QVariant& v) { s.tcp_connection__udp_routes = v.toInt(); } },
        { { "udp_connection__tcp_routes" }, [](S& s, const QVariant& v) { s.udp_connection__tcp_routes = v.toInt(); } },
        { { "udp_connection__udp_routes" }, [](S& s, const QVariant& v) { s.udp_connection__udp_routes = v.toInt(); } },
        { { "prefer_local_bridges" }, [](S& s, const QVariant& v) { s.prefer_local_bridges = v.toBool(); } },
        { { "prefer_ipv6_routes" }, [](S& s, const QVariant& v) { s.prefer_ipv6_routes = v.toBool(); } },
        { { "proxify_launcher" }, [](S& s, const QVariant& v) { s.proxify_launcher = v.toBool(); } },
        { { "automatic_fs", "use_dynamic_fs" }, [](S& s, const QVariant& v) { s.automatic_fs = v.toBool(); } },
        { { "automatic_fs_continent" }, [](S& s, const QVariant& v) { s.automatic_fs_continent = utf8(v); } },
        // Read as unsigned and narrowed, so a value above 2147483647 comes back negative.
        { { "automatic_fs_region_id" },
            [](S& s, const QVariant& v) { s.automatic_fs_region_id = static_cast<std::int32_t>(v.toLongLong()); } },
        { { "automatic_fs_region_name" }, [](S& s, const QVariant& v) { s.automatic_fs_region_name = utf8(v); } },
        { { "community_server_id" },
            [](S& s, const QVariant& v) { s.community_server_id = static_cast<std::int32_t>(v.toLongLong()); } },
        { { "community_server_name" }, [](S& s, const QVariant& v) { s.community_server_name = utf8(v); } },
        { { "fs_group" }, [](S& s, const QVariant& v) { s.fs_group = utf8(v); } },
        { { "fs_alias" }, [](S& s, const QVariant& v) { s.fs_alias = utf8(v); } },
        { { "fs_name" }, [](S& s, const QVariant& v) { s.fs_name = utf8(v); } },
        { { "fs_country" }, [](S& s, const QVariant& v) { s.fs_country = utf8(v); } },
        { { "overlay" }, [](S& s, const QVariant& v) { s.overlay = v.toBool(); } },
    };
    return table;
}

void take(StoredAppProperties& record, const QString& name, const QVariant& value)
{
    const auto key = name.toStdString();
    for (const auto& [names, set] : fields())
        for (const auto* candidate : names)
            if (key == candidate) {
                set(record, value);
                return;
            }
    record.further.emplace_back(name, value);
}

// Restoring stores nothing (an app gets its keeper once restored), so a step can only be refused
// by the app itself, which logs why; the app then keeps what it had.
void restore(const App* app, bool taken, const char* what)
{
    if (!taken)
        LOG(warning, makeFormat("[App #%1%] The stored %2% was not restored") % app->m_id % what);
}

} // namespace

StoredAppPropertiesMap AppsRegistry::loadStoredAppProperties()
{
    auto* storage = CatalogueContext::current().storage();
    if (!storage)
        return {};
    const auto rows = storage->apps.load();
    if (!rows)
        return {};
    StoredAppPropertiesMap result;
    for (const auto& [id, properties] : *rows) {
        StoredAppProperties record;
        for (const auto& [name, value] : properties)
            take(record, name, value);
        result.emplace(id, std::move(record));
    }
    return result;
}

void AppsRegistry::clearAndDisable(App* app)
{
    app->reset_route_selection();
    Q_EMIT app->route_selection_method_changed(app->route_selection_method());
    restore(app, app->disable(), "disabled state");
}

bool AppsRegistry::applyStoredAppProperties(App* app, const StoredAppProperties& stored)
{
    restore(app, app->set_enable_overlay(stored.overlay), "overlay");
    restore(app, app->set_prefer_local_bridges(stored.prefer_local_bridges), "local-bridges preference");
    restore(app, app->set_prefer_ipv6_routes(stored.prefer_ipv6_routes), "IPv6 preference");
    if (stored.proxify_launcher)
        restore(app, app->set_proxify_launcher(*stored.proxify_launcher), "launcher switch");
    for (const auto& [name, value] : stored.further) {
        app->setProperty(name.toUtf8().constData(), value);
        Q_EMIT app->new_property_from_disk_created(name, value);
    }
    if (app->m_final_server_ids.empty())
        return true;
    restoreRouteChoice(app, stored);
    if (app->is_routes_configurable())
        restoreRouteCounts(app, stored);
    if (stored.enabled) {
        if (app->has_fs())
            restore(app, app->enable(), "enabled state");
        LOG(debug, makeFormat("App is enabled: %1% (%2%)") % app->m_name.toStdString() % app->m_id);
    }
    return true;
}

void AppsRegistry::restoreRouteChoice(App* app, const StoredAppProperties& stored)
{
    if (stored.community_server_id >= 1) {
        if (!app->change_community_server(static_cast<CommunityServerID>(stored.community_server_id))) {
            if (!stored.community_server_name.empty())
                Q_EMIT app_community_server_not_found(app, stored.community_server_name);
            clearAndDisable(app);
        }
        return;
    }
    if (stored.automatic_fs) {
        if (app->has_regions()) {
            const auto region = app->find_region(stored.automatic_fs_region_id);
            if (region)
                restore(app, app->switch_to_dynamic_fs_region(*region), "region");
            else
                LOG(error, makeFormat("Trying to set an unknown region: %1%") % stored.automatic_fs_region_id);
            if (!region && !stored.automatic_fs_region_name.empty())
                Q_EMIT app_region_not_found(app, stored.automatic_fs_region_name, std::string());
            return;
        }
        BREVANO_CONTINENT continent = 0;
        if (!stored.automatic_fs_continent.empty()) {
            continent = continentFromAlias(stored.automatic_fs_continent);
            if (continent)
                LOG(debug,
                    makeFormat("[App #%1%] Use automatic FS continent %2%") % app->m_id
                        % stored.automatic_fs_continent);
            else
                LOG(error,
                    makeFormat("[App #%1%] Cannot parse FS continent alias \"%2%\"") % app->m_id
                        % stored.automatic_fs_continent);
        }
        restore(app, app->switch_to_dynamic_fs_continent(continent), "continent");
        return;
    }
    restoreStaticFs(app, stored);
}

void AppsRegistry::restoreStaticFs(App* app, const StoredAppProperties& stored)
{
    std::shared_ptr<const FinalServer> candidate;
    if (!stored.fs_group.empty()) {
        for (const auto id : app->m_final_server_ids)
            if (const auto server = network_map ? network_map->finalServer(id) : nullptr;
                server && server->group == stored.fs_group) {
                candidate = server;
                break;
            }
        if (!candidate)
            LOG(warning, makeFormat("No FS-group \"%1%\" for app #%2%") % stored.fs_group % app->m_id);
    }
    if (!candidate && !stored.fs_alias.empty()) {
        candidate = network_map ? network_map->findFinalServer(stored.fs_alias) : nullptr;
        if (!candidate)
            LOG(warning, makeFormat("No FS \"%1%\" for app #%2%") % stored.fs_alias % app->m_id);
    }
    if (stored.enabled) {
        const auto& ids = app->m_final_server_ids;
        if (candidate && std::find(ids.begin(), ids.end(), candidate->id) == ids.end()) {
            Q_EMIT app_region_not_found(app, candidate->name.toStdString(), candidate->country_code);
            candidate.reset();
        } else if (!candidate && !stored.fs_name.empty() && !stored.fs_country.empty()) {
            Q_EMIT app_region_not_found(app, stored.fs_name, stored.fs_country);
        }
    }
    if (candidate)
        restore(app, app->switch_to_static_fs(candidate->id), "final server");
    else
        clearAndDisable(app);
}

void AppsRegistry::restoreRouteCounts(App* app, const StoredAppProperties& stored)
{
    int t = stored.tcp_connection__tcp_routes;
    int u = stored.tcp_connection__udp_routes;
    if (t != 0 || u != 0) {
        t = std::clamp(t, 1, 4);
        if (t + u > 4)
            u = 4 - t;
        if (!app->set_tcp_connection_routes(t, u))
            LOG(error,
                makeFormat("[App #%1%] Bad TCP-connection routes number in user preferences (%2%+%3%), use default")
                    % app->m_id % t % u);
    }
    t = stored.udp_connection__tcp_routes;
    u = stored.udp_connection__udp_routes;
    if (t != 0 || u != 0) {
        u = std::clamp(u, 1, 4);
        if (t + u > 4)
            t = 4 - u;
        if (!app->set_udp_connection_routes(t, u))
            LOG(error,
                makeFormat("[App #%1%] Bad UDP-connection routes number in user preferences (%2%+%3%), use default")
                    % app->m_id % t % u);
    }
}

void AppsRegistry::connectAppSignals(App* app)
{
    const auto id = app->m_id;
    app->set_keeper([this, id](const AppRowsChange& change) { return keepAppRows(id, change); });
}

bool AppsRegistry::keepAppRows(std::int32_t appId, const AppRowsChange& change)
{
    auto* storage = CatalogueContext::current().storage();
    // Nothing is stored without a store (no session): the change holds for this run.
    return !storage || storage->apps.apply(appId, change);
}

bool AppsRegistry::saveAppEnabled(std::int32_t appId, bool enabled)
{
    return keepAppRows(appId, AppRowsChange {}.put("enabled", enabled));
}
