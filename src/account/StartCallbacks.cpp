#include "account/StartCallbacks.h"

#include "account/AccountContext.h"
#include "app/core/PostToMainThread.h"
#include "app/log/Log.h"

#include <fmt/format.h>

#include <QCoreApplication>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace {

using Context = LoginController::InitialDataWithThis;

// The attempt's context when it has its data; null (after the log line) otherwise.
Context* contextOf(BREVANO_USER_DATA user, const char* missing = "Context (initial data) is not defined")
{
    auto* context = static_cast<Context*>(user);
    if (!context || !context->data) {
        LOG(error, missing);
        return nullptr;
    }
    return context;
}

void logFailure(const char* text, const std::exception& e)
{
    LOG(error, makeFormat(text) % e.what());
}

std::string bytesOf(const libbrevano::Text& text)
{
    return std::string(text.view());
}

// Debug lines of one quality rule's ranges; the valid ones are returned.
std::vector<std::pair<std::uint32_t, std::uint32_t>> checkedRanges(
    const AppDescriptor& app, std::int32_t protocol, const std::vector<libbrevano::PortRangeRecord>& ranges)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> valid;
    valid.reserve(ranges.size());
    auto printed = [](const std::optional<std::uint32_t>& v) { return v ? std::to_string(*v) : std::string("null"); };
    for (const auto& range : ranges) {
        const auto first = range.first ? range.first : range.last;
        const auto last = range.last ? range.last : range.first;
        if (first && last && *last != 0 && *last >= *first) {
            valid.emplace_back(*first, *last);
            LOG(debug,
                makeFormat("[QualityMeasurement]   port range: %1% %2%-%3%") % (protocol == 0 ? "TCP" : "UDP") % *first
                    % *last);
        } else {
            LOG(error,
                makeFormat(
                    "[QualityMeasurement] App #%1% (%2%) misconfiguration: invalid port range - first=%3%,last=%4%")
                    % app.id % app.name.toStdString() % printed(range.first) % printed(range.last));
        }
    }
    return valid;
}

AppDescriptor convertApp(const libbrevano::AppRecord& record, std::shared_ptr<const libbrevano::AppRecord> owner,
    const std::shared_ptr<Datacenters>& datacenters)
{
    AppDescriptor app;
    app.record = std::move(owner);
    app.id = record.id;
    app.tags = QString::fromStdString(record.tags);
    app.name = QString::fromStdString(record.name);
    app.category = QString::fromStdString(record.category);
    app.firstExtraText = QString::fromStdString(record.icon_url);
    app.secondExtraText = QString::fromStdString(record.icon_hash);
    app.finalServerIds.reserve(record.final_server_ids.size());
    for (const auto id : record.final_server_ids)
        app.finalServerIds.push_back(id);
    if (!datacenters) {
        LOG(error, "Assetion failed: Datacenters are not defined");
        return app;
    }
    app.datacenters.reserve(record.datacenter_ids.size());
    for (const auto id : record.datacenter_ids) {
        if (const auto it = datacenters->find(id); it != datacenters->end())
            app.datacenters.push_back(it->second);
        else
            LOG(error, makeFormat("[App #%1%] Datacenter #%2% not found") % app.id % id);
    }
    app.regions.reserve(record.regions.size());
    for (const auto& r : record.regions)
        app.regions.push_back(
            RegionDescriptor { r.id, QString::fromStdString(r.name), r.flag, r.final_server_ids, r.datacenter_ids });
    app.rules = QString::fromStdString(record.rules);
    app.createdAt = record.created_at;
    app.hasQualityRules = record.has_quality_rules;
    if (!app.hasQualityRules)
        return app;
    LOG(debug, makeFormat("[QualityMeasurement] Rules for app #%1% (%2%)") % app.id % app.name.toStdString());
    for (const auto& rule : record.quality_rules) {
        if (!rule.protocol) {
            LOG(debug, "[QualityMeasurement] Protocol is undefined, skipping");
            continue;
        }
        app.qualityRules.push_back(
            QualityMeasurementRule { *rule.protocol, checkedRanges(app, *rule.protocol, rule.port_ranges) });
    }
    return app;
}

} // namespace

LoginController::AttemptEnd::~AttemptEnd()
{
    if (disarmed.load())
        return;
    // Whatever thread lets the attempt go, the controller hears of it on its own.
    postToMainThread(QCoreApplication::instance(), [controller = controller] {
        if (controller)
            controller->failAttempt(InternalError, QStringLiteral("The client runtime stopped during the sign-in"));
    });
}

