#pragma once

#include "proxy/rules/ProxyRule.h"
#include "proxy/rules/RuleTables.h"

#include <QString>

#include <memory>

// Parses a rules text of an app or a community server into its records, one per top-level
// statement in text order. `datacenters` may be absent (a datacenter id in the text then fails);
// `ipGroups` may be empty. Runs on the calling thread and only reads the two tables.
//
// Every failure ends the parse with a std::invalid_argument, std::logic_error or
// std::runtime_error whose text is the message ("Cannot parse token: {", "Bad IP-range: ...");
// nothing is returned then. Undefined keys and statement words are not failures: they are
// recorded in the records' `problems`.
std::shared_ptr<ProxyRuleList> parse_proxy_rules(const QString& text,
    std::shared_ptr<const DatacenterTable> datacenters, std::shared_ptr<const IpGroupTable> ipGroups);
