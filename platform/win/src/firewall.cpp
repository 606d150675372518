/*
 * Keeps allow rules of a firewall as records in a store, and removes or lists them by reading
 * those records' fields.
 */
#include <win/firewall.h>

#include <win/StandInStore.h>

namespace win {

void addFirewallRuleRecord(StandInStore& store, const FirewallRule& rule)
{
    // The direction is part of the record name, so rules of one name stay apart as "app|in" and
    // "app|out".
    store.put(firewallStoreKind, rule.name + "|" + rule.direction,
        { { "name", rule.name }, { "program", rule.program }, { "dir", rule.direction }, { "action", "allow" },
            { "enable", "yes" } });
}

int removeFirewallRuleRecords(StandInStore& store, const std::string& name)
{
    int removed = 0;
    // Matches on the stored name field, so the rule goes in whichever directions it was recorded.
    for (const auto& record : store.names(firewallStoreKind)) {
        const auto fields = store.get(firewallStoreKind, record);
        if (!fields || !fields->count("name") || fields->at("name") != name)
            continue;
        if (store.remove(firewallStoreKind, record))
            ++removed;
    }
    return removed;
}

std::vector<FirewallRule> firewallRuleRecords(const StandInStore& store)
{
    std::vector<FirewallRule> rules;
    for (const auto& record : store.names(firewallStoreKind)) {
        const auto fields = store.get(firewallStoreKind, record);
        if (!fields)
            continue;
        // A field the record lacks becomes an empty string, since at would throw.
        auto field = [&](const char* key) { return fields->count(key) ? fields->at(key) : std::string(); };
        rules.push_back({ field("name"), field("program"), field("dir") });
    }
    return rules;
}

} // namespace win
