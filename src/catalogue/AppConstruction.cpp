// Building an app from its sign-in descriptor.
#include "catalogue/App.h"

#include "account/InitialData.h"
#include "app/log/Log.h"
#include "catalogue/CatalogueContext.h"
#include "routes/network/NetworkMap.h"

#include <QTimer>

#include <fmt/format.h>

#include <algorithm>

namespace {

// Whether "Ping for games" can measure the datacenter: it names an address and a protocol to
// probe it with.
bool isPingableServer(const Datacenter& datacenter)
{
    return datacenter.latencyAddress != 0 && datacenter.latencyProtocol != 0;
}

bool hasDatacenter(const std::vector<std::shared_ptr<Datacenter>>& list, libbrevano::DatacenterID id)
{
    return std::any_of(list.begin(), list.end(), [id](const auto& d) { return d && d->id == id; });
}

std::shared_ptr<Datacenter> lookUp(const DatacenterTable* table, std::uint32_t id)
{
    if (!table)
        return nullptr;
    const auto it = table->find(id);
    return it == table->end() ? nullptr : it->second;
}

} // namespace

App::App(const AppDescriptor& descriptor, std::shared_ptr<const DatacenterTable> datacenters,
    std::optional<ProxyRuleSet> rules, QObject* parent, Timing timing)
    : QObject(parent)
    , m_service_entry(descriptor.record)
    , m_id(descriptor.id)
    , m_name(descriptor.name)
    , m_tags(descriptor.tags)
    , m_category(descriptor.category)
    , m_timing(timing)
{
    if (m_service_entry) {
        m_capabilities = (m_service_entry->routes_configurable ? RoutesConfigurable : 0)
            | (m_service_entry->supports_tcp ? SupportsTcp : 0) | (m_service_entry->supports_udp ? SupportsUdp : 0);
    }
    m_final_server_ids = descriptor.finalServerIds;
    for (const auto& region : descriptor.regions)
        for (const auto id : region.finalServerIds)
            if (std::find(m_final_server_ids.begin(), m_final_server_ids.end(), id) == m_final_server_ids.end())
                m_final_server_ids.push_back(id);
    compute_ipv6_support();
    m_created_at = static_cast<std::uint32_t>(descriptor.createdAt);
    m_quality_measurement_enabled = descriptor.hasQualityRules;
    m_quality_measurement_rules = descriptor.qualityRules;
    m_session_timer = new QTimer(this);

    for (auto signal : { &App::enabled, &App::disabled, &App::reset_done })
        connect(this, signal, this, &App::update_background_ping_filter);
    connect(this, &App::switched_to_static_fs, this, &App::update_background_ping_filter);
    connect(this, &App::switched_to_dynamic_fs_continent, this, &App::update_background_ping_filter);
    connect(this, &App::switched_to_dynamic_fs_region, this, &App::update_background_ping_filter);
    connect(this, &App::changed_community_server, this, &App::update_background_ping_filter);

    m_datacenters = descriptor.datacenters;
    build_regions(descriptor, datacenters.get());
    build_game_ping_regions(descriptor, datacenters.get());
    if (rules)
        take_rules(std::move(*rules));

    m_session_timer->setSingleShot(true);
    connect(m_session_timer, &QTimer::timeout, this, &App::stop_session);
    m_session_record_timer = new QTimer(this);
    // A paused session's record was kept at the pause and does not change meanwhile.
    connect(m_session_record_timer, &QTimer::timeout, this, [this] {
        if (m_session_running)
            keep_session_record();
    });
    m_constructing = false;
}

App::~App() = default;

void App::build_regions(const AppDescriptor& descriptor, const DatacenterTable* datacenters)
{
    if (descriptor.regions.empty())
        return;
    const auto map = network_map();
    std::vector<std::shared_ptr<Region>> regions;
    for (const auto& entry : descriptor.regions) {
        auto region = std::make_shared<Region>();
        region->id = entry.id;
        region->name = entry.name;
        region->continent = entry.flag;
        for (const auto id : entry.datacenterIds) {
            auto datacenter = lookUp(datacenters, static_cast<std::uint32_t>(id));
            if (!datacenter) {
                LOG(error, makeFormat("[App] Datacenter not found: %1%") % id);
                continue;
            }
            region->datacenters.push_back(datacenter);
            if (!hasDatacenter(m_datacenters, datacenter->id))
                m_datacenters.push_back(datacenter);
        }
        if (map)
            for (const auto id : entry.finalServerIds)
                if (auto server = map->finalServer(id))
                    region->final_servers.push_back(std::move(server));
        regions.push_back(std::move(region));
    }
    m_regions = std::move(regions);
    m_has_regions = !m_regions.empty();
}

void App::build_game_ping_regions(const AppDescriptor& descriptor, const DatacenterTable* datacenters)
{
    if (descriptor.pingForGamesRegions.empty()) {
        m_game_ping_capable = std::any_of(
            m_datacenters.begin(), m_datacenters.end(), [](const auto& d) { return d && isPingableServer(*d); });
        return;
    }
    for (const auto& entry : descriptor.pingForGamesRegions) {
        auto region = std::make_shared<Region>();
        // The service's 0 (or a missing id) is no particular region: it cannot be asked for.
        if (entry.id != 0)
            region->id = entry.id;
        region->name = entry.name;
        region->continent = entry.continent;
        bool pingable = false;
        for (const auto id : entry.datacenterIds) {
            auto datacenter = lookUp(datacenters, static_cast<std::uint32_t>(id));
            if (!datacenter) {
                LOG(error, fmt::format("[App #{}] Datacenter #{} not found", m_id, id));
                continue;
            }
            pingable = pingable || isPingableServer(*datacenter);
            region->datacenters.push_back(std::move(datacenter));
        }
        if (pingable)
            m_game_ping_regions.push_back(std::move(region));
    }
    m_game_ping_capable = !m_game_ping_regions.empty();
}

void App::compute_ipv6_support()
{
    m_any_fs_supports_ipv6 = false;
    const auto map = network_map();
    if (!map)
        return;
    for (const auto id : m_final_server_ids)
        if (const auto server = map->finalServer(id); server && server->supports_ipv6) {
            m_any_fs_supports_ipv6 = true;
            return;
        }
}

std::shared_ptr<const NetworkMap> App::network_map() const
{
    return CatalogueContext::current().networkMap();
}
