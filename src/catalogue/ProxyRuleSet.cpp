#include "catalogue/ProxyRuleSet.h"

#include "app/log/Log.h"
#include "catalogue/CatalogueContext.h"
#include "proxy/rules/ProxyRulesParser.h"

#include <arpa/inet.h>

#include <algorithm>
#include <stdexcept>

namespace {

void takeDefault(ProxyRuleSet& set, ProxyRule& rule)
{
    if (!rule.settings)
        return;
    if (set.default_rule)
        throw std::logic_error("Allow only one default rule");
    const auto semi = rule.settings->semi_auto_fs;
    set.default_rule = std::move(*rule.settings);
    if (semi) {
        if (set.semi_automatic_fs)
            throw std::logic_error("Multiple definitions of value: semi automatic FS");
        set.semi_automatic_fs = semi;
    }
}

void takeDnsRedirection(ProxyRuleSet& set, libbrevano::AppID appId, const ProxyRule& rule)
{
    const auto& [domain, target] = *rule.redirect;
    in_addr address {};
    if (inet_pton(AF_INET, target.c_str(), &address) == 1) {
        set.dns_redirections.emplace_back(domain, address.s_addr);
        LOG(debug, makeFormat("[App #%1%] DNS redirection rule: %2% -> %3%") % appId % domain % target);
    } else {
        LOG(error, makeFormat("[App #%1%] Cannot parse DNS redirection rule: %2%") % appId % target);
    }
}

} // namespace

ProxyRuleSet parseAppRules(libbrevano::AppID appId, const QString& text,
    std::shared_ptr<const DatacenterTable> datacenters, std::shared_ptr<const IpGroupTable> ipGroups)
{
    ProxyRuleSet set;
    const bool verify = CatalogueContext::current().verifyProxyRulesFromWs();
    QString report;
    set.rule_list = parse_proxy_rules(text, std::move(datacenters), std::move(ipGroups));
    if (!set.rule_list)
        set.rule_list = std::make_shared<ProxyRuleList>();
    for (const auto& rule : *set.rule_list) {
        switch (rule->kind) {
        case ProxyRule::Default: takeDefault(set, *rule); break;
        case ProxyRule::Redirect:
            if (rule->dns && rule->redirect)
                takeDnsRedirection(set, appId, *rule);
            break;
        case ProxyRule::LogConnection: set.logs_connections = true; break;
        default: break;
        }
        if (verify && rule->problems) {
            for (const auto& piece : *rule->problems) {
                LOG(error, makeFormat("[App #%1%] Rule was not parsed or parsed incompletely: %2%") % appId % piece);
                report += QString::fromStdString(piece) + QStringLiteral("\r\n");
            }
            rule->problems.reset();
        }
        if (rule->launcher) {
            set.launcher_defined = true;
            set.launcher_value = rule->launcher_enabled;
        }
        for (const auto& pattern : rule->files)
            set.file_patterns.insert(pattern.text());
        if (rule->domain_names)
            set.domain_templates.insert(rule->domain_names->begin(), rule->domain_names->end());
    }
    if (!report.isEmpty())
        CatalogueContext::current().showError(QStringLiteral("Verify proxy rules from WS"),
            QStringLiteral("Error\r\nApp #") + QString::number(appId) + QStringLiteral("\r\n") + report);
    std::erase_if(*set.rule_list, [](const std::shared_ptr<ProxyRule>& rule) {
        return rule->kind == ProxyRule::Default || rule->kind == ProxyRule::Define || rule->kind == ProxyRule::Undefined
            || rule->off;
    });
    return set;
}
