#pragma once

#include "app/context/InstalledContext.h"

#include <libbrevano/types.h>

#include <QString>

#include <memory>
#include <optional>
#include <string>

class DiskStorage;
class DomainNameServer;
class IconCache;
struct SessionStats;
class NetworkMap;
namespace libbrevano {
struct BackgroundPingSmartOptimizationFilter;
}

// What the game catalogue needs of the application and of the session's other services. The
// application installs its adapter and removes it before it goes; without one, current()
// answers as an application with no session would (no network map, no DNS server, no routing
// library, nothing stored). GUI thread, except where a method says otherwise.
class CatalogueContext : public InstalledContext<CatalogueContext> {
public:
    virtual ~CatalogueContext() = default;

    // The network-map snapshot of the login; empty before the first one.
    virtual std::shared_ptr<const NetworkMap> networkMap() const { return nullptr; }
    // The session's DNS server; empty before sign-in.
    virtual std::shared_ptr<DomainNameServer> domainNameServer() const { return nullptr; }
    // The session's icon cache; none before sign-in.
    virtual IconCache* iconCache() const { return nullptr; }
    // The settings store; any thread.
    virtual DiskStorage* storage() const { return nullptr; }
    // The routing library's background-ping filter; empty while no client runtime runs.
    virtual std::shared_ptr<libbrevano::BackgroundPingSmartOptimizationFilter> backgroundPingFilter() const
    {
        return nullptr;
    }

    // The user confirmed quitting, or a logout is under way: loading stops.
    virtual bool loadingInterrupted() const { return false; }

    // Command-line options: the final-server name of "proxify-tools" (empty when not given) and
    // whether "verify-proxy-rules-from-ws" was given. Any thread.
    virtual std::string proxifyTools() const { return {}; }
    virtual bool verifyProxyRulesFromWs() const { return false; }

    // An error dialog; any thread (the dialog is shown on the GUI thread).
    virtual void showError(const QString& title, const QString& message) { }

    // The remote configuration lists the app as a redirect-login app of the user's country;
    // false while there is no remote configuration.
    virtual bool isRedirectLoginApp(libbrevano::AppID id) const { return false; }

    // The continents whose route pings have completed, as a mask of continent codes; empty while
    // there is no network-map controller.
    virtual std::optional<BREVANO_CONTINENT> pingedContinents() const { return std::nullopt; }
    // Asks the network-map controller for a ping for explicit optimization (reason 0, no
    // continents, count 1); nothing without a controller.
    virtual void schedulePingForExplicitOptimization() { }

    // Flushes the system's DNS resolver cache.
    virtual void flushDnsCache() { }

    // An app's play session ended with these statistics: they become the last-session summary.
    virtual void updateLastSessionData(const SessionStats& stats) { }
    // The record of a session that still runs, kept as the summary the next start shows should
    // the client end without its stop (killed, crashed); what is shown now stays.
    virtual void keepRunningSession(const SessionStats& stats) { }
};
