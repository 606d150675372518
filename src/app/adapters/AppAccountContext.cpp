/*
 * Forwards the sign-in's requests to the application object and wires the application's signals to
 * the login and profile controllers. The adapter keeps no state but the reference, so each getter
 * gives the application's present value. Most methods are plain calls; those that differ check the
 * status, move work to the main thread or create an object.
 */
#include "app/adapters/AppAccountContext.h"

#include "account/LoginController.h"
#include "account/ProfileController.h"
#include "app/BrevanoApp.h"
#include "app/core/PostToMainThread.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "app/log/StartStages.h"
#include "monitoring/PingRuleMonitor.h"

// The controller is the context object of each connection, so the connections end with it. The
// lambda for loggedOut reads quitRequested when the signal arrives, not when it is connected, and
// so tells a logout that is part of a quit from an ordinary one.
void AppAccountContext::connectController(LoginController& controller)
{
    auto* c = &controller;
    // Queued: the start runs beside the engine's load, and the screens made meanwhile hear of it
    // once the event loop runs.
    QObject::connect(&app, &BrevanoApp::checkUpdates, c, &LoginController::checkUpdates, Qt::QueuedConnection);
    QObject::connect(&app, &BrevanoApp::started, c, &LoginController::onAppStarted);
    QObject::connect(&app, &BrevanoApp::startNetworkMapAfterLogin, c, &LoginController::startNetworkMapAfterLogin);
    QObject::connect(&app, &BrevanoApp::statusChanged, c, &LoginController::onAppStatusChanged);
    QObject::connect(&app, &BrevanoApp::onLogout, c, &LoginController::onLogoutStarted);
    QObject::connect(&app, &BrevanoApp::loggedOut, c, [c, app = &app] { c->onLoggedOut(app->quitRequested); });
    QObject::connect(&app, &BrevanoApp::passwordExpired, c, &LoginController::onPasswordExpired);
}

void AppAccountContext::connectProfile(ProfileController& profile)
{
    QObject::connect(&app, &BrevanoApp::loggedIn, &profile, &ProfileController::onLoggedIn);
    QObject::connect(&app, &BrevanoApp::onLogout, &profile, &ProfileController::onLogout);
}

std::shared_ptr<ClientBase> AppAccountContext::clientBase() const
{
    return app.clientBase;
}

DiskStorage* AppAccountContext::storage() const
{
    return app.storage();
}

const CommandLineInterface* AppAccountContext::commandLine() const
{
    return app.getCommandLine();
}

QNetworkInformation* AppAccountContext::networkInformation() const
{
    return app.networkInformation();
}

std::shared_ptr<Account> AppAccountContext::account() const
{
    return app.account;
}

// Replaces the application's account; null is stored as it is. Code that reads the account through
// the application, such as the alerts hook in SignedInSession::open, gets the new one at its next
// call.
void AppAccountContext::setAccount(std::shared_ptr<Account> account)
{
    app.account = std::move(account);
}

void AppAccountContext::setStatus(AppStatus status)
{
    app.setStatus(status);
}

void AppAccountContext::showError(const QString& title, const QString& message)
{
    app.showError(title, message);
}

// The monitor is made as a child of the application and passed to setPingRuleMonitor. Its token
// callback captures the application rather than this adapter and asks for the token at each call,
// so it does not keep an old one.
void AppAccountContext::startPingRuleMonitor(std::optional<PingRule> initialRule)
{
    app.setPingRuleMonitor(new PingRuleMonitor(
        std::move(initialRule), app.networkInformation(), &app, { [app = &app] { return app->accountToken(); } }));
}

void AppAccountContext::setAppsData(const InitialData& data)
{
    app.setAppsData(data);
}

void AppAccountContext::startAfterLogin(const QString& sessionId)
{
    app.startAfterLogin(sessionId);
}

void AppAccountContext::requestClose(bool skipPrompts, bool minimizeToTray)
{
    app.requestClose(skipPrompts, minimizeToTray);
}

void AppAccountContext::logout(bool flushCredentials)
{
    app.logout(flushCredentials);
}

bool AppAccountContext::startMinimized() const
{
    return app.startMinimized();
}

bool AppAccountContext::isDevMode() const
{
    return app.isDevMode();
}

// Emits the application's own signal on behalf of the sign-in's screens. The alerts receiver made
// in SignedInSession::open listens to it, so it hears only emissions that come after open has
// connected it.
void AppAccountContext::mainScreenShown()
{
    startstages::note("home page shown");
    Q_EMIT app.mainScreenShown();
}

// Refuses the services once a logout has begun or is complete, so that late results are not handed
// to an application that is signing out. True means that the list was passed on, not that it is in
// use yet.
bool AppAccountContext::takeWebServices(const std::vector<std::pair<QString, quint16>>& services)
{
    const AppStatus status = app.getStatus();
    if (status == AppStatus::DoLogout || status == AppStatus::Logout)
        return false;
    // The list is copied into the callback because the caller's reference need not last until the
    // main thread runs it.
    postToMainThread(&app, [app = &app, services] { app->setWebServices(services); });
    return true;
}

std::shared_ptr<Datacenters> AppAccountContext::currentDatacenters() const
{
    return app.currentDatacenters();
}

void AppAccountContext::setCurrentDatacenters(std::shared_ptr<Datacenters> datacenters)
{
    app.setCurrentDatacenters(std::move(datacenters));
}

void AppAccountContext::setCurrentIpGroups(std::shared_ptr<libbrevano::IpGroups> groups)
{
    app.setCurrentIpGroups(std::move(groups));
}

QNetworkAccessManager* AppAccountContext::networkAccessManager() const
{
    return app.networkAccessManager();
}

QString AppAccountContext::portalApiBaseUrl() const
{
    return app.getPortalApiBaseUrl();
}

bool AppAccountContext::isPortalApiViaWebService() const
{
    return app.isPortalApiViaWsCdn();
}

// The application takes the event as a plain int, so the enumerator's numeric value is what it
// receives.
void AppAccountContext::sendTrackEvent(services::TrackEvent event, const QVariantMap& properties)
{
    app.sendTrackEvent(static_cast<int>(event), properties);
}

QString AppAccountContext::recaptchaSiteKey() const
{
    return app.recaptchaSiteKey();
}

// Does nothing while there is no main window, so a call made early or late does not ask for one to
// be shown.
void AppAccountContext::bringToFront()
{
    if (app.mainWindow())
        app.showMainWindow();
}

void AppAccountContext::showSnackbar(const QString& title, const QString& message, const QString& severity)
{
    Q_EMIT ErrorInterface::instance()->displaySnackbar(title, message, severity);
}

bool AppAccountContext::isStaging() const
{
    return app.isStaging();
}
