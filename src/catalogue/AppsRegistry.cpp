// The registry of the current login: loading, lookups, the Asia to Oceania migration.
#include "catalogue/AppsRegistry.h"

#include "account/InitialData.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/App.h"
#include "catalogue/CatalogueContext.h"
#include "catalogue/CommunityServer.h"

#include <QPointer>

#include <algorithm>

namespace {

QPointer<AppsRegistry> currentRegistry;

} // namespace

AppsRegistry::AppsRegistry(QObject* parent)
    : QObject(parent)
    , network_map(CatalogueContext::current().networkMap())
{
}

AppsRegistry::~AppsRegistry() = default;

AppsRegistry* AppsRegistry::current()
{
    return currentRegistry.data();
}

void AppsRegistry::setCurrent(AppsRegistry* registry)
{
    currentRegistry = registry;
}

void AppsRegistry::releaseCurrent()
{
    // Left as a child of the application object, every login would add one more registry with
    // all its apps and their signal connections.
    delete std::exchange(currentRegistry, nullptr).data();
}

App* AppsRegistry::findApp(std::int32_t key) const
{
    return apps.value(key, nullptr);
}

bool AppsRegistry::createTable()
{
    auto* storage = CatalogueContext::current().storage();
    if (!storage) {
        Q_EMIT error_occurred(QStringLiteral("Cannot create database scheme: no settings store"));
        return false;
    }
    QString error;
    const bool created = storage->apps.prepare(error);
    if (!created)
        Q_EMIT error_occurred(QStringLiteral("Cannot create database scheme: ") + error);
    return created;
}

void AppsRegistry::loadApps(AppFactory& factory, const InitialData& data, const StoredAppPropertiesMap& stored)
{
    LOG(debug, "[AppsRegistry] Loading applications...");
    if (!createTable())
        return;
    datacenters = factory.datacenters ? factory.datacenters : data.datacenters;
    ipGroups = data.ipGroups;
    auto& context = CatalogueContext::current();
    for (const auto& descriptor : data.apps) {
        if (context.loadingInterrupted()) {
            LOG(debug, "[AppsRegistry] Loading apps interrupted");
            return;
        }
        if (auto* app = createApp(factory, descriptor, this)) {
            apps.insert(app->m_id, app);
            if (!chrome_app && app->m_name == QLatin1String("Chrome"))
                chrome_app = app;
            continue;
        }
        const auto text = tr("Cannot construct application #%1 (%2)").arg(descriptor.id).arg(descriptor.name);
        LOG(error, text.toStdString());
        context.showError(tr("Apps registry error"), text);
    }
    addToolApps();
    LOG(debug, "[AppsRegistry] Done loading applications");
    loadCommunityServers(data);

    auto* storage = context.storage();
    const bool migrationDone = storage && storage->state.oceaniaMigrationDone.read().toBool();
    asia_continent_apps.clear();
    for (auto it = apps.cbegin(); it != apps.cend(); ++it) {
        App* app = it.value();
        // A tool app keeps the server the option names; it has no preferences of its own.
        if (isToolApp(app))
            continue;
        const auto found = stored.find(app->m_id);
        applyStoredAppProperties(app, found == stored.end() ? StoredAppProperties {} : found->second);
        connectAppSignals(app);
        if (!migrationDone && app->route_selection_method() == App::Automatic && !app->has_regions()
            && app->automatic_fs_continent() == BREVANO_CONTINENT_ASIA && !app->community_server()) {
            if (asia_continent_apps.empty())
                Q_EMIT app_asia_automatic_fs_continent();
            asia_continent_apps.push_back(app->m_id);
        }
    }
    // Not kept, the question is asked again at the next start: it changes nothing by itself.
    if (!migrationDone && storage && !storage->state.oceaniaMigrationDone.write(true))
        LOG(warning, "The Oceania question was not stored: it comes again at the next start");
}

