// Community servers of the sign-in: parsed, handed to their apps and kept by id.
#include "catalogue/AppsRegistry.h"

#include "account/InitialData.h"
#include "app/log/Log.h"
#include "catalogue/App.h"
#include "catalogue/CommunityServer.h"

std::shared_ptr<CommunityServer> AppsRegistry::findCommunityServer(libbrevano::CommunityServerID id) const
{
    const auto it = community_servers.find(id);
    return it == community_servers.end() ? nullptr : it->second;
}

void AppsRegistry::loadCommunityServers(const InitialData& data)
{
    if (data.communityServers.isEmpty())
        return;
    LOG(debug, "[AppsRegistry] Loading community servers...");
    for (const auto& entry : data.communityServers) {
        if (!entry)
            continue;
        if (findCommunityServer(entry->id)) {
            LOG(warning, makeFormat("[AppsRegistry] Ignoring duplicate community server #%1%") % entry->id);
            continue;
        }
        auto* app = findApp(entry->app_id);
        if (!app) {
            LOG(warning,
                makeFormat("[AppsRegistry] Ignoring community server #%1% due to unknown app #%2%") % entry->id
                    % entry->app_id);
            continue;
        }
        LOG(debug,
            makeFormat("[AppsRegistry] Loading community server: #%1% (%2%) - app %3% (%4%)") % entry->id % entry->name
                % app->m_id % app->m_name.toStdString());
        ProxyRuleSet rules;
        try {
            rules = parseAppRules(app->m_id, QString::fromStdString(entry->rules), data.datacenters, data.ipGroups);
        } catch (const std::exception& e) {
            LOG(error, makeFormat("[AppsRegistry] Invalid community server %1% rules: %2%") % entry->id % e.what());
            continue;
        }
        auto server = std::make_shared<CommunityServer>(*entry);
        server->rule_list = rules.rule_list;
        app->add_community_server(server, rules, data.datacenters);
        community_servers.emplace(server->id, std::move(server));
    }
    LOG(debug, "[AppsRegistry] Loading community servers done");
}
