#pragma once

#include "proxy/rules/ProxyRule.h"

#include <libbrevano/records.h>

#include <memory>

class App;

// A community server of the service: a copy of its sign-in entry, its parsed rules and the app
// that offers it. Built once per login by the registry, then only read; held by shared pointer.
class CommunityServer : public libbrevano::CommunityServerEntry {
public:
    explicit CommunityServer(const libbrevano::CommunityServerEntry& entry)
        : libbrevano::CommunityServerEntry(entry)
    {
    }

    std::shared_ptr<ProxyRuleList> rule_list;
    App* app = nullptr;
};