void AppsRegistry::migrateAppsFromAsiaToOceania()
{
    if (asia_continent_apps.empty())
        return;
    LOG(info, "[AppsRegistry] Migrating semi-auto apps from Asia to Oceania");
    bool anyEnabled = false;
    for (const auto id : asia_continent_apps) {
        auto* app = findApp(id);
        if (!app)
            continue;
        LOG(info,
            makeFormat("[AppsRegistry] Migrating App #%1% (%2%) from Asia to Oceania") % app->m_id
                % app->m_name.toStdString());
        anyEnabled = anyEnabled || app->is_enabled();
        if (!app->switch_to_dynamic_fs_continent(BREVANO_CONTINENT_OCEANIA))
            LOG(error, makeFormat("[AppsRegistry] App #%1% stays in Asia: the store refused the move") % app->m_id);
    }
    if (anyEnabled)
        CatalogueContext::current().schedulePingForExplicitOptimization();
    asia_continent_apps.clear();
}

AppsData prepareAppsData(const InitialData& data)
{
    AppsData result;
    result.stored = AppsRegistry::loadStoredAppProperties();
    result.factory.datacenters = data.datacenters;
    for (const auto& descriptor : data.apps) {
        auto& entry = result.factory.rules_by_app[descriptor.id];
        try {
            entry.rules = parseAppRules(descriptor.id, descriptor.rules, data.datacenters, data.ipGroups);
            entry.rules_failed = false;
        } catch (const std::exception& e) {
            LOG(error, makeFormat("Error parsing app #%1% rules: %2%") % descriptor.id % e.what());
            entry.rules.reset();
            entry.rules_failed = true;
        }
    }
    return result;
}

std::shared_ptr<NetworkMap> networkMapOf(
    const InitialData& data, NetworkMap::RoutesQuery routes, NetworkMap::PingQuestions pings)
{
    std::vector<std::shared_ptr<const FinalServer>> servers;
    servers.reserve(std::size_t(data.finalServers.size()));
    for (const auto& entry : data.finalServers) {
        auto server = std::make_shared<FinalServer>();
        server->id = entry.id;
        server->name = entry.name;
        server->alias = entry.firstText;
        server->group = entry.secondText;
        server->country_code = entry.thirdText;
        server->continent = entry.continent;
        server->supports_ipv6 = (entry.flag & FinalServerIpv6Flag) != 0;
        // A later entry with the same id replaces the earlier one, as for bridges.
        const auto same = std::find_if(
            servers.begin(), servers.end(), [&](const auto& earlier) { return earlier->id == entry.id; });
        if (same != servers.end())
            *same = std::move(server);
        else
            servers.push_back(std::move(server));
    }
    NetworkMap::Bridges bridges;
    for (const auto& entry : data.bridgeServers) {
        try {
            // A later entry with the same id replaces the earlier one.
            bridges[entry.id] = std::make_shared<const BridgeServer>(entry.id, entry.name,
                libbrevano::IpAddressSlot { entry.ipv4.version, entry.ipv4.bytes },
                libbrevano::IpAddressSlot { entry.ipv6.version, entry.ipv6.bytes }, entry.firstPort, entry.secondPort,
                entry.text, entry.flag);
        } catch (const std::exception& e) {
            LOG(error, "Cannot parse BS #" + std::to_string(entry.id) + ": " + e.what());
        }
    }
    return std::make_shared<NetworkMap>(std::move(servers), std::move(routes), std::move(pings), std::move(bridges));
}

std::vector<QPointer<App>> AppsRegistry::applyDiscoveredApps(std::vector<scanner_helper::DiscoveredApp>& discovered)
{
    for (App* app : std::as_const(apps))
        app->m_discovered.reset();
    std::vector<QPointer<App>> found;
    found.reserve(discovered.size());
    for (auto& game : discovered) {
        App* app = findApp(game.id);
        if (!app)
            continue;
        app->m_discovered = std::move(game);
        found.emplace_back(app);
    }
    return found;
}
