#pragma once

#include "catalogue/CatalogueContext.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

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
    void keepRunningSession(const SessionStats& stats) override;
    std::optional<BREVANO_CONTINENT> pingedContinents() const override;
    void flushDnsCache() override;
    bool isRedirectLoginApp(libbrevano::AppID id) const override;

    // The remote configuration's redirect-login apps of the user's country, taken on the GUI
    // thread when an answer arrives; null before it and after the logout. The packet threads ask
    // through App::proxify_launcher, so they read a copy that a logout never frees under them.
    void setRedirectLoginApps(std::shared_ptr<const std::vector<std::int32_t>> apps)
    {
        redirectLoginApps.store(std::move(apps));
    }

private:
    BrevanoApp& app;
    std::atomic<std::shared_ptr<const std::vector<std::int32_t>>> redirectLoginApps;
};
