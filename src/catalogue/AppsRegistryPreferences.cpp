// The table "apps" of storage.db: one row per app and property, read once per login, applied to
// the freshly built apps and written on every change.
#include "catalogue/AppsRegistry.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/CatalogueContext.h"
#include "routes/network/NetworkMap.h"

#include <QSqlError>
#include <QSqlQuery>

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

// Keys of each route choice: switching to one choice erases the keys of the others, so the
// stored rows name one choice only and a restart restores the choice last made.
const std::initializer_list<const char*> staticKeys { "fs_group", "fs_alias", "fs_name", "fs_country" };
const std::initializer_list<const char*> regionKeys { "automatic_fs_region_id", "automatic_fs_region_name" };
const std::initializer_list<const char*> communityKeys { "community_server_id", "community_server_name" };

} // namespace

StoredAppPropertiesMap AppsRegistry::loadStoredAppProperties()
{
    auto* storage = CatalogueContext::current().storage();
    if (!storage)
        return {};
    std::vector<std::int32_t> ids;
    const bool listed = storage->withDatabase([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT id FROM apps")))
            return false;
        while (query.next()) {
            const auto id = query.value(0).toInt();
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
        return true;
    });
    if (!listed) {
        LOG(error, "Cannot retrieve app IDs from database");
        return {};
    }
    StoredAppPropertiesMap result;
    for (const auto id : ids) {
        StoredAppProperties record;
        const bool read = storage->withDatabase([&](QSqlDatabase& db) {
            QSqlQuery query(db);
            if (!query.exec(
                    QStringLiteral("SELECT property_name, property_value FROM apps WHERE id=") + QString::number(id)))
                return false;
            while (query.next())
                take(record, query.value(0).toString(), query.value(1));
            return true;
        });
        if (!read) {
            LOG(error, makeFormat("Cannot request local settings for app %1%") % id);
            return {};
        }
        result.emplace(id, std::move(record));
    }
    return result;
}

void AppsRegistry::clearAndDisable(App* app)
{
    app->reset_route_selection();
    Q_EMIT app->route_selection_method_changed(app->route_selection_method());
    app->disable();
}

bool AppsRegistry::applyStoredAppProperties(App* app, const StoredAppProperties& stored)
{
    app->set_enable_overlay(stored.overlay);
    app->set_prefer_local_bridges(stored.prefer_local_bridges);
    app->set_prefer_ipv6_routes(stored.prefer_ipv6_routes);
    if (stored.proxify_launcher)
        app->set_proxify_launcher(*stored.proxify_launcher);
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
            app->enable();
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
                app->switch_to_dynamic_fs_region(*region);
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
        app->switch_to_dynamic_fs_continent(continent);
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
        app->switch_to_static_fs(candidate->id);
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
    connect(app, &App::enabled, this, [this, id] { saveAppProperty(id, "enabled", true); });
    connect(app, &App::disabled, this, [this, id] { saveAppProperty(id, "enabled", false); });
    connect(app, &App::tcp_routes_for_tcp_connection_changed, this,
        [this, id](int n) { saveAppProperty(id, "tcp_connection__tcp_routes", n); });
    connect(app, &App::udp_routes_for_tcp_connection_changed, this,
        [this, id](int n) { saveAppProperty(id, "tcp_connection__udp_routes", n); });
    connect(app, &App::tcp_routes_for_udp_connection_changed, this,
        [this, id](int n) { saveAppProperty(id, "udp_connection__tcp_routes", n); });
    connect(app, &App::udp_routes_for_udp_connection_changed, this,
        [this, id](int n) { saveAppProperty(id, "udp_connection__udp_routes", n); });
    connect(
        app, &App::icmp_bridges_number_changed, this, [this, id](int n) { saveAppProperty(id, "icmp_bridges", n); });
    connect(app, &App::prefer_local_bridges_changed, this,
        [this, id](bool v) { saveAppProperty(id, "prefer_local_bridges", v); });
    connect(app, &App::prefer_ipv6_routes_changed, this,
        [this, id](bool v) { saveAppProperty(id, "prefer_ipv6_routes", v); });
    connect(
        app, &App::proxify_launcher_changed, this, [this, id](bool v) { saveAppProperty(id, "proxify_launcher", v); });
    connect(app, &App::switched_to_static_fs, this, [this, id](FS_ID fs) {
        saveAppProperty(id, "automatic_fs", false);
        eraseAppProperties(id, communityKeys);
        eraseAppProperties(id, regionKeys);
        eraseAppProperties(id, { "automatic_fs_continent" });
        const auto server = network_map ? network_map->finalServer(fs) : nullptr;
        if (!server) {
            // Rows of the earlier server would bring it back at the next login.
            eraseAppProperties(id, staticKeys);
            return;
        }
        saveAppProperty(id, "fs_group", QString::fromStdString(server->group));
        saveAppProperty(id, "fs_alias", QString::fromStdString(server->alias));
        saveAppProperty(id, "fs_name", server->name);
        saveAppProperty(id, "fs_country", QString::fromStdString(server->country_code));
    });
    connect(app, &App::switched_to_dynamic_fs_continent, this, [this, id](BREVANO_CONTINENT continent) {
        saveAppProperty(id, "automatic_fs", true);
        saveAppProperty(id, "automatic_fs_continent", QString::fromStdString(continentToAlias(continent)));
        eraseAppProperties(id, communityKeys);
        eraseAppProperties(id, regionKeys);
        eraseAppProperties(id, staticKeys);
    });
    connect(app, &App::switched_to_dynamic_fs_region, this, [this, id](const Region& region) {
        saveAppProperty(id, "automatic_fs", true);
        saveAppProperty(id, "automatic_fs_region_id", static_cast<unsigned>(region.id.value_or(0)));
        saveAppProperty(id, "automatic_fs_region_name", region.name);
        eraseAppProperties(id, communityKeys);
        eraseAppProperties(id, staticKeys);
        eraseAppProperties(id, { "automatic_fs_continent" });
    });
    connect(app, &App::changed_community_server, this, [this, id](CommunityServerID cs, const std::string& name) {
        saveAppProperty(id, "community_server_id", cs);
        saveAppProperty(id, "community_server_name", QString::fromStdString(name));
        if (cs == 0)
            return;
        // A community server is an automatic choice over the whole world: clearing it later
        // returns there, not to an older fixed server or region.
        saveAppProperty(id, "automatic_fs", true);
        saveAppProperty(id, "automatic_fs_continent", QString());
        eraseAppProperties(id, regionKeys);
        eraseAppProperties(id, staticKeys);
    });
    connect(app, &App::enable_overlay_changed, this, [this, id](bool v) { saveAppProperty(id, "overlay", v); });
    connect(app, &App::reset_done, this, [this, id] { resetAppProperties(id); });
}

void AppsRegistry::saveAppProperty(std::int32_t appId, const char* key, const QVariant& value)
{
    auto* storage = CatalogueContext::current().storage();
    if (!storage)
        return;
    const auto name = QString::fromLatin1(key);
    QString error;
    const bool saved = storage->withDatabase([&](QSqlDatabase& db) {
        QSqlQuery update(db);
        update.prepare(QStringLiteral("UPDATE apps SET property_value=? WHERE id=? and property_name=?"));
        update.addBindValue(value);
        update.addBindValue(int(appId));
        update.addBindValue(name);
        if (!update.exec()) {
            error = db.lastError().text();
            return false;
        }
        if (update.numRowsAffected() > 0)
            return true;
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO apps (property_value, id, property_name) VALUES (?, ?, ?)"));
        insert.addBindValue(value);
        insert.addBindValue(int(appId));
        insert.addBindValue(name);
        if (insert.exec())
            return true;
        error = db.lastError().text();
        return false;
    });
    if (!saved)
        LOG(error, "Cannot save application due to internal database error: " + error.toStdString());
}

void AppsRegistry::saveAppEnabled(std::int32_t appId, bool enabled)
{
    saveAppProperty(appId, "enabled", enabled);
}

void AppsRegistry::resetAppProperties(std::int32_t appId)
{
    auto* storage = CatalogueContext::current().storage();
    if (!storage)
        return;
    QString error;
    const bool erased = storage->withDatabase([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM apps WHERE id=?"));
        query.addBindValue(int(appId));
        if (query.exec())
            return true;
        error = db.lastError().text();
        return false;
    });
    if (!erased)
        LOG(error, "Cannot reset application due to internal database error: " + error.toStdString());
}

void AppsRegistry::eraseAppProperties(std::int32_t appId, std::initializer_list<const char*> keys)
{
    auto* storage = CatalogueContext::current().storage();
    if (!storage)
        return;
    QString error;
    const bool erased = storage->withDatabase([&](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("DELETE FROM apps WHERE id=? and property_name=?"));
        for (const auto* key : keys) {
            query.bindValue(0, int(appId));
            query.bindValue(1, QString::fromLatin1(key));
            if (!query.exec()) {
                error = db.lastError().text();
                return false;
            }
        }
        return true;
    });
    if (!erased)
        LOG(error, "Cannot save application due to internal database error: " + error.toStdString());
}
