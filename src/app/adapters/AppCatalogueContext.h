#pragma once

#include "catalogue/CatalogueContext.h"

class BrevanoApp;

// What the game catalogue asks of the application, answered from the application object's
// session.
class AppCatalogueContext : public CatalogueContext {
public:
    explicit AppCatalogueContext(BrevanoApp& app)
        : app(app)
    {
    }

    std::shared_ptr<const NetworkMap> networkMap() const override;
    std::shared_ptr<DomainNameServer> domainNameServer() const override;
    IconCache* iconCache() const override;
    DiskStorage* storage() const override;
    std::shared_ptr<libbrevano::BackgroundPingSmartOptimizationFilter> backgroundPingFilter() const override;
    bool loadingInterrupted() const override;
    std::string proxifyTools() const override;
    bool verifyProxyRulesFromWs() const override;
    void showError(const QString& title, const QString& message) override;
    void updateLastSessionData(const SessionStats& stats) override;
    std::optional<BREVANO_CONTINENT> pingedContinents() const override;
    void flushDnsCache() override;

private:
    BrevanoApp& app;
};
