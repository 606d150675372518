#pragma once

#include "app/context/InstalledContext.h"
#include "app/core/AppStatus.h"
#include "app/services/TrackEvents.h"
#include "monitoring/pingrule/PingRule.h"
#include "routes/network/Datacenter.h"

#include <libbrevano/records.h>

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class Account;
class ClientBase;
class CommandLineInterface;
class DiskStorage;
class InitialData;
class LoginController;
class ProfileController;
class QNetworkAccessManager;
class QNetworkInformation;

// What signing in needs of the application: its client runtime, the session's account, status
// and maps, the dialogs, the close and logout requests, and its events. Without an installed
// context it answers as a process without an application: no runtime (so no attempt starts), no
// account, nothing stored and nothing to tell. GUI thread, except where a function says otherwise.
class AccountContext : public InstalledContext<AccountContext> {
public:
    virtual ~AccountContext() = default;

    // Connects the application's events to the controller: the update check's start and end
    // (`checkUpdates`, queued), the first start (`onAppStarted`), the network map's start after login
    // (`startNetworkMapAfterLogin`), status changes, the start and end of a logout, and an
    // expired password. Called once by the controller's constructor.
    virtual void connectController(LoginController& controller) { }
    // Connects the sign-in's completion (`loggedIn`) and the start of a logout to the profile.
    virtual void connectProfile(ProfileController& profile) { }

    // The client runtime; empty while none runs.
    virtual std::shared_ptr<ClientBase> clientBase() const { return nullptr; }
    // The settings store; null before start-up opened it.
    virtual DiskStorage* storage() const { return nullptr; }
    virtual const CommandLineInterface* commandLine() const { return nullptr; }
    // The process's network information; null when this system has none.
    virtual QNetworkInformation* networkInformation() const { return nullptr; }

    // The account of the session: replaced by every attempt, filled when it succeeds.
    virtual std::shared_ptr<Account> account() const { return nullptr; }
    virtual void setAccount(std::shared_ptr<Account> account) { }
    virtual void setStatus(AppStatus status) { }
    virtual void showError(const QString& title, const QString& message) { }

    // A sign-in succeeded: the session's ping-rule monitor starts from its rule (replacing one
    // an earlier session left), then the services of the login start.
    virtual void startPingRuleMonitor(std::optional<PingRule> initialRule) { }
    // The sign-in's apps by id, kept for `findAppData` until the logout; handed over before
    // `startAfterLogin`.
    virtual void setAppsData(const InitialData& data) { }
    virtual void startAfterLogin(const QString& sessionId) { }

    virtual void requestClose(bool skipPrompts, bool minimizeToTray) { }
    virtual void logout(bool flushCredentials) { }
    virtual bool startMinimized() const { return false; }
    virtual bool isDevMode() const { return false; }
    virtual void mainScreenShown() { }

    // Any thread. The web services the routing library measured, best first, as (host, port);
    // false when nobody takes them (no application, or a logout is under way).
    virtual bool takeWebServices(const std::vector<std::pair<QString, quint16>>& services) { return false; }

    // The account flows around the sign-in (LoginFlows.cpp).
    // The application's shared access manager; null without an application.
    virtual QNetworkAccessManager* networkAccessManager() const { return nullptr; }
    // The portal API's base address, and whether it is reached through the web service's address.
    virtual QString portalApiBaseUrl() const { return {}; }
    virtual bool isPortalApiViaWebService() const { return false; }
    virtual void sendTrackEvent(services::TrackEvent event, const QVariantMap& properties) { }
    // The reCAPTCHA site key: the remote configuration's, else the stored one, else the settings'
    // built-in fallback.
    virtual QString recaptchaSiteKey() const { return {}; }
    // Brings the main window forward when it exists (after an answer from the browser).
    virtual void bringToFront() { }
    virtual void showSnackbar(const QString& title, const QString& message, const QString& severity) { }
    virtual bool isStaging() const { return false; }

    // Any thread. The service's datacenters and address groups of the session.
    virtual std::shared_ptr<Datacenters> currentDatacenters() const { return nullptr; }
    virtual void setCurrentDatacenters(std::shared_ptr<Datacenters> datacenters) { }
    virtual void setCurrentIpGroups(std::shared_ptr<libbrevano::IpGroups> groups) { }
};
