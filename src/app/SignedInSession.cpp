/*
 * Fills and takes down one sign-in's set of services. open makes them in a fixed order, most
 * through the factory; a null from the factory is noted as missing and the rest still open. The
 * signals of the services made here lead to the application object and to the error interface. The
 * deleters at the top decide how each kind of member ends: later through the event loop, stopped
 * first, released as the current registry, or kept until a background task has finished.
 */
#include "app/SignedInSession.h"

#include "account/Account.h"
#include "analytics/AlertsReceiver.h"
#include "app/BrevanoApp.h"
#include "app/adapters/AppCatalogueSessionQmlContext.h"
#include "app/builtin/ServiceFactory.h"
#include "app/cli/CommandLineInterface.h"
#include "app/core/Version.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/language/Languages.h"
#include "app/log/Log.h"
#include "app/services/DnsOverride.h"
#include "app/services/EventService.h"
#include "app/services/IconCache.h"
#include "app/services/MetricEdge.h"
#include "app/services/PingMonitor.h"
#include "app/services/RemoteBanners.h"
#include "app/services/RemoteConfig.h"
#include "app/services/RemoteSurveys.h"
#include "app/services/TunnelKick.h"
#include "app/services/UserMessagesReceiver.h"
#include "app/storage/DiskStorage.h"
#include "catalogue/AppsRegistry.h"
#include "diagnostics/dns/DomainNameServer.h"
#include "monitoring/PingRuleMonitor.h"
#include "routes/network/NetworkMap.h"
#include "runtime/ServiceWatch.h"

#include <libbrevano/api.h>

#include <QFutureWatcher>
#include <QSysInfo>

// deleteLater posts the deletion to the object's own thread, so the object stays valid until
// control returns to the event loop there.
void DeleteLater::operator()(QObject* object) const
{
    if (object)
        object->deleteLater();
}

// The exchange empties the member first and the local pointer keeps the server alive until stop
// has returned. The member is null when open never ran, and then nothing is stopped. Other holders
// of the shared pointer keep an already stopped server.
SignedInSession::StoppedServer::~StoppedServer()
{
    if (auto stopping = std::exchange(server, nullptr))
        stopping->stop();
}

// Only the registry that is still the current one is released through AppsRegistry, which also
// ends its role as current. One that is no longer current is deleted directly, so that its
// successor stays in place.
void SignedInSession::RegistryRelease::operator()(AppsRegistry* registry) const
{
    // Left as a child of the application object, every sign-in would add one more registry
    // with all its apps and their connections.
    if (AppsRegistry::current() == registry)
        AppsRegistry::releaseCurrent();
    else
        delete registry;
}

void SignedInSession::AfterAppsTask::operator()(services::IconCache* cache) const
{
    if (!cache)
        return;
    // A default-constructed future counts as finished, so a cache whose deleter was never given a
    // task takes this path and goes with the next turn of the event loop.
    if (task.isFinished()) {
        cache->deleteLater();
        return;
    }
    // A watcher, not a continuation: attaching one to a finishing future is not safe in Qt 6.4.
    auto* watcher = new QFutureWatcher<void>(cache);
    // Connected before setFuture, so that a task ending in between cannot finish unheard. The
    // watcher is a child of the cache and is destroyed together with it.
    QObject::connect(watcher, &QFutureWatcherBase::finished, cache, [cache] { cache->deleteLater(); });
    watcher->setFuture(task);
}

SignedInSession::SignedInSession(
    QString id, LaterOwned<PingRuleMonitor> ruleMonitor, LaterOwned<services::RemoteConfig> remoteConfig)
    : ruleMonitor(std::move(ruleMonitor))
    , remoteConfig(std::move(remoteConfig))
    , id(std::move(id))
{
}

// Uninstalling in the destructor's body comes before any member is destroyed, so the catalogue's
// QML side loses its context while the services are still there. The pointer is null when open
// never ran.
SignedInSession::~SignedInSession()
{
    if (catalogueQml)
        CatalogueSessionQmlContext::uninstall(*catalogueQml);
}

