#pragma once

#include <string>

// The offline check of a rules file (command-line option "verify-proxy-rule"): parses it as an
// app's rules are parsed, applies the checks the app's rule-set builder makes across rules, and
// returns the report: "Success", "Error:\r\n" followed by one "\r\n"-ended line per finding, or
// "Exception opening/reading file". A text that does not parse reports its error as the one
// finding. Datacenter and IP-group ids are checked against empty tables: they are only logged.
std::string verify_proxy_rules(const std::string& path);

// The same check on a text already read.
std::string verifyProxyRulesText(const std::string& utf8Text);