void installStartCallbacks(libbrevano::StartupOptions& options, LoginController::InitialDataWithThis* context)
{
    options.on_webservices_pinged = &LoginController::on_webservices_pinged;
    options.on_remote_pings_received = &on_libbrevano_remote_pings_received;
    options.on_datacenter_latencies_received = &on_libbrevano_datacenter_latencies_received;
    auto& c = options.callbacks;
    c.on_public_key_received = &LoginController::on_libbrevano_public_key_received;
    c.on_encrypted_password_generated = &LoginController::on_libbrevano_encrypted_password_generated;
    c.on_authentication_response_received = &on_libbrevano_authentication_response_received;
    c.on_city_received = &on_libbrevano_city_received;
    c.on_bridge_server_received = &on_libbrevano_bridge_server_received;
    c.on_final_server_received = &on_libbrevano_final_server_received;
    c.on_datacenter_received = &on_libbrevano_datacenter_received;
    c.on_datacenter_bridges_received = &on_libbrevano_datacenter_bridges_received;
    c.on_ip_groups_received = &on_libbrevano_ip_groups_received;
    c.on_app_received = &on_libbrevano_app_received;
    c.on_community_server_received = &on_libbrevano_community_server_received;
    options.userData = context;
}

void on_libbrevano_remote_pings_received(std::shared_ptr<libbrevano::RemotePings> pings)
{
    if (!pings)
        return;
    const auto datacenters = AccountContext::current().currentDatacenters();
    // Refused with an exception while the library writes the list.
    const auto entries = pings->entries.borrow();
    if (!datacenters)
        return;
    for (const auto& entry : *entries)
        if (const auto it = datacenters->find(entry.datacenter_id); it != datacenters->end())
            it->second->setRemotePings(entry.pings);
}

