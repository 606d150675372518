/*
 * Declares the adapter through which the account code reaches the application without including
 * its class: only a forward declaration is needed here. The calls fall into reading the
 * application's state, changing it, and asking it to act.
 */
#pragma once

#include "account/AccountContext.h"

class BrevanoApp;

// What signing in asks of the application, answered by the application object and its signals.
class AppAccountContext : public AccountContext {
public:
    // Keeps a reference, so the application object must outlive the adapter.
    explicit AppAccountContext(BrevanoApp& app)
        : app(app)
    {
    }

    // The two connect calls are made once for each controller; a second call would connect the
    // signals again and run each slot twice.
    void connectController(LoginController& controller) override;
    void connectProfile(ProfileController& profile) override;

    std::shared_ptr<ClientBase> clientBase() const override;
    DiskStorage* storage() const override;
    const CommandLineInterface* commandLine() const override;
    QNetworkInformation* networkInformation() const override;

    std::shared_ptr<Account> account() const override;
    void setAccount(std::shared_ptr<Account> account) override;
    void setStatus(AppStatus status) override;
    void showError(const QString& title, const QString& message) override;

    // No initial rule is a valid argument: the monitor is then made with an empty optional.
    void startPingRuleMonitor(std::optional<PingRule> initialRule) override;
    void setAppsData(const InitialData& data) override;
    void startAfterLogin(const QString& sessionId) override;

    void requestClose(bool skipPrompts, bool minimizeToTray) override;
    void logout(bool flushCredentials) override;
    bool startMinimized() const override;
    bool isDevMode() const override;
    void mainScreenShown() override;

    QNetworkAccessManager* networkAccessManager() const override;
    QString portalApiBaseUrl() const override;
    bool isPortalApiViaWebService() const override;
    void sendTrackEvent(services::TrackEvent event, const QVariantMap& properties) override;
    QString recaptchaSiteKey() const override;
    void bringToFront() override;
    void showSnackbar(const QString& title, const QString& message, const QString& severity) override;
    bool isStaging() const override;

    // The one call that can refuse: false during and after a logout, and the services are then
    // dropped.
    bool takeWebServices(const std::vector<std::pair<QString, quint16>>& services) override;

    std::shared_ptr<Datacenters> currentDatacenters() const override;
    void setCurrentDatacenters(std::shared_ptr<Datacenters> datacenters) override;
    void setCurrentIpGroups(std::shared_ptr<libbrevano::IpGroups> groups) override;

private:
    // The application is changed through this reference even from const methods' results, as with
    // storage(); const here covers the adapter only.
    BrevanoApp& app;
};
