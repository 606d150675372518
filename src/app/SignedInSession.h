#pragma once

#include "app/services/ServicesForward.h"

#include <QFuture>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <set>

class AlertsReceiver;
class AppCatalogueSessionQmlContext;
class AppsRegistry;
class BrevanoApp;
class DomainNameServer;
class NetworkMap;
class PingRuleMonitor;
class QObject;
class ServiceWatch;

// A QObject that goes with the next turn of the event loop, never inside the call that releases
// it: the wind-down runs from the services' own signals (a finished send ends the quit's wait).
struct DeleteLater {
    void operator()(QObject* object) const;
};
template <class T> using LaterOwned = std::unique_ptr<T, DeleteLater>;

// What exists between a successful sign-in and its logout: every service of the signed-in user,
// each an owned member, declared in the order the sign-in makes them. BrevanoApp makes one when
// the sign-in succeeds (startAfterLogin) and destroys it at the logout's end (completeLogout),
// after the logout's bounded waits; members go in reverse order, QObjects by deleteLater, the DNS
// server stopped (its resolver thread joined) and the apps registry deleted at once.
//
// GUI thread. The services are children of the application object as well, so that one still
// alive when the application goes is taken down with it; the session always goes first.
class SignedInSession {
public:
    // `ruleMonitor` and `remoteConfig`: made during the sign-in, before it succeeded; adopted here.
    SignedInSession(
        QString id, LaterOwned<PingRuleMonitor> ruleMonitor, LaterOwned<services::RemoteConfig> remoteConfig);
    ~SignedInSession();

    SignedInSession(const SignedInSession&) = delete;
    SignedInSession& operator=(const SignedInSession&) = delete;

    // Makes the services of a new sign-in, in order: DNS server, ping monitor (option
    // "enable-ping-monitoring"), restart hot key, alerts, analytics, event service, user
    // messages. A service this build lacks stays null and is logged once. Then installs the
    // session's contexts.
    void open(BrevanoApp& app, services::ServiceFactory& factory);

    // The ping rule of the sign-in's answer; replaced when the service sends another.
    LaterOwned<PingRuleMonitor> ruleMonitor;
    // Made as soon as the sign-in measured the web services.
    LaterOwned<services::RemoteConfig> remoteConfig;
    // The authentication session id of the sign-in.
    const QString id;

    // --- Made by open ---

    // Stopped when the session goes (the connections' rules may still hold it).
    struct StoppedServer {
        std::shared_ptr<DomainNameServer> server;
        ~StoppedServer();
    } domainNameServer;
    LaterOwned<services::PingMonitor> pingMonitor;
    LaterOwned<services::TunnelKick> tunnelKick;
    LaterOwned<AlertsReceiver> alertsReceiver;
    LaterOwned<services::MetricEdge> metricEdge;
    LaterOwned<services::EventService> eventService;
    LaterOwned<services::UserMessagesReceiver> userMessagesReceiver;

    // --- Made by the network-map start (BrevanoApp::startNetworkMap) ---

    std::shared_ptr<const NetworkMap> networkMap;
    // The current registry while the session lasts.
    struct RegistryRelease {
        void operator()(AppsRegistry* registry) const;
    };
    std::unique_ptr<AppsRegistry, RegistryRelease> appsRegistry;
    // The apps task may still read the cache: it goes once that task has ended.
    struct AfterAppsTask {
        QFuture<void> task;
        void operator()(services::IconCache* cache) const;
    };
    std::unique_ptr<services::IconCache, AfterAppsTask> iconCache;
    LaterOwned<services::RemoteBanners> remoteBanners;
    LaterOwned<services::RemoteSurveys> remoteSurveys;
    // Made by the remote configuration's first answer.
    LaterOwned<services::DnsOverride> dnsOverride;

    // --- Made when the session runs ---

    // Whether the service answers; made once the first network map is done.
    LaterOwned<ServiceWatch> serviceWatch;
    // The last answer (the service answered the sign-in).
    bool serviceAnswering = true;
    // The apps whose chosen server a measurement left without a route, each told once until a
    // measurement finds it a route again or the cause told changes: whether the service (every
    // bridge, or the service itself) was told gone, rather than the server unavailable.
    std::map<std::uint32_t, bool> unreachableChoices;
    // The service said that the session ended (its authentication expired): its bridges refuse
    // the session's routes, so every game goes directly until the sign-out ends the session.
    bool authenticationExpired = false;
    // The enabled apps whose choice has no route now, as the routing library last answered: their
    // games go directly.
    std::set<std::uint32_t> directApps;
    // Those of them told that the service, not their server, is gone.
    std::set<std::uint32_t> serviceGoneApps;

private:
    // The catalogue's QML face sees the session through it; installed by open, removed first.
    std::unique_ptr<AppCatalogueSessionQmlContext> catalogueQml;
};
