#pragma once

#include "proxy/rules/ProxyRule.h"
#include "proxy/rules/RuleTables.h"

#include <libbrevano/types.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// (domain, IPv4 address in network order): a fixed DNS answer of an app's rules.
using DnsRedirection = std::pair<std::string, std::uint32_t>;

// The parsed rules of one app or community server with the summary values the app needs.
struct ProxyRuleSet {
    std::shared_ptr<ProxyRuleList> rule_list;
    std::set<std::u16string> file_patterns;
    std::unordered_set<std::string> domain_templates;
    std::optional<RuleSettings> default_rule;
    // The rules language states the semi-automatic final-server choice as a boolean.
    std::optional<bool> semi_automatic_fs;
    bool logs_connections = false;
    bool launcher_defined = false;
    bool launcher_value = false;
    std::vector<DnsRedirection> dns_redirections;
};

// Parses the rules text of app `appId`. Throws what the parser throws, and std::logic_error
// "Allow only one default rule" / "Multiple definitions of value: semi automatic FS". With the
// option "verify-proxy-rules-from-ws" every unparsed piece is logged and reported in one error
// dialog per app. Any thread.
ProxyRuleSet parseAppRules(libbrevano::AppID appId, const QString& text,
    std::shared_ptr<const DatacenterTable> datacenters, std::shared_ptr<const IpGroupTable> ipGroups);