void on_libbrevano_datacenter_latencies_received(std::shared_ptr<libbrevano::DatacenterLatencies> latencies)
{
    if (!latencies)
        return;
    const auto datacenters = AccountContext::current().currentDatacenters();
    // Refused with an exception while the library writes the list.
    const auto entries = latencies->entries.borrow();
    if (!datacenters)
        return;
    for (const auto& entry : *entries) {
        const auto it = datacenters->find(entry.datacenter_id);
        if (it == datacenters->end())
            continue;
        Datacenter::Latencies table(entry.latencies.begin(), entry.latencies.end());
        std::stable_sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        table.erase(
            std::unique(table.begin(), table.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
            table.end());
        it->second->setLatencies(std::move(table));
    }
}

void on_libbrevano_authentication_response_received(
    const libbrevano::AuthenticationResponse& reply, BREVANO_USER_DATA user)
{
    auto* context = contextOf(user);
    if (!context)
        return;
    try {
        toAccountInfo(*context->data, reply);
    } catch (const std::exception& e) {
        logFailure("Cannot handle authentication response: %1%", e);
    }
}

void on_libbrevano_city_received(const libbrevano::CityRecord& record, BREVANO_USER_DATA user)
{
    auto* context = contextOf(user, "Context (initial data) is not defined for city");
    if (!context)
        return;
    try {
        context->data->cities.try_emplace(
            record.id, CityData { record.id, textOf(record.name), textOf(record.second_text), record.continent });
    } catch (const std::exception& e) {
        logFailure("Cannot process received city: %1%", e);
    }
}

void on_libbrevano_bridge_server_received(const libbrevano::BridgeServerRecord& record, BREVANO_USER_DATA user)
{
    auto* context = contextOf(user);
    if (!context)
        return;
    try {
        BridgeServerData bridge;
        bridge.id = record.id;
        bridge.name = textOf(record.name);
        bridge.ipv4 = IpAddressSlot { record.ipv4.version, record.ipv4.bytes };
        bridge.ipv6 = IpAddressSlot { record.ipv6.version, record.ipv6.bytes };
        bridge.firstPort = record.first_port;
        bridge.secondPort = record.second_port;
        if (const auto text = bytesOf(record.text); !text.empty())
            bridge.text = text;
        bridge.flag = record.flag;
        auto& list = context->data->bridgeServers;
        if (list.isEmpty())
            list.reserve(800);
        list.append(std::move(bridge));
    } catch (const std::exception& e) {
        logFailure("Cannot process received bridge server: %1%", e);
    }
}

void on_libbrevano_final_server_received(const libbrevano::FinalServerRecord& record, BREVANO_USER_DATA user)
{
    auto* context = contextOf(user);
    if (!context)
        return;
    try {
        FinalServerData server;
        server.id = record.id;
        server.name = textOf(record.name);
        server.firstText = bytesOf(record.alias);
        server.secondText = bytesOf(record.group);
        server.thirdText = bytesOf(record.country_code);
        server.continent = record.continent;
        server.flag = record.flag;
        auto& list = context->data->finalServers;
        if (list.isEmpty())
            list.reserve(300);
        list.append(std::move(server));
    } catch (const std::exception& e) {
        logFailure("Cannot process received final server: %1%", e);
    }
}

void on_libbrevano_datacenter_received(const libbrevano::DatacenterRecord& record, BREVANO_USER_DATA user)
{
    auto* context = contextOf(user);
    if (!context || !context->data->datacenters) {
        if (context)
            LOG(error, "Context (initial data) is not defined");
        return;
    }
    try {
        auto& data = *context->data;
        // A published map is read by other threads: a late record goes into a copy.
        if (context->datacentersPublished) {
            data.datacenters = std::make_shared<Datacenters>(*data.datacenters);
            context->datacentersPublished = false;
        }
        insertDatacenter(*data.datacenters, record);
    } catch (const std::exception& e) {
        logFailure("Cannot process received datacenter: %1%", e);
    }
}

void on_libbrevano_datacenter_bridges_received(const libbrevano::DatacenterBridgesMap& bridges, BREVANO_USER_DATA user)
{
    auto* context = contextOf(user);
    if (!context || !context->data->datacenters) {
        if (context)
            LOG(error, "Context (initial data) is not defined");
        return;
    }
    const auto& datacenters = context->data->datacenters;
    for (const auto& [id, datacenter] : *datacenters)
        if (const auto it = bridges.find(id); it != bridges.end())
            datacenter->setBridgeServerIds(it->second.bridge_ids);
    context->datacentersPublished = true;
    AccountContext::current().setCurrentDatacenters(datacenters);
}

void on_libbrevano_ip_groups_received(const libbrevano::IpGroups& groups, BREVANO_USER_DATA user)
{
    auto* context = contextOf(user, "Context (initial data) is not defined (for IpGroups)");
    if (!context)
        return;
    if (!groups.empty())
        LOG(debug, makeFormat("Received %1% IpGroups") % groups.size());
    auto copy = std::make_shared<IpGroupMap>(groups);
    context->data->ipGroups = copy;
    AccountContext::current().setCurrentIpGroups(std::move(copy));
}

void on_libbrevano_app_received(std::shared_ptr<const libbrevano::AppRecord> record, BREVANO_USER_DATA user)
{
    auto* context = contextOf(user);
    if (context && !context->initiator) {
        LOG(error, "Context (initial data) is not defined");
        return;
    }
    if (!context)
        return;
    try {
        if (!record)
            throw std::invalid_argument("the app record is missing");
        auto app = convertApp(*record, record, context->data->datacenters);
        auto& apps = context->data->apps;
        if (apps.isEmpty())
            apps.reserve(1500);
        apps.append(std::move(app));
    } catch (const std::exception& e) {
        logFailure("Cannot process received application: %1%", e);
    }
}

void on_libbrevano_community_server_received(
    std::shared_ptr<const libbrevano::CommunityServerEntry> server, BREVANO_USER_DATA user)
{
    auto* context = contextOf(user);
    if (!context)
        return;
    if (!server) {
        LOG(error, "Cannot process received community server: the record is missing");
        return;
    }
    context->data->communityServers.append(std::move(server));
}

void postStartCompletion(libbrevano::Error error, std::shared_ptr<LoginController::InitialDataWithThis> context)
{
    try {
        if (!context || !context->data) {
            LOG(error, "Context (initial data) is not defined");
            return;
        }
        if (!context->initiator) {
            LOG(error, "Initiator of the start does not exist");
            return;
        }
        LOG(debug, "Post start completion to the GUI thread...");
        if (context->end)
            context->end->disarm();
        postToMainThread(QCoreApplication::instance(),
            [initiator = context->initiator, error = std::move(error), data = context->data]() mutable {
                if (initiator)
                    initiator->onClientBaseStartedUi(std::move(error), std::move(data));
            });
    } catch (const std::exception& e) {
        logFailure("Cannot handle start completion: %1%", e);
    }
}
