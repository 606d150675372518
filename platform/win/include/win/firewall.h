#pragma once

#include <string>
#include <vector>

namespace win {

class StandInStore;

// The system firewall's rules for the program. This machine's client has no such firewall to
// ask, so the rules go to the stand-in store, kind
// "firewall-rules": one record per rule, named "<rule name>|<direction>", with the fields "name",
// "program", "dir" ("in" or "out"), "action" ("allow") and "enable" ("yes"). Texts are UTF-8.
//
// Threads: any; the store locks each access. Store failures throw std::system_error (see
// StandInStore).
struct FirewallRule {
    std::string name;
    std::string program;
    std::string direction;
    bool operator==(const FirewallRule&) const = default;
};

inline constexpr const char* firewallStoreKind = "firewall-rules";

// Adds one allowing rule for the program in that direction.
void addFirewallRuleRecord(StandInStore& store, const FirewallRule& rule);
// Removes every rule of that name, whatever its direction; their number.
int removeFirewallRuleRecords(StandInStore& store, const std::string& name);
// Every rule of the store, in record order.
std::vector<FirewallRule> firewallRuleRecords(const StandInStore& store);

} // namespace win