void SignedInSession::open(BrevanoApp& app, services::ServiceFactory& factory)
{
    DiskStorage* store = app.storage();
    domainNameServer.server = std::make_shared<DomainNameServer>();

    if (hasCommandLineOption("enable-ping-monitoring")) {
        pingMonitor.reset(factory.createPingMonitor(&app));
        if (!pingMonitor)
            app.noteMissing("PingMonitor");
    }

    tunnelKick.reset(factory.createTunnelKick(&app));
    if (tunnelKick && store) {
        // A throw while the stored keys are read or set skips set_enabled as well; the error is
        // logged and the sign-in goes on. With a hot key but no storage neither branch runs: the
        // object keeps its initial settings and is not noted as missing.
        try {
            tunnelKick->set_key_sequence(
                store->tunnelKick.keyCode.read().toInt(), store->tunnelKick.modifiers.read().toInt());
            tunnelKick->set_enabled(store->tunnelKick.isEnabled.read().toBool());
        } catch (const std::exception& e) {
            LOG(error, std::string("Cannot init tunnel kick: ") + e.what());
        }
    } else if (!tunnelKick) {
        app.noteMissing("TunnelKick");
    }

    AlertsReceiver::Hooks alertHooks;
    // The account is read from the application at each call, so a replaced account is seen without
    // a new hook. The api pointer below is instead copied once, as it is at this moment.
    alertHooks.account = [&app] { return std::shared_ptr<const Account>(app.account); };
    // The language in force, also when none was stored (the system's language decides then).
    alertHooks.language = [store] { return store ? store->language().clientLanguage : QString(); };
    alertHooks.markAsRead = [api = app.getApi()](std::int64_t seconds) {
        if (api)
            brevano_webservice_mark_alert_as_read(api.get(), seconds);
    };
    alertHooks.showToast = [](const QString& title, const QString& content) {
        if (auto* errors = ErrorInterface::instance())
            Q_EMIT errors->displayToast(title, content, QStringLiteral("info"));
    };
    alertsReceiver.reset(new AlertsReceiver(std::move(alertHooks), &app));
    QObject::connect(&app, &BrevanoApp::mainScreenShown, alertsReceiver.get(), &AlertsReceiver::onMainScreenShown);

    const auto& account = app.account;
    metricEdge.reset(factory.createMetricEdge(&app));
    if (metricEdge) {
        // The context is taken once, here. Without an account both ids are sent as "0" and the
        // country is empty.
        metricEdge->set_context({ QString::number(account ? account->userId : 0),
            QString::number(account ? account->clientId : 0), QString::fromLatin1(build::version),
            QSysInfo::prettyProductName(), QStringLiteral("desktop"), account ? account->countryCode : QString() });
        QObject::connect(metricEdge.get(), &services::MetricEdge::events_send_completed, &app,
            &BrevanoApp::on_metric_edge_events_send_completed);
    } else {
        app.noteMissing("MetricEdge");
    }

    eventService.reset(factory.createEventService(&app, account, id));
    if (eventService)
        QObject::connect(eventService.get(), &services::EventService::all_requests_finished, &app,
            &BrevanoApp::on_event_service_requests_finished);
    else
        app.noteMissing("EventService");

    userMessagesReceiver.reset(factory.createUserMessagesReceiver(&app));
    if (userMessagesReceiver) {
        auto* dialogs = ErrorInterface::instance();
        auto* receiver = userMessagesReceiver.get();
        // Qt drops these connections when either end is destroyed, so none has to be undone at
        // logout.
        QObject::connect(
            receiver, &services::UserMessagesReceiver::messageAdded, dialogs, &ErrorInterface::userMessageAdded);
        QObject::connect(
            receiver, &services::UserMessagesReceiver::messageUpdated, dialogs, &ErrorInterface::userMessageUpdated);
        QObject::connect(
            receiver, &services::UserMessagesReceiver::messageRemoved, dialogs, &ErrorInterface::userMessageRemoved);
        dialogs->setUserMessagesReceiver(receiver);
    } else {
        app.noteMissing("UserMessagesReceiver");
    }

    catalogueQml = std::make_unique<AppCatalogueSessionQmlContext>(*this);
    CatalogueSessionQmlContext::install(*catalogueQml);
}
