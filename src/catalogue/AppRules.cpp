// How an app takes in its proxy rules, its CDN redirections and its community servers.
#include "catalogue/App.h"

#include "app/log/Log.h"
#include "catalogue/CatalogueContext.h"
#include "diagnostics/dns/DomainNameServer.h"
#include "proxy/dns/GameRedirector.h"
#include "routes/network/NetworkMap.h"

#include <algorithm>

void App::take_rules(ProxyRuleSet&& rules)
{
    m_rule_list = rules.rule_list;
    m_file_patterns = std::move(rules.file_patterns);
    m_logs_connections = rules.logs_connections;
    m_dns_redirections = std::move(rules.dns_redirections);
    m_domain_groups.clear();
    const auto server = CatalogueContext::current().domainNameServer();
    for (const auto& domainTemplate : rules.domain_templates) {
        auto group = server ? server->compile_domain_template(domainTemplate) : nullptr;
        if (!group)
            LOG(error, makeFormat("[App #%1%] Async sniff error for %2%") % m_id % domainTemplate);
        m_domain_groups[domainTemplate] = std::move(group);
    }
    if (m_constructing && rules.default_rule)
        apply_default_route_counts(*rules.default_rule);
    m_default_rule = std::move(rules.default_rule);
    if (rules.semi_automatic_fs) {
        // The rules language states only that the choice is semi-automatic, not a continent: an
        // app with regions groups them by continent; one without follows the account's continent.
        if (m_has_regions)
            m_group_regions_by_continent = true;
        else
            m_semi_automatic_fs = *rules.semi_automatic_fs;
    }
    m_launcher_supported = rules.launcher_defined;
    m_launcher_default = rules.launcher_value;
    if (m_constructing) {
        m_launcher_user = rules.launcher_value;
        m_launcher_use_default = true;
    }
}

void App::collect_cdn_rules(const std::shared_ptr<DomainNameServer>& server)
{
    if (!m_rule_list)
        return;
    m_cdn_redirectors.clear();
    for (const auto& rule : *m_rule_list) {
        if (rule->kind != ProxyRule::Redirect || !rule->cdn || !rule->redirect)
            continue;
        auto redirector
            = std::make_shared<GameRedirector>(m_name.toStdString(), rule->redirect->first, rule->redirect->second);
        connect(this, &App::enabled, this, [redirector, server] { redirector->set_redirections(server); });
        connect(this, &App::disabled, this, [redirector] { redirector->invalidate(); });
        if (is_enabled())
            redirector->set_redirections(server);
        m_cdn_redirectors.push_back(std::move(redirector));
    }
}

std::shared_ptr<domain_name_server::SniffedRecord> App::find_ip_group(const std::string& domainTemplate) const
{
    const auto it = m_domain_groups.find(domainTemplate);
    return it == m_domain_groups.end() ? nullptr : it->second;
}

void App::add_community_server(const std::shared_ptr<CommunityServer>& server, const ProxyRuleSet& rules,
    const std::shared_ptr<const DatacenterTable>& datacenters)
{
    server->app = this;
    m_community_servers.push_back(server);
    m_file_patterns.insert(rules.file_patterns.begin(), rules.file_patterns.end());
    const auto dns = CatalogueContext::current().domainNameServer();
    for (const auto& domainTemplate : rules.domain_templates) {
        auto& group = m_domain_groups[domainTemplate];
        if (!group && dns)
            group = dns->compile_domain_template(domainTemplate);
        if (!group)
            LOG(error,
                makeFormat("[App #%1% - CS #%2%] Async sniff error for %3%") % m_id % server->id % domainTemplate);
    }
    const auto map = network_map();
    {
        std::lock_guard guard(m_route_lock);
        for (const auto& entry : server->final_servers) {
            if (!entry
                || std::find(m_final_server_ids.begin(), m_final_server_ids.end(), entry->id)
                    != m_final_server_ids.end())
                continue;
            m_final_server_ids.push_back(entry->id);
            if (!m_any_fs_supports_ipv6 && map)
                if (const auto fs = map->finalServer(entry->id); fs && fs->supports_ipv6)
                    m_any_fs_supports_ipv6 = true;
        }
    }
    std::vector<libbrevano::DatacenterID> met;
    for (const auto& entry : server->servers_b) {
        if (!entry)
            continue;
        const auto id = entry->id;
        const bool known
            = std::any_of(m_datacenters.begin(), m_datacenters.end(), [id](const auto& d) { return d->id == id; })
            || std::find(met.begin(), met.end(), id) != met.end();
        met.push_back(id);
        if (known)
            continue;
        const auto it = datacenters ? datacenters->find(id) : DatacenterTable::const_iterator {};
        if (datacenters && it != datacenters->end())
            m_datacenters.push_back(it->second);
        else
            LOG(error, makeFormat("[App] Datacenter not found: %1%") % id);
    }
}
