// The network tools that the option "proxify-tools" boosts as if they were games.
#include "catalogue/AppsRegistry.h"

#include "account/InitialData.h"
#include "app/log/Log.h"
#include "catalogue/App.h"
#include "catalogue/CatalogueContext.h"
#include "routes/network/NetworkMap.h"

#include <array>
#include <utility>

namespace {

const std::array<std::pair<const char*, const char*>, 6> tools { {
    { "iperf", "iperf.exe" },
    { "iperf3", "iperf3.exe" },
    { "curl", "curl.exe" },
    { "dig", "dig.exe" },
    { "UDPping", "udpping.exe" },
    { "Brevano rpm", "brevano-rpm.exe" },
} };

// Every connection of the tool's executable goes through the relays.
const QString rulesOpening = QStringLiteral("proxify {\n  file: ");

} // namespace

void AppsRegistry::addToolApps()
{
    const auto option = CatalogueContext::current().proxifyTools();
    if (option.empty())
        return;
    std::shared_ptr<const FinalServer> server;
    if (network_map)
        for (const auto& candidate : network_map->finalServers())
            if (candidate && candidate->name.toStdString() == option) {
                server = candidate;
                break;
            }
    if (!server) {
        LOG(warning, "Could not find FS: " + option);
        return;
    }
    for (const auto& [name, executable] : tools)
        addToolApp(name, QString::fromLatin1(executable), server->id);
}

void AppsRegistry::addToolApp(const std::string& name, const QString& executable, std::int32_t finalServerId)
{
    // A tool app takes a key no app of the service uses as its own id, and parses its own rules:
    // sharing another app's id would mix the two apps' stored preferences.
    while (apps.contains(next_tool_app_key))
        ++next_tool_app_key;
    AppDescriptor descriptor;
    descriptor.id = next_tool_app_key;
    descriptor.name = QString::fromStdString(name);
    descriptor.finalServerIds = { finalServerId };
    descriptor.rules = rulesOpening + executable + QStringLiteral("; }");
    AppFactory factory;
    factory.datacenters = datacenters;
    try {
        factory.rules_by_app[descriptor.id].rules
            = parseAppRules(descriptor.id, descriptor.rules, datacenters, ipGroups);
    } catch (const std::exception& e) {
        LOG(error, makeFormat("Error parsing app #%1% rules: %2%") % descriptor.id % e.what());
        return;
    }
    auto* app = createApp(factory, descriptor, this);
    if (!app)
        return;
    // A tool app has no keeper, so only the app itself could refuse, and it logs why.
    if (!app->switch_to_static_fs(finalServerId) || !app->enable())
        LOG(error, makeFormat("[AppsRegistry] Tool app %1% is not routed") % name);
    apps.insert(next_tool_app_key++, app);
}

bool AppsRegistry::isToolApp(const App* app) const
{
    return app->m_id >= toolAppFirstKey && app->m_id < next_tool_app_key && apps.value(app->m_id) == app
        && !app->m_service_entry;
}
