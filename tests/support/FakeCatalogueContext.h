#pragma once

// The catalogue's view of the application, as a test sets it: the network map, the DNS server,
// the background-ping filter, the settings store, options, and what the catalogue asks of the
// application (errors shown, pings scheduled, DNS flushes, session statistics) kept in order.
#include "app/storage/DiskStorage.h"
#include "catalogue/CatalogueContext.h"
#include "catalogue/SessionStats.h"
#include "diagnostics/dns/DomainNameServer.h"
#include "routes/network/NetworkMap.h"

#include <libbrevano/background_ping.h>

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cataloguetest {

class FakeCatalogueContext : public CatalogueContext {
public:
    std::shared_ptr<const NetworkMap> networkMap() const override { return map; }
    std::shared_ptr<DomainNameServer> domainNameServer() const override { return dns; }
    DiskStorage* storage() const override { return store; }
    IconCache* iconCache() const override { return icons; }
    std::shared_ptr<libbrevano::BackgroundPingSmartOptimizationFilter> backgroundPingFilter() const override
    {
        return filter;
    }
    bool loadingInterrupted() const override { return interrupted; }
    std::string proxifyTools() const override { return tools; }
    bool verifyProxyRulesFromWs() const override { return verify; }
    void showError(const QString& title, const QString& message) override { errors.push_back({ title, message }); }
    std::optional<BREVANO_CONTINENT> pingedContinents() const override { return pinged; }
    void schedulePingForExplicitOptimization() override { ++explicitPings; }
    void flushDnsCache() override { ++dnsFlushes; }
    void updateLastSessionData(const SessionStats& stats) override { sessions.push_back(stats); }
    void keepRunningSession(const SessionStats& stats) override { running.push_back(stats); }

    std::shared_ptr<const NetworkMap> map;
    std::shared_ptr<DomainNameServer> dns = std::make_shared<DomainNameServer>();
    DiskStorage* store = nullptr;
    IconCache* icons = nullptr;
    std::shared_ptr<libbrevano::BackgroundPingSmartOptimizationFilter> filter
        = std::make_shared<libbrevano::BackgroundPingSmartOptimizationFilter>();
    bool interrupted = false;
    std::string tools;
    bool verify = false;
    std::vector<std::pair<QString, QString>> errors;
    std::optional<BREVANO_CONTINENT> pinged;
    int explicitPings = 0;
    int dnsFlushes = 0;
    std::vector<SessionStats> sessions;
    // The records of running sessions kept as they go.
    std::vector<SessionStats> running;
};

} // namespace cataloguetest
