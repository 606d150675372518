#pragma once

#include "catalogue/ProxyRuleSet.h"
#include "proxy/rules/RuleTables.h"

#include <libbrevano/types.h>

#include <memory>
#include <optional>
#include <unordered_map>

class App;
class QObject;
struct AppDescriptor;

// One app's rules as the network-map task parsed them.
struct AppRulesEntry {
    std::optional<ProxyRuleSet> rules;
    bool rules_failed = false;
};

// What createApp builds apps with: the sign-in's datacenters and every app's parsed rules.
struct AppFactory {
    std::shared_ptr<const DatacenterTable> datacenters;
    std::unordered_map<libbrevano::AppID, AppRulesEntry> rules_by_app;
};

// The record for `descriptor`, with the rules parsed for its id (taken out of the factory, so a
// second app of the same id gets none); none when the id has no entry or its rules failed.
// Overwatch for 33, Overwatch2 for 790 and 1217, App otherwise. GUI thread.
App* createApp(AppFactory& factory, const AppDescriptor& descriptor, QObject* parent);
